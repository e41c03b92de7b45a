/*
 * Connects the three Help actions to the dialogs that show the texts of HelpTexts. The window is
 * the parent of this object and of each dialog.
 */
#include "help/helpactions.h"

#include "help/helppage.h"
#include "help/helptexts.h"

#include <QAction>
#include <QMessageBox>

HelpActions::HelpActions(const Actions& actions, QWidget* window)
    : QObject(window), window_(window) {
    actions.gettingStarted->setShortcuts(QKeySequence::HelpContents);
    // Not every desktop's key bindings have one.
    if (actions.gettingStarted->shortcut().isEmpty()) {
        // The standard key may bring no shortcut at all, and the help text names F1.
        actions.gettingStarted->setShortcut(Qt::Key_F1);
    }
    connect(actions.gettingStarted, &QAction::triggered, this, &HelpActions::showGettingStarted);
    connect(actions.language, &QAction::triggered, this, &HelpActions::showLanguageSummary);
    connect(actions.about, &QAction::triggered, this, &HelpActions::showAbout);
}

void HelpActions::showGettingStarted() {
    // exec() returns only when the page is closed, so the dialog can live on the stack.
    HelpPage page(tr("Getting Started"), HelpTexts::gettingStarted(), window_);
    page.exec();
}

void HelpActions::showLanguageSummary() {
    QMessageBox box(QMessageBox::NoIcon, tr("The Pseudocode Language"),
                    HelpTexts::languageSummary(), QMessageBox::Ok, window_);
    // Stated outright, so that Qt does not have to guess from the text whether it holds markup.
    box.setTextFormat(Qt::RichText);
    box.exec();
}

void HelpActions::showAbout() {
    QMessageBox::about(window_, tr("About Cyclework Trace"), HelpTexts::about());
}
