/*
 * Adds a light outline to check box indicators after the base style has painted them, so the
 * outline lies on top; the free function holds the drawing and the proxy style calls it for every
 * primitive.
 */
#include "platform/CheckFrames.h"

#include <QPainter>
#include <QStyleOption>

void drawCheckFrame(const QStyle *style, QStyle::PrimitiveElement element, const QStyleOption *option,
                    QPainter *painter)
{
    Q_UNUSED(style);
    // Every other primitive passes through untouched.
    if (element != QStyle::PE_IndicatorCheckBox && element != QStyle::PE_IndicatorItemViewItemCheck)
        return;
    const QPalette &palette = option->palette;
    // Palettes whose field colour has a lightness of 128 or more keep the base style's look; only
    // dark fields get the extra frame.
    if (palette.color(QPalette::Base).lightness() >= 128)
        return;
    // Well over 3:1 against the dark fields and windows of the palette.
    const QColor frame = option->state & QStyle::State_Enabled ? QColor(160, 160, 160) : QColor(110, 110, 110);
    // Shrinking by one pixel keeps the one-pixel pen's right and bottom edges inside the
    // indicator's rectangle.
    const QRect box = option->rect.adjusted(0, 0, -1, -1);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(frame, 1));
    painter->drawRect(box);
    painter->restore();
}

void CheckFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    drawCheckFrame(this, element, option, painter);
}
