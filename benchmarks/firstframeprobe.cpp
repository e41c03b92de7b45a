#include "firstframeprobe.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMainWindow>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

long long peakResidentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').front().toLongLong();
    return -1;
}

}  // namespace

FirstFrameProbe::FirstFrameProbe(After after) : after_(after) { qApp->installEventFilter(this); }

FirstFrameProbe::After FirstFrameProbe::afterFromArguments(int argc, char** argv) {
    for (int k = 1; k < argc; ++k)
        if (std::strcmp(argv[k], "--stay") == 0) return After::Stay;
    return After::Exit;
}

bool FirstFrameProbe::eventFilter(QObject* watched, QEvent* event) {
    // The main window paints first, its controls right after it in the same
    // pass, and the pass ends by putting the frame on screen; the queued
    // report runs once that is done.
    if (!seen_ && event->type() == QEvent::Paint && qobject_cast<QMainWindow*>(watched)) {
        seen_ = true;
        QMetaObject::invokeMethod(this, &FirstFrameProbe::report, Qt::QueuedConnection);
    }
    return false;
}

void FirstFrameProbe::report() {
    std::printf("first-frame %lld %lld\n", monotonicNanoseconds(), peakResidentKilobytes());
    std::fflush(stdout);
    if (after_ == After::Exit) QCoreApplication::exit(0);
}
