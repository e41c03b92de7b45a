#pragma once

#include <QJsonObject>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QTimer;

// Keeps one window's unsaved work in the user's state folder a moment after
// each change, so that a crash or a kill loses nothing; a clean exit removes
// it. Each window has a file of its own, held by a lock while the window
// lives, so that windows never take each other's work and a new start finds
// the work of the windows that are gone.
class AutoSave final : public QObject {
    Q_OBJECT

public:
    explicit AutoSave(QObject* parent = nullptr);
    ~AutoSave() override;

    // This window's file, and the folder of all of them.
    QString path() const { return path_; }
    static QString folder();

    // The files of windows that are gone, oldest first.
    QStringList leftOverFiles() const;
    // What one of them holds; none when it is not a JSON object.
    static std::optional<QJsonObject> read(const QString& file);
    // Moves a file that cannot be read back out of the way, never
    // overwriting anything; returns its new path.
    static QString setAside(const QString& file);
    static void remove(const QString& file);

    // Saves `work` soon; a later call before then replaces it.
    void schedule(const QJsonObject& work);
    bool saveNow();
    // A clean exit: this window's file goes.
    void discard();

signals:
    // The work could not be kept: said once, until it can be again.
    void failed(const QString& why);
    void recovered();

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    QTimer* timer_;
    QTimer* retry_;
    QJsonObject pending_;
    bool dirty_ = false;
    bool failing_ = false;
};
