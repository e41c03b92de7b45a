#include "looks/wholelineclip.h"

#include <QEvent>
#include <QFontMetrics>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>

WholeLineClip::WholeLineClip(QScrollArea* area) : QObject(area), area_(area) {
    area->viewport()->installEventFilter(this);
    // A scroll moves the text under the clip: the first line shown starts
    // where a line starts.
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &WholeLineClip::clip);
}

bool WholeLineClip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_->viewport() && event->type() == QEvent::Resize) clip();
    return QObject::eventFilter(watched, event);
}

void WholeLineClip::clip() {
    QWidget* view = area_->viewport();
    const int line =
        QFontMetrics(area_->widget() ? area_->widget()->font() : view->font()).lineSpacing();
    if (line <= 0) return;
    const int shown = std::max(line, view->height() / line * line);
    if (shown >= view->height()) {
        view->clearMask();
    } else {
        view->setMask(QRegion(0, 0, view->width(), shown));
    }
    area_->verticalScrollBar()->setSingleStep(line);
}
