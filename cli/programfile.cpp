/*
 * Reads a whole program from a file or standard input, up to kMaxProgramBytes, into a ProgramFile
 * that carries either the text or an error. For a named file stat goes first, so that a missing
 * file, a folder or a file known to be too large is refused before it is opened.
 */
#include "programfile.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        // stdin was not opened here, so it stays open.
        if (f && f != stdin) std::fclose(f);
    }
};

std::string tooLarge() {
    return "is larger than 1 MB: a program may be at most " + std::to_string(kMaxProgramBytes) +
           " bytes";
}

}  // namespace

ProgramFile readProgramFile(const std::string& path) {
    ProgramFile result;
    const bool standardInput = path == "-";
    if (!standardInput) {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) {
            result.error = errno == ENOENT ? "no such file" : std::strerror(errno);
            return result;
        }
        if (S_ISDIR(info.st_mode)) {
            result.error = "is a directory, not a program file";
            return result;
        }
        // Only a regular file's st_size is its length; a pipe is held to the bound by the read
        // below.
        if (S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) > kMaxProgramBytes) {
            result.error = tooLarge();
            return result;
        }
    }
    std::unique_ptr<std::FILE, FileCloser> file(standardInput ? stdin
                                                              : std::fopen(path.c_str(), "rb"));
    if (!file) {
        result.error = std::strerror(errno);
        return result;
    }
    // One byte of room past the bound tells a program of exactly kMaxProgramBytes from one that is
    // larger.
    std::string text(kMaxProgramBytes + 1, '\0');
    std::size_t size = 0;
    while (size < text.size()) {
        const std::size_t n = std::fread(text.data() + size, 1, text.size() - size, file.get());
        if (n == 0) break;
        size += n;
    }
    if (std::ferror(file.get())) {
        result.error = std::strerror(errno);
        return result;
    }
    if (size > kMaxProgramBytes) {
        result.error = tooLarge();
        return result;
    }
    text.resize(size);
    result.text = std::move(text);
    return result;
}
