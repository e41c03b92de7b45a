/*
 * Builds the language summary and the About text as HTML, filling the step limit and the
 * application's version into translated strings.
 */
#include "helptexts.h"

#include "interpreter.h"

#include <QLocale>

// The number comes from the interpreter's constant and is not repeated in the text; a limit of
// 20000 would read 20,000.
QString HelpTexts::languageSummary() {
    // Grouped as the run's own messages group it, whatever the locale.
    const QString limit = QLocale(QLocale::English, QLocale::UnitedStates)
                              .toString(static_cast<qulonglong>(pseudocode::kDefaultMaxSteps));
    // Entities keep the comparison signs from being read as tags. The whole text is one
    // translation key, so a change to any piece of it needs a new translation.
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

// %1 is replaced after tr(), so the version is no part of the translation key.
QString HelpTexts::about() {
    return tr("<p><b>Cyclework Trace</b> %1</p><p>Step through loops written in "
              "pseudocode, see every pass in a trace table, and check your "
              "predictions line by line.</p>")
        .arg(QCoreApplication::applicationVersion());
}
