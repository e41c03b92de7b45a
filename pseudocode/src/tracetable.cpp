/*
 * Lays a trace out as a table with one row per step, and writes it as aligned text, CSV or
 * Markdown. Columns run in a fixed order: step, line, variables, conditions, output. Beyond step
 * and line a row fills at most one cell, which filledColumn() finds and cell() puts into words.
 * Cells are computed from the trace on demand, and the writers pass finished rows to the stream in
 * chunks.
 */
#include <pseudocode/tracetable.h>

#include <pseudocode/outputlines.h>
#include <pseudocode/program.h>
#include <pseudocode/trace.h>

#include <algorithm>
#include <ostream>
#include <sstream>

namespace pseudocode {

TraceTable::TraceTable(const Trace& trace, const OutputLines& output)
    : trace_(trace), output_(output) {
    if (const Program* p = trace.program()) {
        variables_ = p->names.size();
        conditions_ = p->conditions.size();
    }
}

std::size_t TraceTable::rowCount() const { return trace_.size(); }

// With two variables, columns 2 and 3 are theirs and the conditions start at column 4. header()
// undoes the same offsets, so the two must change together.
TraceTable::ColumnKind TraceTable::kind(std::size_t column) const {
    if (column == 0) return ColumnKind::Step;
    if (column == 1) return ColumnKind::Line;
    if (column < 2 + variables_) return ColumnKind::Variable;
    if (column < outputColumn()) return ColumnKind::Condition;
    return ColumnKind::Output;
}

std::string TraceTable::header(std::size_t column) const {
    switch (kind(column)) {
        case ColumnKind::Step:
            return "Step";
        case ColumnKind::Line:
            return "Line";
        case ColumnKind::Variable:
            return trace_.program()->names[column - 2];
        case ColumnKind::Condition:
            return trace_.program()->conditions[column - 2 - variables_];
        case ColumnKind::Output:
            return "Output";
    }
    return {};
}

// Returns columnCount(), one past the last column, when the row fills none. Callers must compare
// before using the result as an index.
std::size_t TraceTable::filledColumn(std::size_t row) const {
    const Step s = trace_.step(row);
    const Stmt& stmt = trace_.program()->stmts[s.stmt];
    switch (s.kind) {
        case StepKind::Assign:
        case StepKind::ForPass:
            return variableColumn(stmt.slot);
        case StepKind::Test:
            return conditionColumn(stmt.condition);
        case StepKind::Print:
            // A run whose output was not kept has no text to show.
            return static_cast<std::size_t>(s.value) < output_.size() ? outputColumn()
                                                                      : columnCount();
        case StepKind::ForNoPass:
            return columnCount();
    }
    return columnCount();
}

std::string TraceTable::cell(std::size_t row, std::size_t column) const {
    const Step s = trace_.step(row);
    if (column == 0) return std::to_string(row + 1);
    if (column == 1) return std::to_string(s.pos.line);
    // This also keeps the print case below within output_: a print whose text was not kept has no
    // filled column, so it stops here.
    if (filledColumn(row) != column) return {};
    switch (s.kind) {
        case StepKind::Assign:
        case StepKind::ForPass:
            return trace_.valueText(row);
        case StepKind::Test:
            return s.value ? "true" : "false";
        case StepKind::Print:
            return std::string(output_[static_cast<std::size_t>(s.value)]);
        case StepKind::ForNoPass:
            break;
    }
    return {};
}

namespace {

// UTF-8 text is as wide as its code points in a terminal, near enough.
std::size_t width(const std::string& s) {
    // Bytes of the form 10xxxxxx continue a code point and are not counted, so the three bytes of
    // "←" count as one.
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

bool rightAligned(TraceTable::ColumnKind kind) {
    return kind == TraceTable::ColumnKind::Step || kind == TraceTable::ColumnKind::Line ||
           kind == TraceTable::ColumnKind::Variable;
}

void appendPadded(std::string& out, const std::string& text, std::size_t columnWidth, bool right) {
    // The min keeps the unsigned subtraction from wrapping round when the text is wider than its
    // column.
    const std::size_t pad = columnWidth - std::min(columnWidth, width(text));
    if (right) out.append(pad, ' ');
    out += text;
    if (!right) out.append(pad, ' ');
}

// Rows go out in chunks, so a ten-million-row table needs no buffer of its size.
void spill(std::string& out, std::ostream& os, bool all = false) {
    // Below 64 KiB the text stays in the buffer, which saves a stream call per row. `all` pushes
    // out the remainder at the end of the table.
    if (all || out.size() >= (1u << 16)) {
        os.write(out.data(), static_cast<std::streamsize>(out.size()));
        out.clear();
    }
}

// Drops the padding that left-aligned or empty cells leave at the end of a line. Spaces ending a
// printed text go with it.
void trimLine(std::string& out) {
    while (!out.empty() && out.back() == ' ') out.pop_back();
    out += '\n';
}

// Goes through the rows twice, because the header can be written only once the widest cell of each
// column is known.
void formatText(const TraceTable& t, std::ostream& os) {
    const std::size_t columns = t.columnCount();
    std::vector<std::size_t> widths(columns);
    for (std::size_t c = 0; c < columns; ++c) widths[c] = width(t.header(c));
    const std::size_t rows = t.rowCount();
    // Step numbers only grow, so the last one is the widest.
    widths[0] = std::max(widths[0], std::to_string(rows).size());
    for (std::size_t r = 0; r < rows; ++r) {
        widths[1] = std::max(widths[1], t.cell(r, 1).size());
        // Measuring the one filled cell is enough, as the other cells of the row are empty. This
        // spares a call for each variable and condition.
        const std::size_t c = t.filledColumn(r);
        if (c < columns) widths[c] = std::max(widths[c], width(t.cell(r, c)));
    }
    std::string out;
    const auto row = [&](const std::vector<std::string>& cells) {
        for (std::size_t c = 0; c < columns; ++c) {
            if (c > 0) out += "  ";
            appendPadded(out, cells[c], widths[c], rightAligned(t.kind(c)));
        }
        trimLine(out);
    };
    std::vector<std::string> cells(columns);
    for (std::size_t c = 0; c < columns; ++c) cells[c] = t.header(c);
    row(cells);
    for (std::size_t c = 0; c < columns; ++c) {
        if (c > 0) out += "  ";
        out.append(widths[c], '-');
    }
    out += '\n';
    for (std::size_t r = 0; r < rows; ++r) {
        // The strings are reused from row to row, so the cell filled last time must be emptied
        // first.
        for (std::size_t c = 0; c < columns; ++c) cells[c].clear();
        cells[0] = t.cell(r, 0);
        cells[1] = t.cell(r, 1);
        const std::size_t c = t.filledColumn(r);
        if (c < columns) cells[c] = t.cell(r, c);
        row(cells);
        spill(out, os);
    }
    spill(out, os, true);
}

// RFC 4180: CR LF after every record, and a field in quotes when it holds a
// comma, a quote or a line break, its quotes doubled.
std::string csvField(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string quoted = "\"";
    for (const char c : s) {
        // The text say "hi" becomes "say ""hi""" with its outer quotes.
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

void formatCsv(const TraceTable& t, std::ostream& os) {
    std::string out;
    const std::size_t columns = t.columnCount();
    for (std::size_t c = 0; c < columns; ++c) {
        if (c > 0) out += ',';
        out += csvField(t.header(c));
    }
    out += "\r\n";
    for (std::size_t r = 0; r < t.rowCount(); ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
            if (c > 0) out += ',';
            out += csvField(t.cell(r, c));
        }
        out += "\r\n";
        spill(out, os);
    }
    spill(out, os, true);
}

// A code span keeps the runs of spaces of "2   1" and shows "<" literally;
// its fence is longer than any run of backticks inside.
std::string codeSpan(const std::string& s) {
    // An empty text must stay empty, or a blank cell would show bare backticks.
    if (s.empty()) return s;
    std::size_t longest = 0;
    std::size_t run = 0;
    for (const char c : s) {
        run = c == '`' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    // For a``b the longest run is 2, so the fence is three backticks.
    const std::string fence(longest + 1, '`');
    // A backtick at either end would merge with the fence, and Markdown strips one space from both
    // ends of a span that has them, so a space is added on each side to be given up instead.
    const bool pad = s.front() == '`' || s.back() == '`' || s.front() == ' ' || s.back() == ' ';
    std::string escaped;
    for (const char c : s) {
        // A table row is split at its bars before code spans are read, so a bar needs its
        // backslash even inside one.
        if (c == '|') escaped += '\\';
        escaped += c;
    }
    return fence + (pad ? " " : "") + escaped + (pad ? " " : "") + fence;
}

std::string markdownCell(const TraceTable& t, std::size_t column, const std::string& s) {
    const auto kind = t.kind(column);
    // Only printed text can hold arbitrary characters; the other cells are numbers, true or false.
    if (kind == TraceTable::ColumnKind::Output) return codeSpan(s);
    return s;
}

void formatMarkdown(const TraceTable& t, std::ostream& os) {
    std::string out = "|";
    const std::size_t columns = t.columnCount();
    for (std::size_t c = 0; c < columns; ++c) {
        const auto kind = t.kind(c);
        const std::string h = t.header(c);
        // Conditions are source text and may hold "<" or "*", which Markdown could take for
        // markup.
        out += ' ' + (kind == TraceTable::ColumnKind::Condition ? codeSpan(h) : h) + " |";
    }
    out += "\n|";
    // The colon marks the side a column is aligned to, matching the text format.
    for (std::size_t c = 0; c < columns; ++c) out += rightAligned(t.kind(c)) ? "---:|" : ":---|";
    out += '\n';
    for (std::size_t r = 0; r < t.rowCount(); ++r) {
        out += '|';
        for (std::size_t c = 0; c < columns; ++c) {
            const std::string s = markdownCell(t, c, t.cell(r, c));
            out += s.empty() ? " |" : ' ' + s + " |";
        }
        out += '\n';
        spill(out, os);
    }
    spill(out, os, true);
}

}  // namespace

void writeTable(const TraceTable& table, TableFormat format, std::ostream& os) {
    switch (format) {
        case TableFormat::Text:
            return formatText(table, os);
        case TableFormat::Csv:
            return formatCsv(table, os);
        case TableFormat::Markdown:
            return formatMarkdown(table, os);
    }
}

// Holds the whole table in memory; for long traces writeTable() to a stream avoids that.
std::string formatTable(const TraceTable& table, TableFormat format) {
    std::ostringstream os;
    writeTable(table, format, os);
    return os.str();
}

}  // namespace pseudocode
