/*
 * Turns a left press and release on the bare background into clicked(), remembering in
 * pressedOnBackground_ whether the press qualified.
 */
#include "formcanvas.h"

#include <QMouseEvent>

#include <utility>

FormCanvas::FormCanvas(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

bool FormCanvas::isBackground(const QPoint& point) const {
    // Labels and group boxes pass their clicks on to us; childAt tells them apart.
    return rect().contains(point) && childAt(point) == nullptr;
}

void FormCanvas::mousePressEvent(QMouseEvent* event) {
    pressedOnBackground_ =
        event->button() == Qt::LeftButton && isBackground(event->position().toPoint());
    if (!pressedOnBackground_) {
        event->ignore();
        return;
    }
    event->accept();
}

void FormCanvas::mouseReleaseEvent(QMouseEvent* event) {
    // Any release clears the flag, so one press raises clicked() at most once.
    const bool wasPressed = std::exchange(pressedOnBackground_, false);
    if (event->button() != Qt::LeftButton || !wasPressed) {
        event->ignore();
        return;
    }
    event->accept();
    // The widget that took the press also receives the release, which may happen over a control or
    // outside the canvas.
    if (isBackground(event->position().toPoint())) emit clicked();
}
