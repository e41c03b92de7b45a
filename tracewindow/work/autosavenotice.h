#pragma once

#include <QObject>

class AutoSave;
class QLabel;
class QStatusBar;
class QWidget;

// Tells the student when their unsaved work is not being kept, and when it
// is again: a lasting note in the status bar, and a message the first time.
class AutoSaveNotice final : public QObject {
    Q_OBJECT

public:
    AutoSaveNotice(const AutoSave* autoSave, QStatusBar* statusBar, QWidget* window);

private:
    void failed(const QString& why);

    QWidget* window_;
    QStatusBar* statusBar_;
    QLabel* label_;
    bool warned_ = false;
};
