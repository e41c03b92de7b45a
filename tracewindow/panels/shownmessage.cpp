/*
 * Rewrites ready-made texts for showing on screen or for use inside a longer sentence.
 */
#include "panels/shownmessage.h"

QString shownMessage(std::string_view message) {
    QString text = QString::fromUtf8(message.data(), qsizetype(message.size()));
    QString shown;
    shown.reserve(text.size());
    bool open = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('`')) {
            // Backticks alternate: the first opens a quotation, the next closes it.
            shown += open ? QChar(0x201D) : QChar(0x201C);
            open = !open;
        } else {
            shown += c;
        }
    }
    return shown;
}

QString inSentence(QString text) {
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    // The second letter decides: "A while loop" becomes "a while loop", but "GIFT" stays.
    if (text.size() > 1 && !text[1].isUpper()) text[0] = text[0].toLower();
    return text;
}
