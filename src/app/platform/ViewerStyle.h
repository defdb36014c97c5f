#pragma once

#include <QProxyStyle>

// The viewer's touches to the platform's style, in both themes:
// - a scroll bar's thumb darker than its groove, so that it reads as the
//   part that shows where the view is (some styles draw it lighter);
// - on a dark palette, where styles outline a check box in a shade darker
//   than the window, the frame drawn again in a light grey, so that an
//   unchecked box is seen.
class ViewerStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
};
