// The program's start-up, step for step as main.cpp has it, reporting its
// first frame.
#include "firstframeprobe.h"
#include "tapplication.h"
#include "tfrmmain.h"

int main(int argc, char* argv[]) {
    const FirstFrameProbe::After after = FirstFrameProbe::afterFromArguments(argc, argv);
    int qtArgc = argc > 0 ? 1 : 0;
    TApplication application(qtArgc, argv);
    FirstFrameProbe probe(after);
    application.initialize();
    application.createForm(frmMain);
    return application.run();
}
