#pragma once

#include "ui_predictionpanel.h"

#include <teaching/misconceptions.h>

#include <QString>
#include <QWidget>

#include <string>
#include <vector>

class MissingLineMark;
struct ProgramRun;

// The student's prediction and what the run says of it: the verdict line by
// line, the step that explains the first wrong line, and the output, shown
// only when asked for.
class PredictionPanel final : public QWidget, public Ui::PredictionPanel {
    Q_OBJECT

public:
    explicit PredictionPanel(QWidget* parent = nullptr);

    QString prediction() const;
    // A prediction of another program: no verdict, no output.
    void showPrediction(const QString& text);
    // Nothing typed is no prediction: asks for one, and says true.
    bool askIfBlank();
    // Checks the prediction against `run`, which may be null or have errors;
    // `again` shows a verdict given before, which is no new check.
    void showVerdict(const ProgramRun* run, bool again = false);
    // The verdict, its step and its beliefs go: they were of another text.
    void clearVerdict();
    // A paragraph more for the verdict.
    void addNote(const QString& note);
    // The verdict, with `more` after it, for a screen reader.
    void announceVerdict(const QString& more = {});
    void showOutput(const ProgramRun* run);
    void clearOutput();
    // The beliefs that explain the last verdict; none when it is right.
    const std::vector<teaching::Diagnosis>& diagnoses() const { return diagnoses_; }
    // Whether the last verdict found the prediction right.
    bool lastVerdictRight() const { return right_; }

signals:
    // The student changed the prediction.
    void predictionEdited();
    // The student asked to see the step that explains the verdict.
    void goToStepRequested(int step);
    // A verdict with a belief behind it came, or went.
    void diagnosed(bool any);
    // A verdict, for a screen reader to hear where the focus is.
    void announce(const QString& text);

private:
    void setDiagnoses(std::vector<teaching::Diagnosis> diagnoses);
    void keepMarksInSight(int lines);

    MissingLineMark* missingMark_ = nullptr;
    // The beliefs of the last verdict, whichever program it was of.
    std::vector<std::string> lastBeliefs_;
    int minimumLines_ = 0;

    int explainedStep_ = -1;
    bool right_ = false;
    std::vector<teaching::Diagnosis> diagnoses_;
};
