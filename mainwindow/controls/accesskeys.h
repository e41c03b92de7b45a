#pragma once

#include <QStringList>

class QMenuBar;
class QMenu;

// Gives every caption without an access-key marker ("&") one on its first
// letter or digit not yet taken among its siblings, compared without case.
// A caption whose characters are all taken keeps no key.
QStringList withAccessKeys(const QStringList& siblings);

// Applies withAccessKeys to every set of sibling items of a menu tree.
void assignAccessKeys(QMenuBar& menuBar);
void assignAccessKeys(QMenu& menu);
