/*
 * Gives the box the active window, which may be null, and blocks until it closes.
 */
#include "showmessage.h"

#include "messagedialog.h"
#include "tapplication.h"

void showMessage(const QString& text) {
    TApplication* app = TApplication::instance();
    MessageDialog box(text, app->title(), MessageDialog::Placement::ScreenCentre,
                      app->activeWindow());
    box.exec();
}
