#pragma once

#include <string>
#include <string_view>

namespace questionbank {

// Text inside HTML: & < > and " as entities.
std::string htmlEscaped(std::string_view text);

// A message of the library in HTML: code marked with backticks in <code>.
std::string messageHtml(std::string_view message);

// A short answer's text for Moodle, where * is a wildcard: a * of the
// output is written \*.
std::string shortAnswerText(std::string_view typed);

}  // namespace questionbank
