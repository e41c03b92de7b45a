#pragma once

#include <QCoreApplication>

#include <functional>

class AutoSave;
class QWidget;
class Workspace;

// Work left by windows that did not close properly: each offered back, the
// first into the asking window and any other into a window of its own. What
// cannot be read back is set aside, never offered and never lost.
class RestoreOffer final {
    Q_DECLARE_TR_FUNCTIONS(RestoreOffer)

public:
    // Where restored work goes: a window's workspace and the autosave that
    // keeps it from then on.
    struct Target {
        Workspace* workspace;
        AutoSave* autoSave;
    };

    // `found` says which files are left over; `another` opens a new window
    // for each restored work after the first.
    static void offer(QWidget* parent, const AutoSave& found, Target first,
                      const std::function<Target()>& another);
};
