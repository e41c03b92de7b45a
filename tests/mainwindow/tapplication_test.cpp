/*
 * Checks the application object: how it derives a title from a program path, creates forms,
 * carries its icon, shows message boxes and suspends stay-on-top windows. Qt Test runs the slots
 * in declaration order, and they share one TApplication instance. That order matters, because
 * startUpCreatesTheMainFormShownMaximized() expects that no main form exists yet; a test that
 * creates one has to come after it.
 */
#include "tapplication.h"

#include "qttestsupport.h"
#include "tfrmmain.h"

#include <QIcon>
#include <QImage>
#include <QSet>
#include <QWindow>

class TApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void init() { failOnAnyWarning(); }

    void titleFromPath_data();
    void titleFromPath();
    void startUpCreatesTheMainFormShownMaximized();
    void iconIs32By32InAtMost16Colours();
    void messageBoxHasExactlyTheCaptionTextAndOneButton();
    void normalizeAndRestoreTopMostsNest();
};

// The name is what follows the last slash, cut at its first dot, with the first letter kept and
// the rest lowered. So "/x/My.Tool.bin" gives "My.Tool.bin" and then "My", and in "/x/a\B" the
// backslash is part of the name, which is why its B becomes b.
void TApplicationTest::titleFromPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("installed binary") << "/usr/bin/cyclework"
                                      << "cyclework";
    QTest::newRow("capital first letter kept") << "/opt/Cyclework"
                                               << "Cyclework";
    QTest::newRow("rest lowered") << "/home/s/CYCLEWORK"
                                  << "Cyclework";
    QTest::newRow("cut at the first dot") << "/x/My.Tool.bin"
                                          << "My";
    QTest::newRow("dots in folders do not count") << "/a.b/c.d/run"
                                                  << "run";
    QTest::newRow("no folder") << "Prog"
                               << "Prog";
    QTest::newRow("backslash is no separator here") << "/x/a\\B"
                                                    << "a\\b";
    QTest::newRow("empty") << ""
                           << "";
}

void TApplicationTest::titleFromPath() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(TApplication::titleFromPath(path), title);
}

void TApplicationTest::startUpCreatesTheMainFormShownMaximized() {
    TApplication* app = TApplication::instance();
    QVERIFY(app != nullptr);
    QCOMPARE(app->title(), QStringLiteral("tapplication_test"));
    // Holds only while no earlier test has called createForm().
    QVERIFY(app->mainForm() == nullptr);

    app->createForm(frmMain);
    QVERIFY(frmMain != nullptr);
    QCOMPARE(app->mainForm(), frmMain);
    QVERIFY(frmMain->isVisible());
    qDebug() << frmMain->windowState() << frmMain->geometry();
    QTest::qWait(200);
    qDebug() << frmMain->windowState() << frmMain->geometry()
             << frmMain->windowHandle()->windowStates();
    // focusWidget() stays null until a window of the program is active, so this wait must come
    // before the focus check below.
    QVERIFY(QTest::qWaitForWindowActive(frmMain));
    // The window system grants the maximized state asynchronously, hence the retrying check.
    QTRY_VERIFY(frmMain->windowState().testFlag(Qt::WindowMaximized));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("btnClose"));

    // A second form is owned too, but the main form stays the first.
    TfrmMain* second = nullptr;
    app->createForm(second);
    QCOMPARE(app->mainForm(), frmMain);
    second->close();
    frmMain->close();
    QVERIFY(!frmMain->isVisible());
}

void TApplicationTest::iconIs32By32InAtMost16Colours() {
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    QCOMPARE(sizes, QList<QSize>{QSize(32, 32)});
    const QImage image = QApplication::windowIcon().pixmap(QSize(32, 32)).toImage();
    QCOMPARE(image.size(), QSize(32, 32));
    // A QRgb includes alpha, so transparent pixels count as a colour of their own. The lower bound
    // of 3 catches a blank or two-coloured picture.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    QVERIFY(colours.size() <= 16);
    QVERIFY(colours.size() >= 3);
}

void TApplicationTest::messageBoxHasExactlyTheCaptionTextAndOneButton() {
    int result = 0;
    // The lambda stores the answer by reference, so result is set once the box has been dismissed
    // and the helper returns.
    const SeenBox box = runDismissingBox([&] {
        result = TApplication::instance()->messageBox(QStringLiteral("A <b>plain</b> & text"),
                                                      QStringLiteral("Some caption"), MB_OK);
    });
    QVERIFY(box.shown);
    QCOMPARE(box.caption, QStringLiteral("Some caption"));
    QCOMPARE(box.text, QStringLiteral("A <b>plain</b> & text"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttonCount, 1);
    // A style may put a mnemonic ampersand into the button text, as in "&OK"; it is dropped before
    // comparing.
    QCOMPARE(QString(box.buttonText).remove(u'&'), QStringLiteral("OK"));
    QVERIFY(!box.buttonHasIcon);
    QCOMPARE(box.modality, Qt::ApplicationModal);
    QVERIFY(!box.flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!box.flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(box.flags.testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(result, IDOK);

    // A short text under a long caption: the box is wide enough for both.
    const QString caption = QStringLiteral("A rather long caption for a box");
    const SeenBox wide = runDismissingBox(
        [&] { TApplication::instance()->messageBox(QStringLiteral("x"), caption, MB_OK); });
    // The text is a single letter, so only the caption can make this box wide. It is measured in
    // bold, and the frame must exceed that by 100 pixels.
    QFont bold = QApplication::font();
    bold.setBold(true);
    QVERIFY(wide.frame.width() > QFontMetrics(bold).horizontalAdvance(caption) + 100);
}

void TApplicationTest::normalizeAndRestoreTopMostsNest() {
    TApplication* app = TApplication::instance();
    QWidget onTop;
    onTop.setWindowFlag(Qt::WindowStaysOnTopHint);
    onTop.show();
    // Changing window flags hides a visible QWidget, so the application has to show such a window
    // again. This one is never shown and must not appear as a side effect.
    QWidget hiddenOnTop;
    hiddenOnTop.setWindowFlag(Qt::WindowStaysOnTopHint);
    QWidget plain;
    plain.show();
    const auto staysOnTop = [](const QWidget& w) {
        return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    };

    // Two calls open an outer and an inner pair; only the second restore below may bring the flag
    // back.
    app->normalizeTopMosts();
    app->normalizeTopMosts();
    QVERIFY(!staysOnTop(onTop));
    QVERIFY(!staysOnTop(hiddenOnTop));
    QVERIFY(onTop.isVisible());
    QVERIFY(!hiddenOnTop.isVisible());
    app->restoreTopMosts();
    QVERIFY(!staysOnTop(onTop));  // still inside the outer pair
    app->restoreTopMosts();
    QVERIFY(staysOnTop(onTop));
    QVERIFY(staysOnTop(hiddenOnTop));
    QVERIFY(onTop.isVisible());
    QVERIFY(!hiddenOnTop.isVisible());
    QVERIFY(!staysOnTop(plain));

    // An extra restore changes nothing, and the next pair works again.
    app->restoreTopMosts();
    QVERIFY(staysOnTop(onTop));
    // If the surplus restore had been counted, this call would merely bring the count back to zero
    // and leave the flag set.
    app->normalizeTopMosts();
    QVERIFY(!staysOnTop(onTop));
    app->restoreTopMosts();
    QVERIFY(staysOnTop(onTop));
}

CYCLEWORK_QT_TEST(TApplicationTest)
#include "tapplication_test.moc"
