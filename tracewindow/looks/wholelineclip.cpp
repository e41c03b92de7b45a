/*
 * Masks the scroll area's viewport to a whole number of text lines, again at each resize of that
 * viewport.
 */
#include "looks/wholelineclip.h"

#include <QEvent>
#include <QFontMetrics>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>

WholeLineClip::WholeLineClip(QScrollArea* area)
    : QObject(area), area_(area), view_(area->viewport()) {
    view_->installEventFilter(this);
}

bool WholeLineClip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == view_) clip();
    return QObject::eventFilter(watched, event);
}

void WholeLineClip::clip() {
    QWidget* view = view_;
    const int line =
        QFontMetrics(area_->widget() ? area_->widget()->font() : view->font()).lineSpacing();
    if (line <= 0) return;
    // Integer division drops the part line: a height of 50 with 16-pixel lines gives 48. A view
    // lower than one line stays unmasked.
    const int shown = std::max(line, view->height() / line * line);
    if (shown >= view->height()) {
        view->clearMask();
    } else {
        view->setMask(QRegion(0, 0, view->width(), shown));
    }
    // The arrows of the scroll bar move a line at a time.
    area_->verticalScrollBar()->setSingleStep(line);
}
