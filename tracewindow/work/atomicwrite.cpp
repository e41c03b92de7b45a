#include "work/atomicwrite.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    // The data is flushed here, where a full disk is seen: commit() would
    // report success over a buffer that never reached the file.
    if (!write(file) || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    return file.commit() ? QString() : file.errorString();
}

QString writeFileAtomically(const QString& path, const QByteArray& bytes) {
    return writeFileAtomically(
        path, [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); });
}

QString moveAside(const QString& path) {
    const QFileInfo info(path);
    const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    for (int n = 0; n < 1000; ++n) {
        const QString target = stem + QStringLiteral(".damaged-") + stamp +
                               (n ? QStringLiteral("-%1").arg(n) : QString()) +
                               QStringLiteral(".txt");
        if (QFile::exists(target)) continue;
        return QFile::rename(path, target) ? target : QString();
    }
    return {};
}
