// Records handed in may be damaged, hostile or huge: a table of such
// sources, each with what is said of it and what still counts, beside one
// sound record that must always come through.
#include <classreport/record.h>
#include <classreport/report.h>
#include <classreport/sources.h>

#include <gtest/gtest.h>
#include <zip.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using classreport::Check;
using classreport::Record;

// Gives the JSON text of a record with one check. The kind is taken as given and the code is built
// from it, so a made-up kind gives a made-up code too, as the cases on unknown content need.
std::string sound(const std::string& student, const std::string& kind = "count-up",
                  std::vector<std::string> beliefs = {"for-stops-early"}) {
    Record r;
    r.student = student;
    Check c;
    c.time = 1'700'000'000;
    c.kind = kind;
    c.code = kind + "-1";
    c.prediction = "1";
    c.beliefs = std::move(beliefs);
    r.checks.push_back(c);
    return classreport::recordJson(r);
}

// nested(3) gives "[[[]]]". The brackets balance, so the text is valid JSON and its depth alone
// can be the reason to refuse it.
std::string nested(int depth) {
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

// A record whose field holds `value` as it is.
std::string withStudent(const std::string& value) {
    // The value goes in without quotes, so it must be JSON already: nested() passes arrays, and a
    // name has to bring its own quotes.
    return "{\"format\": \"cyclework-practice-record\", \"version\": 1, \"student\": " + value +
           ", \"checks\": []}";
}

// Members are public because the cases' functions get the fixture as a Hostile& and call them from
// outside; protected access through such a reference would not compile.
class Hostile : public ::testing::Test {
public:
    void SetUp() override {
        // The process id keeps two runs at the same time out of each other's folder, and the
        // test's name does so for tests within a run.
        dir_ = fs::temp_directory_path() /
               ("cyclework-hostile-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        write("good.json", sound("Good"));
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The table's cases make their sources through these.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Closes the file before it returns, so a case may hand the path in at once. The folder must
    // exist.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    // Makes a ZIP of the entries in their order. With `store` they are kept uncompressed, so an
    // entry's text stands in the file byte for byte and a case can find it and change it.
    void zipOf(const std::string& name,
               const std::vector<std::pair<std::string, std::string>>& entries,
               bool store = false) {
        int error = 0;
        zip_t* z = zip_open(path(name).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(z, nullptr);
        for (const auto& [entry, text] : entries) {
            // The text is not copied, and libzip reads it only in zip_close, so `entries` must
            // live until then; temporaries in the call do.
            zip_source_t* s = zip_source_buffer(z, text.data(), text.size(), 0);
            const zip_int64_t index = zip_file_add(z, entry.c_str(), s, ZIP_FL_ENC_UTF_8);
            ASSERT_GE(index, 0);
            if (store) zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_STORE, 0);
        }
        ASSERT_EQ(zip_close(z), 0);
    }

    fs::path dir_;
};

// One source and what must come of it. `records` leaves out the sound record handed in beside it,
// so 0 means that nothing in the source could be used.
struct Case {
    const char* name;
    // Makes the source in the test's folder; returns the path to hand in.
    std::function<std::string(Hostile&)> make;
    const char* said;     // a part of what is said of it
    std::size_t records;  // records it adds
};

// Hands in each source after good.json. Whatever the source is, the sound record must come
// through, the source must be named with its reason, and the call must return.
TEST_F(Hostile, EachSourceIsSaidAndTheRestCounts) {
    const std::vector<Case> cases = {
        {"student nested 60,000 deep",
         [](Hostile& h) {
             h.write("deep.json", withStudent(nested(60000)));
             return h.path("deep.json");
         },
         "deep.json: skipped, it is damaged: it is nested deeper than a record is", 0},
        {"a check's field nested deep",
         [](Hostile& h) {
             // The depth sits in a field of a check here and not at the top of the record, so the
             // bound has to hold all the way down.
             h.write("deepcheck.json",
                     "{\"format\": \"cyclework-practice-record\", \"version\": 1, \"student\": "
                     "\"a\", \"checks\": [{\"code\": " +
                         nested(5000) + "}]}");
             return h.path("deepcheck.json");
         },
         "nested deeper than a record is", 0},
        {"a ZIP of a good record and a deep one",
         [](Hostile& h) {
             // Only the deep entry is dropped; the record beside it in the archive still counts,
             // hence the 1.
             h.zipOf("deep.zip",
                     {{"ok.json", sound("Zed")}, {"bad.json", withStudent(nested(60000))}});
             return h.path("deep.zip");
         },
         "deep.zip:bad.json: skipped, it is damaged: it is nested deeper", 1},
        {"a read error", [](Hostile&) { return std::string("/proc/self/mem"); },
         "/proc/self/mem: skipped, it cannot be read (Input/output error)", 0},
        {"a link to a read error",
         [](Hostile& h) {
             // The link is followed, so the error is that of its target, while the line names the
             // link, which is the path handed in.
             fs::create_symlink("/proc/self/mem", h.path("mem.json"));
             return h.path("mem.json");
         },
         "mem.json: skipped, it cannot be read (Input/output error)", 0},
        {"a FIFO, never waited on",
         [](Hostile& h) {
             ::mkfifo(h.path("pipe.json").c_str(), 0600);
             // Opening a FIFO to read waits until someone opens it to write, and nobody does here.
             // A reader that opened it before looking at its type would hang the test.
             return h.path("pipe.json");
         },
         "pipe.json: skipped, it is not a file but a FIFO (a named pipe)", 0},
        {"a device", [](Hostile&) { return std::string("/dev/zero"); },
         "/dev/zero: skipped, it is not a file but a device", 0},
        {"a link loop",
         [](Hostile& h) {
             // A link can be made before its target exists, which is what lets the two point at
             // each other.
             fs::create_symlink("loop-b", h.path("loop-a"));
             fs::create_symlink("loop-a", h.path("loop-b"));
             return h.path("loop-a");
         },
         "loop-a: skipped, it is a link that leads round in a loop", 0},
        {"nothing there", [](Hostile& h) { return h.path("missing.json"); },
         "missing.json: skipped, there is no such file or folder", 0},
        {"a ZIP inside a ZIP",
         [](Hostile& h) {
             // zipOf has closed inner.zip when it returns, so its bytes can be read back and
             // packed as an entry. Its record is sound but must not count: the 1 is the record of
             // ok.json.
             h.zipOf("inner.zip", {{"r.json", sound("Inner")}});
             std::ifstream in(h.path("inner.zip"), std::ios::binary);
             std::ostringstream bytes;
             bytes << in.rdbuf();
             h.zipOf("outer.zip", {{"inner.zip", bytes.str()}, {"ok.json", sound("Outer")}});
             return h.path("outer.zip");
         },
         "outer.zip:inner.zip: skipped, it is a ZIP inside a ZIP", 1},
        {"a bad CRC",
         [](Hostile& h) {
             // Stored, not compressed, so that the student's name can be found in the file's bytes
             // below.
             h.zipOf("crc.zip", {{"r.json", sound("Crc")}}, true);
             std::fstream z(h.path("crc.zip"), std::ios::in | std::ios::out | std::ios::binary);
             std::stringstream all;
             all << z.rdbuf();
             // "Crc" becomes "Xrc": the length stays the same and the text is still valid JSON, so
             // only the checksum kept in the ZIP can tell that it was changed.
             const std::size_t at = all.str().find("Crc");
             z.seekp(std::streamoff(at));
             z.put('X');
             // The stream is closed as the function returns, which writes the changed byte out
             // before the archive is gathered.
             return h.path("crc.zip");
         },
         "crc.zip:r.json: skipped, it is damaged in the ZIP (CRC error)", 0},
        {"a version past any",
         [](Hostile& h) {
             // The number is the largest that 64 unsigned bits hold. It must come back whole in
             // the message, not wrapped round to a negative or small one that could pass for a
             // known version.
             h.write("future.json",
                     "{\"format\": \"cyclework-practice-record\", \"version\": "
                     "18446744073709551615, \"student\": \"a\", \"checks\": []}");
             return h.path("future.json");
         },
         "is of a newer version (18446744073709551615)", 0},
        {"a name past any",
         [](Hostile& h) {
             h.write("long.json", withStudent("\"" + std::string(5000, 'x') + "\""));
             return h.path("long.json");
         },
         "its student's name is longer than 1000 bytes", 0},
        {"a belief Cyclework does not know",
         [](Hostile& h) {
             // The record is kept and only the belief is dropped, so the source adds 1 record and
             // a line as well. `skipped` thus also holds notes on records that were read.
             h.write("bold.json", sound("Bold", "count-up", {"<b>bold-belief</b>"}));
             return h.path("bold.json");
         },
         "bold.json: beliefs Cyclework does not know were left out (<b>bold-belief</b>)", 1},
        {"a kind Cyclework does not know",
         [](Hostile& h) {
             // As with beliefs, the check goes and the record stays, here with no checks left.
             h.write("made-up.json", sound("Maker", "made-up", {}));
             return h.path("made-up.json");
         },
         "made-up.json: 1 check was left out, of a kind Cyclework does not know (made-up)", 1},
        {"a file name with a line break",
         [](Hostile& h) {
             // The line must show the break as a backslash and an n; a raw one would make a single
             // note look like two.
             h.write("two\nlines.json", "no record");
             return h.path("two\nlines.json");
         },
         "two\\nlines.json: skipped, it is not JSON", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = c.make(*this);
        // good.json goes first, so its record is the front one whatever the source adds. Files of
        // earlier cases are still in the folder but are not handed in.
        const auto gathered = classreport::gatherRecords({path("good.json"), source});
        ASSERT_FALSE(gathered.cancelled);
        EXPECT_EQ(gathered.records.size(), 1 + c.records);
        EXPECT_EQ(gathered.records.front().student, "Good");
        bool said = false;
        for (const std::string& line : gathered.skipped) {
            // Goes on after a match instead of stopping, because each line is also checked for raw
            // line breaks.
            said = said || line.find(c.said) != std::string::npos;
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        }
        // The first line is shown only if there is one; indexing an empty list for the message
        // would be undefined.
        EXPECT_TRUE(said) << (gathered.skipped.empty() ? "nothing said" : gathered.skipped[0]);
    }
}

// Three right answers on three codes of a kind that does not exist. The student is still listed,
// but with 0 checks and nothing mastered.
TEST_F(Hostile, UnknownContentCountsForNothing) {
    Record r;
    r.student = "Maker";
    for (int i = 0; i < 3; ++i) {
        Check c;
        c.kind = "made-up";
        c.code = "made-up-v2-" + std::to_string(i);
        c.right = true;
        r.checks.push_back(c);
    }
    write("made-up.json", classreport::recordJson(r));
    const auto report = classreport::makeReport(classreport::gatherRecords({path("made-up.json")}));
    ASSERT_EQ(report.students.size(), 1u);
    EXPECT_TRUE(report.students[0].mastered.empty());
    EXPECT_EQ(report.students[0].checks, 0);
}

TEST_F(Hostile, AFolderThatCannotBeOpenedIsSaid) {
    // Root passes the permission checks, so a folder with mode 0 would open and there would be
    // nothing to report.
    if (::geteuid() == 0) GTEST_SKIP() << "root opens every folder";
    fs::create_directories(dir_ / "class" / "locked");
    write("class/ok.json", sound("Ok"));
    ::chmod((dir_ / "class" / "locked").c_str(), 0);
    // Mode 0 holds only around this call. The folder gets its rights back straight after, before
    // an ASSERT can leave the test, as TearDown could not look into it otherwise.
    const auto gathered = classreport::gatherRecords({path("class")});
    ::chmod((dir_ / "class" / "locked").c_str(), 0700);
    // ok.json lies beside the locked folder and is still read: a folder that stays shut costs only
    // its own contents.
    EXPECT_EQ(gathered.records.size(), 1u);
    ASSERT_EQ(gathered.skipped.size(), 1u);
    EXPECT_NE(gathered.skipped[0].find("locked: skipped, it is a folder that cannot be opened"),
              std::string::npos);
}

// The record is written with all its checks, so the limit is applied on reading. Of 12000 checks
// the last 10000 stay, which makes number 2000 the oldest.
TEST_F(Hostile, TheNewestChecksOfAHugeRecordAreKept) {
    Record r;
    r.student = "Many";
    for (int i = 0; i < 12000; ++i) {
        Check c;
        c.kind = "count-up";
        c.code = "count-up-" + std::to_string(i);
        c.prediction = std::string(100, 'p');
        r.checks.push_back(c);
    }
    // With predictions off the checks are read without that text: each was written with 100
    // characters, and the one looked at below comes back empty.
    const auto read = classreport::parseRecord(classreport::recordJson(r), {.predictions = false});
    ASSERT_TRUE(read.record) << read.error;
    ASSERT_EQ(read.record->checks.size(), classreport::kMostChecks);
    EXPECT_EQ(read.record->checks.front().code, "count-up-2000");
    EXPECT_TRUE(read.record->checks.front().prediction.empty());
}

// `told` links the two callbacks: progress adds the count so far, and cancelled says yes once two
// counts are in. Of five records two are kept and three never reached, and what was read before
// the stop is still handed back.
TEST_F(Hostile, ReadingStopsWhenCancelledAndSaysHowFarItGot) {
    fs::create_directories(dir_ / "class");
    for (int i = 0; i < 5; ++i)
        write("class/r" + std::to_string(i) + ".json", sound("S" + std::to_string(i)));
    std::vector<std::size_t> told;
    classreport::GatherOptions options;
    options.progress = [&](std::size_t n) { told.push_back(n); };
    options.cancelled = [&] { return told.size() >= 2; };
    const auto gathered = classreport::gatherRecords({path("class")}, options);
    EXPECT_TRUE(gathered.cancelled);
    EXPECT_EQ(gathered.records.size(), 2u);
    EXPECT_EQ(told, (std::vector<std::size_t>{1, 2}));
}

TEST(Printable, WritesControlsAsEscapes) {
    EXPECT_EQ(classreport::printable("Ana"), "Ana");
    EXPECT_EQ(classreport::printable("Zoë"), "Zoë");
    EXPECT_EQ(classreport::printable("a\nb\tc\rd"), "a\\nb\\tc\\rd");
    // The length is given because the text holds a zero byte, at which a plain C string would end:
    // escape, "[2J", backspace, zero and "x" are 7 bytes.
    EXPECT_EQ(classreport::printable(std::string("\x1b[2J\b\0x", 7)), "\\x1b[2J\\x08\\x00x");
    // A backslash is doubled, so one that was in the name cannot be taken for the start of an
    // escape.
    EXPECT_EQ(classreport::printable("back\\slash"), "back\\\\slash");
    // The two bytes are UTF-8 for U+009B, a control character above ASCII. It is escaped by its
    // code point, while the ë above, also two bytes, is left as it is.
    EXPECT_EQ(classreport::printable("c1\xc2\x9b"), "c1\\u009b");
}

// Two rules meet in these cells. A name that starts with =, +, -, @, a tab or a carriage return
// gets an apostrophe in front, which makes a spreadsheet take it as text; then the usual CSV
// quoting is applied to the result.
TEST(Csv, CellsASpreadsheetWouldRunAreQuoted) {
    classreport::ClassReport report;
    for (const char* name : {"=HYPERLINK(\"http://evil.example/\",\"b\")", "+1", "-1", "@SUM(A1)",
                             "\tx", "\rx", "Ana"}) {
        // The report is filled by hand, without gathering, so the names reach the writer exactly
        // as they stand here.
        report.students.push_back({name, "f.json", 1, 0, {}, {}});
    }
    std::ostringstream csv;
    classreport::writeReportCsv(report, csv);
    const std::string text = csv.str();
    // The apostrophe stands inside the quotes, and each quote of the name is doubled; the comma in
    // it no longer splits the cell.
    EXPECT_NE(text.find("student,\"'=HYPERLINK(\"\"http://evil.example/\"\",\"\"b\"\")\","),
              std::string::npos)
        << text;
    // "+1" needs only the apostrophe, and so does the tab; the carriage return must be quoted too,
    // since it would end the row. "Ana" is written unchanged.
    for (const char* cell : {"student,'+1,", "student,'-1,", "student,'@SUM(A1),", "student,'\tx,",
                             "student,\"'\rx\",", "student,Ana,"}) {
        EXPECT_NE(text.find(cell), std::string::npos) << cell;
    }
}

}  // namespace
