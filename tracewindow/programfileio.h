#pragma once

#include <QString>

// Reading and writing program files: plain UTF-8 text of at most 1 MB.
struct LoadedProgram {
    QString text;
    QString error;  // empty when loaded
};

LoadedProgram loadProgramFile(const QString& path);

// Writes atomically: the file is replaced only once all of it is written.
// Returns why it failed, or an empty string.
QString saveProgramFile(const QString& path, const QString& text);
