#include "work/autosave.h"

#include "work/atomicwrite.h"

#include <pseudocode/programfile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSysInfo>
#include <QTimer>
#include <QUuid>

#include <algorithm>

#include <signal.h>

#include <cerrno>

namespace {

constexpr int kDelayMs = 800;
// While the work cannot be kept, how often it is tried again.
constexpr int kRetryMs = 10000;
// Ten entries of a program and a prediction each, at the size limit, with
// every byte escaped: what the window can write, it reads back.
constexpr qint64 kMaxFileBytes = 10 * 2 * 6 * qint64(pseudocode::kMaxProgramBytes) + (1 << 16);

const QString kPrefix = QStringLiteral("unsaved-work");

QString lockPathOf(const QString& file) {
    return file.left(file.size() - 5) + QStringLiteral(".lock");
}

// Whether the window that keeps `file` is gone. A lock that can be taken
// belongs to no living window. On a full disk no lock can be made, not even
// to probe, so the lock's own word decides then: a window whose process no
// longer runs is gone, and so is one that left no lock at all.
bool ownerIsGone(const QString& file) {
    QLockFile probe(lockPathOf(file));
    probe.setStaleLockTime(0);
    if (probe.tryLock(0)) return true;
    qint64 pid = 0;
    QString host;
    QString application;
    if (!probe.getLockInfo(&pid, &host, &application)) return true;
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) return false;
    return pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH);
}

}  // namespace

// The XDG state folder: what a program keeps between runs that is not a
// setting and not a document.
QString AutoSave::folder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state)) state = QDir::homePath() + "/.local/state";
    return state + QStringLiteral("/cyclework-trace");
}

AutoSave::AutoSave(QObject* parent)
    : QObject(parent), timer_(new QTimer(this)), retry_(new QTimer(this)) {
    path_ = folder() + QLatin1Char('/') + kPrefix + QLatin1Char('-') +
            QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".json");
    QDir().mkpath(folder());
    lock_ = std::make_unique<QLockFile>(lockPathOf(path_));
    // Held for the window's life: only a gone process leaves it stale.
    lock_->setStaleLockTime(0);
    lock_->tryLock(0);
    timer_->setSingleShot(true);
    timer_->setInterval(kDelayMs);
    connect(timer_, &QTimer::timeout, this, &AutoSave::saveNow);
    retry_->setInterval(kRetryMs);
    connect(retry_, &QTimer::timeout, this, [this] {
        dirty_ = true;
        saveNow();
    });
}

AutoSave::~AutoSave() = default;

QStringList AutoSave::leftOverFiles() const {
    const QFileInfoList files = QDir(folder()).entryInfoList(
        {kPrefix + QStringLiteral("*.json")}, QDir::Files, QDir::Time | QDir::Reversed);
    QStringList left;
    for (const QFileInfo& file : files) {
        const QString path = file.absoluteFilePath();
        if (path == path_) continue;
        if (ownerIsGone(path)) left.append(path);
    }
    return left;
}

std::optional<QJsonObject> AutoSave::read(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxFileBytes) return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(f.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    return document.object();
}

QString AutoSave::setAside(const QString& file) {
    const QString target = moveAside(file);
    if (!target.isEmpty()) QFile::remove(lockPathOf(file));
    return target;
}

void AutoSave::remove(const QString& file) {
    QFile::remove(file);
    QFile::remove(lockPathOf(file));
}

void AutoSave::schedule(const QJsonObject& work) {
    pending_ = work;
    dirty_ = true;
    timer_->start();
}

bool AutoSave::saveNow() {
    timer_->stop();
    if (!dirty_) return !failing_;
    dirty_ = false;
    QDir().mkpath(folder());
    const QString error =
        writeFileAtomically(path_, QJsonDocument(pending_).toJson(QJsonDocument::Compact));
    if (!error.isEmpty()) {
        if (!failing_) emit failed(error);
        failing_ = true;
        retry_->start();
        return false;
    }
    if (failing_) {
        failing_ = false;
        retry_->stop();
        emit recovered();
    }
    return true;
}

void AutoSave::discard() {
    timer_->stop();
    retry_->stop();
    dirty_ = false;
    QFile::remove(path_);
}
