#pragma once

#include <QScrollArea>

// The form's client area: it scrolls the canvas whenever the form is smaller
// than the controls. Its size always comes from the form, so it hints at
// the canvas's size; QScrollArea's own hint would load the form's font just
// to measure it, for a frame that shows no text in that font.
class ClientArea : public QScrollArea {
    Q_OBJECT

public:
    explicit ClientArea(QWidget* parent = nullptr);

    QSize sizeHint() const override;
};
