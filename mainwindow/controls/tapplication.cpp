/*
 * Keeps the program's forms and runs modal message boxes over them. adoptForm moves each form into
 * forms_, so it lives as long as the application, and the first becomes mainForm_, the fallback
 * owner for boxes and the one window the stay-on-top handling passes over. normalizeTopMosts and
 * restoreTopMosts share a depth counter and a list of changed windows, so calls must come in
 * pairs.
 */
#include "tapplication.h"

#include "cyclework.xpm"
#include "fontstandins.h"
#include "messagedialog.h"

#include <accessibility/unfocusedviewfilter.h>

#include <QIcon>
#include <QPixmap>

#include <utility>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

// The forms go before QApplication does.
TApplication::~TApplication() = default;

TApplication* TApplication::instance() {
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}

void TApplication::initialize() {
    useFontStandIns();
    installUnfocusedViewFilter();
    setWindowIcon(QIcon(QPixmap(cyclework_xpm)));
    setDesktopFileName(QStringLiteral("io.github.cyclework.Cyclework"));
}

void TApplication::adoptForm(std::unique_ptr<QWidget> form) {
    QWidget* created = form.get();
    forms_.push_back(std::move(form));
    if (mainForm_ == nullptr) mainForm_ = created;
    created->show();
}

int TApplication::run() { return exec(); }

QString TApplication::title() const { return titleFromPath(applicationFilePath()); }

// With no slash, lastIndexOf gives -1 and the whole path is the name. "/opt/MyTool.v2" is cut to
// "MyTool.v2", then "MyTool", and ends as "Mytool"; a name that starts with a dot gives an empty
// title.
QString TApplication::titleFromPath(const QString& path) {
    QString name = path.mid(path.lastIndexOf(u'/') + 1);
    name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    return name.left(1) + name.mid(1).toLower();
}

int TApplication::messageBox(const QString& text, const QString& caption, unsigned flags) {
    Q_UNUSED(flags);  // MB_OK is the only kind this program shows
    QWidget* owner = activeWindow() != nullptr ? activeWindow() : mainForm_;
    MessageDialog box(text, caption, MessageDialog::Placement::OverParent, owner);
    box.exec();
    return IDOK;
}

void TApplication::normalizeTopMosts() {
    // Only the outermost call strips the flag; nested ones just deepen the count.
    if (topMostLevel_++ > 0) return;
    for (QWidget* window : topLevelWidgets()) {
        if (window == mainForm_ || !window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            continue;
        // Changing a window's flags hides it; show it again as it was.
        const bool visible = window->isVisible();
        window->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        if (visible) window->show();
        normalizedTopMosts_.append(window);
    }
}

void TApplication::restoreTopMosts() {
    if (topMostLevel_ == 0 || --topMostLevel_ > 0) return;
    // The list is emptied before the loop starts, and a window deleted in the meantime reads as
    // null.
    for (const QPointer<QWidget>& window : std::exchange(normalizedTopMosts_, {})) {
        if (window.isNull()) continue;
        const bool visible = window->isVisible();
        window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        if (visible) window->show();
    }
}
