#include <filewriting/wholefile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace filewriting {

namespace {

// As the kernel's own limit on links followed in one lookup.
constexpr int kMostLinks = 40;

std::string systemError(int code) { return std::strerror(code); }

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string notAFile(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISFIFO(mode)) return "is a FIFO (a named pipe), not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a regular file";
}

// The file that `path` names once its links are followed: the target that
// is actually written. `existing` says whether it is there already, and its
// status when it is.
struct Target {
    std::string path;
    bool existing = false;
    struct stat status {};
};

std::string resolve(const std::string& path, Target& target) {
    std::string current = path;
    for (int hops = 0; hops <= kMostLinks; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno != ENOENT) return systemError(errno);
            // A new file, or the file a dangling link names: made there.
            target.path = current;
            return {};
        }
        if (!S_ISLNK(st.st_mode)) {
            if (!S_ISREG(st.st_mode)) return notAFile(st.st_mode);
            target.path = current;
            target.existing = true;
            target.status = st;
            return {};
        }
        std::string link(std::size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n < 0) return systemError(errno);
        if (std::size_t(n) >= link.size()) return "its link changed while it was read";
        link.resize(std::size_t(n));
        current = link.front() == '/' ? link : folderOf(current) + "/" + link;
    }
    return systemError(ELOOP);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

// A new file beside the target, under a name nobody has: O_EXCL fails on
// anything already there, a link included, so nothing is followed.
int createTemporary(const std::string& target, std::string& name) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    const std::string stem = folderOf(target) + "/." + baseOf(target) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = stem + std::to_string(random() % 1000000000) + ".partial";
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

std::string writeWholeFile(const std::string& path, std::string_view bytes) {
    if (path.empty()) return "no file was named";
    Target target;
    if (std::string why = resolve(path, target); !why.empty()) return why;

    std::string temporary;
    const int fd = createTemporary(target.path, temporary);
    if (fd < 0) return systemError(errno);
    int failure = 0;
    if (target.existing) {
        // The file keeps who may read it. Its owner too where we may set it
        // (root writing another user's file); elsewhere that fails, and the
        // file is then ours, as any new file would be.
        if (::fchmod(fd, target.status.st_mode & 07777) != 0) failure = errno;
        if (failure == 0 && ::geteuid() == 0 &&
            (target.status.st_uid != ::geteuid() || target.status.st_gid != ::getegid())) {
            if (::fchown(fd, target.status.st_uid, target.status.st_gid) != 0) failure = errno;
        }
    }
    // A full disk shows in write(), fsync() or close(), never later.
    if (failure == 0 && !writeAll(fd, bytes)) failure = errno;
    if (failure == 0 && ::fsync(fd) != 0 && errno != EINVAL) failure = errno;
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0 && ::rename(temporary.c_str(), target.path.c_str()) != 0) failure = errno;
    if (failure != 0) {
        ::unlink(temporary.c_str());
        return systemError(failure);
    }
    return {};
}

}  // namespace filewriting
