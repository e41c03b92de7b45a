/*
 * Sizes the scroll area to the canvas's minimum size plus the frame on both sides.
 */
#include "clientarea.h"

ClientArea::ClientArea(QWidget* parent) : QScrollArea(parent) {}

QSize ClientArea::sizeHint() const {
    const int frame = 2 * frameWidth();
    const QWidget* canvas = widget();
    return (canvas != nullptr ? canvas->minimumSize() : QSize()) + QSize(frame, frame);
}
