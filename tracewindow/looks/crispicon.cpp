/*
 * Paints the same drawing into one pixmap per pixel ratio and collects them in an icon, from which
 * Qt picks the fitting one.
 */
#include "looks/crispicon.h"

#include <QPainter>
#include <QPixmap>
#include <QRectF>

QIcon crispIcon(QSize size, const std::function<void(QPainter&, const QRectF&)>& draw,
                bool selectedToo) {
    QIcon icon;
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        QPixmap pixmap(size * ratio);
        // Set before painting, so that `draw` works in logical pixels: a 16 by 16 icon at 1.25 has
        // 20 by 20 device pixels.
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        draw(painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        icon.addPixmap(pixmap);
        if (selectedToo) icon.addPixmap(pixmap, QIcon::Selected);
    }
    return icon;
}
