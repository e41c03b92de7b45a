#include "tapplication.h"
#include "tfrmmain.h"

int main(int argc, char* argv[]) {
    // The program takes no arguments; Qt is not shown them either.
    int qtArgc = argc > 0 ? 1 : 0;
    TApplication application(qtArgc, argv);
    application.initialize();
    application.createForm(frmMain);
    return application.run();
}
