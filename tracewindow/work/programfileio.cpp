/*
 * Reads program files into text the editor can show, writes them back, and computes the digests
 * that tell whether a file has changed. Loading either fills the text and digest or sets only the
 * error, and the digest is taken from the raw bytes so that it can be compared with fileDigest
 * later.
 */
#include "work/programfileio.h"

#include "work/atomicwrite.h"

#include <pseudocode/diagnostic.h>
#include <pseudocode/programfile.h>
#include <pseudocode/utf8.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

LoadedProgram loadProgramFile(const QString& path) {
    using Problem = pseudocode::ProgramFile::Problem;
    LoadedProgram loaded;
    const QString name = QFileInfo(path).fileName();
    const pseudocode::ProgramFile file =
        pseudocode::readProgramFile(QFile::encodeName(path).toStdString());
    const QString reason = QString::fromLocal8Bit(file.reason.c_str());
    switch (file.problem) {
        case Problem::None:
            break;
        case Problem::Directory:
            loaded.error = QObject::tr("%1 is a folder, not a program file.").arg(name);
            return loaded;
        case Problem::TooLarge:
            loaded.error =
                QObject::tr("%1 is larger than 1 MB: a program file may be at most 1 MB.")
                    .arg(name);
            return loaded;
        case Problem::Missing:
        case Problem::Unreadable:
            loaded.error = QObject::tr("%1 cannot be opened: %2.").arg(name, reason);
            return loaded;
    }
    const std::string_view bytes = file.text;
    // A NUL byte is valid UTF-8, so it is looked for separately. If only a NUL is found, there is
    // no position to give and the message leaves out line and column.
    if (const auto bad = pseudocode::checkUtf8(bytes);
        bad || bytes.find('\0') != std::string_view::npos) {
        loaded.error = QObject::tr(
                           "%1 is not a text file in UTF-8%2: Cyclework Trace opens only "
                           "programs saved as plain UTF-8 text.")
                           .arg(name, bad ? QObject::tr(" (line %1, column %2)")
                                                .arg(bad->pos.line)
                                                .arg(bad->pos.column)
                                          : QString());
        return loaded;
    }
    // Taken before the byte order mark is dropped: a file of the mark and "x" has a digest of four
    // bytes but a text of one character. Digesting the text instead would make such a file look
    // changed as soon as it was opened.
    loaded.digest = digestOf(QByteArray(bytes.data(), qsizetype(bytes.size())));
    // A byte order mark is no part of the program, and no column of it.
    const std::string_view text = bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
    loaded.text = QString::fromUtf8(text.data(), qsizetype(text.size()));
    return loaded;
}

QString saveProgramFile(const QString& path, const QString& text) {
    return writeFileAtomically(path, text.toUtf8());
}

QByteArray digestOf(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// An empty file still has a 32-byte digest, so an empty result means only that the file could not
// be read, and callers can test for it with isEmpty().
QByteArray fileDigest(const QString& path) {
    const pseudocode::ProgramFile file =
        pseudocode::readProgramFile(QFile::encodeName(path).toStdString());
    if (file.problem != pseudocode::ProgramFile::Problem::None) return {};
    return digestOf(QByteArray(file.text.data(), qsizetype(file.text.size())));
}
