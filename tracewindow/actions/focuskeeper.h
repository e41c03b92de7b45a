#pragma once

#include <QPointer>
#include <QWidget>

// Gives the focus back, when it goes out of scope, to the widget that had it
// when it was made: a dialog opened from a menu otherwise leaves the focus
// on the menu bar.
class FocusKeeper final {
public:
    FocusKeeper();
    ~FocusKeeper();
    FocusKeeper(const FocusKeeper&) = delete;
    FocusKeeper& operator=(const FocusKeeper&) = delete;

private:
    QPointer<QWidget> widget_;
};
