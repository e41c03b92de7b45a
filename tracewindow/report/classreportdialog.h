#pragma once

#include <classreport/report.h>

#include <QDialog>
#include <QString>

class QTableWidget;

// A class report in a window: a bar chart of the beliefs named, most
// common first, whose bars a screen reader hears as words ("inner-bound-
// frozen: 7 of 24 students"), a table of the students, and Export PDF.
class ClassReportDialog final : public QDialog {
    Q_OBJECT

public:
    ClassReportDialog(classreport::ClassReport report, QWidget* parent = nullptr);

    // The bars as a screen reader hears them, one a line.
    QStringList barWords() const;
    // Writes the report as a PDF; returns why it failed, or "".
    QString exportPdf(const QString& path) const;

private:
    QString reportHtml() const;

    classreport::ClassReport report_;
    QWidget* chart_ = nullptr;  // the chart, or its bars in words
    QTableWidget* students_;
};
