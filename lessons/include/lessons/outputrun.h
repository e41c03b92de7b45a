#pragma once

#include <optional>

class RichTextView;

// Clears the view, then runs the loops of algorithm 1..9 and adds one line for
// every print they execute. With no algorithm the view is left empty. Any
// number outside 1..9 is the caller's fault.
void displayOutput(std::optional<int> algorithm, RichTextView& view);
