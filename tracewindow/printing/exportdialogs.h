#pragma once

#include "practice/classsetdialog.h"
#include "printing/worksheet.h"

#include <QObject>
#include <QString>

#include <optional>

class Announcer;
class QMainWindow;
class RunScheduler;
class Workspace;

// The File menu's exports, each asked for with its dialogs: the trace as a
// table file, the worksheet as a PDF or on paper, and a class set. Each
// waits for the run of the program as it is now.
class ExportDialogs final : public QObject {
    Q_OBJECT

public:
    ExportDialogs(QMainWindow* window, RunScheduler* runs, const Workspace* workspace,
                  Announcer* announcer);

    void chooseExportTrace();
    void chooseExportWorksheet();
    void printWorksheetDialog();
    void chooseExportClassSet();

private:
    std::optional<WorksheetOptions> askWorksheetOptions();
    QString askClassSetPath(ClassSetDialog::Output output);
    // False, and said, when the file could not be written.
    bool writeClassSet(const ClassSetDialog& dialog, const QString& path);
    // True, and said, when the current run can give no worksheet.
    bool refuseWorksheet(const QString& title);
    void reportWriteFailure(const QString& caption, const QString& what, const QString& path,
                            const QString& error);
    // A file written: in the status bar, and said, for the dialogs that
    // asked for it have gone and the focus says nothing of it.
    void sayWritten(const QString& text, int milliseconds);

    QMainWindow* window_;
    RunScheduler* runs_;
    const Workspace* workspace_;
    Announcer* announcer_;
};
