/*
 * Gives the radio item area its own accessibility interface: the constructor registers a factory
 * with Qt, which calls it when an interface is needed and gets an UnnamedFiller for an area.
 */
#include "radioitemarea.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class UnnamedFiller : public QAccessibleWidget {
public:
    explicit UnnamedFiller(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Client) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? QString() : QAccessibleWidget::text(t);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        // Clearing the Label bit drops the label relation from the query, while other relations
        // are still reported.
        return QAccessibleWidget::relations(match & ~QAccessible::Label);
    }
};

}  // namespace

RadioItemArea::RadioItemArea(QWidget* parent) : QWidget(parent) {
    QAccessible::installFactory(&RadioItemArea::accessibleInterface);
}

QAccessibleInterface* RadioItemArea::accessibleInterface(const QString& className,
                                                         QObject* object) {
    // Qt offers the factory objects of other classes too; null leaves those to other factories.
    if (className != QLatin1String("RadioItemArea")) return nullptr;
    auto* area = qobject_cast<RadioItemArea*>(object);
    return area != nullptr ? new UnnamedFiller(area) : nullptr;
}
