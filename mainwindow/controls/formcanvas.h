#pragma once

#include <QWidget>

// The form's client area. It raises clicked() for a click on its bare
// background only: a press or release over any control does not count.
class FormCanvas : public QWidget {
    Q_OBJECT

public:
    explicit FormCanvas(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool isBackground(const QPoint& point) const;

    bool pressedOnBackground_ = false;
};
