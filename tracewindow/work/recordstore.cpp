/*
 * Reads and writes the practice record through the classreport library, which sets the text
 * format, and adds what the file needs: its place, its folder and a way to move it aside.
 */
#include "work/recordstore.h"

#include "work/atomicwrite.h"

#include <classreport/gathered.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString RecordStore::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/practice-record.json");
}

RecordStore::Loaded RecordStore::load(const QString& path) {
    Loaded loaded;
    bool missing = false;
    classreport::ReadRecord read =
        classreport::readRecordFile(QFile::encodeName(path).toStdString(), &missing);
    // A missing file is no damage, so nothing is set aside; only a file that is there but yields
    // no record is moved.
    if (missing) return loaded;
    if (!read.record) {
        loaded.setAsideAs = moveAside(path);
        return loaded;
    }
    loaded.record = std::move(*read.record);
    return loaded;
}

QString RecordStore::save(const classreport::Record& record, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    const std::string text = classreport::recordJson(record);
    return writeFileAtomically(path, QByteArray(text.data(), qsizetype(text.size())));
}

QString RecordStore::keepAside(const QString& path) {
    if (!QFile::exists(path)) return {};
    const QFileInfo info(path);
    const QString kept = info.absolutePath() + "/" + info.completeBaseName() + "-" +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                         ".json";
    // QFile::rename does not overwrite: if a file of that second's name exists, this returns empty
    // and the record stays where it was.
    return QFile::rename(path, kept) ? kept : QString();
}
