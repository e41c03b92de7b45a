#pragma once

#include <QMessageBox>
#include <QString>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

class QTextEdit;
class MemoryView;
class TfrmMain;

// What a modal message box showed before it was dismissed.
struct SeenBox {
    bool shown = false;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    QString buttonText;
    bool buttonHasIcon = false;
    Qt::WindowFlags flags;
    Qt::WindowModality modality = Qt::NonModal;
    QRect frame;
};

// The child of `window` of type T with this accessible name; null if none.
template <class T>
T* named(QWidget& window, const QString& name) {
    for (T* w : window.findChildren<T*>()) {
        if (w->accessibleName() == name) return w;
    }
    return nullptr;
}

// Runs `action`; if it opens a modal message box, records it, runs
// `whileShown` and dismisses it with `key`.
SeenBox runDismissingBox(const std::function<void()>& action, Qt::Key key = Qt::Key_Return,
                         const std::function<void(QMessageBox&)>& whileShown = {});

// How `edit` differs from what the lessons wrote into `expected` (the lines,
// bold and italic on each character and, if asked, the selection); empty if
// it does not.
QString differenceFromMemoryView(const QTextEdit& edit, const MemoryView& expected,
                                 bool withSelection);

// Checks that `edit` holds what the lessons wrote into `expected`: the same
// lines, bold and italic on the same characters, the same selection.
void compareWithMemoryView(const QTextEdit& edit, const MemoryView& expected);

// A new main window, shown and active; null if it never became active.
std::unique_ptr<TfrmMain> openMainWindow();

// Makes every Qt warning from now to the end of the test a failure: a
// handler bound by a name that does not exist warns when it is connected.
void failOnAnyWarning();

// Starts a QtTest suite on the real application object, with the fallback
// fonts and icon in place.
int runQtTests(int argc, char** argv, QObject& suite);

#define CYCLEWORK_QT_TEST(Suite)              \
    int main(int argc, char** argv) {         \
        Suite suite;                          \
        return runQtTests(argc, argv, suite); \
    }
