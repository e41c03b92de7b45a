/*
 * Builds the HTML texts that the GIFT and Moodle XML writers share. Program text, output and codes
 * are escaped for HTML here and messages go through messageHtml, but nothing is escaped for the
 * file format: that is left to the writers, as doing it here would tie the texts to one of them.
 */
#include "questiontexts.h"

#include <questionbank/texts.h>
#include <teaching/misconceptions.h>

namespace questionbank {

namespace {

// Inside pre the spacing and line breaks of an output show as printed.
std::string preformatted(const std::vector<std::string>& lines) {
    std::string text = "<pre>";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += (i > 0 ? "\n" : "") + htmlEscaped(lines[i]);
    }
    return text + "</pre>";
}

std::string beliefWords(std::string_view id) {
    const teaching::Misconception* m = teaching::findMisconception(id);
    // An id that is not in the catalogue is shown itself, so the list has no empty entry.
    return std::string(m ? m->belief : id);
}

}  // namespace

std::string questionHtml(const Question& question, Style style) {
    // The whole program is passed as a single line; its own line breaks are kept by pre.
    std::string html = "<p>What does this program print?</p>" + preformatted({question.program});
    // These instructions describe the form typedOutput gives, down to "No Output", so the two must
    // change together.
    if (style == Style::ShortAnswer) {
        html +=
            "<p>Type the output on one line: every value it prints, line after line, with one "
            "space between each, as in <code>1 2 3</code> for the lines 1, 2 and 3. Numbers "
            "as the program prints them, a minus sign where it is negative. If it prints "
            "nothing, type <code>No Output</code>.</p>";
    }
    return html;
}

std::string outputHtml(const std::vector<std::string>& output) {
    // An empty pre would show as a blank choice, so an empty output is put in words.
    return output.empty() ? std::string("No Output") : preformatted(output);
}

std::string rightFeedbackHtml(const Question& question) {
    return "<p>Right: that is what the program prints.</p><p>Exercise " +
           htmlEscaped(question.code) + "</p>";
}

std::string generalFeedbackHtml(const Question& question) {
    std::string html = "<p>The program prints:</p>" + outputHtml(question.output) +
                       "<p>The wrong answers here come from these beliefs about loops:</p><ul>";
    // makeQuestion has added the beliefs named by the wrong answers, so the list covers more than
    // the kind's own.
    for (const std::string& id : question.beliefs) {
        html += "<li>" + messageHtml(beliefWords(id)) + "</li>";
    }
    return html +
           "</ul><p>To see where a reading parts from the run, open the exercise code <code>" +
           htmlEscaped(question.code) +
           "</code> in Cyclework Trace (File &gt; Open exercise code) and trace it a row at a "
           "time.</p>";
}

// Goes with the wildcard answer, for a typed text that matches no listed output.
std::string otherAnswerFeedbackHtml(const Question& question) {
    return "<p>That is not what the program prints, nor one of the usual wrong readings. Open "
           "the exercise code <code>" +
           htmlEscaped(question.code) +
           "</code> in Cyclework Trace and trace it a row at a time: the trace table shows "
           "each value as the program gives it.</p>";
}

}  // namespace questionbank
