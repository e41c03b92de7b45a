#pragma once

#include <QObject>

class QScrollArea;
class QWidget;

// Shows a scrolled text in whole lines only: the scroll area's view is
// clipped at the last line that fits, so no line shows sliced in half; the
// scroll bar says that there is more.
class WholeLineClip final : public QObject {
    Q_OBJECT

public:
    explicit WholeLineClip(QScrollArea* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clip();

    QScrollArea* area_;
    // Kept apart from the area: while the area is taken down, its view still
    // sends events, and the area can no longer be asked for it.
    QWidget* view_;
};
