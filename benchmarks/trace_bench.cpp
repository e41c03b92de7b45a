// The tracing window: one step (key to painted row, line and counters), one
// keystroke in a listing (re-checked and re-styled, painted), and a run of a
// million steps until its table is ready.
#include "run/programrun.h"
#include "tracewindow.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

constexpr const char* kMillionSteps =
    "n:=0\ni:=0\nwhile i < 250000 do\n   begin\n      for j:=1 to 1 do\n"
    "         n:=n+j*2\n      i:=i+1\n   end\n";

}  // namespace

class TraceBench : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { window_.reset(); }
    void oneStep();
    void keystroke();
    void millionStepRun();

private:
    void useProgram(const QString& text);

    std::unique_ptr<TraceWindow> window_;
    QPlainTextEdit* editor_ = nullptr;
};

void TraceBench::init() {
    qputenv("XDG_STATE_HOME", QByteArray("/nonexistent-state"));
    window_ = std::make_unique<TraceWindow>();
    window_->resize(1100, 760);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->waitForRun();
    editor_ = window_->findChild<QPlainTextEdit*>("editor");
    QVERIFY(editor_);
}

void TraceBench::useProgram(const QString& text) {
    window_->findChild<QComboBox*>("algorithmBox")->setCurrentIndex(TraceWindow::kMyProgram);
    editor_->setPlainText(text);
    window_->waitForRun();
}

// In a million-step trace, from the middle: the worst place for replaying
// from a checkpoint is no worse than any other.
void TraceBench::oneStep() {
    useProgram(kMillionSteps);
    window_->setStep(500000);
    auto* trace = window_->findChild<QTableView*>("traceView");
    auto* passes = window_->findChild<QLabel*>("passesLabel");
    QVERIFY(trace && passes);
    bool forward = true;
    QBENCHMARK {
        QTest::keyClick(window_.get(), Qt::Key_F10, forward ? Qt::NoModifier : Qt::ShiftModifier);
        forward = !forward;
        // What the step changes, painted now: the two rows whose selection
        // moved, the editor's lines and the counters.
        const QAbstractItemModel* model = trace->model();
        QRect rows;
        for (const int row : {500000, 500001}) {
            rows |= trace->visualRect(model->index(row, 0)) |
                    trace->visualRect(model->index(row, model->columnCount() - 1));
        }
        trace->viewport()->repaint(rows);
        editor_->viewport()->repaint();
        passes->repaint();
    }
    QVERIFY(window_->currentStep() >= 500000 && window_->currentStep() <= 500001);
}

void TraceBench::keystroke() {
    window_->findChild<QComboBox*>("algorithmBox")->setCurrentIndex(7);
    window_->waitForRun();
    editor_->setFocus();
    editor_->moveCursor(QTextCursor::End);
    bool type = true;
    QBENCHMARK {
        QTest::keyClick(editor_, type ? Qt::Key_X : Qt::Key_Backspace);
        type = !type;
        editor_->viewport()->repaint();
    }
}

void TraceBench::millionStepRun() {
    useProgram(kMillionSteps);
    bool space = false;
    QBENCHMARK {
        // Each round is a new version of the program.
        editor_->moveCursor(QTextCursor::End);
        QTest::keyClick(editor_, space ? Qt::Key_Backspace : Qt::Key_Space);
        space = !space;
        window_->waitForRun();
    }
    QCOMPARE(window_->currentRun()->result.steps, 1000000u);
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TraceBench bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "trace_bench.moc"
