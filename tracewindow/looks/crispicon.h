#pragma once

#include <QIcon>
#include <QSize>

#include <functional>

class QPainter;
class QRectF;

// An icon drawn at every device pixel ratio a screen may have (1, 1.25,
// 1.5, 2, 3), each in as many device pixels, so that it is as sharp as the
// text beside it at any scale. `draw` paints into a rect of `size` logical
// pixels. `selectedToo` adds the same drawing for the selected mode.
QIcon crispIcon(QSize size, const std::function<void(QPainter&, const QRectF&)>& draw,
                bool selectedToo = false);
