#pragma once

#include <classreport/record.h>

#include <QString>

// The student's practice record on disk, beside the progress: every check
// made in Practice, written whole after each. A file that cannot be read
// back is moved aside, and the record starts afresh.
class RecordStore {
public:
    struct Loaded {
        classreport::Record record;
        QString setAsideAs;  // where a damaged file went; empty when none
    };

    static QString defaultPath();
    static Loaded load(const QString& path);
    // Returns why it failed, or an empty string.
    static QString save(const classreport::Record& record, const QString& path);
    // Keeps the record as it is in a file beside it, named by the time, and
    // returns that file's path; empty when there was nothing to keep or it
    // could not be moved.
    static QString keepAside(const QString& path);
};
