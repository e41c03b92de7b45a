#pragma once

#include <classreport/gathered.h>

#include <iosfwd>
#include <string>
#include <vector>

namespace classreport {

// What the class believes: each belief with how many students it was named
// for and how often, most common first; each kind with how many students
// have mastered it; each student with their checks.
struct BeliefLine {
    std::string id;
    std::string words;  // the belief in a student's words
    int students = 0;
    int times = 0;
};

struct KindLine {
    std::string id;
    std::string title;
    int mastered = 0;  // students
};

struct StudentLine {
    std::string name;
    std::string source;
    int checks = 0;
    int right = 0;
    std::vector<std::string> beliefs;   // named for them, most often first
    std::vector<std::string> mastered;  // kinds
};

struct ClassReport {
    std::vector<BeliefLine> beliefs;
    std::vector<KindLine> kinds;
    std::vector<StudentLine> students;
    // "NAME: A and B": records that share a name, kept apart.
    std::vector<std::string> sameNames;
    std::vector<std::string> skipped;
};

ClassReport makeReport(const Gathered& gathered);

void writeReportText(const ClassReport& report, std::ostream& out);
void writeReportJson(const ClassReport& report, std::ostream& out);
void writeReportCsv(const ClassReport& report, std::ostream& out);

}  // namespace classreport
