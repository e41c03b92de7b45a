#pragma once

#include <QString>

#include <functional>

class QByteArray;
class QIODevice;

// Writes a file whole or not at all: into a temporary file beside it, which
// takes the file's place only once everything is written, so a failure or a
// kill half-way leaves the old file as it was. Returns why it failed, or an
// empty string. Program files, the autosave and the exports all go this way;
// a link is written through to its file, and what is not a file is refused.
QString writeFileAtomically(const QString& path, const QByteArray& bytes);

// The same for content written by `write`, which returns false when it could
// not write all of it.
QString writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write);

// Moves a file that cannot be read back out of the way, to a new name
// beside it that nothing has, never overwriting anything; returns that
// name, or an empty string when it could not be moved.
QString moveAside(const QString& path);
