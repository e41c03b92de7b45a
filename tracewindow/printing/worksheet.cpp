/*
 * Turns a checked program into a printable sheet: parts of HTML are built first, then laid out on
 * pages by SheetPages, loaded into a QTextDocument and printed. A single worksheet and a class set
 * share the student's parts and differ in their keys: the first can repeat the trace table filled
 * in, the second ends with one table that has a row a sheet. The print functions set paper and
 * margins on the device before they measure it, because the page breaks are computed for exactly
 * that area.
 */
#include "printing/worksheet.h"

#include "printing/worksheetpages.h"
#include "run/programrun.h"

#include <lessons/listing.h>

#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QTextDocument>

#include <clocale>
#include <cstdint>
#include <memory>

#include <langinfo.h>

namespace {

QString escaped(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

// One line of the program with the listings' styling, as HTML.
QString styledLine(const std::string& line, bool& inComment) {
    // The spans have to come in order and without overlap: the plain text between two of them is
    // cut out from where the last one ended.
    const std::vector<StyleSpan> spans = codeLineStyleSpans(line, inComment);
    QString html;
    std::size_t at = 0;
    for (const StyleSpan& span : spans) {
        const auto start = std::size_t(span.start);
        html += escaped(line.substr(at, start - at));
        const QString word = escaped(line.substr(start, std::size_t(span.length)));
        // Bold is the one style told apart here; a span of another style comes out in italics.
        html += span.style == FontStyles::Bold ? "<b>" + word + "</b>" : "<i>" + word + "</i>";
        at = start + std::size_t(span.length);
    }
    // The text after the last span, or the whole line when there is none. substr() throws for a
    // start past the end, hence the limit.
    html += escaped(line.substr(std::min(at, line.size())));
    // HTML would fold the indentation into a single space. The replacement also runs over the bold
    // and italic tags, which works because they contain no spaces.
    return html.replace(' ', "&nbsp;");
}

// Gives each source line a table row with its number; LF, CR and CR LF all end a line. An empty
// source still gives row 1, and a source that ends in a line break gets an empty last row.
QString programHtml(const std::string& source) {
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
    // One flag for the whole listing, handed on from line to line, so the lines must be styled
    // from top to bottom.
    bool inComment = false;
    int number = 1;
    std::size_t start = 0;
    while (start <= source.size()) {
        std::size_t end = source.find_first_of("\r\n", start);
        if (end == std::string::npos) end = source.size();
        const std::string line = source.substr(start, end - start);
        // The program's text goes in last, so that a "%1" written in the program is not taken for
        // a place to fill.
        html += QStringLiteral(
                    "<tr><td align=\"right\" style=\"color:#777777\"><tt>%1</tt>&nbsp;&nbsp;</td>"
                    "<td><tt>%2</tt></td></tr>")
                    .arg(number++)
                    .arg(styledLine(line, inComment));
        if (end >= source.size()) break;
        // CR LF is one break and is stepped over as two characters; otherwise an empty numbered
        // line would follow each line of such a file.
        start =
            end +
            ((source[end] == '\r' && end + 1 < source.size() && source[end + 1] == '\n') ? 2 : 1);
    }
    return html + QStringLiteral("</table>");
}

const QString kTableOpen = QStringLiteral(
    "<table border=\"1\" cellspacing=\"0\" cellpadding=\"5\" width=\"100%\" "
    "style=\"border-collapse:collapse\">");
const QString kTableClose = QStringLiteral("</table>");

// A trace table of `rows` rows, empty but for the step numbers or filled in.
SheetPart tablePart(const ProgramRun& run, int rows, bool filled, const QString& lead) {
    const pseudocode::TraceTable& table = *run.table;
    // A program with errors has no trace to name the columns, so its table falls back to two fixed
    // ones.
    const std::size_t columns = run.ran() ? table.columnCount() : 2;
    SheetPart part;
    part.lead = lead;
    // The header row belongs to tableOpen because SheetPages repeats that text wherever the table
    // goes on to another page.
    part.tableOpen = kTableOpen + QStringLiteral("<thead><tr>");
    for (std::size_t c = 0; c < columns; ++c) {
        const QString header = run.ran() ? escaped(table.header(c)) : (c == 0 ? "Step" : "Line");
        part.tableOpen += "<th>" + header + "</th>";
    }
    part.tableOpen += QStringLiteral("</tr></thead>");
    part.tableClose = kTableClose;
    for (int r = 0; r < rows; ++r) {
        QString html = QStringLiteral("<tr>");
        for (std::size_t c = 0; c < columns; ++c) {
            QString cell;
            if (filled) {
                // Rows are read straight from the trace, so a filled table must not ask for more
                // rows than the trace has; answerKeyParts keeps to that.
                cell = escaped(table.cell(std::size_t(r), c)).replace(' ', "&nbsp;");
            } else if (c == 0) {
                cell = QString::number(r + 1);
            }
            html += "<td>" + (cell.isEmpty() ? QStringLiteral("&nbsp;") : cell) + "</td>";
        }
        part.rows.append(html + QStringLiteral("</tr>"));
    }
    return part;
}

// The student's sheet: the program, an empty trace table, ruled lines.
std::vector<SheetPart> sheetParts(const ProgramRun& run, const WorksheetOptions& options) {
    std::vector<SheetPart> parts;
    SheetPart top;
    // This part has a lead and no rows, so SheetPages places the heading, the name line and the
    // listing as one block.
    top.lead = "<h2>" + options.title.toHtmlEscaped() + "</h2>" +
               QObject::tr(
                   "<p style=\"margin-bottom: 4px\">Name: ______________________________ "
                   "&nbsp;&nbsp; Date: ____________</p>") +
               programHtml(run.source);
    parts.push_back(top);
    parts.push_back(tablePart(
        run, std::max(options.rows, 0), false,
        QObject::tr("<h3>Trace table</h3><p>Fill in one row for every step: its line, the "
                    "value assigned, the condition's true or false, and what is printed. "
                    "Leave a cell blank where nothing happens.</p>")));
    SheetPart lines;
    lines.lead = QObject::tr("<h3>Predicted output</h3>");
    lines.tableOpen = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"6\">");
    lines.tableClose = kTableClose;
    // Two lines more than the program prints, so that the count does not give the answer away: no
    // output gives 4 lines, 10 lines give 12, and 40 are held to 30. A program with errors gets 8.
    const int outputLines = run.ran() ? std::clamp(int(run.result.output.size()) + 2, 4, 30) : 8;
    for (int i = 0; i < outputLines; ++i) {
        lines.rows.append(
            QStringLiteral("<tr><td style=\"border-bottom: 1px solid #888888\">&nbsp;</td></tr>"));
    }
    parts.push_back(lines);
    return parts;
}

// The filled table and the output, from a page of their own.
std::vector<SheetPart> answerKeyParts(const ProgramRun& run, const WorksheetOptions& options) {
    // The key is no longer than the student's table: a trace of 120 steps on a sheet of 50 rows
    // shows its first 50 steps.
    const int steps = int(std::min<std::size_t>(run.table->rowCount(), std::size_t(options.rows)));
    std::vector<SheetPart> parts;
    parts.push_back(tablePart(
        run, steps, true,
        "<h2>" + QObject::tr("Answer key: %1").arg(options.title.toHtmlEscaped()) + "</h2>"));
    // The filled table alone asks for a new page; the output follows below it where there is room.
    parts.front().newPage = true;
    SheetPart output;
    output.lead = QObject::tr("<h3>Output</h3>");
    output.tableOpen = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\">");
    output.tableClose = kTableClose;
    const auto& lines = run.result.output;
    // Output past 2000 lines is left out, which keeps the document of a program that prints a lot
    // within bounds.
    for (std::size_t i = 0; i < lines.size() && i < 2000; ++i) {
        output.rows.append("<tr><td><tt>" +
                           QString::fromUtf8(lines[i].data(), qsizetype(lines[i].size()))
                               .toHtmlEscaped()
                               .replace(' ', "&nbsp;") +
                           "</tt></td></tr>");
    }
    parts.push_back(output);
    return parts;
}

// The paper the locale's LC_PAPER names, as glibc keeps it; where that
// locale is not installed, the paper of its country.
QPageSize::PageSizeId localPaper() {
    // The empty name asks for the locale set in the environment; a null result means that it is
    // not installed. glibc returns the height in millimetres as the pointer's own value, not as
    // text to read, so it stays good after freelocale().
    if (locale_t paper = newlocale(LC_PAPER_MASK, "", locale_t(nullptr))) {
        const auto height = reinterpret_cast<std::intptr_t>(nl_langinfo_l(_NL_PAPER_HEIGHT, paper));
        freelocale(paper);
        return height == 279 ? QPageSize::Letter : QPageSize::A4;
    }
    // The variables are tried in the order in which they override each other: LC_ALL, then
    // LC_PAPER, then LANG.
    return paperOfLocale(qEnvironmentVariable("LC_ALL").isEmpty()
                             ? (qEnvironmentVariable("LC_PAPER").isEmpty()
                                    ? qEnvironmentVariable("LANG")
                                    : qEnvironmentVariable("LC_PAPER"))
                             : qEnvironmentVariable("LC_ALL"));
}

// Has to run before documentPage(), whose result depends on the paper and the margins set here.
void setPage(QPagedPaintDevice& device) {
    device.setPageSize(QPageSize(localPaper()));
    device.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

// The printable area in the document's units (pixels at 96 dpi), so that
// text is as large on paper as the document lays it out.
QSizeF documentPage(const QPagedPaintDevice& device) {
    // A point is 1/72 inch and a document pixel 1/96. A4 is 595 points wide, less about 85 for the
    // two margins: 510 points, or about 680 pixels.
    return device.pageLayout().paintRect(QPageLayout::Point).size() * (96.0 / 72.0);
}

// Margin and page size must match what SheetPages measures with, or its breaks fall in the wrong
// places. The page size also makes print() keep this layout; a document without one would be laid
// out afresh with margins of print()'s own.
std::unique_ptr<QTextDocument> composed(const std::vector<SheetPart>& parts, QSizeF page) {
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentMargin(0);
    document->setPageSize(page);
    document->setHtml(QStringLiteral("<html><body>") + SheetPages(page).compose(parts) +
                      QStringLiteral("</body></html>"));
    return document;
}

}  // namespace

// For example, 10 steps want 13 rows and get 15; 27 want 30 and get 30; 28 want 31, so they are
// rounded by tens to 40. No steps still give 5 rows, and no run gets more than kMaxWorksheetRows.
int sheetRows(int steps) {
    constexpr int kSpare = 3;
    const int wanted = std::max(steps, 0) + kSpare;
    const int step = wanted > 30 ? 10 : 5;
    return std::min((wanted + step - 1) / step * step, kMaxWorksheetRows);
}

// Takes the two letters after the underscore: "en_CA.UTF-8" gives "CA" and so Letter. A name
// without a country, such as "C" or an empty one, gives A4.
QPageSize::PageSizeId paperOfLocale(const QString& name) {
    // The countries whose paper is Letter, as glibc's locales have it.
    static const QStringList letter = {"US", "CA", "MX", "PH", "PR", "CL", "CO",
                                       "CR", "GT", "NI", "PA", "SV", "VE", "DO"};
    const QString country = name.section(QLatin1Char('_'), 1).left(2);
    return letter.contains(country) ? QPageSize::Letter : QPageSize::A4;
}

// The key needs a trace, so asking for one has no effect when the program has errors.
std::unique_ptr<QTextDocument> makeWorksheet(const ProgramRun& run, const WorksheetOptions& options,
                                             QSizeF page) {
    std::vector<SheetPart> parts = sheetParts(run, options);
    if (options.answerKey && run.ran()) {
        for (SheetPart& part : answerKeyParts(run, options)) parts.push_back(std::move(part));
    }
    return composed(parts, page);
}

// The sheets' own answerKey option is not looked at here: the common key at the end takes its
// place. Every sheet must have a run.
std::unique_ptr<QTextDocument> makeClassSet(const std::vector<ClassSheet>& sheets, QSizeF page) {
    std::vector<SheetPart> parts;
    for (const ClassSheet& sheet : sheets) {
        std::vector<SheetPart> own = sheetParts(*sheet.run, sheet.options);
        // The first sheet asks for a new page too, which adds no blank one: SheetPages leaves out
        // a break while the page is still empty.
        own.front().newPage = true;
        for (SheetPart& part : own) parts.push_back(std::move(part));
    }
    // One key for the whole set, compact enough to mark a class's sheets
    // from: what each program prints, and what each belief would have it
    // print, so that a wrong answer names its belief at a glance.
    SheetPart key;
    key.newPage = true;
    key.lead = "<h2>" + QObject::tr("Answer key") + "</h2>";
    key.tableOpen = kTableOpen + "<thead><tr><th>" + QObject::tr("Exercise") + "</th><th>" +
                    QObject::tr("Output") + "</th><th>" + QObject::tr("Output under each belief") +
                    "</th></tr></thead>";
    key.tableClose = kTableClose;
    for (const ClassSheet& sheet : sheets) {
        key.rows.append("<tr><td>" + sheet.code.toHtmlEscaped() + "</td><td><tt>" +
                        sheet.output.toHtmlEscaped() + "</tt></td><td>" +
                        sheet.beliefOutputs.join("<br>") + "</td></tr>");
    }
    parts.push_back(std::move(key));
    return composed(parts, page);
}

// The device is set up first, then measured, then printed on; the document is laid out for that
// one device.
void printClassSet(const std::vector<ClassSheet>& sheets, QPagedPaintDevice& device) {
    setPage(device);
    makeClassSet(sheets, documentPage(device))->print(&device);
}

void printWorksheet(const ProgramRun& run, const WorksheetOptions& options,
                    QPagedPaintDevice& device) {
    setPage(device);
    makeWorksheet(run, options, documentPage(device))->print(&device);
}
