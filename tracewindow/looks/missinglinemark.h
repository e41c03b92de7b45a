#pragma once

#include <QWidget>

class QPlainTextEdit;

// Marks, below the last line of a prediction, the line that is missing
// there: a band in the wrong-line colour with a word on it, over the text
// box's empty space, so that a prediction one line short is never all
// green. It follows the text as it scrolls and takes no clicks.
class MissingLineMark final : public QWidget {
    Q_OBJECT

public:
    explicit MissingLineMark(QPlainTextEdit* edit);

    void setShown(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    QPlainTextEdit* edit_;
    bool shown_ = false;
};
