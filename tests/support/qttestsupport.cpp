/*
 * Lets QtTest suites run against the real application, answer its modal message boxes and compare
 * an editor's content with what the lessons wrote. runQtTests creates and initializes the
 * application object first, since windows, timers and events depend on it. A modal box blocks the
 * code that opened it, so it is answered from a timer that fires inside the box's own event loop.
 * The text comparison settles the lines before it looks at styles and selection, because offsets
 * in the two models correspond only when the lines agree.
 */
#include "qttestsupport.h"

#include "tapplication.h"
#include "texteditview.h"
#include "tfrmmain.h"

#include <lessons/memoryview.h>

#include <QAbstractButton>
#include <QApplication>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

SeenBox runDismissingBox(const std::function<void()>& action, Qt::Key key,
                         const std::function<void(QMessageBox&)>& whileShown) {
    SeenBox seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A box that is not yet visible, or a modal widget of another type, is left alone and
        // looked at again on the next tick.
        if (box == nullptr || !box->isVisible()) return;
        // Polling stops before the callback and the key press, because either may process events
        // and another tick would record the box again. One call therefore handles one box.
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
        // The callback runs after the record is taken, so changes it makes to the box do not show
        // in the result.
        if (whileShown) whileShown(*box);
        QTest::keyClick(box, key);
    });
    poll.start();
    action();
    // If the action opened no box the timer is still running here, and seen.shown stays false.
    poll.stop();
    return seen;
}

QString differenceFromMemoryView(const QTextEdit& edit, const MemoryView& expected,
                                 bool withSelection) {
    const QTextDocument& document = *edit.document();
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks.append(block.text());
    QStringList lines;
    for (const std::string& line : expected.lines()) lines.append(QString::fromStdString(line));
    // Every added line ends with a break, so an empty last block follows.
    lines.append(QString());
    if (blocks != lines) {
        const auto quoted = [](const QStringList& list) {
            return list.size() > 20
                       ? QStringLiteral("%1 lines").arg(list.size())
                       : QLatin1Char('"') + list.join(QStringLiteral("\"|\"")) + QLatin1Char('"');
        };
        return QStringLiteral("lines differ: %1, expected %2").arg(quoted(blocks), quoted(lines));
    }

    int offset = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A block's length counts its separator, so the last character is at length minus two.
        for (int column = 0; column < block.length() - 1; ++column) {
            QTextCursor cursor(block);
            cursor.setPosition(block.position() + column);
            // charFormat describes the character before the cursor's position, so the cursor is
            // moved past the character to be checked.
            cursor.setPosition(block.position() + column + 1, QTextCursor::KeepAnchor);
            const QTextCharFormat format = cursor.charFormat();
            const FontStyles style = expected.styleAt(offset + column);
            const bool bold = format.fontWeight() > QFont::Normal;
            const bool italic = format.fontItalic();
            if (bold != contains(style, FontStyles::Bold) ||
                italic != contains(style, FontStyles::Italic))
                return QStringLiteral("style differs at offset %1 ('%2')")
                    .arg(offset + column)
                    .arg(block.text().at(column));
        }
        // A line break is one position in the document but two in the expected offsets: after a
        // line "ab", the next line starts at document position 3 and at offset 4.
        offset += block.length() - 1 + 2;
    }
    if (!withSelection) return {};

    const QTextCursor cursor = edit.textCursor();
    const int start = TextEditView::toOffset(document, cursor.selectionStart());
    // Both ends are converted before subtracting, so a selection across a line break counts two
    // for it, as the expected length does.
    const int length = TextEditView::toOffset(document, cursor.selectionEnd()) - start;
    if (start != expected.selStart() || length != expected.selLength())
        return QStringLiteral("selection is %1+%2, expected %3+%4")
            .arg(start)
            .arg(length)
            .arg(expected.selStart())
            .arg(expected.selLength());
    return {};
}

void compareWithMemoryView(const QTextEdit& edit, const MemoryView& expected) {
    const QString difference = differenceFromMemoryView(edit, expected, true);
    // On failure QVERIFY2 returns from this helper only; the calling test goes on unless it checks
    // for itself.
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

std::unique_ptr<TfrmMain> openMainWindow() {
    auto form = std::make_unique<TfrmMain>();
    form->show();
    // Returning null here also destroys the window that was just made.
    if (!QTest::qWaitForWindowActive(form.get())) return nullptr;
    return form;
}

void failOnAnyWarning() {
    // The offscreen platform says what it cannot do for a window (size hints,
    // raise, keyboard grabs); that is about the test platform, not the program.
    QTest::failOnWarning(QRegularExpression(
        QStringLiteral("^(?!This plugin does not support [A-Za-z ]+(\\(\\))?$)")));
}

int runQtTests(int argc, char** argv, QObject& suite) {
    TApplication app(argc, argv);
    app.initialize();
    return QTest::qExec(&suite, argc, argv);
}
