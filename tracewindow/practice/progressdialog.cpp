/*
 * Fills two tables from a PracticeProgress once, in the constructor: a row for each exercise kind,
 * then a row for each known misconception the progress has an entry for. newTable makes an empty
 * table, addRow puts a value and its maximum where the bar delegate finds them, and fitRows
 * measures the result, so it has to follow the last addRow. The width of the dialog is worked out
 * from those measured columns. Nothing here changes the progress: a confirmed wish to start again
 * leaves only as the result code kStartAgain.
 */
#include "practice/progressdialog.h"

#include "looks/screenfit.h"
#include "practice/bardelegate.h"

#include <teaching/exercises.h>
#include <teaching/misconceptions.h>
#include <teaching/practice.h>

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A string_view need not end in a null byte, so its length is passed along.
QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A table of rows, each a name, a bar and the same in words, that Tab
// enters and the arrows read cell by cell.
QTableWidget* newTable(const QString& name, const QStringList& headers) {
    // Made without a parent; the dialog's layout adopts the table when it is added there.
    auto* table = new QTableWidget(0, 3);
    table->setAccessibleName(name);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // With this on, Tab would walk through the cells and not leave the table for the next widget.
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    // A view does not take ownership of its delegate, so the table is made its parent to have it
    // deleted in time.
    table->setItemDelegateForColumn(1, new BarDelegate(table));
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

void addRow(QTableWidget* table, const QString& name, int value, int maximum,
            const QString& barText, const QString& words) {
    const int row = table->rowCount();
    table->insertRow(row);
    auto* nameItem = new QTableWidgetItem(name);
    auto* bar = new QTableWidgetItem(barText);
    // The numbers travel in the delegate's own roles, apart from the text, so the bar's length
    // never has to be parsed out of translated words.
    bar->setData(BarDelegate::kValue, value);
    bar->setData(BarDelegate::kMaximum, maximum);
    bar->setData(Qt::AccessibleTextRole, barText);
    auto* wordsItem = new QTableWidgetItem(words);
    // setItem hands each item over to the table, which deletes it.
    table->setItem(row, 0, nameItem);
    table->setItem(row, 1, bar);
    table->setItem(row, 2, wordsItem);
}

// As tall as its rows, so that the dialog, not each table, scrolls least;
// its first row current, so that the arrows start there.
void fitRows(QTableWidget* table) {
    // NoUpdate moves the current cell without selecting it, so no row looks chosen when the dialog
    // opens. An empty table has no cell to make current.
    if (table->rowCount() > 0) table->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    // The header's size hint is used because nothing has been laid out yet. A header of 30, a
    // frame of 1 and 12 rows of 30 make 30 + 2 + 360 = 392, which is cut to 320; the table then
    // scrolls unless the layout gives it more. This is only a minimum.
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int r = 0; r < table->rowCount(); ++r) height += table->rowHeight(r);
    table->setMinimumHeight(std::min(height, 320));
}

}  // namespace

ProgressDialog::ProgressDialog(const teaching::PracticeProgress& progress, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Practice Progress"));
    auto* kindsTitle =
        new QLabel(tr("<b>Kinds of exercise</b> (mastered after %1 right in a row, on programs "
                      "of at least %2 shapes)")
                       .arg(teaching::PracticeProgress::kMasteryStreak)
                       .arg(teaching::PracticeProgress::kMasteryShapes));
    QTableWidget* kinds =
        newTable(tr("Kinds of exercise"), {tr("Kind"), tr("In a row"), tr("In words")});
    kindsTitle->setBuddy(kinds);
    for (const teaching::ExerciseKind& kind : teaching::exerciseKinds()) {
        // A kind without an entry in the progress gets a default record, so it still has its row
        // and reads as not tried yet.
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
        // The bar is full for a mastered kind, whatever its streak is now. Otherwise the streak is
        // capped: with a goal of 3, a streak of 5 on too few shapes gives 3 of 3 but not the word
        // mastered.
        const int value = k.mastered ? goal : std::min(k.streak, goal);
        addRow(kinds, fromView(kind.title), value, goal,
               k.mastered ? tr("mastered") : tr("%1 of %2 in a row").arg(value).arg(goal), words);
    }
    fitRows(kinds);
    auto* beliefsTitle = new QLabel(tr("<b>Beliefs named behind a wrong prediction</b>"));
    QTableWidget* beliefs = newTable(tr("Beliefs named behind a wrong prediction"),
                                     {tr("Belief"), tr("Times"), tr("In words")});
    beliefsTitle->setBuddy(beliefs);
    // The belief named most often sets the scale for the rest: with counts of 4 and 2 the rows
    // hold 4 of 4 and 2 of 4. Starting at 1 keeps the maximum above zero.
    int most = 1;
    for (const auto& [id, b] : progress.beliefs()) most = std::max(most, b.diagnosed);
    // Going through the known misconceptions, not the progress, gives the rows a fixed order and
    // supplies the wording; an id in the progress that is not among them gets no row.
    for (const teaching::Misconception& m : teaching::misconceptions()) {
        const auto it = progress.beliefs().find(std::string(m.id));
        if (it == progress.beliefs().end()) continue;
        // The stored time is in seconds since the epoch and is shown in the local time zone.
        const QString when = QDateTime::fromSecsSinceEpoch(it->second.last)
                                 .toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        QString belief = fromView(m.belief);
        // The label would show backticks around code as plain characters.
        belief.remove(QLatin1Char('`'));
        addRow(beliefs, belief, it->second.diagnosed, most,
               tr("%n time(s)", "", it->second.diagnosed),
               tr("%n time(s), last on %1", "", it->second.diagnosed).arg(when));
    }
    fitRows(beliefs);
    auto* none = new QLabel(tr("None yet."));
    // Exactly one of the table and the "None yet." label is visible.
    beliefs->setVisible(!progress.beliefs().empty());
    none->setVisible(progress.beliefs().empty());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A button with the reset role neither accepts nor rejects the dialog, so a click leaves it
    // open until the handler calls done(). Answering No returns to it unchanged.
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
    layout->addWidget(kindsTitle);
    layout->addWidget(kinds, 3);
    layout->addWidget(beliefsTitle);
    layout->addWidget(beliefs, 1);
    layout->addWidget(none);
    layout->addWidget(buttons);
    // As wide as its rows in any style and font, so that nothing is cut and
    // no table scrolls sideways; within the screen.
    int wide = 0;
    // Needs the column widths that fitRows settled. Columns of 200, 150 and 400 with a frame of 1
    // and a scroll bar of 15 need 767; margins of 9 on each side make it 785, which wins over the
    // least width of 720.
    for (QTableWidget* table : {kinds, beliefs}) {
        int columns = 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
        for (int c = 0; c < table->columnCount(); ++c) columns += table->columnWidth(c);
        wide = std::max(wide, columns);
    }
    wide += layout->contentsMargins().left() + layout->contentsMargins().right();
    fitToScreen(this, QSize(std::max(720, wide), 600));
    // Tab goes from the kinds to the beliefs, then to the buttons.
    setTabOrder(kinds, beliefs);
    // setTabOrder works only between widgets of one window, so these calls come after the layout
    // has adopted the tables.
    setTabOrder(beliefs, again);
    setTabOrder(again, buttons->button(QDialogButtonBox::Close));
    // Close is the safe default: Enter never starts practice again.
    again->setAutoDefault(false);
    buttons->button(QDialogButtonBox::Close)->setDefault(true);
    buttons->button(QDialogButtonBox::Close)->setFocus();
}
