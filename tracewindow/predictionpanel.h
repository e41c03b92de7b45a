#pragma once

#include "ui_predictionpanel.h"

#include <QString>
#include <QWidget>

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
    // Checks the prediction against `run`, which may be null or have errors.
    void showVerdict(const ProgramRun* run);
    void showOutput(const ProgramRun* run);
    void clearOutput();

signals:
    // The student changed the prediction.
    void predictionEdited();
    // The student asked to see the step that explains the verdict.
    void goToStepRequested(int step);

private:
    void clearVerdict();

    int explainedStep_ = -1;
};
