#include "panels/predictionpanel.h"

#include "actions/altkeyguard.h"
#include "actions/tabinsertion.h"
#include "looks/missinglinemark.h"
#include "looks/wholelineclip.h"
#include "panels/markcolors.h"
#include "panels/shownmessage.h"
#include "run/programrun.h"

#include <teaching/prediction.h>

#include <QLocale>
#include <QTextBlock>

#include <algorithm>
#include <climits>

namespace {

// More output than this is not worth a student's scrolling.
constexpr std::size_t kShownOutputLines = 100000;

}  // namespace

PredictionPanel::PredictionPanel(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    QFont code(QStringLiteral("monospace"));
    code.setStyleHint(QFont::Monospace);
    predictionEdit->setFont(code);
    outputView->setFont(code);
    new TabInsertion(predictionEdit);
    new AltKeyGuard(predictionEdit);
    // Two lines each at the least, so that the window fits a small screen.
    const int lines = 2 * fontMetrics().lineSpacing() + 12;
    minimumLines_ = lines;
    predictionEdit->setMinimumHeight(lines);
    resultScroll->setMinimumHeight(lines);
    outputView->setMinimumHeight(lines);
    // The output is read line by line with a caret, as in the main window.
    outputView->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The verdict is plain text a screen reader can read, reached with Tab.
    resultLabel->setTextFormat(Qt::PlainText);
    resultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    resultLabel->setFocusPolicy(Qt::TabFocus);
    // The verdict is what is reached, not the area it scrolls in.
    resultScroll->setFocusPolicy(Qt::NoFocus);
    // Whole lines only: the sentence that names a belief is never cut in half.
    new WholeLineClip(resultScroll);
    missingMark_ = new MissingLineMark(predictionEdit);
    // The verdict's buttons keep their room while hidden: a check moves
    // nothing else in the panel.
    for (QWidget* button :
         {static_cast<QWidget*>(goToStepButton), static_cast<QWidget*>(compareButton)}) {
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
    }
    connect(predictionEdit, &QPlainTextEdit::textChanged, this, [this] {
        predictionEdit->setExtraSelections({});
        emit predictionEdited();
    });
    // Enter on it goes on, as a student who has just checked expects.
    nextButton->setAutoDefault(true);
    nextButton->hide();
    connect(goToStepButton, &QPushButton::clicked, this,
            [this] { emit goToStepRequested(explainedStep_); });
    clearVerdict();
}

QString PredictionPanel::prediction() const { return predictionEdit->toPlainText(); }

void PredictionPanel::clearVerdict() {
    resultLabel->setText(tr("Type what you expect the program to print, then check it."));
    goToStepButton->hide();
    explainedStep_ = -1;
    predictionEdit->setExtraSelections({});
    missingMark_->setShown(false);
    setDiagnoses({});
}

bool PredictionPanel::askIfBlank() {
    const QByteArray text = predictionEdit->toPlainText().toUtf8();
    if (!teaching::PredictedOutput(std::string_view(text.constData(), std::size_t(text.size())))
             .blank()) {
        return false;
    }
    clearVerdict();
    resultLabel->setText(
        tr("Type what you expect the program to print first. If you expect it to print nothing, "
           "type No Output."));
    predictionEdit->setFocus(Qt::OtherFocusReason);
    return true;
}

void PredictionPanel::setDiagnoses(std::vector<teaching::Diagnosis> diagnoses) {
    diagnoses_ = std::move(diagnoses);
    compareButton->setEnabled(!diagnoses_.empty());
    emit diagnosed(!diagnoses_.empty());
}

void PredictionPanel::showPrediction(const QString& text) {
    predictionEdit->setPlainText(text);
    clearOutput();
    clearVerdict();
}

// An empty output takes no room from the prediction.
void PredictionPanel::clearOutput() {
    outputView->clear();
    outputLabel->hide();
    outputView->hide();
}

void PredictionPanel::showVerdict(const ProgramRun* run, bool again) {
    if (!run || !run->ran()) {
        resultLabel->setText(
            tr("The program has errors, so it does not run and the prediction "
               "cannot be checked: mend them first (see Problems)."));
        goToStepButton->hide();
        setDiagnoses({});
        right_ = false;
        return;
    }
    const QByteArray prediction = predictionEdit->toPlainText().toUtf8();
    const teaching::PredictionResult r = teaching::checkPrediction(
        std::string_view(prediction.constData(), std::size_t(prediction.size())), run->result);
    right_ = r.correct;
    QString text = shownMessage(r.explanation);
    if (run->result.error) {
        text += QStringLiteral(" ") +
                tr("(The run stopped early: %1)").arg(shownMessage(run->result.error->message));
    }
    explainedStep_ = r.step ? int(*r.step) : -1;
    // Why, when a wrong belief about loops gives exactly this prediction.
    const std::string_view predicted(prediction.constData(), std::size_t(prediction.size()));
    std::vector<teaching::Diagnosis> diagnoses =
        r.correct ? std::vector<teaching::Diagnosis>() : run->diagnoser.diagnose(predicted);
    // Two beliefs that give one output: each thing said once.
    if (!diagnoses.empty()) {
        text += QStringLiteral("\n\n") + shownMessage(teaching::diagnosesMessage(diagnoses));
    }
    // The same belief a second time in a row: what to try next.
    std::vector<std::string> ids;
    for (const teaching::Diagnosis& d : diagnoses) ids.emplace_back(d.id);
    const bool inARow =
        !again && std::any_of(ids.begin(), ids.end(), [this](const std::string& id) {
            return std::find(lastBeliefs_.begin(), lastBeliefs_.end(), id) != lastBeliefs_.end();
        });
    if (inARow) {
        text += QStringLiteral("\n\n") +
                tr("This belief came up in your last check too. Try the desk check on this "
                   "program (Ctrl+D): fill in the trace table a row at a time and check each "
                   "row; or press Compare runs (Alt+M) to see where your reading and the program "
                   "part.");
    }
    if (!again) lastBeliefs_ = std::move(ids);
    setDiagnoses(std::move(diagnoses));
    resultLabel->setText(text);
    goToStepButton->setVisible(r.step.has_value());
    if (r.step) goToStepButton->setText(tr("&Go to step %1").arg(QLocale().toString(*r.step + 1)));
    // Each line of the prediction marked right or wrong.
    QList<QTextEdit::ExtraSelection> marks;
    QTextBlock block = predictionEdit->document()->firstBlock();
    for (std::size_t i = 0; i < r.lineRight.size() && block.isValid(); ++i) {
        QTextEdit::ExtraSelection mark;
        mark.format.setBackground(r.lineRight[i] ? MarkColors::right(palette())
                                                 : MarkColors::wrong(palette()));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        mark.cursor = QTextCursor(block);
        marks.append(mark);
        block = block.next();
    }
    predictionEdit->setExtraSelections(marks);
    // Every line right, and one more due: it is marked where it belongs.
    const bool missing =
        !r.correct && r.mismatch == teaching::Mismatch::Missing &&
        std::all_of(r.lineRight.begin(), r.lineRight.end(), [](bool b) { return b; });
    missingMark_->setShown(missing);
    keepMarksInSight(int(r.lineRight.size()) + (missing ? 1 : 0));
}

// The box is at least as tall as its marked lines, a few at most: the
// verdict below scrolls instead.
void PredictionPanel::keepMarksInSight(int lines) {
    constexpr int kMostLines = 10;
    const int shown = std::clamp(lines, 2, kMostLines);
    const int frame =
        2 * predictionEdit->frameWidth() + int(2 * predictionEdit->document()->documentMargin());
    // Half a line more: a block is a little taller than the font's spacing.
    const int spacing = predictionEdit->fontMetrics().lineSpacing();
    predictionEdit->setMinimumHeight(
        std::max(minimumLines_, shown * spacing + spacing / 2 + frame));
}

void PredictionPanel::addNote(const QString& note) {
    resultLabel->setText(resultLabel->text() + QStringLiteral("\n\n") + note);
}

void PredictionPanel::announceVerdict(const QString& more) {
    emit announce(more.isEmpty() ? resultLabel->text()
                                 : resultLabel->text() + QLatin1Char(' ') + more);
}

void PredictionPanel::showOutput(const ProgramRun* run) {
    outputLabel->show();
    outputView->show();
    if (!run || !run->ran()) {
        outputView->setPlainText(tr("(The program has errors, so it does not run.)"));
        return;
    }
    QStringList lines;
    const auto& output = run->result.output;
    const std::size_t shown = std::min(output.size(), kShownOutputLines);
    lines.reserve(qsizetype(shown) + 1);
    for (std::size_t i = 0; i < shown; ++i) {
        lines.append(QString::fromUtf8(output[i].data(), qsizetype(output[i].size())));
    }
    if (shown < output.size()) {
        lines.append(tr("(... and %Ln more line(s))", nullptr,
                        int(std::min<std::size_t>(output.size() - shown, INT_MAX))));
    }
    outputView->setPlainText(lines.isEmpty() ? tr("(The program prints nothing.)")
                                             : lines.join(QLatin1Char('\n')));
}
