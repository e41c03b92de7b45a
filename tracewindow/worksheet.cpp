/*
 * Builds worksheets as HTML and lets QTextDocument lay them out, for one run or for a class. Small
 * functions return fragments for the program and the trace table; sheetHtml() and answerKeyHtml()
 * join them into a sheet and its key, and makeWorksheet() and makeClassSet() wrap these in one
 * document. Program text is escaped before it is joined, so a less-than sign in a condition is not
 * read as a tag. The print functions set up the page, then build the document and print it.
 */
#include "worksheet.h"

#include "programrun.h"

#include "listing.h"

#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QTextDocument>

#include <memory>

namespace {

QString escaped(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

// One line of the program with the listings' styling, as HTML.
QString styledLine(const std::string& line, bool& inComment) {
    // The spans must come in order and not overlap, as `at` marks where the last one ended and the
    // text between is copied plain. A bold span at 0 of length 2 in "if x" gives a bold "if", then
    // the rest. inComment carries an open comment to the next line, so lines must be styled in
    // order.
    const std::vector<StyleSpan> spans = codeLineStyleSpans(line, inComment);
    QString html;
    std::size_t at = 0;
    for (const StyleSpan& span : spans) {
        const auto start = std::size_t(span.start);
        html += escaped(line.substr(at, start - at));
        const QString word = escaped(line.substr(start, std::size_t(span.length)));
        html += span.style == FontStyles::Bold ? "<b>" + word + "</b>" : "<i>" + word + "</i>";
        at = start + std::size_t(span.length);
    }
    html += escaped(line.substr(std::min(at, line.size())));
    // HTML would fold runs of spaces and lose the indentation. Replacing them after the joining
    // works because the tags added above hold no spaces.
    return html.replace(' ', "&nbsp;");
}

QString programHtml(const std::string& source) {
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
    bool inComment = false;
    int number = 1;
    std::size_t start = 0;
    // With <= an empty source still gives one numbered row, and a source ending in a line break
    // gives a last empty row.
    while (start <= source.size()) {
        std::size_t end = source.find_first_of("\r\n", start);
        if (end == std::string::npos) end = source.size();
        const std::string line = source.substr(start, end - start);
        // The program's line goes in with the last arg(), so a "%1" in it is printed as it stands.
        html += QStringLiteral(
                    "<tr><td align=\"right\" style=\"color:#777777\"><tt>%1</tt>&nbsp;&nbsp;</td>"
                    "<td><tt>%2</tt></td></tr>")
                    .arg(number++)
                    .arg(styledLine(line, inComment));
        if (end >= source.size()) break;
        // A carriage return with a line feed after it is one line end, so both are skipped; either
        // alone skips one.
        start =
            end +
            ((source[end] == '\r' && end + 1 < source.size() && source[end + 1] == '\n') ? 2 : 1);
    }
    return html + QStringLiteral("</table>");
}

// When filled, `rows` must not pass the table's row count, which answerKeyHtml() sees to. A
// program that did not run gets just the Step and Line columns.
QString tableHtml(const ProgramRun& run, int rows, bool filled) {
    const pseudocode::TraceTable& table = *run.table;
    const std::size_t columns = run.ran() ? table.columnCount() : 2;
    QString html = QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"5\" width=\"100%\" "
        "style=\"border-collapse:collapse\"><thead><tr>");
    for (std::size_t c = 0; c < columns; ++c) {
        const QString header = run.ran() ? escaped(table.header(c)) : (c == 0 ? "Step" : "Line");
        html += "<th>" + header + "</th>";
    }
    html += QStringLiteral("</tr></thead>");
    for (int r = 0; r < rows; ++r) {
        html += QStringLiteral("<tr>");
        for (std::size_t c = 0; c < columns; ++c) {
            QString cell;
            if (filled) {
                cell = escaped(table.cell(std::size_t(r), c)).replace(' ', "&nbsp;");
            } else if (c == 0) {
                cell = QString::number(r + 1);
            }
            html += "<td>" + (cell.isEmpty() ? QStringLiteral("&nbsp;") : cell) + "</td>";
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

}  // namespace

namespace {

// The student's sheet: the program, an empty trace table, ruled lines.
QString sheetHtml(const ProgramRun& run, const WorksheetOptions& options) {
    // The sheet must begin with a bare h2 tag: makeClassSet() replaces its first four characters.
    QString html = "<h2>" + options.title.toHtmlEscaped() + "</h2>";
    html +=
        QObject::tr("<p>Name: ______________________________ &nbsp;&nbsp; Date: ____________</p>");
    html += programHtml(run.source);
    html += QObject::tr(
        "<h3>Trace table</h3><p>Fill in one row for every step: its line, the "
        "value assigned, the condition's true or false, and what is printed. "
        "Leave a cell blank where nothing happens.</p>");
    html += tableHtml(run, std::max(options.rows, 0), false);
    html += QObject::tr("<h3>Predicted output</h3>");
    html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"6\">");
    // Two lines more than the real output, so the count does not give the answer away exactly:
    // none gives 4, 10 lines give 12, 50 give 30. Without a run there is no output to measure.
    const int outputLines = run.ran() ? std::clamp(int(run.result.output.size()) + 2, 4, 30) : 8;
    for (int i = 0; i < outputLines; ++i) {
        html +=
            QStringLiteral("<tr><td style=\"border-bottom: 1px solid #888888\">&nbsp;</td></tr>");
    }
    return html + QStringLiteral("</table>");
}

// The filled table and the output, on a page of their own.
QString answerKeyHtml(const ProgramRun& run, const WorksheetOptions& options) {
    // The key shows no more rows than the sheet had: with 20 rows, a run of 7 steps fills 7 and a
    // run of 50 stops at 20.
    const int steps = int(std::min<std::size_t>(run.table->rowCount(), std::size_t(options.rows)));
    QString html = "<h2 style=\"page-break-before: always\">" +
                   QObject::tr("Answer key: %1").arg(options.title.toHtmlEscaped()) + "</h2>";
    html += tableHtml(run, steps, true);
    html += QObject::tr("<h3>Output</h3>");
    html += QStringLiteral("<pre>");
    const auto& output = run.result.output;
    // Stops after 2000 entries of output, so a program that prints in a long loop cannot swell the
    // document without end.
    for (std::size_t i = 0; i < output.size() && i < 2000; ++i) {
        html +=
            QString::fromUtf8(output[i].data(), qsizetype(output[i].size())).toHtmlEscaped() + '\n';
    }
    return html + QStringLiteral("</pre>");
}

void setPage(QPagedPaintDevice& device) {
    const bool inches = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    device.setPageSize(QPageSize(inches ? QPageSize::Letter : QPageSize::A4));
    device.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

}  // namespace

std::unique_ptr<QTextDocument> makeWorksheet(const ProgramRun& run,
                                             const WorksheetOptions& options) {
    auto document = std::make_unique<QTextDocument>();
    QString html = QStringLiteral("<html><body>") + sheetHtml(run, options);
    // A program that did not run has no answers, so its key is left out even when asked for.
    if (options.answerKey && run.ran()) html += answerKeyHtml(run, options);
    document->setHtml(html + QStringLiteral("</body></html>"));
    return document;
}

std::unique_ptr<QTextDocument> makeClassSet(const std::vector<ClassSheet>& sheets) {
    auto document = std::make_unique<QTextDocument>();
    QString html = QStringLiteral("<html><body>");
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const QString sheet = sheetHtml(*sheets[i].run, sheets[i].options);
        // Each sheet after the first starts a new page; a break before the first could leave an
        // empty page in front.
        html += i == 0 ? sheet
                       : QString(sheet).replace(0, 4,
                                                QStringLiteral("<h2 style=\"page-break-before: "
                                                               "always\">"));
    }
    // Keys come in a second loop, after the last sheet, so the student pages can be separated from
    // them. options.answerKey is not asked here.
    for (const ClassSheet& sheet : sheets) {
        if (sheet.run->ran()) html += answerKeyHtml(*sheet.run, sheet.options);
    }
    document->setHtml(html + QStringLiteral("</body></html>"));
    return document;
}

void printClassSet(const std::vector<ClassSheet>& sheets, QPagedPaintDevice& device) {
    // print() lays the document out for the device's page, so size and margins are set first.
    setPage(device);
    makeClassSet(sheets)->print(&device);
}

void printWorksheet(const ProgramRun& run, const WorksheetOptions& options,
                    QPagedPaintDevice& device) {
    setPage(device);
    const std::unique_ptr<QTextDocument> document = makeWorksheet(run, options);
    document->print(&device);
}
