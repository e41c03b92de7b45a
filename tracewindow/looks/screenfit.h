#pragma once

#include <QSize>

class QWidget;

// Sizes a dialog to what it wants, within the screen it opens on: never
// taller or wider than the available area less its frame, so that its
// buttons stay on screen down to 1024 x 600 (the contents scroll instead).
void fitToScreen(QWidget* dialog, QSize wanted);

// The room a dialog has on the screen it opens on, less its frame.
QSize roomOnScreen(const QWidget* dialog);
