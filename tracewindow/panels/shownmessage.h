#pragma once

#include <QString>

#include <string_view>

// A message of the interpreter as the window shows and speaks it: the
// interpreter marks code with backticks, which a screen reader reads out,
// so code is put in quotation marks instead.
QString shownMessage(std::string_view message);
