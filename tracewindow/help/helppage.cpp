#include "help/helppage.h"

#include "looks/screenfit.h"

#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>

HelpPage::HelpPage(const QString& title, const QString& html, QWidget* parent) : QDialog(parent) {
    setWindowTitle(title);
    auto* text = new QTextBrowser(this);
    text->setHtml(html);
    text->setOpenLinks(false);
    // A caret the arrows move, line by line, for a screen reader to read by;
    // the text stays read-only.
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse |
                                  Qt::LinksAccessibleByKeyboard);
    text->setAccessibleName(title);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
    fitToScreen(this, QSize(620, 640));
    // The page is read from its start, with the keys that scroll it.
    text->setFocus();
}
