#pragma once

#include <QMessageBox>

// A modal message box with exactly the given caption and text, no icon and a
// single OK button, which Enter and Escape both press.
class MessageDialog : public QMessageBox {
    Q_OBJECT

public:
    enum class Placement { OverParent, ScreenCentre };

    MessageDialog(const QString& text, const QString& caption, Placement placement,
                  QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void keepCaptionVisible();

    Placement placement_;
};
