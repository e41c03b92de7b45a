#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace questionbank {

struct Bank;

// The bank in GIFT: `$CATEGORY:` before each kind, each question after a
// comment with its id and tags, a blank line between questions.
void writeGift(const Bank& bank, std::ostream& out);

// Text with GIFT's special characters escaped and line breaks as \n.
std::string giftEscaped(std::string_view text);

}  // namespace questionbank
