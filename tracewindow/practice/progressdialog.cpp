#include "practice/progressdialog.h"

#include "looks/screenfit.h"

#include <teaching/exercises.h>
#include <teaching/misconceptions.h>
#include <teaching/practice.h>

#include <QDateTime>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// One row: what it is, a bar, and the same in words.
void addRow(QGridLayout* grid, int row, const QString& name, int value, int maximum,
            const QString& barText, const QString& words) {
    auto* label = new QLabel(name);
    auto* bar = new QProgressBar;
    bar->setRange(0, std::max(maximum, 1));
    bar->setValue(std::min(value, std::max(maximum, 1)));
    bar->setFormat(barText);
    bar->setTextVisible(true);
    bar->setAccessibleName(name + QStringLiteral(": ") + words);
    label->setBuddy(bar);
    grid->addWidget(label, row, 0);
    grid->addWidget(bar, row, 1);
    grid->addWidget(new QLabel(words), row, 2);
}

}  // namespace

ProgressDialog::ProgressDialog(const teaching::PracticeProgress& progress, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Practice Progress"));
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    int row = 0;
    auto* kindsTitle =
        new QLabel(tr("<b>Kinds of exercise</b> (mastered after %1 right in a row, on programs "
                      "of at least %2 shapes)")
                       .arg(teaching::PracticeProgress::kMasteryStreak)
                       .arg(teaching::PracticeProgress::kMasteryShapes));
    grid->addWidget(kindsTitle, row++, 0, 1, 3);
    for (const teaching::ExerciseKind& kind : teaching::exerciseKinds()) {
        const auto it = progress.kinds().find(std::string(kind.name));
        const teaching::PracticeProgress::KindRecord k =
            it == progress.kinds().end() ? teaching::PracticeProgress::KindRecord{} : it->second;
        const int goal = teaching::PracticeProgress::kMasteryStreak;
        QString words = k.attempts == 0 ? tr("not tried yet")
                                        : tr("%1 right of %2, %3 in a row%4")
                                              .arg(k.right)
                                              .arg(k.attempts)
                                              .arg(k.streak)
                                              .arg(k.mastered ? tr(", mastered") : QString());
        if (k.seen > 0) {
            words += tr("; %n check(s) after the run was shown, not counted", "", k.seen);
        }
        addRow(grid, row++, fromView(kind.title), k.mastered ? goal : k.streak, goal,
               k.mastered ? tr("mastered") : tr("%v of %m in a row"), words);
    }
    grid->addWidget(new QLabel(tr("<b>Beliefs named behind a wrong prediction</b>")), row++, 0, 1,
                    3);
    int most = 1;
    for (const auto& [id, b] : progress.beliefs()) most = std::max(most, b.diagnosed);
    for (const teaching::Misconception& m : teaching::misconceptions()) {
        const auto it = progress.beliefs().find(std::string(m.id));
        if (it == progress.beliefs().end()) continue;
        const QString when = QDateTime::fromSecsSinceEpoch(it->second.last)
                                 .toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        QString belief = fromView(m.belief);
        belief.remove(QLatin1Char('`'));
        addRow(grid, row++, belief, it->second.diagnosed, most, tr("%v"),
               tr("%n time(s), last on %1", "", it->second.diagnosed).arg(when));
    }
    if (progress.beliefs().empty()) {
        grid->addWidget(new QLabel(tr("None yet.")), row++, 0, 1, 3);
    }
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QPushButton* again = buttons->addButton(tr("&Start again"), QDialogButtonBox::ResetRole);
    connect(again, &QPushButton::clicked, this, [this] {
        const auto answer = QMessageBox::question(
            this, tr("Start Again"),
            tr("Start practice again from nothing? Your progress is emptied; your practice "
               "record so far is kept in a file beside the new one."),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer == QMessageBox::Yes) done(kStartAgain);
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addWidget(buttons);
    // As wide as its rows in any style and font, so that nothing is cut and
    // no bar scrolls sideways; within the screen.
    const int wide = content->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width() +
                     2 * scroll->frameWidth() + layout->contentsMargins().left() +
                     layout->contentsMargins().right();
    fitToScreen(this, QSize(std::max(720, wide), 560));
    // Close is the safe default: Enter never starts practice again.
    again->setAutoDefault(false);
    buttons->button(QDialogButtonBox::Close)->setDefault(true);
    buttons->button(QDialogButtonBox::Close)->setFocus();
}
