#include "autosave.h"

#include "atomicwrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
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

QJsonObject AutoSave::leftOverWork() const {
    QFile file(path());
    // A damaged file is no work to restore; it is left for the next save.
    if (!file.open(QIODevice::ReadOnly) || file.size() > (8 << 20)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

void AutoSave::schedule(const QJsonObject& work) {
    pending_ = work;
    dirty_ = true;
    timer_->start();
}

void AutoSave::saveNow() {
    timer_->stop();
    if (!dirty_) return;
    dirty_ = false;
    QDir().mkpath(QFileInfo(path()).absolutePath());
    writeFileAtomically(path(), QJsonDocument(pending_).toJson(QJsonDocument::Compact));
}

void AutoSave::discard() {
    timer_->stop();
    dirty_ = false;
    QFile::remove(path());
}
