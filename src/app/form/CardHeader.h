#pragma once

#include <QList>
#include <QRect>

class QLabel;
class QWidget;

namespace kv {

// The card's header: the item number right-aligned in its place, the name
// beside it. A number wider than its place (five digits in a bold 13-pixel
// font) takes the width it needs, and the name labels move right and narrow by
// as much; a number that fits leaves both in their places.
void FitItemNumber(QLabel *number, const QRect &numberPlace, const QList<QWidget *> &names, const QRect &namePlace);

} // namespace kv
