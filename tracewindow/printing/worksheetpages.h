#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

// A piece of a printed sheet: what leads it (headings, a listing) and then
// rows (of a table, or ruled lines) that may go on over pages.
struct SheetPart {
    QString lead;
    // The rows' table, opened with its header and closed: empty for none.
    QString tableOpen;
    QString tableClose;
    QStringList rows;
    bool newPage = false;
};

// Lays parts out on pages of a given size as a teacher would: a part that
// fits on a page is not split, a table split over pages keeps its header on
// each, no page holds fewer than three rows of a part (unless it has fewer),
// and a heading never ends a page without its rows.
class SheetPages final {
public:
    // `page`: the printable area in the document's units.
    explicit SheetPages(QSizeF page);
    // The parts as one HTML body, with page breaks where they fall.
    QString compose(const std::vector<SheetPart>& parts) const;

private:
    qreal height(const QString& html) const;

    QSizeF page_;
};
