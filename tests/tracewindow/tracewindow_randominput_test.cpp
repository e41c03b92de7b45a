// Random student input against the tracing window, replayable: the seed
// comes from CYCLEWORK_RANDOM_SEED (a fresh one when unset), the number of
// events from CYCLEWORK_RANDOM_EVENTS, and the run stops after a bounded
// time in any build. After every event the window must still answer, and no
// entry's program may change but by an edit: a key typed into the program,
// or Restore listing.
#include "traceapplication.h"
#include "tracewindow.h"

#include "qttestsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstring>

#include <array>
#include <map>
#include <memory>
#include <random>

namespace {

constexpr int kDefaultEvents = 5000;
// A sanitized build is several times slower: the run stops here whatever
// the count.
constexpr qint64 kMostMilliseconds = 45000;
const char* const kPrintable = " abcdijnprtxyz0123456789:=+-*()<>,'\"{}";

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const std::array<Key, 20> kKeys = {{
    {Qt::Key_Tab, Qt::NoModifier},         {Qt::Key_Backtab, Qt::ShiftModifier},
    {Qt::Key_Up, Qt::NoModifier},          {Qt::Key_Down, Qt::NoModifier},
    {Qt::Key_Left, Qt::NoModifier},        {Qt::Key_Right, Qt::NoModifier},
    {Qt::Key_Return, Qt::NoModifier},      {Qt::Key_Backspace, Qt::NoModifier},
    {Qt::Key_F10, Qt::NoModifier},         {Qt::Key_F10, Qt::ShiftModifier},
    {Qt::Key_F5, Qt::NoModifier},          {Qt::Key_F5, Qt::ControlModifier},
    {Qt::Key_Return, Qt::ControlModifier}, {Qt::Key_D, Qt::ControlModifier},
    {Qt::Key_Escape, Qt::NoModifier},      {Qt::Key_Z, Qt::ControlModifier},
    {Qt::Key_V, Qt::ControlModifier},      {Qt::Key_A, Qt::ControlModifier},
    {Qt::Key_C, Qt::ControlModifier},      {Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier},
}};

quint64 seedFromEnvironment() {
    bool ok = false;
    const quint64 seed = qEnvironmentVariable("CYCLEWORK_RANDOM_SEED").toULongLong(&ok);
    return ok ? seed : QRandomGenerator::global()->generate64();
}

}  // namespace

class TraceRandomInputTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareTraceApplication(); }
    void onlyEditsChangeThePrograms();
};

void TraceRandomInputTest::onlyEditsChangeThePrograms() {
    QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toUtf8());
    const quint64 seed = seedFromEnvironment();
    bool ok = false;
    int events = qEnvironmentVariableIntValue("CYCLEWORK_RANDOM_EVENTS", &ok);
    if (!ok || events <= 0) events = kDefaultEvents;
    qInfo("random input: seed %llu, %d events", seed, events);
    std::mt19937_64 random(seed);
    const auto below = [&random](std::size_t n) { return std::size_t(random() % n); };

    auto window = std::make_unique<TraceWindow>();
    window->resize(1100, 760);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->waitForRun();
    auto* editor = window->findChild<QPlainTextEdit*>("editor");
    auto* chooser = window->findChild<QComboBox*>("algorithmBox");
    auto* restore = window->findChild<QPushButton*>("restoreButton");
    // Besides edits, these give a program anew: the next exercise in
    // Practice, a copy of the exercise in My program.
    auto* next = window->findChild<QPushButton*>("nextButton");
    auto* copy = window->findChild<QPushButton*>("copyButton");
    QVERIFY(editor && chooser && restore && next && copy);
    const auto givesAProgram = [&](const QWidget* w) {
        return w == restore || w == next || w == copy;
    };

    // Any dialog an event opens is closed, as a student would close it.
    QTimer closer;
    connect(&closer, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->reject();
        }
    });
    closer.start(50);

    std::map<int, QString> programs;
    QElapsedTimer clock;
    clock.start();
    int sent = 0;
    int changed = 0;
    for (; sent < events && clock.elapsed() < kMostMilliseconds; ++sent) {
        const int entry = window->entry();
        programs[entry] = editor->toPlainText();
        bool edit = false;
        QString what;
        const std::size_t kind = below(10);
        if (kind < 6) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget()
                                                          : static_cast<QWidget*>(window.get());
            // Keys edit the program in it, and press Restore listing on it.
            edit = target == editor || givesAProgram(target);
            if (kind < 3) {
                const char c = kPrintable[below(std::strlen(kPrintable))];
                what = QStringLiteral("type '%1' into %2")
                           .arg(QLatin1Char(c))
                           .arg(target->objectName());
                QTest::keyClick(target, c);
            } else {
                const Key& k = kKeys[below(kKeys.size())];
                what = QStringLiteral("key %1 (%2) into %3")
                           .arg(int(k.key))
                           .arg(int(k.modifiers))
                           .arg(target->objectName());
                QTest::keyClick(target, k.key, k.modifiers);
            }
        } else {
            // A click somewhere on a control of the window; not the menus.
            QList<QWidget*> widgets;
            for (QWidget* w : window->findChildren<QWidget*>()) {
                if (w->isVisible() && w->isEnabled() && !qobject_cast<QMenuBar*>(w) &&
                    !w->inherits("QMenu") && w->width() > 2 && w->height() > 2) {
                    widgets.append(w);
                }
            }
            QWidget* w = widgets[qsizetype(below(std::size_t(widgets.size())))];
            const QPoint at(int(below(std::size_t(w->width()))),
                            int(below(std::size_t(w->height()))));
            edit = givesAProgram(w);
            what = QStringLiteral("click %1 at %2,%3").arg(w->objectName()).arg(at.x()).arg(at.y());
            QTest::mouseClick(w, Qt::LeftButton, {}, at);
        }
        QApplication::processEvents();
        // The window still answers: a queued call comes back at once.
        bool answered = false;
        QTimer::singleShot(0, [&answered] { answered = true; });
        QTRY_VERIFY2_WITH_TIMEOUT(
            answered,
            qPrintable(QStringLiteral("seed %1, step %2 (%3): the window does "
                                      "not answer")
                           .arg(seed)
                           .arg(sent)
                           .arg(what)),
            5000);
        QVERIFY2(window->isVisible(),
                 qPrintable(QStringLiteral("seed %1, step %2 (%3): the window closed")
                                .arg(seed)
                                .arg(sent)
                                .arg(what)));
        const int now = window->entry();
        const QString text = editor->toPlainText();
        if (now == entry && text != programs[entry]) ++changed;
        // Back on an entry, its program is as it was left.
        // A copy of the exercise is My program's new text.
        if (edit && now == TraceWindow::kMyProgram) programs[now] = text;
        if (now != entry && programs.count(now)) {
            QVERIFY2(text == programs[now],
                     qPrintable(QStringLiteral("seed %1, step %2 (%3): entry %4 came back changed")
                                    .arg(seed)
                                    .arg(sent)
                                    .arg(what)
                                    .arg(now)));
        }
        if (now == entry && !edit) {
            QVERIFY2(text == programs[entry],
                     qPrintable(QStringLiteral("seed %1, step %2 (%3): the program changed "
                                               "without an edit")
                                    .arg(seed)
                                    .arg(sent)
                                    .arg(what)));
        }
    }
    window->waitForRun();
    qInfo("random input: seed %llu, %d events (%d edits) in %.1f s", seed, sent, changed,
          double(clock.elapsed()) / 1000);
    QVERIFY(sent > 0);
    closer.stop();
    runDismissingBox([&] { window->close(); }, Qt::Key_Shift,
                     [](QMessageBox& box) {
                         if (QAbstractButton* b = box.button(QMessageBox::Discard)) b->click();
                     });
}

CYCLEWORK_QT_TEST(TraceRandomInputTest)
#include "tracewindow_randominput_test.moc"
