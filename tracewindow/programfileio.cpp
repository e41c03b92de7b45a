/*
 * Reads and writes program files, reporting trouble as text and not by exceptions. Loading refuses
 * in turn a folder, a file that cannot be opened, one that is too large, a failed read and bytes
 * that are not plain text; text is set only once all of these are passed. Saving replaces the old
 * file only when everything was written.
 */
#include "programfileio.h"

#include "utf8.h"

#include "diagnostic.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
constexpr qint64 kMaxBytes = 1 << 20;
}

LoadedProgram loadProgramFile(const QString& path) {
    LoadedProgram loaded;
    const QFileInfo info(path);
    if (info.isDir()) {
        loaded.error = QObject::tr("%1 is a folder, not a program file.").arg(info.fileName());
        return loaded;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        loaded.error =
            QObject::tr("%1 cannot be opened: %2.").arg(info.fileName(), file.errorString());
        return loaded;
    }
    // One byte past the limit tells a file that is too large, whatever its
    // reported size.
    const QByteArray bytes = file.read(kMaxBytes + 1);
    // A file of exactly 1,048,576 bytes still loads. A byte order mark counts towards the limit.
    if (bytes.size() > kMaxBytes) {
        loaded.error = QObject::tr("%1 is larger than 1 MB: a program file may be at most 1 MB.")
                           .arg(info.fileName());
        return loaded;
    }
    // read() also returns what it has when it fails, so a short or empty result has to be told
    // from a real end of file.
    if (file.error() != QFileDevice::NoError) {
        loaded.error =
            QObject::tr("%1 cannot be read: %2.").arg(info.fileName(), file.errorString());
        return loaded;
    }
    const std::string_view view(bytes.constData(), std::size_t(bytes.size()));
    // A zero byte is valid UTF-8 and needs its own test; the message then names no line and
    // column.
    if (const auto bad = pseudocode::checkUtf8(view); bad || bytes.contains('\0')) {
        loaded.error = QObject::tr(
                           "%1 is not a text file in UTF-8%2: Cyclework Trace opens only "
                           "programs saved as plain UTF-8 text.")
                           .arg(info.fileName(), bad ? QObject::tr(" (line %1, column %2)")
                                                           .arg(bad->pos.line)
                                                           .arg(bad->pos.column)
                                                     : QString());
        return loaded;
    }
    // A byte order mark is no part of the program, and no column of it.
    loaded.text = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    return loaded;
}

QString saveProgramFile(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    const QByteArray bytes = text.toUtf8();
    // A short write counts as a failure as well.
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    // Until commit() the text is in a temporary file, so each earlier return leaves the old file
    // as it was.
    if (!file.commit()) return file.errorString();
    return {};
}
