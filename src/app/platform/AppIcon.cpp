/*
 * Paints the same picture at several pixel sizes into one QIcon, so that each place showing the
 * icon gets a size drawn for it rather than one image scaled.
 */
#include "platform/AppIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kv {
namespace {

QPixmap drawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shapes are laid out on a 64-unit square and this scale maps it onto the pixmap: at size
    // 16 each unit is a quarter of a pixel.
    painter.scale(size / 64.0, size / 64.0);

    QPainterPath shield;
    shield.moveTo(32, 4);
    shield.lineTo(58, 12);
    shield.cubicTo(58, 38, 48, 52, 32, 60);
    shield.cubicTo(16, 52, 6, 38, 6, 12);
    shield.closeSubpath();
    painter.setPen(QPen(QColor(0x1d, 0x2b, 0x3a), 3));
    painter.setBrush(QColor(0x3b, 0x5b, 0x7a));
    painter.drawPath(shield);

    painter.setPen(QPen(QColor(0xe8, 0xb9, 0x3c), 6));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(32, 30), 12, 12);
    return pixmap;
}

} // namespace

QIcon appIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(drawIcon(size));
    return icon;
}

} // namespace kv
