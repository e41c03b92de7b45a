/*
 * Writes a bank as GIFT text. writeGift goes over the questions once for each style, starts a
 * category when the path from categoryOf changes, and has answers fill the braces. Texts are built
 * as HTML first and go through giftEscaped last, so that signs in a program or in the markup are
 * not read as GIFT syntax.
 */
#include <questionbank/gift.h>

#include "questiontexts.h"

#include <questionbank/bank.h>
#include <questionbank/texts.h>

#include <ostream>

namespace questionbank {

namespace {

void answers(std::ostream& out, const Question& q, Style style) {
    if (style == Style::MultipleChoice) {
        out << "=" << giftEscaped(outputHtml(q.output)) << "#" << giftEscaped(rightFeedbackHtml(q))
            << "\n";
        for (const WrongAnswer& a : q.wrong) {
            out << "~" << giftEscaped(outputHtml(a.output)) << "#"
                << giftEscaped(messageHtml(a.feedback)) << "\n";
        }
        return;
    }
    // A short answer's wrong answers are answers worth 0 %.
    for (const std::string& typed : typings(q.output)) {
        // The order matters: shortAnswerText writes * as \*, then giftEscaped doubles the
        // backslash, so that \* is left once GIFT's own escapes are undone.
        out << "=" << giftEscaped(shortAnswerText(typed)) << "#"
            << giftEscaped(rightFeedbackHtml(q)) << "\n";
    }
    for (const WrongAnswer& a : q.wrong) {
        for (const std::string& typed : typings(a.output)) {
            out << "=%0%" << giftEscaped(shortAnswerText(typed)) << "#"
                << giftEscaped(messageHtml(a.feedback)) << "\n";
        }
    }
    // This * is meant as the wildcard, so it skips shortAnswerText. It comes last because Moodle
    // takes the first answer that matches.
    out << "=%0%*#" << giftEscaped(otherAnswerFeedbackHtml(q)) << "\n";
}

}  // namespace

std::string giftEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '~':
            case '=':
            case '#':
            case '{':
            case '}':
            case ':':
            case '\\':
                out += '\\';
                out += c;
                break;
            case '\n':
                out += "\\n";
                break;
            // Dropped, so that \r\n gives one \n and not two.
            case '\r':
                break;
            default:
                out += c;
        }
    }
    return out;
}

void writeGift(const Bank& bank, std::ostream& out) {
    bool first = true;
    for (const Style style : bank.styles) {
        std::string current;
        for (const Question& q : bank.questions) {
            const std::string path = categoryOf(q, style);
            // Questions of one kind have to stand together in the bank, or their category line is
            // written again.
            if (path != current) {
                out << (first ? "" : "\n") << "$CATEGORY: " << path << "\n";
                current = path;
                first = false;
            }
            // Moodle reads an id and tags from a comment just before the
            // question; the question itself is one line of text and one line
            // an answer, so that no line in it starts with //.
            out << "\n// [id:" << q.code << "] [tag:" << q.kind << "]";
            for (const std::string& id : q.beliefs) out << " [tag:" << id << "]";
            out << "\n::" << giftEscaped(q.code) << "::[html]"
                << giftEscaped(questionHtml(q, style)) << "{\n";
            answers(out, q, style);
            // The four # signs start the general feedback, which belongs after the last answer and
            // before the closing brace.
            out << "####" << giftEscaped(generalFeedbackHtml(q)) << "\n}\n";
        }
    }
}

}  // namespace questionbank
