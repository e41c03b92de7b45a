// The tracing window's start-up, as its main.cpp has it, reporting its first
// frame.
#include "firstframeprobe.h"
#include "tracewindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    const FirstFrameProbe::After after = FirstFrameProbe::afterFromArguments(argc, argv);
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("cyclework-trace"));
    FirstFrameProbe probe(after);
    TraceWindow window;
    window.show();
    return app.exec();
}
