#pragma once

#include <QString>
#include <QWidget>

// Says a short text to a screen reader without moving its focus: a verdict,
// a step, a change of program. It is an object of the notification role
// that starts showing with the text as its name, which is what Orca speaks
// of a notification; Orca reads AT-SPI announcements and live regions only
// in web content. It takes no room and draws nothing.
class Announcer final : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void announce(const QString& text);
    // What was said last.
    QString text() const { return text_; }

private:
    QString text_;
};
