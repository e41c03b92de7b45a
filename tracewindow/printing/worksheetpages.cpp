/*
 * Decides where a printed sheet breaks by measuring its parts in throwaway documents and adding up
 * the heights used on the current page. Rows are taken to be as high as a part's first row, so a
 * table is divided by arithmetic and not by laying out each row.
 */
#include "printing/worksheetpages.h"

#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFewestRowsAlone = 3;
const QString kBreak = QStringLiteral("<p style=\"page-break-before: always; margin: 0\"></p>");

}  // namespace

SheetPages::SheetPages(QSizeF page) : page_(page) {}

qreal SheetPages::height(const QString& html) const {
    if (html.isEmpty()) return 0;
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setTextWidth(page_.width());
    document.setHtml(html);
    return document.size().height();
}

QString SheetPages::compose(const std::vector<SheetPart>& parts) const {
    // Heights are measured part by part; what joining them adds is less
    // than this.
    const qreal room = page_.height() - 24;
    QString html;
    qreal used = 0;
    const auto newPage = [&] {
        // A page with nothing on it yet needs no break; one there would print blank.
        if (used > 0) html += kBreak;
        used = 0;
    };
    for (const SheetPart& part : parts) {
        const qreal lead = height(part.lead);
        const int n = int(part.rows.size());
        qreal head = 0;
        qreal row = 0;
        if (n > 0) {
            // The second copy of the row adds exactly one row's height; what is left of the first
            // table is its header and frame.
            const qreal one = height(part.tableOpen + part.rows.front() + part.tableClose);
            const qreal two =
                height(part.tableOpen + part.rows.front() + part.rows.front() + part.tableClose);
            row = std::max<qreal>(two - one, 1);
            head = std::max<qreal>(one - row, 0);
        }
        const qreal whole = lead + head + n * row;
        const qreal start = lead + head + std::min(n, kFewestRowsAlone) * row;
        // A part that fits on a page moves whole to a fresh one. A longer one starts here only if
        // its lead and first three rows fit.
        if (part.newPage || (used + whole > room && whole <= room) || used + start > room) {
            newPage();
        }
        html += part.lead;
        used += lead;
        // Without rows the table is dropped, header and all.
        if (n == 0) continue;
        // Rows a page takes: what is left of this one, then whole pages.
        std::vector<int> chunks;
        int left = n;
        int fits = std::max(1, int(std::floor((room - used - head) / row)));
        while (left > 0) {
            const int take = std::min(left, fits);
            chunks.push_back(take);
            left -= take;
            fits = std::max(1, int(std::floor((room - head) / row)));
        }
        // The last page never holds only a row or two.
        if (chunks.size() > 1 && chunks.back() < kFewestRowsAlone) {
            // Of 25 rows at 12 a page, 12, 12 and 1 become 12, 10 and 3. The page before keeps at
            // least one row.
            const int moved =
                std::min(kFewestRowsAlone - chunks.back(), chunks[chunks.size() - 2] - 1);
            chunks[chunks.size() - 2] -= moved;
            chunks.back() += moved;
        }
        int at = 0;
        for (std::size_t c = 0; c < chunks.size(); ++c) {
            if (c > 0) newPage();
            html += part.tableOpen;
            for (int r = 0; r < chunks[c]; ++r) html += part.rows[at++];
            html += part.tableClose;
            used += head + chunks[c] * row;
        }
    }
    return html;
}
