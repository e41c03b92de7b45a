#pragma once

#include <QObject>
#include <QString>

class QTimer;

// Keeps the student's work (the program and the prediction) in the user's
// state folder a moment after each change, so that a crash or a kill loses
// nothing; a clean exit removes it.
class AutoSave final : public QObject {
    Q_OBJECT

public:
    struct Work {
        int entry = 0;  // the chooser's index
        QString program;
        QString prediction;
        QString filePath;
    };

    explicit AutoSave(QObject* parent = nullptr);

    // Work left by a run that did not end cleanly, if any.
    bool hasLeftOverWork() const;
    Work leftOverWork() const;

    // Saves `work` soon; a later call before then replaces it.
    void schedule(const Work& work);
    void saveNow();
    void discard();

    QString path() const;

private:
    QTimer* timer_;
    Work pending_;
    bool dirty_ = false;
};
