/*
 * Helpers shared by the Qt tests, from starting the application to checking what a window shows.
 * runQtTests sets up the application that the other helpers need, then hands over to the suite,
 * whose tests open the main window, drive message boxes and compare an editor with a MemoryView.
 * The comparison works in the MemoryView's offsets, where a line break takes two places, while a
 * QTextDocument gives it one.
 */
#include "qttestsupport.h"

#include "memoryview.h"
#include "tapplication.h"
#include "texteditview.h"
#include "tfrmmain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

// A modal box blocks the action in its own event loop, where the timer still fires, so the box is
// read and closed from inside the call. The key must close the box and the action may open only
// one, because polling stops at the first. If none appears, seen.shown keeps its initial value.
SeenBox runDismissingBox(const std::function<void()>& action, Qt::Key key,
                         const std::function<void(QMessageBox&)>& whileShown) {
    SeenBox seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        // Stopped first, since whileShown and the key press can process events and would otherwise
        // let this handler run again for the same box.
        poll.stop();
        seen.shown = true;
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttonCount = static_cast<int>(box->buttons().size());
        seen.buttonText = box->buttons().isEmpty() ? QString() : box->buttons().front()->text();
        seen.buttonHasIcon = !box->buttons().isEmpty() && !box->buttons().front()->icon().isNull();
        seen.flags = box->windowFlags();
        seen.modality = box->windowModality();
        seen.frame = box->frameGeometry();
        if (whileShown) whileShown(*box);
        // Comes last: the key closes the box, so everything to be reported has been copied by now.
        QTest::keyClick(box, key);
    });
    poll.start();
    action();
    poll.stop();
    return seen;
}

// Compares text, then the style of each character, then the selection. QCOMPARE and QFAIL return
// only from this function, so a calling test runs on after a failure unless it checks for one.
void compareWithMemoryView(const QTextEdit& edit, const MemoryView& expected) {
    const QTextDocument& document = *edit.document();
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks.append(block.text());
    QStringList lines;
    for (const std::string& line : expected.lines()) lines.append(QString::fromStdString(line));
    // Every added line ends with a break, so an empty last block follows.
    lines.append(QString());
    QCOMPARE(blocks, lines);

    int offset = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (int column = 0; column < block.length() - 1; ++column) {
            QTextCursor cursor(block);
            cursor.setPosition(block.position() + column);
            // charFormat describes the character before the cursor's position, so the cursor has
            // to stand one past the character being checked.
            cursor.setPosition(block.position() + column + 1, QTextCursor::KeepAnchor);
            const QTextCharFormat format = cursor.charFormat();
            const FontStyles style = expected.styleAt(offset + column);
            const bool bold = format.fontWeight() > QFont::Normal;
            const bool italic = format.fontItalic();
            if (bold != contains(style, FontStyles::Bold) ||
                italic != contains(style, FontStyles::Italic))
                QFAIL(qPrintable(QStringLiteral("style differs at offset %1 ('%2')")
                                     .arg(offset + column)
                                     .arg(block.text().at(column))));
        }
        // block.length() counts the block's separator as one, the MemoryView's break counts as
        // two. For "abc" the length is 4, and the next line starts at offset 5.
        offset += block.length() - 1 + 2;
    }

    const QTextCursor cursor = edit.textCursor();
    QCOMPARE(TextEditView::toOffset(document, cursor.selectionStart()), expected.selStart());
    // Both ends are converted before subtracting, because a selection across a line break is one
    // longer in offsets than in document positions.
    QCOMPARE(TextEditView::toOffset(document, cursor.selectionEnd()) -
                 TextEditView::toOffset(document, cursor.selectionStart()),
             expected.selLength());
}

// Returns null, with the window already destroyed, if it does not become active in time; callers
// must test for that before using it.
std::unique_ptr<TfrmMain> openMainWindow() {
    auto form = std::make_unique<TfrmMain>();
    form->show();
    if (!QTest::qWaitForWindowActive(form.get())) return nullptr;
    return form;
}

// QtTest drops the pattern when a test function ends, so this has to be called again for each one.
void failOnAnyWarning() {
    // The offscreen platform says what it cannot do for a window (size hints,
    // raise, keyboard grabs); that is about the test platform, not the program.
    QTest::failOnWarning(QRegularExpression(
        QStringLiteral("^(?!This plugin does not support [A-Za-z ]+(\\(\\))?$)")));
}

// The application must exist before any widget and outlive the suite, so it lives on this stack
// frame. The result is qExec's, zero when all tests pass, and can serve as the exit code.
int runQtTests(int argc, char** argv, QObject& suite) {
    TApplication app(argc, argv);
    app.initialize();
    return QTest::qExec(&suite, argc, argv);
}
