/*
 * Loads a whole program text into memory, from a path or, for "-", from standard input. A stat
 * comes first, so a missing path, a directory or an oversized regular file is reported without
 * being opened. The read then applies the same size limit itself, since pipes and standard input
 * have no size to ask for beforehand. The result carries either the text or a problem, with the
 * system's reason when there is an error number.
 */
#include <pseudocode/programfile.h>

#include <sys/stat.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace pseudocode {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f && f != stdin) std::fclose(f);
    }
};

ProgramFile failed(ProgramFile::Problem problem, int error = 0) {
    ProgramFile result;
    result.problem = problem;
    if (error != 0) result.reason = std::strerror(error);
    return result;
}

}  // namespace

ProgramFile readProgramFile(const std::string& path) {
    const bool standardInput = path == "-";
    if (!standardInput) {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) {
            return failed(
                errno == ENOENT ? ProgramFile::Problem::Missing : ProgramFile::Problem::Unreadable,
                errno);
        }
        if (S_ISDIR(info.st_mode)) return failed(ProgramFile::Problem::Directory);
        if (S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) > kMaxProgramBytes) {
            return failed(ProgramFile::Problem::TooLarge);
        }
    }
    std::unique_ptr<std::FILE, FileCloser> file(standardInput ? stdin
                                                              : std::fopen(path.c_str(), "rb"));
    if (!file) return failed(ProgramFile::Problem::Unreadable, errno);
    // The extra byte tells a text of exactly kMaxProgramBytes, which is accepted, from a longer
    // one, without reading the rest.
    std::string text(kMaxProgramBytes + 1, '\0');
    std::size_t size = 0;
    while (size < text.size()) {
        const std::size_t n = std::fread(text.data() + size, 1, text.size() - size, file.get());
        if (n == 0) break;
        size += n;
    }
    if (std::ferror(file.get())) return failed(ProgramFile::Problem::Unreadable, errno);
    if (size > kMaxProgramBytes) return failed(ProgramFile::Problem::TooLarge);
    text.resize(size);
    ProgramFile result;
    result.text = std::move(text);
    return result;
}

}  // namespace pseudocode
