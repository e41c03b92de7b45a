#pragma once

#include <teaching/practice.h>

#include <QString>

// The student's practice progress on disk, in the user's data folder: read
// at start, written whole after each judged exercise. A file that cannot be
// read back is moved aside, and practice starts afresh.
class ProgressStore {
public:
    struct Loaded {
        teaching::PracticeProgress progress;
        QString setAsideAs;  // where a damaged file went; empty when none
    };

    static QString defaultPath();
    static Loaded load(const QString& path);
    // Returns why it failed, or an empty string.
    static QString save(const teaching::PracticeProgress& progress, const QString& path);
};
