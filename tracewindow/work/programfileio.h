#pragma once

#include <QByteArray>
#include <QString>

// Program files as the window opens and saves them: plain UTF-8 text within
// the library's size limit.
struct LoadedProgram {
    QString text;
    QString error;      // empty when loaded: a sentence for a message box
    QByteArray digest;  // of the file's bytes, as fileDigest() gives it
};

LoadedProgram loadProgramFile(const QString& path);

// A digest of what the file holds now; empty when it cannot be read.
QByteArray fileDigest(const QString& path);
// The same for the bytes a save writes.
QByteArray digestOf(const QByteArray& bytes);

// Writes atomically. Returns why it failed, or an empty string.
QString saveProgramFile(const QString& path, const QString& text);
