#pragma once

#include <QWidget>

class QAccessibleInterface;
class QString;

// The bare area a RadioGroup lays its items on. Screen readers see it as a
// filler without a name of its own: a child of a titled group box would
// otherwise take the title as its name and label, and the group's name would
// be spoken for it as well as for the group, or not at all.
class RadioItemArea : public QWidget {
    Q_OBJECT

public:
    explicit RadioItemArea(QWidget* parent = nullptr);

    // An accessibility factory: the interface for an area, null for anything
    // else.
    static QAccessibleInterface* accessibleInterface(const QString& className, QObject* object);
};
