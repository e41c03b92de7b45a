#pragma once

class QString;

// Shows text in a modal box captioned with the application's title, centred
// on the screen, and returns when it is dismissed.
void showMessage(const QString& text);
