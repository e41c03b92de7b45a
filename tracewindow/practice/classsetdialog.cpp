/*
 * Builds a form for a class set and hands the choices back through plain getters that read the
 * widgets at the time of the call. Two slots keep the form consistent: updateForOutput() fits the
 * controls to the chosen output and ends in updateAcceptable(), which the check boxes also call
 * directly and which decides whether OK is offered. The order of the entries in the two combo
 * boxes carries meaning, because output() and atRandom() go by the index.
 */
#include "practice/classsetdialog.h"

#include <questionbank/bank.h>
#include <teaching/exercises.h>

#include <accessibility/announcer.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// One sheet a student, for a class of up to this many.
constexpr int kMostSheets = 60;

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
}  // namespace

ClassSetDialog::ClassSetDialog(QWidget* parent)
    : QDialog(parent),
      output_(new QComboBox(this)),
      kinds_(new QGroupBox(tr("&Kinds of exercise"), this)),
      order_(new QComboBox(this)),
      countLabel_(new QLabel(this)),
      count_(new QSpinBox(this)),
      multipleChoice_(new QCheckBox(tr("&Multiple choice"), this)),
      shortAnswer_(new QCheckBox(tr("Short a&nswer"), this)),
      why_(new QLabel(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)),
      said_(new Announcer(this)) {
    setWindowTitle(tr("Class Set"));
    setMinimumWidth(420);
    // These three follow the order of the Output enum, since output() casts the index: the second
    // entry is index 1, MoodleXml. A new entry needs its place in both.
    output_->addItem(tr("Worksheets to print (PDF)"));
    output_->addItem(tr("Question bank for Moodle (Moodle XML)"));
    output_->addItem(tr("Question bank for other platforms (GIFT)"));
    // A check box a kind: each is heard with its state as the focus reaches
    // it, and Space ticks it.
    auto* boxes = new QWidget;
    auto* column = new QVBoxLayout(boxes);
    for (const teaching::ExerciseKind& k : teaching::exerciseKinds()) {
        auto* box = new QCheckBox(fromView(k.title), boxes);
        // kinds() returns this property, not the title, which is for reading.
        box->setProperty("kind", fromView(k.name));
        box->setToolTip(fromView(k.name));
        // The list is still empty for the first box alone, so the form opens with that one kind
        // ticked and OK can be offered.
        box->setChecked(kindBoxes_.isEmpty());
        connect(box, &QCheckBox::toggled, this, &ClassSetDialog::updateAcceptable);
        column->addWidget(box);
        kindBoxes_.append(box);
    }
    auto* scroll = new QScrollArea(kinds_);
    scroll->setWidget(boxes);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    // The group box is the list's frame: a second one inside it is noise.
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumHeight(220);
    auto* kindsLayout = new QVBoxLayout(kinds_);
    kindsLayout->addWidget(scroll);
    order_->addItem(tr("In turn"));
    order_->addItem(tr("At random"));
    // Set while the spin box still has Qt's default range of 0 to 99; updateForOutput() narrows it
    // at the end, and 30 lies within the 60 sheets of a PDF.
    count_->setValue(30);
    multipleChoice_->setChecked(true);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(output_, &QComboBox::currentIndexChanged, this, &ClassSetDialog::updateForOutput);
    // Qt 6.4 tells a screen reader nothing of a combo box's new choice on
    // the arrow keys: it is said.
    for (QComboBox* box : {output_, order_}) {
        connect(box, &QComboBox::currentIndexChanged, this,
                [this, box] { said_->announce(box->currentText()); });
    }
    connect(multipleChoice_, &QCheckBox::toggled, this, &ClassSetDialog::updateAcceptable);
    connect(shortAnswer_, &QCheckBox::toggled, this, &ClassSetDialog::updateAcceptable);

    auto* layout = new QFormLayout(this);
    layout->addRow(tr("&Write:"), output_);
    layout->addRow(kinds_);
    layout->addRow(tr("&Order of the kinds:"), order_);
    countLabel_->setBuddy(count_);
    layout->addRow(countLabel_, count_);
    auto* styles = new QHBoxLayout;
    styles->addWidget(multipleChoice_);
    styles->addWidget(shortAnswer_);
    layout->addRow(tr("Questions as:"), styles);
    why_->setWordWrap(true);
    layout->addRow(why_);
    layout->addRow(buttons_);
    // Tab goes down the form as it reads: the kinds were made after the
    // controls below them.
    QWidget* previous = output_;
    for (QWidget* next : QList<QWidget*>(kindBoxes_.begin(), kindBoxes_.end()) +
                             QList<QWidget*>{order_, count_, multipleChoice_, shortAnswer_}) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
    // Nothing above sets the label, the range or the enabled controls for the first output, so it
    // is done once by hand.
    updateForOutput();
}

void ClassSetDialog::updateForOutput() {
    const bool bank = output() != Output::Pdf;
    // A question bank has every kind's exercises; the order is for sheets.
    order_->setEnabled(!bank);
    multipleChoice_->setEnabled(bank);
    shortAnswer_->setEnabled(bank);
    countLabel_->setText(bank ? tr("&Exercises of each kind:") : tr("&Sheets, one a student:"));
    // setRange() pulls a count outside the new range to its nearest end, and switching back does
    // not restore it: 50 becomes the bank's maximum where that is lower.
    count_->setRange(1, bank ? questionbank::kMostPerKind : kMostSheets);
    count_->setAccessibleName(bank ? tr("Exercises of each kind") : tr("Sheets"));
    updateAcceptable();
}

void ClassSetDialog::updateAcceptable() {
    const bool someStyle = multipleChoice_->isChecked() || shortAnswer_->isChecked();
    // The missing kind is named before the missing style, and styles matter for a bank alone: a
    // PDF is accepted with both style boxes clear. An empty text means that nothing stands in the
    // way.
    const QString why = kinds().empty() ? tr("Choose at least one kind of exercise.")
                        : output() != Output::Pdf && !someStyle
                            ? tr("Choose multiple choice, short answer or both.")
                            : QString();
    QPushButton* ok = buttons_->button(QDialogButtonBox::Ok);
    ok->setEnabled(why.isEmpty());
    ok->setAccessibleDescription(why);
    // Said once, as it comes: the student just unticked the last box.
    if (!why.isEmpty() && why != why_->text() && isVisible()) said_->announce(why);
    // Stored after the comparison above, which needs the old text to tell a new reason from one
    // already said; during construction the dialog is not visible, so nothing is said then.
    why_->setText(why);
    why_->setVisible(!why.isEmpty());
}

ClassSetDialog::Output ClassSetDialog::output() const {
    return static_cast<Output>(output_->currentIndex());
}

std::vector<std::string> ClassSetDialog::kinds() const {
    std::vector<std::string> chosen;
    for (const QCheckBox* box : kindBoxes_) {
        if (box->isChecked()) chosen.push_back(box->property("kind").toString().toStdString());
    }
    return chosen;
}

bool ClassSetDialog::atRandom() const { return order_->currentIndex() == 1; }

int ClassSetDialog::count() const { return count_->value(); }

// Reads the boxes even while they are disabled, so for a PDF the result is whatever was last
// ticked.
std::vector<questionbank::Style> ClassSetDialog::styles() const {
    std::vector<questionbank::Style> chosen;
    if (multipleChoice_->isChecked()) chosen.push_back(questionbank::Style::MultipleChoice);
    if (shortAnswer_->isChecked()) chosen.push_back(questionbank::Style::ShortAnswer);
    return chosen;
}
