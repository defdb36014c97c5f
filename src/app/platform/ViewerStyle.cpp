/*
 * Lets the base style draw first and then paints over its result: a light frame around check boxes
 * on a dark palette, and a rounded thumb on scroll bars in both palettes. Each overlay is drawn
 * between save and restore, so later drawing gets the painter unchanged.
 */
#include "platform/ViewerStyle.h"

#include <QPainter>
#include <QStyleOption>

namespace {

bool isDark(const QPalette &palette)
{
    // Dark means the Base colour's lightness, on a 0 to 255 scale, is below the middle.
    return palette.color(QPalette::Base).lightness() < 128;
}

} // namespace

void ViewerStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if ((element != PE_IndicatorCheckBox && element != PE_IndicatorItemViewItemCheck) || !isDark(option->palette))
        return;
    // Well over 3:1 against the dark fields and windows of the palette.
    const QColor frame = option->state & State_Enabled ? QColor(160, 160, 160) : QColor(110, 110, 110);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(frame, 1));
    // The -1 keeps the 1-pixel pen inside the indicator: a 13-pixel box is framed on its pixels 0
    // to 12.
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

void ViewerStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                     const QWidget *widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control != CC_ScrollBar || !(option->subControls & SC_ScrollBarSlider))
        return;
    const QRect thumb = subControlRect(control, option, SC_ScrollBarSlider, widget);
    if (!thumb.isValid())
        return;
    const bool dark = isDark(option->palette);
    const bool active = option->activeSubControls & SC_ScrollBarSlider;
    QColor fill = dark ? QColor(120, 120, 126) : QColor(150, 150, 150);
    // The active thumb is 20% lighter on a dark palette and 20% darker on a light one.
    if (active)
        fill = dark ? fill.lighter(120) : fill.darker(120);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawRoundedRect(QRectF(thumb).adjusted(2, 2, -2, -2), 3, 3);
    painter->restore();
}
