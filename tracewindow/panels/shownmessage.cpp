#include "panels/shownmessage.h"

QString shownMessage(std::string_view message) {
    QString text = QString::fromUtf8(message.data(), qsizetype(message.size()));
    QString shown;
    shown.reserve(text.size());
    bool open = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('`')) {
            shown += open ? QChar(0x201D) : QChar(0x201C);
            open = !open;
        } else {
            shown += c;
        }
    }
    return shown;
}
