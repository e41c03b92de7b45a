/*
 * Judges one row of a student's trace table against the run and words the reply. The row is
 * compared cell by cell with the table built from the run's trace and output. A right row gets the
 * step's explanation; otherwise the first wrong cell decides what is said, either a question about
 * it or its value with that explanation. Question and explanation both take the variables' values
 * from the state before the step, and both need a row that is a step of the trace.
 */
#include <teaching/deskcheck.h>

#include <pseudocode/exprslots.h>
#include <pseudocode/interpreter.h>
#include <pseudocode/messagetext.h>
#include <pseudocode/program.h>
#include <pseudocode/tracetable.h>
#include <teaching/prediction.h>

#include <algorithm>
#include <cctype>

namespace teaching {

using namespace pseudocode;

namespace {

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    // A cell of nothing but spaces and tabs counts as left blank.
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// "i was 4 and n was 15", from the values before the step.
std::string valuesOf(const Program& p, const std::vector<std::uint32_t>& slots,
                     const TraceState& before, const char* verb) {
    std::string text;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Three slots read as "a, b and c", two as "a and b".
        if (i > 0) text += i + 1 == slots.size() ? " and " : ", ";
        const auto v = before.value(slots[i]);
        text += p.names[slots[i]] + " " + verb + " " + (v ? std::to_string(*v) : "not set");
    }
    return text;
}

// What the line of step `row` does to column `c`, with the values before
// it, as a question: the student works the value out.
std::string hintFor(const RunResult& run, const TraceTable& table, std::size_t row, std::size_t c) {
    const Trace& trace = run.trace;
    const Program& p = *trace.program();
    const Step s = trace.step(row);
    const Stmt& stmt = p.stmts[s.stmt];
    // Row 0 has no step before it, and row - 1 would wrap around there, so it starts from the
    // initial state.
    const TraceState before = row == 0 ? trace.initialState() : trace.stateAfter(row - 1);
    const std::string line = "line " + std::to_string(s.pos.line);
    const std::string header = table.header(c);
    // Asked before the kind of step is looked at: which line runs is settled by the step before,
    // not by what this line does.
    if (table.kind(c) == TraceTable::ColumnKind::Line) {
        if (row == 0) return "which line does the program start on?";
        // Rows count from 0 and steps from 1, so plain `row` names the previous step: for row 2,
        // shown as Step 3, this says "step 2 was on line ...".
        return "step " + std::to_string(row) + " was on line " + table.cell(row - 1, c) +
               ": which line runs after it?";
    }
    const auto with = [&](const std::vector<std::uint32_t>& slots) {
        return slots.empty() ? std::string() : ", when " + valuesOf(p, slots, before, "is");
    };
    // The student filled in a cell that must stay blank. The questions below ask for a value, and
    // there is none here.
    if (table.cell(row, c).empty()) {
        return line + " writes nothing in the " + header + " column: which column does it fill in?";
    }
    switch (s.kind) {
        case StepKind::Assign: {
            const std::vector<std::uint32_t> slots = slotsRead(p, stmt.e1);
            // A number written out is its own answer: the hint says where to look.
            if (slots.empty()) {
                return line + " sets " + p.names[stmt.slot] + ": read what it is set to";
            }
            return line + " works out " + quote(oneLine(p.textOf(p.exprs[stmt.e1]))) + " for " +
                   p.names[stmt.slot] + ": what does it give" + with(slots) + "?";
        }
        case StepKind::ForPass: {
            const std::string loop =
                code("for " + p.names[stmt.slot] + ":=" + oneLine(p.textOf(p.exprs[stmt.e1])) +
                     (stmt.downto ? " downto " : " to ") + oneLine(p.textOf(p.exprs[stmt.e2])));
            // The last entry of the loops is the one this pass belongs to. The state after the
            // step is needed, since the step itself starts the pass. A first pass has no earlier
            // value to go from, so it gets its own question.
            if (trace.stateAfter(row).loops.back().pass == 1) {
                return line + " starts the loop " + loop + ": what is " + p.names[stmt.slot] +
                       "'s first value?";
            }
            return line + " makes the next pass of " + loop + ": where does " + p.names[stmt.slot] +
                   " go from " + std::to_string(before.value(stmt.slot).value_or(0)) + "?";
        }
        case StepKind::Test:
            return line + " tests " + quote(p.conditions[stmt.condition]) +
                   ": is it true or false" + with(slotsRead(p, stmt.e1)) + "?";
        case StepKind::Print: {
            std::vector<std::uint32_t> slots;
            for (std::uint32_t i = 0; i < stmt.count; ++i) {
                const PrintItem& item = p.items[stmt.first + i];
                // kNone marks an item without an expression, which reads no variable.
                if (item.expr != kNone) addSlotsRead(p, item.expr, slots);
            }
            return line + " prints: what does it write" + with(slots) + "?";
        }
        // No value changes at this step, so the general question below has to do.
        case StepKind::ForNoPass:
            break;
    }
    return "what does " + line + " do at this step?";
}

}  // namespace

std::string explainStep(const RunResult& run, std::size_t row) {
    const Trace& trace = run.trace;
    const Program& p = *trace.program();
    const Step s = trace.step(row);
    const Stmt& stmt = p.stmts[s.stmt];
    // The reasons need the values before the step: i:=i+2 overwrites the i it read, and the state
    // after it would give "because i was 6" for a result of 6.
    const TraceState before = row == 0 ? trace.initialState() : trace.stateAfter(row - 1);
    switch (s.kind) {
        case StepKind::Assign: {
            const std::vector<std::uint32_t> slots = slotsRead(p, stmt.e1);
            std::string text = p.names[stmt.slot] + ":=" + oneLine(p.textOf(p.exprs[stmt.e1])) +
                               " gives " + std::to_string(s.value);
            if (!slots.empty()) text += ", because " + valuesOf(p, slots, before, "was");
            return text;
        }
        case StepKind::ForPass: {
            const TraceState after = trace.stateAfter(row);
            const LoopPass& loop = after.loops.back();
            const std::string name = p.names[stmt.slot];
            // The total is named only when the loop's record has one.
            const std::string count = loop.lastPass ? " of " + passCount(*loop.lastPass) : "";
            if (loop.pass == 1) {
                // A first value written as a number is not said twice.
                const std::string first = oneLine(p.textOf(p.exprs[stmt.e1]));
                const std::string value = std::to_string(s.value);
                return "the `for` loop starts: " + name + " takes its first value, " + first +
                       (first == value ? "" : ", which is " + value) + " (pass 1" + count + ")";
            }
            return "the `for` loop's next pass: " + name + " goes from " +
                   std::to_string(*before.value(stmt.slot)) + " to " + std::to_string(s.value) +
                   " (pass " + std::to_string(loop.pass) + count + ")";
        }
        case StepKind::ForNoPass:
            return "the `for` loop makes no pass: its first value " +
                   oneLine(p.textOf(p.exprs[stmt.e1])) + " is already past its last, " +
                   oneLine(p.textOf(p.exprs[stmt.e2])) + ", so nothing changes";
        case StepKind::Test: {
            const std::vector<std::uint32_t> slots = slotsRead(p, stmt.e1);
            std::string text =
                "the test " + p.conditions[stmt.condition] + " is " + (s.value ? "true" : "false");
            // "is", not "was" as for an assignment: a test changes no variable, so the value still
            // holds after it.
            if (!slots.empty()) text += ", because " + valuesOf(p, slots, before, "is");
            return text;
        }
        case StepKind::Print: {
            // For a print step the value is the index of the printed line in the run's output, not
            // a number that was printed.
            const std::string line = std::string(run.output[static_cast<std::size_t>(s.value)]);
            std::vector<std::uint32_t> slots;
            for (std::uint32_t i = 0; i < stmt.count; ++i) {
                const PrintItem& item = p.items[stmt.first + i];
                if (item.expr != kNone) addSlotsRead(p, item.expr, slots);
            }
            std::string text = "the print writes " + quote(line);
            if (!slots.empty()) text += ", because " + valuesOf(p, slots, before, "is");
            return text;
        }
    }
    return {};
}

// Judges all columns first and words the message after, because the hint counts the wrong cells
// while the text is about the first of them.
RowVerdict checkDeskRow(const RunResult& run, std::size_t row,
                        const std::vector<std::string>& cells, Telling telling) {
    const TraceTable table(run.trace, run.output);
    RowVerdict v;
    const std::size_t columns = table.columnCount();
    // The loop starts at column 1, so the Step column keeps this true.
    v.cellRight.assign(columns, true);
    for (std::size_t c = 1; c < columns; ++c) {
        // A row with too few cells is read as if the rest were blank; cells past the last column
        // are ignored.
        const std::string typed = c < cells.size() ? trimmed(cells[c]) : std::string();
        const std::string due = table.cell(row, c);
        bool right;
        switch (table.kind(c)) {
            case TraceTable::ColumnKind::Condition:
                // Only the typed text is lowered, so "TRUE" matches a due "true". A blank cell
                // matches only where no condition is due.
                right = lower(typed) == due;
                break;
            case TraceTable::ColumnKind::Output:
                // Compared as values, so "1, 2" fits a printed "1   2". The test for typed text
                // keeps a blank cell wrong even when the due line has no values to compare, as
                // both lists would then be empty and equal.
                right = due.empty() ? typed.empty()
                                    : !typed.empty() && lineValues(typed) == lineValues(due);
                break;
            default:
                // Line and variable cells must match as text once trimmed: "07" is not 7.
                right = typed == due;
                break;
        }
        v.cellRight[c] = right;
        // Columns are taken from left to right and only the first wrong one is kept.
        if (!right && !v.wrong) v.wrong = c;
    }
    v.right = !v.wrong;
    const std::string step = "Step " + std::to_string(row + 1);
    if (v.right) {
        v.message = step + " is right: " + explainStep(run, row) + ".";
        return v;
    }
    const std::size_t c = *v.wrong;
    const std::string header = table.header(c);
    // Returns before the due value is put into any message, so a hint does not give the cell away.
    if (telling == Telling::Hint) {
        const std::size_t wrongCells =
            static_cast<std::size_t>(std::count(v.cellRight.begin(), v.cellRight.end(), false));
        v.message = step + ": " +
                    (wrongCells == 1 ? "the " + header + " cell is not right yet"
                                     : std::to_string(wrongCells) + " cells are not right yet, " +
                                           "the " + header + " cell first") +
                    ". Hint: " + hintFor(run, table, row, c);
        return v;
    }
    const std::string typed = c < cells.size() ? trimmed(cells[c]) : std::string();
    const std::string due = table.cell(row, c);
    const std::string why = explainStep(run, row);
    if (table.kind(c) == TraceTable::ColumnKind::Line) {
        v.message = step + " is on line " + due + ", not " +
                    (typed.empty() ? std::string("blank") : "line " + typed) + ": " + why + ".";
    } else if (due.empty()) {
        v.message = step + ": leave the " + header +
                    " cell blank, nothing is written there at this step: " + why + ".";
    } else if (typed.empty()) {
        v.message = step + ": the " + header + " cell needs " + quote(due) + ": " + why + ".";
    } else {
        v.message = step + ": you wrote " + quote(typed) + " for " + header + ", but it is " +
                    quote(due) + ": " + why + ".";
    }
    return v;
}

}  // namespace teaching
