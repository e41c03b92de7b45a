/*
 * Reads a file into memory within a byte limit, and passes a record's text on to the parser. The
 * path is opened first and then judged through its descriptor, so the type check and the reads
 * concern the same file even if the path is replaced meanwhile. A failure comes back as words and
 * success as an empty string; a file over the limit also gives an empty string and is told only by
 * the flag, so a caller must look at both.
 */
#include "filereading.h"

#include <classreport/gathered.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace classreport {

namespace {

// What is not a file, in words.
std::string notAFile(mode_t mode) {
    if (S_ISFIFO(mode)) return "it is not a file but a FIFO (a named pipe)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is not a file but a device";
    if (S_ISSOCK(mode)) return "it is not a file but a socket";
    return "it is not a regular file";
}

std::string openError(int code) {
    switch (code) {
        case ENOENT:
            return "there is no such file or folder";
        case ELOOP:
            return "it is a link that leads round in a loop";
        default:
            return std::string("it cannot be read (") + std::strerror(code) + ")";
    }
}

// Closes the descriptor on whichever return readFile takes.
struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

// Rounds down to whole megabytes: 10485760 bytes give "10 MB".
std::string megabytes(std::uint64_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MB"; }

std::string readFile(const std::string& path, std::uint64_t most, std::string& bytes,
                     bool& tooLarge) {
    // O_NONBLOCK keeps the open itself from waiting on a FIFO that has no writer, since the type
    // can be checked only afterwards. O_NOCTTY keeps a terminal from becoming the process's
    // controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return openError(errno);
    const FdCloser closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return openError(errno);
    if (!S_ISREG(st.st_mode)) return notAFile(st.st_mode);
    if (std::uint64_t(st.st_size) > most) {
        tooLarge = true;
        return {};
    }
    bytes.clear();
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal broke in before anything was read; the read is simply tried again.
            if (errno == EINTR) continue;
            if (errno == EAGAIN) return "it cannot be read: it waits for input that may never come";
            return openError(errno);
        }
        if (n == 0) return {};
        // The size it claimed may be false (/proc): the bound holds anyway.
        if (bytes.size() + std::size_t(n) > most) {
            tooLarge = true;
            return {};
        }
        bytes.append(buffer, std::size_t(n));
    }
}

std::string printable(std::string_view text) {
    static const char* const hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // C1 controls, in UTF-8 C2 80 to C2 9F, act as escapes too.
        const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\\') {
            // Doubled, so that a backslash and an n in the text can be told from an escaped line
            // break.
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7F) {
            out += {'\\', 'x', hex[c >> 4], hex[c & 15]};
        } else if (c1) {
            const auto next = static_cast<unsigned char>(text[++i]);
            out += {'\\', 'u', '0', '0', hex[next >> 4], hex[next & 15]};
        } else {
            out += char(c);
        }
    }
    return out;
}

ReadRecord readRecordFile(const std::string& path, bool* missing, ReadOptions options) {
    std::string bytes;
    bool tooLarge = false;
    ReadRecord read;
    read.error = readFile(path, kMostRecordBytes, bytes, tooLarge);
    // The file is looked up again only after a failure, and errno is read straight after that
    // call, while it still belongs to it.
    if (missing)
        *missing = !read.error.empty() && ::access(path.c_str(), F_OK) != 0 && errno == ENOENT;
    if (!read.error.empty()) return read;
    if (tooLarge) {
        read.error = "is larger than " + megabytes(kMostRecordBytes);
        return read;
    }
    return parseRecord(bytes, options);
}

}  // namespace classreport
