#pragma once

#include <cstddef>
#include <string>

namespace pseudocode {

// The most a program may be: what a student writes is far less, and more is
// not worth reading.
inline constexpr std::size_t kMaxProgramBytes = 1u << 20;

// A program's text as read from a file or standard input, or why it could
// not be read. The text is the file's bytes as they are; whether they are
// UTF-8 is for check() (or the caller) to say.
struct ProgramFile {
    enum class Problem { None, Missing, Directory, TooLarge, Unreadable };
    std::string text;
    Problem problem = Problem::None;
    std::string reason;  // for Missing and Unreadable: the system's words
};

// Reads `path` ("-" for standard input), at most one byte past the limit,
// so that /dev/zero or an endless pipe is refused instead of read forever.
ProgramFile readProgramFile(const std::string& path);

}  // namespace pseudocode
