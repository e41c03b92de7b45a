#pragma once

#include <QSyntaxHighlighter>

// Keywords bold and variables italic as the student types, by the rule the
// main window's listings are styled with.
class PseudocodeHighlighter final : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit PseudocodeHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;
};
