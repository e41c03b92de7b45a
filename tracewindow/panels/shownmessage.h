#pragma once

#include <QString>

#include <string_view>

// A message of the interpreter as the window shows and speaks it: the
// interpreter marks code with backticks, which a screen reader reads out,
// so code is put in quotation marks instead.
QString shownMessage(std::string_view message);

// A title or a belief's words inside a sentence: "a while loop that
// steps", its closing full stop dropped. An initialism ("GIFT ...") keeps
// its capitals.
QString inSentence(QString text);
