#pragma once

#include <QObject>
#include <QString>

class QFileSystemWatcher;
class QMainWindow;
class Workspace;

// The program's file: New, Open, Save and Save As, asking before changes
// that are not saved are lost, and noticing when another program changes the
// file (Save then asks which version to keep).
class ProgramFiles final : public QObject {
    Q_OBJECT

public:
    ProgramFiles(QMainWindow* window, Workspace* workspace);

    void newProgram();
    void openProgram();
    bool openFile(const QString& path);
    bool save();
    bool saveAs();
    bool saveTo(const QString& path);
    // True when there are no changes to lose, or the student chose.
    bool maybeSave();

private:
    void watchFile();
    void fileChangedOnDisk(const QString& path);

    QMainWindow* window_;
    Workspace* workspace_;
    QFileSystemWatcher* fileWatcher_;
};
