/*
 * Speaks short texts through a zero-size widget whose accessible name is the text. The constructor
 * registers a factory that gives the widget its accessible interface. Each call to announce builds
 * the new text from the last one and the time since it, then hides and shows the widget so that
 * the text is spoken.
 */
#include <accessibility/announcer.h>

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class NotificationAccessible final : public QAccessibleWidget {
public:
    explicit NotificationAccessible(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<const Announcer*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* notificationFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("Announcer")) return nullptr;
    auto* announcer = qobject_cast<Announcer*>(object);
    return announcer ? new NotificationAccessible(announcer) : nullptr;
}

}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(&notificationFactory);
        return true;
    }();
    (void)installed;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(0, 0);
    hide();
}

void Announcer::announce(const QString& text, const QString& topic) {
    constexpr int kMostJoined = 3;
    const bool moment = since_.isValid() && since_.elapsed() < kMomentMs && !text_.isEmpty();
    if (moment && !topic.isEmpty() && topic == topic_) {
        // The same topic again: its newest text, after what came before it.
        text_ = beforeTopic_.isEmpty() ? text : beforeTopic_ + QLatin1Char(' ') + text;
    } else if (moment && joined_ < kMostJoined && text != text_) {
        // Up to three texts join: A, B and C of different topics become "A B C", and a D within
        // the moment goes to the last branch and is said alone. The copy is taken before the
        // append, so that a newer text of this topic replaces only its own part.
        beforeTopic_ = text_;
        text_ += QLatin1Char(' ') + text;
        ++joined_;
    } else {
        beforeTopic_.clear();
        text_ = text;
        joined_ = 1;
    }
    topic_ = topic;
    since_.restart();
    // A notification is spoken as it starts showing.
    hide();
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    show();
}
