#include "practice/classsetdialog.h"

#include <teaching/exercises.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

namespace {
// One sheet a student, for a class of up to this many.
constexpr int kMostSheets = 60;
}  // namespace

ClassSetDialog::ClassSetDialog(QWidget* parent)
    : QDialog(parent), kind_(new QComboBox(this)), count_(new QSpinBox(this)) {
    setWindowTitle(tr("Class Set"));
    setMinimumWidth(360);
    for (const teaching::ExerciseKind& k : teaching::exerciseKinds()) {
        kind_->addItem(QString::fromUtf8(k.name.data(), qsizetype(k.name.size())));
    }
    kind_->setAccessibleName(tr("Kind of exercise"));
    count_->setRange(1, kMostSheets);
    count_->setValue(30);
    count_->setAccessibleName(tr("Sheets"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("&Kind of exercise:"), kind_);
    layout->addRow(tr("&Sheets, one a student:"), count_);
    layout->addRow(buttons);
}

QString ClassSetDialog::kind() const { return kind_->currentText(); }

int ClassSetDialog::count() const { return count_->value(); }
