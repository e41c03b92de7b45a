/*
 * Puts content on disk through one shared whole-file writer, and renames unreadable files out of
 * the way. The callback form only fills a memory buffer and hands the bytes to the other form, so
 * content that could not be made never touches the path.
 */
#include "work/atomicwrite.h"

#include <filewriting/wholefile.h>

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

QString writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write) {
    // Made in memory first (a page of PDF or a record is small), then
    // written whole by the one writer every file goes through.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!write(buffer))
        return QCoreApplication::translate("writeFileAtomically", "the content could not be made");
    buffer.close();
    return writeFileAtomically(path, bytes);
}

QString writeFileAtomically(const QString& path, const QByteArray& bytes) {
    const std::string why =
        filewriting::writeWholeFile(QFile::encodeName(path).toStdString(),
                                    std::string_view(bytes.constData(), std::size_t(bytes.size())));
    return QString::fromStdString(why);
}

QString moveAside(const QString& path) {
    const QFileInfo info(path);
    const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    // The stamp is only good to the second, so a second file moved within it gets "-1" after the
    // stamp, the next "-2". QFile::rename refuses an existing target, so a name taken after the
    // check is not overwritten either.
    for (int n = 0; n < 1000; ++n) {
        const QString target = stem + QStringLiteral(".damaged-") + stamp +
                               (n ? QStringLiteral("-%1").arg(n) : QString()) +
                               QStringLiteral(".txt");
        if (QFile::exists(target)) continue;
        return QFile::rename(path, target) ? target : QString();
    }
    return {};
}
