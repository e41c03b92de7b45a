/*
 * Boils a record down to its counts, beliefs and mastered kinds in one pass over the checks. Kinds
 * and beliefs are looked up in the teaching library; unknown ones are collected in sets and told
 * in at most two lines a record. Checks of known kinds feed a progress object, which decides what
 * is mastered. The shapes found are kept in the RecordTally, so one object should serve many
 * records; the free function starts with none on each call.
 */
#include "recordtally.h"

#include <teaching/exercises.h>
#include <teaching/misconceptions.h>
#include <teaching/practice.h>

#include <algorithm>
#include <map>
#include <set>

namespace classreport {

namespace {

// "a, b and 3 more": what was left out, said briefly.
std::string some(const std::set<std::string>& names) {
    std::string text;
    std::size_t n = 0;
    for (const std::string& name : names) {
        // Five names a to e give "a, b, c and 2 more", in the set's sorted order.
        if (n == 3) return text + " and " + std::to_string(names.size() - 3) + " more";
        text += (n++ > 0 ? ", " : "") + printable(name);
    }
    return text;
}

}  // namespace

int RecordTally::shapeOf(const std::string& code) {
    const auto known = shapes_.find(code);
    if (known != shapes_.end()) return known->second;
    int shape = 0;
    // The first version has one shape a kind: nothing need be made for it.
    const auto read = teaching::readExerciseCode(code);
    if (read && read->version != teaching::kFirstExerciseVersion) {
        const auto exercise = teaching::exerciseFromCode(code);
        // A code that makes no exercise gets shape 0, and that answer is remembered too.
        shape = exercise ? exercise->shape : 0;
    }
    shapes_.emplace(code, shape);
    return shape;
}

Source RecordTally::tally(std::string name, const Record& record,
                          std::vector<std::string>& skipped) {
    Source source;
    source.name = std::move(name);
    source.student = record.student;
    std::map<std::string, int> named;
    std::set<std::string> unknownKinds;
    std::set<std::string> unknownBeliefs;
    std::size_t leftOut = 0;
    // As the tracing window counts: each exercise's first check, in order,
    // into the student's progress; one made after the answer was shown
    // counts only as that. Re-checks count for nothing.
    teaching::PracticeProgress progress;
    const std::vector<bool> counting = countingChecks(record);
    std::set<std::string_view> met;
    for (std::size_t i = 0; i < record.checks.size(); ++i) {
        const Check& c = record.checks[i];
        // The code is marked as met before its kind is looked up, so repeats of an exercise of an
        // unknown kind are not counted again in `leftOut`.
        if (!met.insert(c.code).second) continue;
        if (!teaching::findExerciseKind(c.kind)) {
            unknownKinds.insert(c.kind);
            ++leftOut;
            continue;
        }
        if (!counting[i]) {
            // Only an exercise's first check gets this far, so its flag is false just because it
            // was marked seen. It is passed on without beliefs and adds nothing to the source's
            // counts.
            progress.record(c.kind, shapeOf(c.code), c.right, {}, c.time, true);
            continue;
        }
        std::vector<std::string> beliefs;
        for (const std::string& id : c.beliefs) {
            if (teaching::findMisconception(id)) {
                beliefs.push_back(id);
                ++named[id];
            } else {
                unknownBeliefs.insert(id);
            }
        }
        ++source.checks;
        if (c.right) ++source.right;
        progress.record(c.kind, shapeOf(c.code), c.right, beliefs, c.time);
    }
    for (const auto& [kind, k] : progress.kinds()) {
        if (k.mastered) source.mastered.push_back(kind);
    }
    source.beliefs.assign(named.begin(), named.end());
    // The map gave the beliefs in order of id, and a stable sort keeps that order among equals: a
    // 2, b 2, c 5 become c, a, b.
    std::stable_sort(source.beliefs.begin(), source.beliefs.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    const std::string where = printable(source.name);
    if (leftOut > 0) {
        skipped.push_back(where + ": " + std::to_string(leftOut) +
                          (leftOut == 1 ? " check was" : " checks were") +
                          " left out, of a kind Cyclework does not know (" + some(unknownKinds) +
                          ")");
    }
    if (!unknownBeliefs.empty()) {
        skipped.push_back(where + ": beliefs Cyclework does not know were left out (" +
                          some(unknownBeliefs) + ")");
    }
    return source;
}

Source tallyRecord(std::string name, const Record& record, std::vector<std::string>& skipped) {
    RecordTally tally;
    return tally.tally(std::move(name), record, skipped);
}

}  // namespace classreport
