/*
 * Checks the typed prediction against a run and shows the verdict as rich text, with a colour on
 * each judged line and a way to the explaining step. setupUi makes the widgets, so it has to come
 * before anything else in the constructor. explainedStep_ links the verdict to navigation:
 * showVerdict sets it, and both the link and the button send it out. Diagnoses pass through
 * setDiagnoses, which keeps the stored list, the compare button and the diagnosed signal in step.
 */
#include "predictionpanel.h"

#include "programrun.h"

#include "prediction.h"

#include <QTextBlock>

#include <algorithm>

namespace {

// More output than this is not worth a student's scrolling.
constexpr std::size_t kShownOutputLines = 100000;

// The label reads its text as rich text, so a message holding something like i < n has to be
// escaped or part of it could be taken for a tag.
QString html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

}  // namespace

PredictionPanel::PredictionPanel(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    QFont code(QStringLiteral("monospace"));
    // The hint lets Qt fall back on some fixed-width font where no family has that name.
    code.setStyleHint(QFont::Monospace);
    predictionEdit->setFont(code);
    outputView->setFont(code);
    // This fires for setPlainText as well as for typing, so showPrediction also emits
    // predictionEdited. Changing the extra selections leaves the text alone, so it does not fire
    // again from here.
    connect(predictionEdit, &QPlainTextEdit::textChanged, this, [this] {
        predictionEdit->setExtraSelections({});
        emit predictionEdited();
    });
    // The address in the link is not read: explainedStep_ decides where link and button lead, so
    // it must match the step named in the text.
    connect(resultLabel, &QLabel::linkActivated, this,
            [this] { emit goToStepRequested(explainedStep_); });
    connect(goToStepButton, &QPushButton::clicked, this,
            [this] { emit goToStepRequested(explainedStep_); });
    clearVerdict();
}

QString PredictionPanel::prediction() const { return predictionEdit->toPlainText(); }

void PredictionPanel::clearVerdict() {
    resultLabel->setText(tr("Type what you expect the program to print, then check it."));
    goToStepButton->setEnabled(false);
    goToStepButton->setText(tr("&Go to that step"));
    explainedStep_ = -1;
    predictionEdit->setExtraSelections({});
    setDiagnoses({});
}

void PredictionPanel::setDiagnoses(std::vector<pseudocode::Diagnosis> diagnoses) {
    // Stored before the signal goes out, so that a slot already finds the new list.
    diagnoses_ = std::move(diagnoses);
    compareButton->setEnabled(!diagnoses_.empty());
    emit diagnosed(!diagnoses_.empty());
}

void PredictionPanel::showPrediction(const QString& text) {
    predictionEdit->setPlainText(text);
    outputView->clear();
    clearVerdict();
}

void PredictionPanel::clearOutput() { outputView->clear(); }

void PredictionPanel::showVerdict(const ProgramRun* run) {
    if (!run || !run->ran()) {
        resultLabel->setText(
            tr("The program has errors, so it does not run: mend them first (see Problems)."));
        goToStepButton->setEnabled(false);
        setDiagnoses({});
        right_ = false;
        return;
    }
    // Kept in a variable because the string views made from it below point into its bytes and own
    // nothing.
    const QByteArray prediction = predictionEdit->toPlainText().toUtf8();
    const pseudocode::PredictionResult r = pseudocode::checkPrediction(
        std::string_view(prediction.constData(), std::size_t(prediction.size())), run->result);
    right_ = r.correct;
    QString text = html(r.explanation);
    if (run->result.error) {
        text += QStringLiteral(" ") +
                tr("(The run stopped early: %1)").arg(html(run->result.error->message));
    }
    // Steps count from 0 inside and from 1 on screen: step 4 is shown as "Go to step 5", while the
    // signal carries 4.
    explainedStep_ = r.step ? int(*r.step) : -1;
    if (r.step) {
        text += QStringLiteral(" <a href=\"step:%1\">%2</a>")
                    .arg(*r.step + 1)
                    .arg(tr("Go to step %1").arg(*r.step + 1));
    }
    // Why, when a wrong belief about loops gives exactly this prediction.
    const std::string_view predicted(prediction.constData(), std::size_t(prediction.size()));
    std::vector<pseudocode::Diagnosis> diagnoses =
        r.correct ? std::vector<pseudocode::Diagnosis>() : run->diagnoser.diagnose(predicted);
    // A second version without markup or escapes, for the accessible description; read aloud, the
    // rich text would bring its tags along.
    QString spoken = QString::fromStdString(r.explanation);
    for (const pseudocode::Diagnosis& d : diagnoses) {
        text += QStringLiteral("<p>") + html(d.message) + QStringLiteral("</p>");
        spoken += QLatin1Char('\n') + QString::fromStdString(d.message);
    }
    // The list is moved away here, so the loop that reads it has to come first.
    setDiagnoses(std::move(diagnoses));
    resultLabel->setText(text);
    goToStepButton->setEnabled(r.step.has_value());
    goToStepButton->setText(r.step ? tr("&Go to step %1").arg(*r.step + 1)
                                   : tr("&Go to that step"));
    // Each line of the prediction marked right or wrong.
    QList<QTextEdit::ExtraSelection> marks;
    QTextBlock block = predictionEdit->document()->firstBlock();
    // Stops at whichever ends first, the judgements or the typed lines: three judgements on two
    // typed lines colour two lines.
    for (std::size_t i = 0; i < r.lineRight.size() && block.isValid(); ++i) {
        QTextEdit::ExtraSelection mark;
        mark.format.setBackground(r.lineRight[i] ? QColor(200, 240, 200) : QColor(250, 205, 205));
        // Colours the line over its whole width, and does so for a cursor that selects nothing, so
        // an empty line is marked too.
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        mark.cursor = QTextCursor(block);
        marks.append(mark);
        block = block.next();
    }
    predictionEdit->setExtraSelections(marks);
    resultLabel->setAccessibleDescription(spoken);
}

void PredictionPanel::showOutput(const ProgramRun* run) {
    if (!run || !run->ran()) {
        outputView->setPlainText(tr("(The program has errors, so it does not run.)"));
        return;
    }
    QStringList lines;
    const auto& output = run->result.output;
    // With 100,003 lines of output, 100,000 are shown and one more line says that 3 are left; the
    // reserve below has room for that line.
    const std::size_t shown = std::min(output.size(), kShownOutputLines);
    lines.reserve(qsizetype(shown) + 1);
    for (std::size_t i = 0; i < shown; ++i) {
        lines.append(QString::fromUtf8(output[i].data(), qsizetype(output[i].size())));
    }
    if (shown < output.size()) {
        lines.append(tr("(... and %1 more lines)").arg(output.size() - shown));
    }
    // The list is empty only when the program printed no line at all; a single blank line is still
    // one entry and does not bring up the message.
    outputView->setPlainText(lines.isEmpty() ? tr("(The program prints nothing.)")
                                             : lines.join(QLatin1Char('\n')));
}
