#pragma once

#include <QObject>
#include <QStringList>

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
    // The report over these files and folders, read off the GUI thread
    // behind a progress dialog with Cancel; then shown.
    void showClassReport(const QStringList& paths);

private:
    QWidget* window_;
    const PracticeSession* practice_;
};
