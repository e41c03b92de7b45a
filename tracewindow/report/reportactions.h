#pragma once

#include <QObject>

class PracticeSession;
class QWidget;

// The File menu's practice record and class report: a student hands the
// record in under their name, a teacher reads a class's records back.
class ReportActions final : public QObject {
    Q_OBJECT

public:
    ReportActions(QWidget* window, const PracticeSession* practice);

    void exportRecord();
    void openClassReport();

private:
    QWidget* window_;
    const PracticeSession* practice_;
};
