// Practice records and the class report: the record's format both ways,
// records gathered from files, folders and ZIPs within their bounds, and
// the report summed up from them.
#include <classreport/record.h>
#include <classreport/report.h>
#include <classreport/sources.h>
#include <teaching/exercises.h>
#include <teaching/practice.h>

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using classreport::Check;
using classreport::Record;

// Builds one check from its code, so a test gives the code and the kind follows from it. The time
// is the same for all checks made here, so only their place in a record's list says which came
// first. The prediction is a filler that goes with `right`; nothing here compares it with an
// output.
Check check(std::string code, bool right, std::vector<std::string> beliefs, bool seen = false) {
    Check c;
    c.time = 1'700'000'000;
    // Cuts the number off at the last dash: "count-up-1" gives "count-up", and "count-up-v2-2"
    // gives "count-up-v2", which the next step shortens. Both steps must come before `code` is
    // moved from.
    c.kind = code.substr(0, code.rfind('-'));
    // Codes of both generator versions must land on one kind, so "count-up-v2" becomes "count-up".
    // Without this a record that mixes versions, such as Ana's, would be split over two kinds.
    if (const auto v = c.kind.rfind("-v2"); v != std::string::npos) c.kind.resize(v);
    c.code = std::move(code);
    c.prediction = right ? "1\n2" : "1";
    c.right = right;
    c.beliefs = std::move(beliefs);
    c.seen = seen;
    return c;
}

// The order of `checks` is the order of practice: streaks, and which check of an exercise is its
// first, are read from it.
Record record(std::string student, std::vector<Check> checks) {
    Record r;
    r.student = std::move(student);
    r.checks = std::move(checks);
    return r;
}

// The name holds a letter outside ASCII and both sorts of quote, and the prediction a line break
// and braces, so the round trip fails if either side gets its escaping wrong.
TEST(Records, ReadBackAsWritten) {
    Record r = record("Zoë \"Z\" O'Neil", {check("count-up-1", false, {"for-stops-early"}),
                                           check("count-up-1", true, {}, true)});
    r.checks[0].prediction = "1\n2 {\"x\"}";
    const auto read = classreport::parseRecord(classreport::recordJson(r));
    // ASSERT rather than EXPECT, since the lines below dereference the record; the same holds for
    // the size before the checks are indexed.
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(read.record->student, r.student);
    ASSERT_EQ(read.record->checks.size(), 2u);
    EXPECT_EQ(read.record->checks[0].prediction, r.checks[0].prediction);
    EXPECT_EQ(read.record->checks[0].beliefs, r.checks[0].beliefs);
    EXPECT_TRUE(read.record->checks[1].seen);
    // An empty name does not come back empty: the round trip gives "unnamed". That differs from a
    // record with no student field at all, which is refused in the next test.
    EXPECT_EQ(classreport::parseRecord(classreport::recordJson(record("", {}))).record->student,
              "unnamed");
}

// Each text fails at a later step than plain parsing does, or at parsing itself, and the message
// must tell which. Only a part of the message is compared, so its wording around that part may
// change.
TEST(Records, WhatIsNoRecordSaysWhy) {
    struct Case {
        const char* text;
        const char* why;
    };
    // JSON of the wrong sort, an object with another format or an array, is told apart from text
    // that is no JSON. A newer version is named with its number, and a check that lacks a field is
    // named by its place, counted from 1.
    for (const Case& c : {
             Case{"", "is not JSON"},
             Case{"{\"format\": \"something else\"}", "is not a Cyclework practice record"},
             Case{"[1, 2]", "is not a Cyclework practice record"},
             Case{"{\"format\": \"cyclework-practice-record\", \"version\": 9, \"student\": \"a\", "
                  "\"checks\": []}",
                  "newer version (9)"},
             Case{"{\"format\": \"cyclework-practice-record\", \"version\": 1, \"checks\": []}",
                  "lacks its student"},
             Case{"{\"format\": \"cyclework-practice-record\", \"version\": 1, \"student\": \"a\", "
                  "\"checks\": [{\"time\": \"noon\"}]}",
                  "check 1 lacks a field"},
         }) {
        const auto read = classreport::parseRecord(c.text);
        EXPECT_FALSE(read.record) << c.text;
        EXPECT_NE(read.error.find(c.why), std::string::npos) << c.text << ": " << read.error;
    }
}

// Adds five checks more than a record holds. Numbers 0 to 4 must fall off the front, so the oldest
// one left is number 5 and the size stays at the limit.
TEST(Records, KeepTheNewestChecks) {
    Record r;
    for (std::size_t i = 0; i < classreport::kMostChecks + 5; ++i) {
        classreport::addCheck(r, check("count-up-" + std::to_string(i), true, {}));
    }
    ASSERT_EQ(r.checks.size(), classreport::kMostChecks);
    EXPECT_EQ(r.checks.front().code, "count-up-5");
}

// A class as a teacher gets it: records, a damaged one, text that is no
// record, and a ZIP of submissions with a bad entry and one too large.
class Class : public ::testing::Test {
protected:
    // Makes a fresh folder for each test, named after the test so that tests of this fixture
    // running side by side do not share one. It is cleared first, as a run that broke off may have
    // left files there.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("cyclework-class-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "folder");
        // One wrong, then three right on different exercises: 4 checks, 3 right, and count-up
        // mastered. The tests below rely on these numbers.
        write("ana.json",
              classreport::recordJson(
                  record("Ana", {check("count-up-1", false, {"for-stops-early"}),
                                 check("count-up-v2-2", true, {}), check("count-up-v2-3", true, {}),
                                 check("count-up-v2-4", true, {})})));
        // Two wrong checks that share a belief: inner-bound-frozen is named twice but by one
        // student, which lets the report's order by students be told from an order by times.
        write("folder/ben.json",
              classreport::recordJson(record(
                  "Ben",
                  {check("nested-dependent-5", false, {"inner-bound-frozen"}),
                   check("nested-dependent-6", false, {"inner-bound-frozen", "for-one-extra"})})));
        // The closing brace is missing, so the text fails as JSON although its format and version
        // are right.
        write("folder/damaged.json", "{\"format\": \"cyclework-practice-record\", \"version\": 1");
        write("notes.txt", "not a record");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before anything reads it. Binary mode keeps the bytes as given. The folder part of `name`
    // must exist already.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }

    // entries: name and text; a text of "" with a size makes that many zeros.
    void zipOf(const std::string& name,
               const std::vector<std::pair<std::string, std::string>>& entries,
               std::size_t zeros = 0, int zeroEntries = 0) {
        int error = 0;
        // Truncating makes an archive of the same name start empty instead of gaining entries.
        zip_t* z = zip_open((dir_ / name).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(z, nullptr);
        for (const auto& [entry, text] : entries) {
            // The last argument, 0, leaves the buffer with the caller: libzip neither copies nor
            // frees it and reads it only in zip_close. The texts must therefore outlive the loop,
            // which they do as part of `entries`.
            zip_source_t* s = zip_source_buffer(z, text.data(), text.size(), 0);
            ASSERT_GE(zip_file_add(z, entry.c_str(), s, ZIP_FL_ENC_UTF_8), 0);
        }
        // One buffer serves all the zero entries. It is declared outside the loop because it must
        // still exist when zip_close reads it.
        const std::string nothing(zeros, '\0');
        for (int i = 0; i < zeroEntries; ++i) {
            zip_source_t* s = zip_source_buffer(z, nothing.data(), nothing.size(), 0);
            ASSERT_GE(zip_file_add(z, ("zeros-" + std::to_string(i)).c_str(), s, 0), 0);
        }
        // Entries are compressed and the file is written here, so a source that cannot be read
        // shows up now and not when it was added.
        ASSERT_EQ(zip_close(z), 0);
    }

    fs::path dir_;
};

// Hands in five sources at once and follows them through to the report: a file, a folder, a text,
// a ZIP and a path with nothing there. One that fails must not keep the others from being read.
TEST_F(Class, FilesFoldersAndZipsAreReadAndWhatIsNotIsSaid) {
    const std::string cara = classreport::recordJson(
        record("Cara", {check("while-div-7", false, {"while-exits-mid-pass"})}));
    // A second record under the name Ana. It stays a record of its own, and the report has to
    // point out the shared name.
    const std::string ana =
        classreport::recordJson(record("Ana", {check("while-div-8", false, {"for-stops-early"})}));
    // The last entry is a single byte over the limit for one record, filled with spaces.
    zipOf("submissions.zip", {{"cara/record.json", cara},
                              {"ana-again.json", ana},
                              {"readme.txt", "hand in your record"},
                              {"huge.json", std::string(classreport::kMostRecordBytes + 1, ' ')}});
    const auto gathered = classreport::gatherRecords(
        {(dir_ / "ana.json").string(), (dir_ / "folder").string(), (dir_ / "notes.txt").string(),
         (dir_ / "submissions.zip").string(), (dir_ / "missing.json").string()});
    std::vector<std::string> names;
    for (const auto& s : gathered.records) names.push_back(s.student);
    // Records come in the order of the sources, and within the ZIP in the order of its entries;
    // the second Ana is therefore last.
    EXPECT_EQ(names, (std::vector<std::string>{"Ana", "Ben", "Cara", "Ana"}));
    // Looks for a part of a line, since the lines carry the temporary folder's path, which differs
    // between tests.
    const auto said = [&](const std::string& part) {
        for (const std::string& line : gathered.skipped) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    };
    // damaged.json, notes.txt, readme.txt, huge.json and missing.json: one line each, and none for
    // the sources that were read.
    EXPECT_EQ(gathered.skipped.size(), 5u);
    EXPECT_TRUE(said("damaged.json: skipped, it is not JSON"));
    EXPECT_TRUE(said("notes.txt: skipped, it is not JSON"));
    EXPECT_TRUE(said("submissions.zip:readme.txt: skipped"));
    EXPECT_TRUE(said("submissions.zip:huge.json: skipped, it is larger than 10 MB"));
    EXPECT_TRUE(said("missing.json: skipped, there is no such file or folder"));

    const classreport::ClassReport report = classreport::makeReport(gathered);
    // Two records share the name, but it gets one line, not one for each record.
    ASSERT_EQ(report.sameNames.size(), 1u);
    EXPECT_NE(report.sameNames[0].find("Ana: "), std::string::npos);
    ASSERT_GE(report.beliefs.size(), 2u);
    // Named for the most students first; then by how often.
    EXPECT_EQ(report.beliefs[0].id, "for-stops-early");
    // The two Anas count as two students here, because students are counted by record and not by
    // name. Both beliefs were named twice, so only the number of students, 2 against 1, puts this
    // one first.
    EXPECT_EQ(report.beliefs[0].students, 2);
    EXPECT_EQ(report.beliefs[1].id, "inner-bound-frozen");
    EXPECT_EQ(report.beliefs[1].times, 2);
    EXPECT_FALSE(report.beliefs[0].words.empty());
    // Three right in a row after a wrong one master a kind.
    const auto countUp = std::find_if(report.kinds.begin(), report.kinds.end(),
                                      [](const auto& k) { return k.id == "count-up"; });
    // Guards the dereference below. Only the first Ana masters count-up; the second has no
    // count-up check at all.
    ASSERT_NE(countUp, report.kinds.end());
    EXPECT_EQ(countUp->mastered, 1);
    // The report lists students in the order their records were gathered, so 0 is the first Ana
    // and 1 is Ben.
    EXPECT_EQ(report.students[0].mastered, std::vector<std::string>{"count-up"});
    EXPECT_EQ(report.students[1].beliefs,
              (std::vector<std::string>{"inner-bound-frozen", "for-one-extra"}));
}

// Three right answers, all given after the output was seen, must add neither to mastery nor to the
// number right. The student is still listed.
TEST_F(Class, ChecksAfterTheOutputWasSeenMasterNothing) {
    // The file is not written yet, so gathering it gives no record; the later call reads the path
    // anew and finds it.
    const auto gathered = classreport::gatherRecords({(dir_ / "seen.json").string()});
    EXPECT_TRUE(gathered.records.empty());
    write("seen.json",
          classreport::recordJson(record(
              "Dan", {check("count-up-1", true, {}, true), check("count-up-2", true, {}, true),
                      check("count-up-3", true, {}, true)})));
    const auto report =
        classreport::makeReport(classreport::gatherRecords({(dir_ / "seen.json").string()}));
    ASSERT_EQ(report.students.size(), 1u);
    EXPECT_TRUE(report.students[0].mastered.empty());
    EXPECT_EQ(report.students[0].right, 0);
}

// Each exercise's first check counts, unless its answer was shown before
// it; a later check of the same exercise counts for nothing, marked seen or
// not (a record from before re-checks were marked).
TEST_F(Class, OneCheckAnExerciseCounts) {
    // What one list of checks must come to. `counted` can be less than the length of the list: "A,
    // B, A" holds three checks of two exercises, so 2 count, and two right in a row are too few to
    // master the kind.
    struct Sequence {
        const char* name;
        std::vector<Check> checks;
        int counted;
        int right;
        int timesNamed;  // of for-stops-early
        bool mastered;   // count-up
    };
    // In the last sequence the wrong check repeats exercise 2 and is passed over: exercises 2, 3
    // and 4 give 3 counted, 3 right, no belief named and an unbroken streak. In "looked first" the
    // seen check uses up the exercise, so the right one after it counts for nothing either.
    const std::vector<Sequence> sequences = {
        {"three fresh, right",
         {check("count-up-v2-2", true, {}), check("count-up-v2-3", true, {}),
          check("count-up-v2-4", true, {})},
         3,
         3,
         0,
         true},
        {"A, B, A, all right",
         {check("count-up-v2-2", true, {}), check("count-up-v2-3", true, {}),
          check("count-up-v2-2", true, {})},
         2,
         2,
         0,
         false},
        {"wrong, then right on the same",
         {check("count-up-v2-2", false, {"for-stops-early"}),
          check("count-up-v2-2", true, {}, true)},
         1,
         0,
         1,
         false},
        {"an old record's re-checks",
         {check("count-up-v2-2", false, {"for-stops-early"}),
          check("count-up-v2-2", false, {"for-stops-early"}), check("count-up-v2-2", true, {})},
         1,
         0,
         1,
         false},
        {"looked first, then checked",
         {check("count-up-v2-2", false, {"for-stops-early"}, true),
          check("count-up-v2-2", true, {})},
         0,
         0,
         0,
         false},
        {"a re-check between breaks no streak",
         {check("count-up-v2-2", true, {}), check("count-up-v2-2", false, {"for-stops-early"}),
          check("count-up-v2-3", true, {}), check("count-up-v2-4", true, {})},
         3,
         3,
         0,
         true},
    };
    for (const Sequence& q : sequences) {
        // The same file is overwritten for each sequence, so each report is made from one record
        // only.
        write("q.json", classreport::recordJson(record("Fay", q.checks)));
        const auto report =
            classreport::makeReport(classreport::gatherRecords({(dir_ / "q.json").string()}));
        ASSERT_EQ(report.students.size(), 1u) << q.name;
        EXPECT_EQ(report.students[0].checks, q.counted) << q.name;
        EXPECT_EQ(report.students[0].right, q.right) << q.name;
        // A belief nobody was found to hold has no entry in the report, so the count stays 0 in
        // that case.
        int times = 0;
        for (const auto& b : report.beliefs) {
            if (b.id == "for-stops-early") times = b.times;
        }
        EXPECT_EQ(times, q.timesNamed) << q.name;
        EXPECT_EQ(!report.students[0].mastered.empty(), q.mastered) << q.name;
        // The window's progress, fed the same checks as the window feeds it,
        // agrees.
        teaching::PracticeProgress progress;
        // One flag for each check, in the same order, so `i` serves both lists.
        const std::vector<bool> counts = classreport::countingChecks(record("Fay", q.checks));
        std::set<std::string> met;
        for (std::size_t i = 0; i < q.checks.size(); ++i) {
            const Check& c = q.checks[i];
            // insert says false for a code met before, so only an exercise's first check is fed
            // in. A first check that was seen still goes in, with its last argument true, and must
            // then not count as an attempt.
            if (!met.insert(c.code).second) continue;
            // A check carries its code but not its shape, and mastery depends on shapes, so the
            // exercise is made again from the code. The sequences therefore need codes that give
            // real exercises.
            const auto e = teaching::exerciseFromCode(c.code);
            ASSERT_TRUE(e) << c.code;
            progress.record(c.kind, e->shape, c.right, c.beliefs, c.time, !counts[i]);
        }
        // at() throws for a kind with no entry, so count-up must be entered even by the sequence
        // in which nothing counts.
        EXPECT_EQ(progress.kinds().at("count-up").attempts, q.counted) << q.name;
        EXPECT_EQ(progress.kinds().at("count-up").mastered, q.mastered) << q.name;
    }
}

// Mastery wants two shapes at least: three right on codes of the first
// generator version, which has one shape a kind, master nothing.
TEST_F(Class, OneShapeMastersNothing) {
    // The same pattern as "three fresh, right" above, but with codes that lack "-v2"; that
    // difference alone turns mastered into not mastered.
    write("one.json", classreport::recordJson(record(
                          "Eve", {check("count-up-1", true, {}), check("count-up-2", true, {}),
                                  check("count-up-3", true, {})})));
    const auto report =
        classreport::makeReport(classreport::gatherRecords({(dir_ / "one.json").string()}));
    ASSERT_EQ(report.students.size(), 1u);
    EXPECT_TRUE(report.students[0].mastered.empty());
}

// Both archives are judged as a whole: each gives one line and no record, however many entries it
// has.
TEST_F(Class, AZipBombIsRefused) {
    // Many small entries.
    std::vector<std::pair<std::string, std::string>> many;
    // The `<=` makes one entry more than the limit, hence the 5001 in the message.
    for (std::uint64_t i = 0; i <= classreport::kMostZipEntries; ++i) {
        many.push_back({"r" + std::to_string(i) + ".json", "{}"});
    }
    zipOf("many.zip", many);
    // Entries each under 10 MB that unpack to more than 500 MB in all.
    zipOf("large.zip", {}, 9u * 1024 * 1024, 60);
    // 60 entries of 9 MB make the 540 MB in the message. No single entry is over the limit for a
    // record, so only the sum can have the archive refused.
    const auto gathered =
        classreport::gatherRecords({(dir_ / "many.zip").string(), (dir_ / "large.zip").string()});
    EXPECT_TRUE(gathered.records.empty());
    ASSERT_EQ(gathered.skipped.size(), 2u);
    EXPECT_NE(gathered.skipped[0].find("refused, it has 5001 entries"), std::string::npos);
    EXPECT_NE(gathered.skipped[1].find("refused, it unpacks to 540 MB"), std::string::npos);
}

// One report goes through all three writers, and the same facts are looked for in each: Ben's
// belief with 1 student and 2 times, and Ana's line with 4 checks and 3 right.
TEST_F(Class, EveryOutputFormSaysTheSame) {
    const auto report = classreport::makeReport(
        classreport::gatherRecords({(dir_ / "ana.json").string(), (dir_ / "folder").string()}));
    std::ostringstream text, json, csv;
    classreport::writeReportText(report, text);
    classreport::writeReportJson(report, json);
    classreport::writeReportCsv(report, csv);
    EXPECT_NE(text.str().find("Class report: 2 students"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("  inner-bound-frozen: 1 of 2 students, 2 times - "),
              std::string::npos)
        << text.str();
    EXPECT_NE(text.str().find("  Ana: 4 checks, 3 right; beliefs: for-stops-early; mastered: "
                              "count-up"),
              std::string::npos);
    EXPECT_NE(json.str().find("\"id\": \"inner-bound-frozen\""), std::string::npos) << json.str();
    EXPECT_NE(json.str().find("\"students\": 2"), std::string::npos);
    // Belief and student rows share one set of columns and leave empty what does not apply: a
    // belief fills students and times, a student fills the two after them, checks and right.
    EXPECT_NE(csv.str().find("belief,inner-bound-frozen,1,2,,,"), std::string::npos) << csv.str();
    EXPECT_NE(csv.str().find("student,Ana,,,4,3,beliefs: for-stops-early; mastered: count-up"),
              std::string::npos)
        << csv.str();
}

}  // namespace
