// Question banks: the texts each format needs escaped, questions made from
// exercises, and a bank read back as a platform would read it.
#include <questionbank/bank.h>
#include <questionbank/gift.h>
#include <questionbank/moodlexml.h>
#include <questionbank/question.h>
#include <questionbank/texts.h>
#include <teaching/exercises.h>
#include <teaching/misconceptions.h>

#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace {

using questionbank::Style;

// One input and the exact text it must become. A plain pair is enough because each escaping
// function is tested on its own, with no state between cases.
struct TextCase {
    const char* in;
    const char* out;
};

TEST(Texts, CdataSplitsItsEndMarker) {
    // A CDATA section ends at the first "]]>", so that marker cannot stand inside one. It is cut
    // after "]]": "x]]>y" becomes one section holding "x]]" and a second holding ">y", which an
    // XML reader joins again. A bare "]]" is no end marker and stays in a single section.
    for (const TextCase& c : {TextCase{"", "<![CDATA[]]>"}, TextCase{"a<b&c", "<![CDATA[a<b&c]]>"},
                              TextCase{"x]]>y", "<![CDATA[x]]]]><![CDATA[>y]]>"},
                              TextCase{"]]>]]>", "<![CDATA[]]]]><![CDATA[>]]]]><![CDATA[>]]>"},
                              TextCase{"]]", "<![CDATA[]]]]>"}}) {
        EXPECT_EQ(questionbank::cdata(c.in), c.out) << c.in;
    }
}

TEST(Texts, GiftEscapesItsSpecialCharacters) {
    // Both kinds of line break become the two characters \n, so "1\n2\r\n3" ends up on one line.
    // Slashes pass through unchanged, so this function alone does not keep a text from looking
    // like a GIFT comment; the test of the written bank checks that.
    for (const TextCase& c :
         {TextCase{"n:=3", "n\\:\\=3"}, TextCase{"a~b#c", "a\\~b\\#c"}, TextCase{"{x}", "\\{x\\}"},
          TextCase{"a\\b", "a\\\\b"}, TextCase{"1\n2\r\n3", "1\\n2\\n3"},
          TextCase{"// not a comment", "// not a comment"}}) {
        EXPECT_EQ(questionbank::giftEscaped(c.in), c.out) << c.in;
    }
}

TEST(Texts, HtmlAndShortAnswers) {
    EXPECT_EQ(questionbank::htmlEscaped("a<b & \"c\">"), "a&lt;b &amp; &quot;c&quot;&gt;");
    EXPECT_EQ(questionbank::messageHtml("if `i<n` stopped & `j`"),
              "if <code>i&lt;n</code> stopped &amp; <code>j</code>");
    // A backtick without a partner still opens a code element, which is closed at the end of the
    // text so that the HTML stays balanced.
    EXPECT_EQ(questionbank::messageHtml("a lone ` tick"), "a lone <code> tick</code>");
    // Moodle's * is a wildcard: the output's own is escaped.
    EXPECT_EQ(questionbank::shortAnswerText("2*3 *"), "2\\*3 \\*");
}

TEST(Texts, AnOutputTypedOnOneLine) {
    // Lines are joined by one space, runs of spaces shrink to one and commas go, so the three
    // lines here become five values. An empty output becomes words, since a short answer needs
    // something to type.
    EXPECT_EQ(questionbank::typedOutput({"2   1", "3", "-4, 5"}), "2 1 3 -4 5");
    EXPECT_EQ(questionbank::typedOutput({}), "No Output");
}

// Every answer of a question is a belief's output, named as the prediction
// checker names it.
TEST(Questions, EachBeliefIsAnAnswerWithItsDiagnosis) {
    const auto exercise = teaching::makeExercise("while-div", 7);
    ASSERT_TRUE(exercise);
    const auto made = questionbank::makeQuestion(*exercise);
    ASSERT_TRUE(made.question) << made.whyNot;
    // q refers into made, so made has to live as long as q is used.
    const questionbank::Question& q = *made.question;
    EXPECT_EQ(q.code, "while-div-v2-7");
    EXPECT_EQ(q.kindTitle, "A while loop that divides with div");
    // The kind's beliefs first, then any other that counts on this program.
    const auto* kind = teaching::findExerciseKind("while-div");
    // This size check must come first: std::equal reads as many entries from q.beliefs as the kind
    // has, and would run past the end of a shorter list.
    ASSERT_GE(q.beliefs.size(), kind->beliefs.size());
    EXPECT_TRUE(std::equal(kind->beliefs.begin(), kind->beliefs.end(), q.beliefs.begin()));
    ASSERT_GE(q.wrong.size(), 4u);
    for (const auto& answer : q.wrong) {
        // A wrong answer that equals the real output would mark a correct student wrong.
        EXPECT_NE(answer.output, q.output);
        ASSERT_FALSE(answer.beliefs.empty());
        // One output can come from several beliefs, so an answer carries a list of them; each must
        // also be among the beliefs of the question as a whole.
        for (const std::string& id : answer.beliefs) {
            EXPECT_NE(std::find(q.beliefs.begin(), q.beliefs.end(), id), q.beliefs.end()) << id;
        }
        EXPECT_FALSE(answer.feedback.empty());
    }
}

TEST(Questions, EveryKindMakesQuestions) {
    for (const auto& kind : teaching::exerciseKinds()) {
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            const auto exercise = teaching::makeExercise(kind.name, seed);
            ASSERT_TRUE(exercise) << kind.name;
            const auto made = questionbank::makeQuestion(*exercise);
            // A failure here does not stop the loops, so one run lists every kind and seed that
            // makes no question, with the reason.
            EXPECT_TRUE(made.question) << exercise->code << ": " << made.whyNot;
        }
    }
}

TEST(Questions, AShortAnswerNeedsAnswersThatDifferWhenTyped) {
    questionbank::Question q;
    q.output = {"1 2"};
    // The real output is one line, "1 2", and the wrong one is two lines, "1" and "2". Shown as
    // choices they differ, but typed on one line both are "1 2", so only multiple choice can ask
    // this question. An empty reason means the style can ask.
    q.wrong.push_back({{"1", "2"}, {"for-stops-early"}, "f"});
    EXPECT_TRUE(questionbank::whyStyleCannotAsk(q, Style::MultipleChoice).empty());
    EXPECT_FALSE(questionbank::whyStyleCannotAsk(q, Style::ShortAnswer).empty());
}

TEST(Banks, TheSameRequestGivesTheSameBankOfDifferentPrograms) {
    questionbank::BankRequest request;
    request.kinds = {"count-up", "nested-dependent"};
    request.count = 4;
    request.seed = 42;
    const auto a = questionbank::makeBank(request);
    const auto b = questionbank::makeBank(request);
    // The loop below indexes both banks with one counter, so their sizes must agree before it
    // starts.
    ASSERT_EQ(a.questions.size(), b.questions.size());
    std::set<std::string> programs;
    for (std::size_t i = 0; i < a.questions.size(); ++i) {
        EXPECT_EQ(a.questions[i].code, b.questions[i].code);
        // insert reports false for a program already in the set, so a repeat within the bank fails
        // and is named by its code.
        EXPECT_TRUE(programs.insert(a.questions[i].program).second) << a.questions[i].code;
    }
    // Comparing the written files as well catches differences that the codes do not show, such as
    // the order of answers.
    std::ostringstream x, y;
    questionbank::writeMoodleXml(a, x);
    questionbank::writeMoodleXml(b, y);
    EXPECT_EQ(x.str(), y.str());
}

// An inner loop with a fixed bound has at most 120 programs (its three
// shapes' numbers and names): more questions than that are said to be
// left out, with the kind named.
TEST(Banks, AKindWithTooFewProgramsIsSaid) {
    questionbank::BankRequest request;
    request.kinds = {"nested-fixed"};
    request.count = 125;
    const auto bank = questionbank::makeBank(request);
    ASSERT_LT(bank.questions.size(), 125u);
    // back() on an empty vector is undefined, so the test has to stop here if nothing was
    // reported.
    ASSERT_FALSE(bank.leftOut.empty());
    EXPECT_NE(bank.leftOut.back().find("nested-fixed: "), std::string::npos);
}

// A question whose texts hold everything XML and Moodle treat specially.
questionbank::Bank awkwardBank() {
    questionbank::Question q;
    q.code = "count-up-1";
    q.kind = "count-up";
    q.kindTitle = "Counting & <more>";
    q.beliefs = {"for-stops-early"};
    // The program holds the CDATA end marker, quotes, a less-than sign and an ampersand, so it
    // needs both the HTML escaping and the CDATA wrapping to come through whole.
    q.program = "print(\"]]>\")\nif a<b & c then";
    // The first line has the wildcard character and the second the CDATA end marker. As a short
    // answer they are typed together as "2*3 ]]>".
    q.output = {"2*3", "]]>"};
    q.wrong.push_back({{"x & y"}, {"for-stops-early"}, "if `a<b` stopped"});
    questionbank::Bank bank;
    // With two styles the single question is written twice, once under each style's category.
    bank.styles = {Style::MultipleChoice, Style::ShortAnswer};
    bank.questions.push_back(q);
    return bank;
}

TEST(MoodleXml, ReadBackTextsAsWritten) {
    std::ostringstream out;
    questionbank::writeMoodleXml(awkwardBank(), out);
    QXmlStreamReader xml(QString::fromStdString(out.str()));
    QStringList texts, fractions, categories, idnumbers;
    QString element;
    // readElementText leaves the reader on the element's end tag, so the next readNext goes on
    // from there and nothing is skipped. Malformed XML also makes atEnd true, so the loop ends on
    // an error too.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            element = xml.name().toString();
            if (element == "answer") fractions << xml.attributes().value("fraction").toString();
            if (element == "idnumber") idnumbers << xml.readElementText();
            if (element == "text") {
                const QString t = xml.readElementText();
                texts << t;
                // Category paths are text elements like the others; only their prefix tells them
                // apart here.
                if (t.startsWith("$course$")) categories << t;
            }
        }
    }
    // This comes before the lists are compared, because after a parse error they would merely be
    // cut short and hide the real cause.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(categories, (QStringList{"$course$/top/Cyclework/Counting & <more>/Multiple choice",
                                       "$course$/top/Cyclework/Counting & <more>/Short answer"}));
    EXPECT_EQ(idnumbers, (QStringList{"count-up-1", "count-up-1"}));
    // Multiple choice, then each way of typing each output, then the rest.
    EXPECT_EQ(fractions,
              (QStringList{"100", "0", "100", "100", "100", "100", "0", "0", "0", "0", "0"}));
    // The program in <pre>, escaped as HTML, through the split CDATA.
    EXPECT_TRUE(
        texts.contains("<p>What does this program print?</p><pre>print(&quot;]]&gt;&quot;)"
                       "\nif a&lt;b &amp; c then</pre>"));
    EXPECT_TRUE(texts.contains("<pre>2*3\n]]&gt;</pre>"));
    EXPECT_TRUE(texts.contains("2\\*3 ]]>"));  // a short answer, * escaped
    EXPECT_TRUE(texts.contains("x & y"));
    // The unescaped * is Moodle's wildcard for any answer, so it catches whatever no other answer
    // matched.
    EXPECT_TRUE(texts.contains("*"));
    EXPECT_TRUE(texts.contains("if <code>a&lt;b</code> stopped"));
}

TEST(Gift, OneLineAQuestionTextAndAnswer) {
    std::ostringstream out;
    questionbank::writeGift(awkwardBank(), out);
    const std::string gift = out.str();
    // rfind with position 0 can match only at the very start, so this checks that the file begins
    // with the category line.
    EXPECT_EQ(
        gift.rfind("$CATEGORY: $course$/top/Cyclework/Counting & <more>/Multiple choice\n", 0), 0u);
    EXPECT_NE(gift.find("\n// [id:count-up-1] [tag:count-up] [tag:for-stops-early]\n::count-up-1::"
                        "[html]<p>What does this program print?</p><pre>print(&quot;]]&gt;&quot;)"
                        "\\nif a&lt;b &amp; c then</pre>{\n"),
              std::string::npos)
        << gift;
    // The star is escaped twice over: the short answer text is 2\*3, and GIFT then doubles the
    // backslash, giving 2\\*3 in the file.
    EXPECT_NE(gift.find("\n=2\\\\*3 ]]>#"), std::string::npos) << gift;
    // The catch-all answer earns zero percent and exists to carry feedback.
    EXPECT_NE(gift.find("\n=%0%*#"), std::string::npos) << gift;
    // Questions are apart by a blank line; none of their lines is a comment.
    bool inQuestion = false;
    std::istringstream lines(gift);
    for (std::string line; std::getline(lines, line);) {
        // Comment lines with the id and tags stand before the "::" line and are allowed; from
        // there to the closing brace a line starting with two slashes would be lost to the
        // importer as a comment.
        if (line.rfind("::", 0) == 0) inQuestion = true;
        if (inQuestion) {
            EXPECT_NE(line.rfind("//", 0), 0u) << line;
        }
        if (line == "}") inQuestion = false;
    }
}

}  // namespace
