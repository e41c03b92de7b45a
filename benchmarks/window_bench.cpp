// The window: a click on a radio item until the listing view has painted
// the new listing, through the real stored layout.
#include "radiogroup.h"
#include "tapplication.h"
#include "tfrmmain.h"

#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include <memory>

class WindowBench : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { form_.reset(); }
    void clickToPaintedListing();

private:
    std::unique_ptr<TfrmMain> form_;
};

void WindowBench::initTestCase() {
    form_ = std::make_unique<TfrmMain>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void WindowBench::clickToPaintedListing() {
    auto* group = form_->findChild<RadioGroup*>("rgpAlgorithm");
    auto* listing = form_->findChild<QTextEdit*>("rdtPseudoCode");
    QVERIFY(group != nullptr && listing != nullptr);
    // Algorithms 6 and 7 in turn: nine styled lines each, and every click
    // changes the check, so every one writes a listing.
    QRadioButton* items[] = {group->button(5), group->button(6)};
    int next = 0;
    QBENCHMARK {
        QRadioButton* item = items[next];
        next = 1 - next;
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(10, item->height() / 2));
        listing->viewport()->repaint();
    }
    QVERIFY(listing->toPlainText().startsWith(QStringLiteral("Algorithm")));
}

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    app.initialize();
    WindowBench bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "window_bench.moc"
