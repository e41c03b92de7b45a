#pragma once

#include "printing/worksheet.h"

#include <QDialog>

class QCheckBox;
class QSpinBox;

// Asks how many rows the worksheet's table gets and whether the answer key
// goes with it.
class WorksheetDialog final : public QDialog {
    Q_OBJECT

public:
    // `steps` is the run's step count; `canAnswer` is false for a program
    // that does not run.
    WorksheetDialog(int steps, bool canAnswer, QWidget* parent = nullptr);

    WorksheetOptions options(const QString& title) const;

private:
    QSpinBox* rows_;
    QCheckBox* answerKey_;
};
