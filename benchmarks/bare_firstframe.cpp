// The floor: a bare Qt main window with one label, shown maximized.
#include "firstframeprobe.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    const FirstFrameProbe::After after = FirstFrameProbe::afterFromArguments(argc, argv);
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication application(qtArgc, argv);
    FirstFrameProbe probe(after);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Hello")));
    window.showMaximized();
    return application.exec();
}
