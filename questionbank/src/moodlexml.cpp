/*
 * Streams a bank as Moodle XML. writeMoodleXml goes over the questions once for each style, writes
 * a category element when the path changes, and lets question write the common fields and then the
 * answers for the style. HTML and answer texts go out through cdata, names, paths and tags through
 * xmlText, so that a < or & in them is not read as XML.
 */
#include <questionbank/moodlexml.h>

#include "questiontexts.h"

#include <questionbank/bank.h>
#include <questionbank/texts.h>

#include <ostream>

namespace questionbank {

namespace {

// A text element holding HTML, in CDATA.
void htmlText(std::ostream& out, const char* element, const std::string& html, const char* indent) {
    // element is written as it stands in both tags, so it must be a plain element name.
    out << indent << '<' << element << " format=\"html\"><text>" << cdata(html) << "</text></"
        << element << ">\n";
}

// Plain text in an element: escaped as XML wants it.
std::string xmlText(std::string_view text) { return htmlEscaped(text); }

// Moodle files the questions after this element under its path, so it has to come before them. The
// question passed in serves only to name the kind.
void category(std::ostream& out, const std::string& path, const Question& question) {
    out << "  <question type=\"category\">\n"
        << "    <category><text>" << xmlText(path) << "</text></category>\n"
        << "    <info format=\"html\"><text>"
        << cdata("<p>Cyclework exercises of the kind " + htmlEscaped(question.kind) + ".</p>")
        << "</text></info>\n"
        << "  </question>\n";
}

// fraction is the share of the grade in percent: "100" for a right answer, "0" for a wrong one.
// text must already be HTML if html is true; otherwise it is the pattern a typed answer is matched
// against.
void answer(std::ostream& out, const char* fraction, const std::string& text, bool html,
            const std::string& feedback) {
    out << "    <answer fraction=\"" << fraction << "\" format=\""
        << (html ? "html" : "moodle_auto_format") << "\">\n"
        << "      <text>" << cdata(text) << "</text>\n"
        << "      <feedback format=\"html\"><text>" << cdata(feedback) << "</text></feedback>\n"
        << "    </answer>\n";
}

void question(std::ostream& out, const Question& q, Style style) {
    const bool multi = style == Style::MultipleChoice;
    out << "  <question type=\"" << (multi ? "multichoice" : "shortanswer") << "\">\n"
        << "    <name><text>" << xmlText(q.code) << "</text></name>\n";
    htmlText(out, "questiontext", questionHtml(q, style), "    ");
    htmlText(out, "generalfeedback", generalFeedbackHtml(q), "    ");
    out << "    <defaultgrade>1</defaultgrade>\n"
        << "    <penalty>0.3333333</penalty>\n"
        << "    <hidden>0</hidden>\n"
        << "    <idnumber>" << xmlText(q.code) << "</idnumber>\n";
    // The elements above are common to both styles; the settings and the form of the answers
    // differ from here on.
    if (multi) {
        out << "    <single>true</single>\n"
            << "    <shuffleanswers>true</shuffleanswers>\n"
            << "    <answernumbering>abc</answernumbering>\n";
        answer(out, "100", outputHtml(q.output), true, rightFeedbackHtml(q));
        for (const WrongAnswer& a : q.wrong) {
            // The feedback is what the prediction checker says of this output, turned from
            // backticks to HTML.
            answer(out, "0", outputHtml(a.output), true, messageHtml(a.feedback));
        }
    } else {
        // Case never matters, as in GIFT; each way of typing an output is
        // an answer of its own, for Moodle matches the text whole.
        out << "    <usecase>0</usecase>\n";
        for (const std::string& typed : typings(q.output)) {
            // Each typing gets the full grade and the same feedback, so a student who types commas
            // loses nothing.
            answer(out, "100", shortAnswerText(typed), false, rightFeedbackHtml(q));
        }
        for (const WrongAnswer& a : q.wrong) {
            for (const std::string& typed : typings(a.output)) {
                answer(out, "0", shortAnswerText(typed), false, messageHtml(a.feedback));
            }
        }
        // A bare * matches whatever is left. It skips shortAnswerText, which would make it a
        // literal asterisk, and stands last so that the answers above are matched first.
        answer(out, "0", "*", false, otherAnswerFeedbackHtml(q));
    }
    out << "    <tags>\n      <tag><text>" << xmlText(q.kind) << "</text></tag>\n";
    for (const std::string& id : q.beliefs) {
        out << "      <tag><text>" << xmlText(id) << "</text></tag>\n";
    }
    out << "    </tags>\n  </question>\n";
}

}  // namespace

// For "a]]>b" the first section holds "a]]" and the second ">b", which a parser reads back as the
// original text.
std::string cdata(std::string_view text) {
    std::string out = "<![CDATA[";
    std::size_t start = 0;
    for (std::size_t at = text.find("]]>"); at != std::string_view::npos;
         at = text.find("]]>", start)) {
        // "]]" ends one section, ">" starts the next.
        out.append(text.substr(start, at + 2 - start));
        out += "]]><![CDATA[";
        // The search goes on from the ">", so the same "]]>" is not found twice.
        start = at + 2;
    }
    out.append(text.substr(start));
    return out + "]]>";
}

void writeMoodleXml(const Bank& bank, std::ostream& out) {
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    for (const Style style : bank.styles) {
        // Starts empty for each style, so the first question writes its category.
        std::string current;
        for (const Question& q : bank.questions) {
            const std::string path = categoryOf(q, style);
            if (path != current) {
                category(out, path, q);
                current = path;
            }
            question(out, q, style);
        }
    }
    out << "</quiz>\n";
}

}  // namespace questionbank
