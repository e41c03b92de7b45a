#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QSpinBox;

// Asks which kind of exercise a class set is of, and how many sheets.
class ClassSetDialog final : public QDialog {
    Q_OBJECT

public:
    explicit ClassSetDialog(QWidget* parent = nullptr);

    QString kind() const;
    int count() const;

private:
    QComboBox* kind_;
    QSpinBox* count_;
};
