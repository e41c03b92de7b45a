/*
 * Styles one block of text at a time, with spans computed from its UTF-8 form. The block state
 * carries an open comment from one line to the next, and Qt highlights the following block again
 * when that state changes. Spans are in bytes while setFormat counts UTF-16 units, so offsets are
 * translated in between.
 */
#include "editor/pseudocodehighlighter.h"

#include <lessons/listing.h>

#include <QTextCharFormat>

#include <vector>

namespace {
constexpr int kInComment = 1;
}

PseudocodeHighlighter::PseudocodeHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document) {}

void PseudocodeHighlighter::highlightBlock(const QString& text) {
    bool inComment = previousBlockState() == kInComment;
    const QByteArray utf8 = text.toUtf8();
    const std::vector<StyleSpan> spans =
        codeLineStyleSpans(std::string_view(utf8.constData(), std::size_t(utf8.size())), inComment);
    // Stored before the early return, so that a line without spans still passes its state on.
    setCurrentBlockState(inComment ? kInComment : 0);
    if (spans.empty()) return;
    // Byte offsets into UTF-16 positions; most lines are ASCII, where they agree.
    std::vector<int> position;
    if (utf8.size() != text.size()) {
        // One entry per byte and one for the end, which a span may reach. For "é:=1", five bytes
        // and four units, the table is 0, 0, 1, 2, 3, 4, so the ":" at byte 2 is found at position
        // 1.
        position.assign(std::size_t(utf8.size()) + 1, 0);
        std::size_t byte = 0;
        for (qsizetype i = 0; i < text.size();) {
            char32_t codePoint = text.at(i).unicode();
            qsizetype units = 1;
            if (text.at(i).isHighSurrogate() && i + 1 < text.size() &&
                text.at(i + 1).isLowSurrogate()) {
                codePoint = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
                units = 2;
            }
            const std::size_t bytes = codePoint < 0x80      ? 1
                                      : codePoint < 0x800   ? 2
                                      : codePoint < 0x10000 ? 3
                                                            : 4;
            for (std::size_t b = 0; b < bytes && byte + b < position.size(); ++b) {
                position[byte + b] = int(i);
            }
            byte += bytes;
            i += units;
        }
        position.back() = int(text.size());
    }
    const auto at = [&](int byte) { return position.empty() ? byte : position[std::size_t(byte)]; };
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    for (const StyleSpan& span : spans) {
        const int start = at(span.start);
        setFormat(start, at(span.start + span.length) - start,
                  span.style == FontStyles::Bold ? bold : italic);
    }
}
