#include "platform/WindowPlace.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

void placeBeside(QWidget *window, const QWidget *beside)
{
    const QScreen *screen = beside->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = beside->frameGeometry();
    const QSize size = window->size().boundedTo(area.size());
    int x = frame.right() + 1;
    if (x + size.width() > area.right())
        x = frame.left() - size.width() >= area.left() ? frame.left() - size.width()
                                                       : std::max(area.left(), area.right() - size.width());
    const int y = std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - size.height()));
    window->move(x, y);
}
