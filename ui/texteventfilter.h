#pragma once

class QAccessibleEvent;

// Keeps screen readers from speaking caret and selection changes of a view
// the student is not in: the program writes the listing and the output, and
// places their selections, while another control has the focus. Those two
// kinds of event are held back unless their view has the focus; everything
// else goes on to the update handler installed before, or to the platform.
class TextEventFilter {
public:
    TextEventFilter() = delete;

    // Puts the filter in front of the update handler installed now.
    static void install();
    // Whether `event` is passed on.
    static bool passes(const QAccessibleEvent& event);

private:
    static void handle(QAccessibleEvent* event);
};
