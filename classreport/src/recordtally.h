#pragma once

#include <classreport/sources.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace classreport {

// Tallies records one after another, remembering each exercise's shape
// across them: a class shares its codes, and making an exercise to learn its
// shape is most of the work.
class RecordTally {
public:
    Source tally(std::string name, const Record& record, std::vector<std::string>& skipped);

private:
    int shapeOf(const std::string& code);

    std::unordered_map<std::string, int> shapes_;
};

}  // namespace classreport
