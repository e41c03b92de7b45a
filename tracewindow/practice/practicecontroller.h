#pragma once

#include <QObject>
#include <QString>

class PracticeSession;
class PredictionPanel;
class QAction;
class QMainWindow;
class TracePanel;
class Workspace;

// Practice in the window: a fresh exercise, or one named by its code, put
// in the Practice entry; its run kept out of sight (trace, output, step
// count) until the prediction is checked; the first check recorded.
class PracticeController final : public QObject {
    Q_OBJECT

public:
    PracticeController(QMainWindow* window, Workspace* workspace, PracticeSession* session,
                       TracePanel* trace, PredictionPanel* prediction, QAction* showOutput);

    void start();
    void openExercise();
    // False (and a message) for a code that names no exercise.
    bool openExerciseCode(const QString& code);
    // Shows or hides the run as the current entry and exercise need.
    void showState();
    // After Check prediction: the first check of an exercise counts.
    void judge();

signals:
    // The trace was shown or hidden: what can be stepped changed.
    void runShownChanged();

private:
    QMainWindow* window_;
    Workspace* workspace_;
    PracticeSession* session_;
    TracePanel* trace_;
    PredictionPanel* prediction_;
    QAction* showOutput_;
};
