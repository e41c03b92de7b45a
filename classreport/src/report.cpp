/*
 * Merges tallied records into one class report and writes it as text, JSON or CSV. makeReport does
 * all the adding up and sorting; the writers only read the result and keep its order. Each record
 * becomes one student line, and records that share a name are pointed out but not merged. Beliefs
 * and kinds get their wording from the teaching library.
 */
#include <classreport/report.h>

#include <teaching/exercises.h>
#include <teaching/misconceptions.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <ostream>

namespace classreport {

namespace {

// A cell a spreadsheet takes as it is: one it would run as a formula (it
// starts with =, +, -, @, a tab or a carriage return) gets a leading quote,
// which a spreadsheet shows as text and docs/practice-record.md describes.
std::string csvField(const std::string& text) {
    std::string cell = text;
    if (!cell.empty() &&
        std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos) {
        // Done before the test for quoting, so that a cell needing both gets both: =1,2 becomes
        // "'=1,2".
        cell.insert(cell.begin(), '\'');
    }
    if (cell.find_first_of(",\"\n\r") == std::string::npos) return cell;
    std::string quoted = "\"";
    // Inside a quoted cell a quote is written twice: say "hi" becomes "say ""hi""".
    for (const char c : cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string joined(const std::vector<std::string>& items, const char* between) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) text += (i > 0 ? between : "") + items[i];
    return text;
}

}  // namespace

ClassReport makeReport(const Gathered& gathered) {
    ClassReport report;
    report.skipped = gathered.skipped;
    std::map<std::string, BeliefLine> beliefs;
    std::map<std::string, int> mastered;
    std::map<std::string, std::vector<std::string>> byName;
    for (const Source& source : gathered.records) {
        StudentLine student;
        student.name = source.student;
        student.source = source.name;
        student.checks = source.checks;
        student.right = source.right;
        for (const auto& [id, times] : source.beliefs) {
            // A belief met for the first time starts from zero counts. A tallied source lists each
            // belief once, so `students` grows by one a record: records naming it 3 times and once
            // give 2 students and 4 times.
            BeliefLine& line = beliefs[id];
            line.id = id;
            ++line.students;
            line.times += times;
            student.beliefs.push_back(id);
        }
        student.mastered = source.mastered;
        for (const std::string& kind : student.mastered) ++mastered[kind];
        // Must come before the move below, which leaves `student` without its name.
        byName[student.name].push_back(source.name);
        report.students.push_back(std::move(student));
    }
    for (auto& [id, line] : beliefs) {
        // A belief the library does not find stays in the report with empty words.
        if (const teaching::Misconception* m = teaching::findMisconception(id)) {
            line.words = std::string(m->belief);
        }
        report.beliefs.push_back(line);
    }
    // Ordered by students, then by times; where both are equal the order by id, from the map,
    // remains.
    std::stable_sort(
        report.beliefs.begin(), report.beliefs.end(), [](const auto& a, const auto& b) {
            return a.students != b.students ? a.students > b.students : a.times > b.times;
        });
    // Goes through the library's kinds, not the records', so a kind that nobody has mastered is
    // listed too: the lookup in `mastered` then gives 0.
    for (const teaching::ExerciseKind& kind : teaching::exerciseKinds()) {
        report.kinds.push_back(
            {std::string(kind.name), std::string(kind.title), mastered[std::string(kind.name)]});
    }
    // Names are compared as exact text. Two records of Ana give "Ana: a.json and b.json".
    for (const auto& [name, sources] : byName) {
        if (sources.size() > 1) report.sameNames.push_back(name + ": " + joined(sources, " and "));
    }
    return report;
}

void writeReportText(const ClassReport& r, std::ostream& out) {
    // Counts records, so two handed in under one name are two students here and in every "of n"
    // below.
    const std::size_t n = r.students.size();
    out << "Class report: " << n << (n == 1 ? " student" : " students") << "\n";
    for (const std::string& line : r.sameNames) {
        // The line holds names from the files, whose control characters could otherwise break up
        // the output.
        out << "Records with the same name, kept apart: " << printable(line) << "\n";
    }
    out << "\nBeliefs, most common first\n";
    if (r.beliefs.empty()) out << "  none named\n";
    for (const BeliefLine& b : r.beliefs) {
        out << "  " << b.id << ": " << b.students << " of " << n << " students, " << b.times
            << (b.times == 1 ? " time" : " times") << " - " << b.words << "\n";
    }
    out << "\nKinds of exercise, students who have mastered them\n";
    for (const KindLine& k : r.kinds) {
        out << "  " << k.id << " (" << k.title << "): " << k.mastered << " of " << n << "\n";
    }
    out << "\nStudents\n";
    for (const StudentLine& s : r.students) {
        out << "  " << printable(s.name) << ": " << s.checks
            << (s.checks == 1 ? " check, " : " checks, ") << s.right << " right";
        out << "; beliefs: " << (s.beliefs.empty() ? "none" : joined(s.beliefs, ", "));
        out << "; mastered: " << (s.mastered.empty() ? "none" : joined(s.mastered, ", ")) << "\n";
    }
}

void writeReportJson(const ClassReport& r, std::ostream& out) {
    using nlohmann::json;
    json beliefs = json::array(), kinds = json::array(), students = json::array();
    for (const BeliefLine& b : r.beliefs) {
        beliefs.push_back(
            {{"id", b.id}, {"belief", b.words}, {"students", b.students}, {"times", b.times}});
    }
    for (const KindLine& k : r.kinds) {
        kinds.push_back({{"id", k.id}, {"title", k.title}, {"mastered", k.mastered}});
    }
    for (const StudentLine& s : r.students) {
        students.push_back({{"name", s.name},
                            {"record", s.source},
                            {"checks", s.checks},
                            {"right", s.right},
                            {"beliefs", s.beliefs},
                            {"mastered", s.mastered}});
    }
    // Here "students" is the number of students; their lines stand under "records".
    const json report = {
        {"students", r.students.size()}, {"beliefs", beliefs},        {"kinds", kinds},
        {"records", students},           {"same_names", r.sameNames}, {"skipped", r.skipped}};
    // With `replace`, a name that is not valid UTF-8 gets replacement characters; the default
    // handler would throw.
    out << report.dump(1, ' ', false, json::error_handler_t::replace) << "\n";
}

void writeReportCsv(const ClassReport& r, std::ostream& out) {
    // One table, a row a fact, so that a spreadsheet can filter it.
    out << "section,name,students,times,checks,right,detail\n";
    for (const BeliefLine& b : r.beliefs) {
        // Every row fills the header's seven columns, and commas in a row stand for cells that do
        // not apply: a belief has no checks or right.
        out << "belief," << csvField(b.id) << "," << b.students << "," << b.times << ",,,"
            << csvField(b.words) << "\n";
    }
    for (const KindLine& k : r.kinds) {
        // The students column holds how many have mastered the kind.
        out << "kind," << csvField(k.id) << "," << k.mastered << ",,,," << csvField(k.title)
            << "\n";
    }
    for (const StudentLine& s : r.students) {
        // The students and times cells stay empty. Ids are joined by spaces, so that the
        // separators add no comma to the detail cell.
        out << "student," << csvField(s.name) << ",,," << s.checks << "," << s.right << ","
            << csvField("beliefs: " + joined(s.beliefs, " ") +
                        "; mastered: " + joined(s.mastered, " "))
            << "\n";
    }
}

}  // namespace classreport
