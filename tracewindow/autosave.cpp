#include "autosave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTimer>

namespace {
constexpr int kDelayMs = 800;
}

AutoSave::AutoSave(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    timer_->setInterval(kDelayMs);
    connect(timer_, &QTimer::timeout, this, &AutoSave::saveNow);
}

// The XDG state folder: what a program keeps between runs that is not a
// setting and not a document.
QString AutoSave::path() const {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state)) state = QDir::homePath() + "/.local/state";
    return state + QStringLiteral("/cyclework-trace/unsaved-work.json");
}

bool AutoSave::hasLeftOverWork() const { return QFile::exists(path()); }

AutoSave::Work AutoSave::leftOverWork() const {
    QFile file(path());
    Work work;
    // A damaged file is no work to restore; it is left for the next save.
    if (!file.open(QIODevice::ReadOnly) || file.size() > (8 << 20)) return work;
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    work.entry = o.value(QStringLiteral("entry")).toInt();
    work.program = o.value(QStringLiteral("program")).toString();
    work.prediction = o.value(QStringLiteral("prediction")).toString();
    work.filePath = o.value(QStringLiteral("file")).toString();
    return work;
}

void AutoSave::schedule(const Work& work) {
    pending_ = work;
    dirty_ = true;
    timer_->start();
}

void AutoSave::saveNow() {
    timer_->stop();
    if (!dirty_) return;
    dirty_ = false;
    QDir().mkpath(QFileInfo(path()).absolutePath());
    QJsonObject o;
    o.insert(QStringLiteral("entry"), pending_.entry);
    o.insert(QStringLiteral("program"), pending_.program);
    o.insert(QStringLiteral("prediction"), pending_.prediction);
    o.insert(QStringLiteral("file"), pending_.filePath);
    QSaveFile file(path());
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(o).toJson(QJsonDocument::Compact));
        file.commit();
    }
}

void AutoSave::discard() {
    timer_->stop();
    dirty_ = false;
    QFile::remove(path());
}
