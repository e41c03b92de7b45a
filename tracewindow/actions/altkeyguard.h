#pragma once

#include <QObject>

class QPlainTextEdit;

// Alt with a letter is a mnemonic: one that no control takes at the moment
// (Alt+G while there is no step to go to) is not typed into the text box
// as the letter, as Qt would do.
class AltKeyGuard final : public QObject {
    Q_OBJECT

public:
    explicit AltKeyGuard(QPlainTextEdit* edit);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};
