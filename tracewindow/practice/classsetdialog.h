#pragma once

#include <questionbank/question.h>

#include <QDialog>
#include <QList>
#include <QString>

#include <string>
#include <vector>

class Announcer;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QGroupBox;
class QSpinBox;

// Asks what a class set is made of: the kinds of exercise (a kind a sheet,
// in turn or at random), how many, and whether it is a PDF of worksheets or
// a question bank for a learning platform, in which styles.
class ClassSetDialog final : public QDialog {
    Q_OBJECT

public:
    enum class Output { Pdf, MoodleXml, Gift };

    explicit ClassSetDialog(QWidget* parent = nullptr);

    Output output() const;
    std::vector<std::string> kinds() const;
    bool atRandom() const;
    // Sheets for a PDF; exercises of each kind for a question bank.
    int count() const;
    std::vector<questionbank::Style> styles() const;

private:
    void updateForOutput();
    void updateAcceptable();

    QComboBox* output_;
    QGroupBox* kinds_;
    QList<QCheckBox*> kindBoxes_;
    QComboBox* order_;
    QLabel* countLabel_;
    QSpinBox* count_;
    QCheckBox* multipleChoice_;
    QCheckBox* shortAnswer_;
    QLabel* why_;  // why OK is not offered, while it is not
    QDialogButtonBox* buttons_;
    Announcer* said_;
};
