#pragma once

#include <QProxyStyle>

// On a dark palette the styles outline a check box in a shade darker than
// the window, which vanishes on a dark field. These draw the frame again in
// a light grey there, so that an unchecked box is seen.
void drawCheckFrame(const QStyle *style, QStyle::PrimitiveElement element, const QStyleOption *option,
                    QPainter *painter);

// A style whose check boxes keep their frame on a dark palette.
class CheckFrameStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
