#pragma once

#include <QObject>

class QEvent;

// Watches the application's main window. Once its first complete frame is
// on screen, prints "first-frame NANOSECONDS PEAK_RSS_KB" (the monotonic
// clock, and the peak resident set so far) and, unless told to stay, ends
// the event loop.
class FirstFrameProbe : public QObject {
    Q_OBJECT

public:
    enum class After { Exit, Stay };

    explicit FirstFrameProbe(After after);
    // "--stay" among the arguments keeps the program running.
    static After afterFromArguments(int argc, char** argv);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void report();

    After after_;
    bool seen_ = false;
};
