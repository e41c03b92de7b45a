/*
 * Runs writeWholeFile against a real file system, where an empty string back means success and
 * other text says why the write was refused. The WholeFile fixture gives each test its own new
 * folder under /tmp and deletes it afterwards. put and contents set up and read files by plain
 * streams, apart from the function being tested, and expectOnly then shows that no stray file
 * remains. The full disk and ownership tests need root and skip themselves without it; asNobody
 * gives up root in a forked child, so the test process itself keeps it.
 */
#include <filewriting/wholefile.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using filewriting::writeWholeFile;

// A missing file and an empty one both come back as "", so comparing with "" does not by itself
// show that the file exists.
std::string contents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The stream is a temporary, so it is flushed and closed by the end of the statement, before the
// caller goes on.
void put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class WholeFile : public ::testing::Test {
protected:
    void SetUp() override {
        // An array rather than a pointer to a literal, because mkdtemp overwrites the six X's in
        // place.
        char name[] = "/tmp/wholefile-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir_ = name;
    }
    // remove_all deletes links themselves and does not follow them, so link loops and links to
    // nothing are removed like other entries.
    void TearDown() override { fs::remove_all(dir_); }

    // The folder holds exactly these names: no temporary file left behind.
    void expectOnly(std::initializer_list<std::string> names) {
        // A set, because directory iteration has no fixed order. Subfolders are listed but not
        // entered.
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            found.insert(entry.path().filename().string());
        }
        EXPECT_EQ(found, std::set<std::string>(names));
    }

    fs::path dir_;
};

TEST_F(WholeFile, WritesANewFileAndReplacesAnOldOneKeepingItsPermissions) {
    const fs::path file = dir_ / "bank.xml";
    EXPECT_EQ(writeWholeFile(file, "first"), "");
    EXPECT_EQ(contents(file), "first");

    ::chmod(file.c_str(), 0640);
    EXPECT_EQ(writeWholeFile(file, "second, longer"), "");
    EXPECT_EQ(contents(file), "second, longer");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits, which st_mode also holds and which would make it differ
    // from 0640.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // Writing nothing must empty the file, not remove it; expectOnly below tells the two apart.
    EXPECT_EQ(writeWholeFile(file, ""), "");
    EXPECT_EQ(contents(file), "");
    expectOnly({"bank.xml"});
}

TEST_F(WholeFile, WritesThroughALinkWhichStays) {
    const fs::path real = dir_ / "real.xml";
    const fs::path link = dir_ / "link.xml";
    const fs::path chain = dir_ / "chain.xml";
    put(real, "old");
    fs::create_symlink("real.xml", link);  // relative to the link's folder
    fs::create_symlink(link, chain);
    EXPECT_EQ(writeWholeFile(chain, "new"), "");
    // Reading through chain would give "new" even if a link had been replaced by a regular file,
    // so the links are checked themselves and the text is read from real.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_symlink(chain));
    EXPECT_EQ(contents(real), "new");

    // A link to nothing yet makes the file it names.
    const fs::path dangling = dir_ / "dangling.xml";
    fs::create_symlink("made.xml", dangling);
    EXPECT_EQ(writeWholeFile(dangling, "made"), "");
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(contents(dir_ / "made.xml"), "made");
    expectOnly({"real.xml", "link.xml", "chain.xml", "dangling.xml", "made.xml"});
}

TEST_F(WholeFile, RefusesWhatIsNotAFileAndLeavesItAsItWas) {
    const fs::path fifo = dir_ / "fifo";
    // A plain open of a FIFO for writing waits for a reader, and there is none here: a writer that
    // opened it that way before checking its type would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir_ / "folder");
    fs::create_symlink("fifo", dir_ / "to-fifo");
    fs::create_symlink("loop-b", dir_ / "loop-a");
    fs::create_symlink("loop-a", dir_ / "loop-b");
    const struct {
        fs::path target;
        std::string why;
    } cases[] = {
        {"/dev/full", "is a device, not a file"},
        {"/dev/null", "is a device, not a file"},
        {fifo, "is a FIFO (a named pipe), not a file"},
        {dir_ / "to-fifo", "is a FIFO (a named pipe), not a file"},
        {dir_ / "folder", "is a folder, not a file"},
        {dir_ / "loop-a", "Too many levels of symbolic links"},
        {dir_ / "no" / "such" / "folder.xml", "No such file or directory"},
        {"", "no file was named"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(writeWholeFile(c.target, "bank"), c.why);
    }
    // A writer that renamed a new file over its target would have turned the device or the FIFO
    // into a regular file.
    struct stat st {};
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(fs::is_symlink(dir_ / "to-fifo"));
    expectOnly({"fifo", "folder", "to-fifo", "loop-a", "loop-b"});
}

TEST_F(WholeFile, NeverFollowsALinkLaidWhereATemporaryFileMightGo) {
    // Where a writer of old put its temporary file: a link laid there must
    // not lead the writer to overwrite the file it names.
    const fs::path victim = dir_ / "victim";
    put(victim, "keep");
    fs::create_symlink(victim, dir_ / "bank.xml.partial");
    fs::create_symlink(victim, dir_ / ".bank.xml.partial");
    EXPECT_EQ(writeWholeFile(dir_ / "bank.xml", "bank"), "");
    EXPECT_EQ(contents(victim), "keep");
    EXPECT_EQ(contents(dir_ / "bank.xml"), "bank");
}

TEST_F(WholeFile, AFullDiskIsSaidAndTheOldFileStays) {
    // /dev/full itself is refused, so a full disk is met where one is: a
    // tiny tmpfs, which only root can mount.
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a full disk needs root";
    const fs::path mount = dir_ / "small";
    fs::create_directory(mount);
    if (std::system(
            ("mount -t tmpfs -o size=16k tmpfs " + mount.string() + " 2>/dev/null").c_str()) != 0) {
        GTEST_SKIP() << "tmpfs cannot be mounted here";
    }
    const fs::path file = mount / "record.json";
    // These checks are EXPECT, not ASSERT, so that a failure still reaches the umount below. The
    // tmpfs holds 16384 bytes: "intact" fits, the 65536 bytes after it cannot.
    EXPECT_EQ(writeWholeFile(file, "intact"), "");
    EXPECT_EQ(writeWholeFile(file, std::string(64 * 1024, 'x')), "No space left on device");
    EXPECT_EQ(contents(file), "intact");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(mount)) ++entries;
    EXPECT_EQ(entries, 1u);
    // Must happen before TearDown, since remove_all cannot remove a folder that is still a mount
    // point.
    EXPECT_EQ(std::system(("umount " + mount.string()).c_str()), 0);
}

// Runs `body` as the user nobody in a child process; its exit status.
int asNobody(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: once the user ID is given up, the process may no longer change its
        // group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // 98 means the child did not exit normally, 99 that it could not switch user; callers expect
    // 0, so both fail the test.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

TEST_F(WholeFile, AnotherUserIsRefusedWhatIsNotTheirsAndRootKeepsTheOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "switching users needs root";
    const fs::path theirs = dir_ / "theirs";
    fs::create_directory(theirs);
    // mkdtemp makes its folder with mode 0700. The 0755 set next lets nobody pass through dir_ to
    // reach theirs, yet still not create files in dir_.
    ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    ::chmod(dir_.c_str(), 0755);
    const fs::path owned = dir_ / "roots.xml";
    put(owned, "root's");

    // In root's folder nobody may make nothing, over root's file neither.
    EXPECT_EQ(asNobody([&] {
                  return writeWholeFile(dir_ / "new.xml", "x") == "Permission denied" &&
                                 writeWholeFile(owned, "x") == "Permission denied"
                             ? 0
                             : 1;
              }),
              0);
    EXPECT_EQ(contents(owned), "root's");
    EXPECT_EQ(asNobody([&] { return writeWholeFile(theirs / "mine.xml", "mine").empty() ? 0 : 1; }),
              0);

    // Root rewriting nobody's file leaves it nobody's.
    EXPECT_EQ(writeWholeFile(theirs / "mine.xml", "rewritten"), "");
    struct stat st {};
    ASSERT_EQ(::stat((theirs / "mine.xml").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(contents(theirs / "mine.xml"), "rewritten");
}

}  // namespace
