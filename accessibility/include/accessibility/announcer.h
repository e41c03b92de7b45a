#pragma once

#include <QElapsedTimer>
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

    // A text that comes within a moment of the one before is said with it:
    // a screen reader speaks only the newest notification, and the earlier
    // one is never lost. Texts of one topic (the steps of a run, say) that
    // follow each other replace each other instead: the newest is the news.
    void announce(const QString& text, const QString& topic = {});
    // What was said last.
    QString text() const { return text_; }

    static constexpr int kMomentMs = 500;

private:
    QString text_;
    QString topic_;
    QString beforeTopic_;  // what was joined ahead of this topic's text
    QElapsedTimer since_;
    int joined_ = 0;
};
