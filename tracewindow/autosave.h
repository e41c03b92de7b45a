#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

class QTimer;

// Keeps the student's work in the user's state folder a moment after each
// change, so that a crash or a kill loses nothing; a clean exit removes it.
class AutoSave final : public QObject {
    Q_OBJECT

public:
    explicit AutoSave(QObject* parent = nullptr);

    // Work left by a run that did not end cleanly, if any.
    bool hasLeftOverWork() const;
    QJsonObject leftOverWork() const;

    // Saves `work` soon; a later call before then replaces it.
    void schedule(const QJsonObject& work);
    void saveNow();
    void discard();

    QString path() const;

private:
    QTimer* timer_;
    QJsonObject pending_;
    bool dirty_ = false;
};
