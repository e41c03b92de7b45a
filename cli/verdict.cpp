/*
 * Prints a finished Verdict in two forms, plain text for a reader and a single JSON object for a
 * script, and judges nothing itself. The JSON form keeps the same keys in each object and writes
 * null where a value is absent, so a script need not test whether a key exists. Small helpers do
 * the escaping and the nulls.
 */
#include "verdict.h"

#include <ostream>

namespace {

void writeJsonString(std::string_view text, std::ostream& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    out << '"';
    for (const char c : text) {
        // Unsigned, because where char is signed a byte from 0x80 up would be negative, pass the
        // test below 0x20 and index outside kHex.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out << "\\\"";
                break;
            case '\\':
                out << "\\\\";
                break;
            case '\n':
                out << "\\n";
                break;
            case '\r':
                out << "\\r";
                break;
            case '\t':
                out << "\\t";
                break;
            default:
                if (u < 0x20) {
                    out << "\\u00" << kHex[u >> 4] << kHex[u & 15];
                } else {
                    out << c;
                }
        }
    }
    out << '"';
}

template <class Number>
void writeJsonNumber(const std::optional<Number>& n, std::ostream& out) {
    if (n) {
        out << *n;
    } else {
        out << "null";
    }
}

}  // namespace

void writeVerdictText(const Verdict& verdict, std::ostream& out) {
    out << verdict.message << '\n';
    for (const teaching::Diagnosis& d : verdict.misconceptions) {
        // The break comes first, setting each belief off from the text above by an empty line.
        out << '\n' << d.id;
        if (d.at) out << " (line " << d.at->line << ", column " << d.at->column << ')';
        out << ": " << d.message << '\n';
    }
}

namespace {

// How the output lays out values written on other lines; null when the lines
// were not what mattered.
void writeLayout(const std::string& layout, std::ostream& out) {
    if (layout.empty()) {
        out << "null";
    } else {
        writeJsonString(layout, out);
    }
}

}  // namespace

void writeVerdictJson(const Verdict& verdict, std::ostream& out) {
    out << "{\"correct\": " << (verdict.correct ? "true" : "false") << ", \"first_wrong_line\": ";
    writeJsonNumber(verdict.firstWrongLine, out);
    out << ", \"message\": ";
    writeJsonString(verdict.message, out);
    out << ", \"layout\": ";
    writeLayout(verdict.layout, out);
    out << ", \"misconceptions\": [";
    for (std::size_t i = 0; i < verdict.misconceptions.size(); ++i) {
        const teaching::Diagnosis& d = verdict.misconceptions[i];
        out << (i > 0 ? ", " : "") << "{\"id\": ";
        writeJsonString(d.id, out);
        out << ", \"line\": ";
        // The optional is spelled out so that both branches share one type and the template can
        // deduce its number.
        writeJsonNumber(d.at ? std::optional<std::uint32_t>(d.at->line) : std::nullopt, out);
        out << ", \"column\": ";
        writeJsonNumber(d.at ? std::optional<std::uint32_t>(d.at->column) : std::nullopt, out);
        out << ", \"message\": ";
        writeJsonString(d.message, out);
        out << ", \"layout\": ";
        writeLayout(d.layout, out);
        out << '}';
    }
    // The beliefs in one text, each thing said once, as the window says them.
    out << "], \"beliefs_message\": ";
    // Borrowed for its rule that empty text becomes null.
    writeLayout(teaching::diagnosesMessage(verdict.misconceptions), out);
    out << "}\n";
}
