/*
 * Widens the number label to fit its text: the text's width rounded up, plus content margins and
 * twice margin(). For example, needing 48 pixels in a 40-pixel place gives an extra 8, a 48-pixel
 * number, and names starting 8 pixels later and 8 narrower.
 */
#include "form/CardHeader.h"

#include <QFontMetricsF>
#include <QLabel>

#include <cmath>

namespace kv {

void FitItemNumber(QLabel *number, const QRect &numberPlace, const QList<QWidget *> &names, const QRect &namePlace)
{
    const QMargins margins = number->contentsMargins();
    const int needed = int(std::ceil(QFontMetricsF(number->font()).horizontalAdvance(number->text()))) + margins.left()
                       + margins.right() + 2 * number->margin();
    const int extra = std::max(0, needed - numberPlace.width());
    number->setGeometry(numberPlace.adjusted(0, 0, extra, 0));
    for (QWidget *name : names)
        name->setGeometry(namePlace.adjusted(extra, 0, 0, 0));
}

} // namespace kv
