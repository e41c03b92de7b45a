/*
 * Prepares texts for a question's HTML or its typed answer. A message is escaped piece by piece
 * between its backticks, so the code tags put in between stay tags while a < typed in the message
 * does not become one.
 */
#include <questionbank/texts.h>

namespace questionbank {

std::string htmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string messageHtml(std::string_view message) {
    std::string out;
    bool inCode = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message[i] != '`') continue;
        out += htmlEscaped(message.substr(start, i - start));
        out += inCode ? "</code>" : "<code>";
        inCode = !inCode;
        start = i + 1;
    }
    // The piece after the last backtick, or the whole message if there is none. After a backtick
    // at the very end it is empty.
    out += htmlEscaped(message.substr(start));
    // A lone backtick leaves its code open: it is closed at the end.
    if (inCode) out += "</code>";
    return out;
}

std::string shortAnswerText(std::string_view typed) {
    std::string out;
    for (const char c : typed) {
        // 2*3 comes out as 2\*3.
        if (c == '*') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace questionbank
