/*
 * Shows a class report as a chart of beliefs, a table of students and notes, and exports it as a
 * PDF. The report is moved in once and then only read: the widgets are filled from it in the
 * constructor, while the PDF is built from it anew at each export. The chart comes from a plugin,
 * and a label with the same facts stands in when there is none. Names and words in the report come
 * from files, so they are escaped or shown as plain text wherever markup could be read.
 */
#include "report/classreportdialog.h"

#include "looks/screenfit.h"
#include "report/reportpluginloader.h"
#include "work/atomicwrite.h"

#include <QBuffer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

// A tooltip shows what might be markup as markup: a text from a file is
// escaped into one that is markup, so that it shows as it is.
QString plainToolTip(const QString& words) {
    return QStringLiteral("<qt>") + words.toHtmlEscaped() + QStringLiteral("</qt>");
}

// An empty list gives an empty text, and so an empty cell in the table and the PDF.
QString joined(const std::vector<std::string>& items) {
    QStringList list;
    for (const std::string& item : items) list.append(text(item));
    return list.join(QStringLiteral(", "));
}

}  // namespace

ClassReportDialog::ClassReportDialog(classreport::ClassReport report, QWidget* parent)
    : QDialog(parent), report_(std::move(report)), students_(new QTableWidget(this)) {
    // Counted from the member: the parameter has been moved from by now.
    const int n = int(report_.students.size());
    setWindowTitle(tr("Class Report: %n student(s)", nullptr, n));

    // The beliefs, most common first from the left.
    QList<ChartBar> bars;
    // barWords() goes through the same beliefs in the same order, so index i names one belief in
    // both lists.
    const QStringList words = barWords();
    for (std::size_t i = 0; i < report_.beliefs.size(); ++i) {
        const classreport::BeliefLine& b = report_.beliefs[i];
        bars.append({text(b.id), words.at(qsizetype(i)), b.students});
    }
    QString why;
    const ClassReportPlugin* plugin = ReportPluginLoader::plugin(&why);
    chart_ =
        plugin
            ? plugin->makeBarChart(
                  tr("Beliefs named, by the number of students (%n student(s) in all)", nullptr, n),
                  bars, n, this)
            : nullptr;
    // Also reached when the plugin is there but returns no chart.
    if (!chart_) {
        // Without the plugin the bars are said in words, which is all a
        // screen reader hears of them anyway.
        auto* plain = new QLabel(this);
        plain->setTextFormat(Qt::PlainText);
        plain->setWordWrap(true);
        plain->setText(tr("The chart could not be loaded. The beliefs named: %1")
                           .arg(words.isEmpty() ? tr("none") : words.join(QStringLiteral("; "))));
        // The reason from the plugin's loader is kept out of the way in the tooltip.
        plain->setToolTip(why);
        // From here on the label is treated like the chart: size, focus, accessible text and
        // layout apply to whichever of the two was made.
        chart_ = plain;
    }
    // A third of a small screen at most: the table and the buttons need the
    // rest.
    chart_->setMinimumHeight(std::min(280, roomOnScreen(this).height() / 3));
    // The chart draws its bars itself: a screen reader hears them from the
    // view, which takes the focus for that.
    chart_->setFocusPolicy(Qt::StrongFocus);
    chart_->setAccessibleName(tr("Beliefs of the class, a bar each"));
    chart_->setAccessibleDescription(words.isEmpty() ? tr("No belief was named.")
                                                     : words.join(QStringLiteral("; ")));

    students_->setColumnCount(5);
    students_->setHorizontalHeaderLabels(
        {tr("Student"), tr("Checks"), tr("Right"), tr("Beliefs named"), tr("Kinds mastered")});
    students_->setRowCount(n);
    // Records of one name are told apart by their file.
    QHash<QString, int> names;
    // The names are counted in a pass of their own, because the first of two equal names must
    // already be known as a double when its row is made.
    for (const classreport::StudentLine& s : report_.students) ++names[text(s.name)];
    for (int r = 0; r < n; ++r) {
        const classreport::StudentLine& s = report_.students[std::size_t(r)];
        // Two records named "Ann" from ann1.json and ann2.json show as "Ann (ann1.json)" and "Ann
        // (ann2.json)"; a name that occurs once stands alone.
        const QString name =
            names.value(text(s.name)) > 1
                ? tr("%1 (%2)").arg(text(s.name), QFileInfo(text(s.source)).fileName())
                : text(s.name);
        const QStringList cells = {name, QString::number(s.checks), QString::number(s.right),
                                   joined(s.beliefs), joined(s.mastered)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // The name's tooltip gives the record's full source, which also tells apart files of
            // one name in different folders. The other cells repeat their text there, for when the
            // column is too narrow for it.
            item->setToolTip(plainToolTip(c == 0 ? text(s.source) : cells[c]));
            // The table takes ownership of the item.
            students_->setItem(r, c, item);
        }
    }
    students_->horizontalHeader()->setStretchLastSection(true);
    students_->resizeColumnsToContents();
    students_->setAccessibleName(tr("Students"));
    // Tab leaves the table for the next widget and does not walk through every cell; the arrow
    // keys do that.
    students_->setTabKeyNavigation(false);
    // The first row is where the keys start: Down then reads the second,
    // not the first.
    if (n > 0) students_->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);

    auto* notes = new QLabel(this);
    QStringList said;
    for (const std::string& line : report_.sameNames) {
        said << tr("Records with the same name, kept apart: %1").arg(text(line));
    }
    // Skipped entries are shown as the report words them, after the notes on equal names.
    for (const std::string& line : report_.skipped) said << text(line);
    // Names and file names come from the files handed in: never markup.
    notes->setTextFormat(Qt::PlainText);
    notes->setText(said.join(QLatin1Char('\n')));
    notes->setWordWrap(true);
    // With nothing to say the label is hidden and takes no room in the layout.
    notes->setVisible(!said.isEmpty());
    notes->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so it arrives here as rejected().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A button with the action role neither accepts nor rejects, so the dialog stays open after an
    // export.
    QPushButton* pdf = buttons->addButton(tr("&Export PDF..."), QDialogButtonBox::ActionRole);
    connect(pdf, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, tr("Export Class Report"),
                                                          tr("classreport.pdf"), tr("PDF (*.pdf)"));
        // An empty path means that the file dialog was cancelled.
        if (path.isEmpty()) return;
        const QString error = exportPdf(path);
        if (!error.isEmpty()) {
            // Path and reason are filled in by one arg() call, so a "%2" in a file name is left as
            // it is.
            QMessageBox::warning(
                this, tr("Export Class Report"),
                tr("The class report could not be written to %1: %2").arg(path, error));
        }
    });

    auto* studentsLabel = new QLabel(tr("S&tudents:"), this);
    // The buddy makes the label's shortcut put the focus in the table, which has no caption of its
    // own to carry one.
    studentsLabel->setBuddy(students_);
    auto* layout = new QVBoxLayout(this);
    // Spare height is shared 3 to 2 between the chart and the table; the notes and buttons keep
    // their own.
    layout->addWidget(chart_, 3);
    layout->addWidget(notes);
    layout->addWidget(studentsLabel);
    layout->addWidget(students_, 2);
    layout->addWidget(buttons);
    fitToScreen(this, QSize(900, 680));
    // Close is the safe default: Enter never exports anything.
    buttons->button(QDialogButtonBox::Close)->setDefault(true);
    buttons->button(QDialogButtonBox::Close)->setFocus();
}

QStringList ClassReportDialog::barWords() const {
    QStringList words;
    const int n = int(report_.students.size());
    for (const classreport::BeliefLine& b : report_.beliefs) {
        words << tr("%1: %2 of %n student(s)", nullptr, n).arg(text(b.id)).arg(b.students);
    }
    return words;
}

// Builds the PDF's content from the report and not from the widgets, so a change to the table on
// screen has to be made here too. Students of one name are not told apart by file here, and the
// notes on equal names and skipped records are not included.
QString ClassReportDialog::reportHtml() const {
    const int n = int(report_.students.size());
    QString html = "<h1>" + tr("Class report") + "</h1><p>" + tr("%n student(s)", nullptr, n) +
                   "</p><h2>" + tr("Beliefs, most common first") +
                   "</h2><table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">";
    html += "<tr><th>" + tr("Belief") + "</th><th>" + tr("Students") + "</th><th>" + tr("Times") +
            "</th><th>" + tr("In a student's words") + "</th></tr>";
    for (const classreport::BeliefLine& b : report_.beliefs) {
        html += "<tr><td>" + text(b.id).toHtmlEscaped() + "</td><td>" +
                QString::number(b.students) + "</td><td>" + QString::number(b.times) + "</td><td>" +
                text(b.words).toHtmlEscaped() + "</td></tr>";
    }
    html += "</table><h2>" + tr("Kinds of exercise mastered") +
            "</h2><table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">";
    for (const classreport::KindLine& k : report_.kinds) {
        // The count is set against the whole class, for example "5 of 20".
        html += "<tr><td>" + text(k.title).toHtmlEscaped() + "</td><td>" +
                tr("%1 of %2").arg(k.mastered).arg(n) + "</td></tr>";
    }
    html += "</table><h2>" + tr("Students") +
            "</h2><table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr><th>" +
            tr("Student") + "</th><th>" + tr("Checks") + "</th><th>" + tr("Right") + "</th><th>" +
            tr("Beliefs named") + "</th><th>" + tr("Kinds mastered") + "</th></tr>";
    for (const classreport::StudentLine& s : report_.students) {
        html += "<tr><td>" + text(s.name).toHtmlEscaped() + "</td><td>" +
                QString::number(s.checks) + "</td><td>" + QString::number(s.right) + "</td><td>" +
                joined(s.beliefs).toHtmlEscaped() + "</td><td>" +
                joined(s.mastered).toHtmlEscaped() + "</td></tr>";
    }
    return html + "</table>";
}

// Returns what writeFileAtomically reports; the caller takes an empty string as success.
QString ClassReportDialog::exportPdf(const QString& path) const {
    return writeFileAtomically(path, [&](QIODevice& file) {
        // Writer and document live inside the callback, so both are done with the device before it
        // returns.
        QPdfWriter writer(&file);
        writer.setTitle(tr("Class report"));
        writer.setCreator(QStringLiteral("Cyclework Trace"));
        // Paper is fixed to A4 here, whatever the locale, and must be set before printing starts.
        writer.setPageSize(QPageSize(QPageSize::A4));
        QTextDocument document;
        document.setHtml(reportHtml());
        // The document has no page size of its own, so print() divides it into pages for the
        // writer's paper and adds margins.
        document.print(&writer);
        return true;
    });
}
