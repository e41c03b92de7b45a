#pragma once

#include <QObject>

class QPlainTextEdit;

// Tab and Shift+Tab move the focus out of a text box, as everywhere else in
// the window; Ctrl+Tab types a tab character where one is wanted.
class TabInsertion final : public QObject {
    Q_OBJECT

public:
    explicit TabInsertion(QPlainTextEdit* edit);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QPlainTextEdit* edit_;
};
