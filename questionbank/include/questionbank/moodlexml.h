#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace questionbank {

struct Bank;

// The bank in Moodle's XML format, UTF-8: a category question before each
// kind's questions, HTML texts in CDATA.
void writeMoodleXml(const Bank& bank, std::ostream& out);

// Text as CDATA: a "]]>" inside is split across two sections.
std::string cdata(std::string_view text);

}  // namespace questionbank
