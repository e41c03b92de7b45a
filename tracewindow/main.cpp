/*
 * Starts the trace program: sets the application's identity, prepares it, shows the window and
 * runs the event loop, opening a file named on the command line.
 */
#include "tracewindow.h"

#include "traceapplication.h"

#include "cyclework.xpm"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("cyclework-trace"));
    QApplication::setApplicationDisplayName(QStringLiteral("Cyclework Trace"));
    QApplication::setApplicationVersion(QStringLiteral(CYCLEWORK_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("io.github.cyclework.CycleworkTrace"));
    // The same icon as the main window's, compiled in.
    QApplication::setWindowIcon(QIcon(QPixmap(cyclework_xpm)));
    prepareTraceApplication();
    TraceWindow window;
    window.show();
    window.offerRestore();
    // Qt has already taken out the options it knows; element 0 is the program itself.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) window.openFile(arguments.at(1));
    return app.exec();
}
