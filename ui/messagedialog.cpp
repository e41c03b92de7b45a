#include "messagedialog.h"

#include <QScreen>

MessageDialog::MessageDialog(const QString& text, const QString& caption, Placement placement,
                             QWidget* parent)
    : QMessageBox(parent), placement_(placement) {
    setIcon(QMessageBox::NoIcon);
    setWindowTitle(caption);
    setTextFormat(Qt::PlainText);
    setText(text);
    setStandardButtons(QMessageBox::Ok);
    setDefaultButton(QMessageBox::Ok);
    setEscapeButton(QMessageBox::Ok);
    setWindowModality(Qt::ApplicationModal);
}

void MessageDialog::showEvent(QShowEvent* event) {
    // The box fixes its size here; only then can it be centred. It is not on
    // screen yet, so it appears in place.
    QMessageBox::showEvent(event);
    if (placement_ != Placement::ScreenCentre) return;
    const QRect available = screen()->availableGeometry();
    move(available.center() - rect().center());
}
