/*
 * Builds the three Help texts as HTML, each from one translatable string. tr() comes from
 * Q_DECLARE_TR_FUNCTIONS, as the class is no QObject. Only the step limit and the application's
 * version are filled in when a text is asked for; shortcuts, labels and rules are written out, so
 * a change to them elsewhere in the program has to be made here by hand.
 */
#include "help/helptexts.h"

#include <pseudocode/interpreter.h>

#include <QLocale>

// Many shortcuts are named twice, in the running text and in the table of keys at the end: Ctrl+D
// stands under Desk check and again in the table. Change both together. Others, such as Alt+G or
// Ctrl+Shift+G, are named in the running text alone, and Ctrl+F5 and Ctrl+Tab only in the table.
QString HelpTexts::gettingStarted() {
    // The compiler joins the pieces into one string, which is also the key for its translation: a
    // change of a single word makes the whole page fall back to the source text until the
    // translation is updated. Each piece needs its own blank at the end where a word follows. The
    // two sample answers belong together, since 17/3 is 5.67 to two places, where div would give
    // 5. The escapes stand for the signs ≠, ✓ and ✗, which should stay the same as those the
    // tables draw.
    return tr(
        "<h3>Getting started</h3>"
        "<p><b>1. Choose a program</b> under Algorithm (Alt+A), or write your own in My "
        "program.</p>"
        "<p><b>2. Predict first.</b> Read the pseudocode and write, in Your prediction "
        "(Alt+D), what it prints: one line for each line of output, or the values in "
        "order on one line; a number <code>div</code> would leave a fraction may be "
        "written <code>5.67</code> or <code>17/3</code>; type <i>No Output</i> for a "
        "program that prints nothing. Then check it "
        "(Ctrl+Return). The trace table stays empty until you check, step (F10), run to "
        "the end (F5), show the trace (Ctrl+T) or show the output (Ctrl+Shift+O), so "
        "that the answer does not give itself away.</p>"
        "<p><b>3. See why.</b> When a line is wrong, the verdict says where the output "
        "and your prediction part, and which belief about loops gives your output. "
        "Go to step (Alt+G) shows the step that explains it, and Compare runs (Alt+M) "
        "puts the run you imagined beside the real one, says where the two part and "
        "takes you to that cell; your reading keeps step with F10 and Shift+F10. Change "
        "the program and what was said of it goes.</p>"
        "<h3>The trace table</h3>"
        "<p>Each row is one step of the program. <b>Step</b> counts the steps, "
        "<b>Line</b> is the line of the pseudocode that ran, then comes a column for "
        "each variable, one for each test (true or false) and <b>Output</b>, what a "
        "print wrote. Only the value a step changes is written in its row, in bold, as "
        "you would write it by hand. A cell marked \u2260 differs from your reading.</p>"
        "<p><b>Desk check</b> (Ctrl+D) lets you fill the table in yourself, a row at a "
        "time: the arrow keys move from cell to cell, typing (or F2, or Enter) edits "
        "one, Tab goes along the row, and Enter in its last cell (or Check row) checks "
        "it. A right cell is marked \u2713 and green, every wrong one \u2717 and red. "
        "A first wrong try gets a hint, what that line does with this row's values; a "
        "second one, the value. When your row is what a wrong belief about loops would "
        "give, the belief is named. Reveal row fills a row in for you.</p>"
        "<h3>Practice</h3>"
        "<p><b>Practice</b> (Ctrl+Shift+P, or Practice under Algorithm) gives you a "
        "fresh exercise of the kind you most need: after a wrong answer, one that "
        "meets the same belief again; otherwise a kind you have not mastered. The "
        "exercise cannot be changed; Copy to My program (Alt+Y) gives you a copy "
        "to change and run.</p>"
        "<p>Its run stays hidden until you check your prediction. You may show the "
        "output or the trace, or step, before that, but then the check does not "
        "count. After the check, or once the run is shown, <b>Next exercise</b> (Enter, or "
        "Ctrl+Shift+N) goes on, and the status bar says what comes next and why. A check of "
        "an exercise checked before counts for nothing either.</p>"
        "<p>A kind is <b>mastered</b> after three right answers in a row, on programs "
        "of at least two different shapes; the verdict says so when it happens. "
        "Practice progress (Ctrl+Shift+G) shows every kind and the beliefs named so "
        "far. A teacher can give the class one exercise by its code (File, Open "
        "exercise code).</p>"
        "<h3>Keys</h3>"
        "<table>"
        "<tr><td>F10 / Shift+F10</td><td>next step / previous step</td></tr>"
        "<tr><td>F5 / Ctrl+F5</td><td>the last step / before the first step</td></tr>"
        "<tr><td>Ctrl+T</td><td>show the whole trace table</td></tr>"
        "<tr><td>Ctrl+Return</td><td>check your prediction</td></tr>"
        "<tr><td>Ctrl+Shift+O</td><td>show what the program prints</td></tr>"
        "<tr><td>Ctrl+D</td><td>desk check on or off</td></tr>"
        "<tr><td>Ctrl+Shift+P</td><td>a practice exercise</td></tr>"
        "<tr><td>Ctrl+Shift+N</td><td>after a check in practice: the next exercise</td></tr>"
        "<tr><td>Tab / Shift+Tab</td><td>the next / previous control, also out of "
        "the pseudocode and the prediction</td></tr>"
        "<tr><td>Ctrl+Tab</td><td>type a tab in the pseudocode or the prediction</td></tr>"
        "<tr><td>F1</td><td>this page</td></tr>"
        "</table>");
}

// The limit is read from the interpreter's constant, so the summary follows when that changes. The
// cast picks one overload of toString() whatever the constant's type is, and the fixed locale
// groups with commas: a limit of 100000 would read 100,000.
QString HelpTexts::languageSummary() {
    // Grouped as the run's own messages group it, whatever the locale.
    const QString limit = QLocale(QLocale::English, QLocale::UnitedStates)
                              .toString(static_cast<qulonglong>(pseudocode::kDefaultMaxSteps));
    // Comparison signs are written as entities because the text is HTML, where a bare "<" could
    // open a tag; "&lt;&gt;" is shown as "<>". Division towards zero means that -7 div 2 is -3,
    // not -4. The number goes in after the translation, so a translator may move %1 but has to
    // keep it.
    return tr("<p><b>Statements</b>: <code>x := expression</code>, "
              "<code>print(a, b, \"text\")</code>, "
              "<code>for i := a to b do S</code> (or <code>downto</code>), "
              "<code>while c do S</code>, <code>repeat S ... until c</code>, "
              "<code>if c then S else T</code>, <code>begin S ... end</code>.</p>"
              "<p>A loop body is one statement: put several between "
              "<code>begin</code> and <code>end</code>.</p>"
              "<p><b>Numbers</b>: <code>+ - *</code>, <code>div</code> (whole-number "
              "division, towards zero) and <code>mod</code> (the remainder). "
              "<b>Conditions</b>: <code>= &lt;&gt; &lt; &lt;= &gt; &gt;=</code>, "
              "<code>and</code>, <code>or</code>, <code>not</code>.</p>"
              "<p>Keywords are lowercase; comments are <code>{ ... }</code> or "
              "<code>// ...</code>. A run stops after %1 steps.</p>")
        .arg(limit);
}

// The version is asked for at each call, so it is the one the application has set by then. The
// markup at the start matters: QMessageBox::about is given no text format, and Qt recognises rich
// text by its tags.
QString HelpTexts::about() {
    return tr("<p><b>Cyclework Trace</b> %1</p><p>Step through loops written in "
              "pseudocode, see every pass in a trace table, and check your "
              "predictions line by line.</p>")
        .arg(QCoreApplication::applicationVersion());
}
