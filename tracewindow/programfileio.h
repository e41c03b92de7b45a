#pragma once

#include <QString>

// Program files as the window opens and saves them: plain UTF-8 text within
// the library's size limit.
struct LoadedProgram {
    QString text;
    QString error;  // empty when loaded: a sentence for a message box
};

LoadedProgram loadProgramFile(const QString& path);

// Writes atomically. Returns why it failed, or an empty string.
QString saveProgramFile(const QString& path, const QString& text);
