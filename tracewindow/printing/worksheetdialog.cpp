/*
 * Asks for the two choices a worksheet leaves open and hands them back as WorksheetOptions. The
 * constructor derives the starting values from the run, and options() reads the widgets, so it is
 * meant to be called after the dialog was accepted.
 */
#include "printing/worksheetdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

WorksheetDialog::WorksheetDialog(int steps, bool canAnswer, QWidget* parent)
    : QDialog(parent),
      rows_(new QSpinBox(this)),
      answerKey_(new QCheckBox(tr("Add the &answer key"), this)) {
    setWindowTitle(tr("Worksheet"));
    // Wide enough for its title in a window manager's frame.
    setMinimumWidth(360);
    rows_->setRange(1, kMaxWorksheetRows);
    // The range must be set before the value: a spin box starts with a top of 99, and the 160 rows
    // suggested for 150 steps would be cut to that. A program with errors has no step count to go
    // by, hence the fixed 20.
    rows_->setValue(canAnswer ? std::clamp(sheetRows(steps), 1, kMaxWorksheetRows) : 20);
    rows_->setAccessibleName(tr("Rows of the trace table"));
    answerKey_->setEnabled(canAnswer);
    // A worksheet is for the student: the key is the teacher's choice.
    answerKey_->setChecked(false);
    if (!canAnswer)
        answerKey_->setToolTip(tr("The program has errors, so there is no answer key."));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("&Rows of the trace table:"), rows_);
    layout->addRow(answerKey_);
    layout->addRow(buttons);
}

WorksheetOptions WorksheetDialog::options(const QString& title) const {
    return {title, rows_->value(), answerKey_->isEnabled() && answerKey_->isChecked()};
}
