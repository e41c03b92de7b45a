#pragma once

#include <cstddef>
#include <string>

// A program's text read from a file or standard input, or why it could not
// be read.
struct ProgramFile {
    std::string text;
    std::string error;  // empty when read
};

inline constexpr std::size_t kMaxProgramBytes = 1u << 20;

// Reads at most one byte past the limit, so that /dev/zero or an endless pipe
// is refused instead of read forever.
ProgramFile readProgramFile(const std::string& path);
