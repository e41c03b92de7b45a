#include "messagedialog.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QIcon>
#include <QScreen>

MessageDialog::MessageDialog(const QString& text, const QString& caption, Placement placement,
                             QWidget* parent)
    : QMessageBox(parent), placement_(placement) {
    setIcon(QMessageBox::NoIcon);
    setWindowTitle(caption);
    setTextFormat(Qt::PlainText);
    setText(text);
    setStandardButtons(QMessageBox::Ok);
    // A plain OK, without the stock icon some styles put on dialog buttons.
    button(QMessageBox::Ok)->setIcon(QIcon());
    setDefaultButton(QMessageBox::Ok);
    setEscapeButton(QMessageBox::Ok);
    setWindowModality(Qt::ApplicationModal);
    keepCaptionVisible();
    // A title and a close button only: nothing to minimize or maximize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
}

void MessageDialog::keepCaptionVisible() {
    // The box sizes itself to its text; a short text under a longer caption
    // would leave the window manager to cut the caption off. A spacer as wide
    // as the caption plus the title bar's buttons keeps it readable.
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (grid == nullptr) return;
    QFont titleFont = font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + 140;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

void MessageDialog::showEvent(QShowEvent* event) {
    // The box fixes its size here; only then can it be centred. It is not on
    // screen yet, so it appears in place.
    QMessageBox::showEvent(event);
    if (placement_ != Placement::ScreenCentre) return;
    const QRect available = screen()->availableGeometry();
    move(available.center() - rect().center());
}
