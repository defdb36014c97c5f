/*
 * Positions top-level windows within a screen's available area: placeBeside picks a spot next to
 * another window, keepOnScreen shrinks and then shifts a window so its frame fits, and
 * keepOnScreenOnceFramed polls until the window manager's frame exists and then calls
 * keepOnScreen.
 */
#include "platform/WindowPlace.h"

#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <memory>

void placeBeside(QWidget *window, const QWidget *beside)
{
    const QScreen *screen = beside->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = beside->frameGeometry();
    const QSize size = window->size().boundedTo(area.size());
    int x = frame.right() + 1;
    // No room on the right: the window goes to the left when it fits there, else against the
    // area's right edge, never past its left edge.
    if (x + size.width() > area.right())
        x = frame.left() - size.width() >= area.left() ? frame.left() - size.width()
                                                       : std::max(area.left(), area.right() - size.width());
    // The max keeps the clamp's range valid for a window taller than the area; y then becomes the
    // area's top.
    const int y = std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - size.height()));
    window->move(x, y);
}

void keepOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen || window->isMaximized() || window->isFullScreen())
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (available.contains(frame))
        return;
    const QRect inner = window->geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    // Room is where the inner geometry may lie with the frame's border thickness on each side
    // still inside.
    const QRect room = available.marginsRemoved(margins);
    // A minimum size as wide as the screen (a small one at a large scale)
    // would push the frame's border off it: the minimum gives way.
    const QSize minimum = window->minimumSize().boundedTo(room.size());
    if (minimum != window->minimumSize())
        window->setMinimumSize(minimum);
    QRect placed(inner.topLeft(), inner.size().boundedTo(room.size()).expandedTo(minimum));
    placed.moveRight(std::min(placed.right(), room.right()));
    placed.moveBottom(std::min(placed.bottom(), room.bottom()));
    placed.moveLeft(std::max(placed.left(), room.left()));
    placed.moveTop(std::max(placed.top(), room.top()));
    window->setGeometry(placed);
}

void keepOnScreenOnceFramed(QWidget *window)
{
    auto *timer = new QTimer(window);
    timer->setInterval(100);
    const QPointer<QWidget> watched(window);
    // Shared by the lambda's copies: 30 ticks of 100 ms. Setting it to 0 after a fit lets the
    // decrement end the timer at once.
    auto tries = std::make_shared<int>(30);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, watched, tries] {
        if (watched && watched->isVisible() && watched->frameGeometry() != watched->geometry()) {
            keepOnScreen(watched);
            *tries = 0;
        }
        if (--*tries <= 0)
            timer->deleteLater();
    });
    timer->start();
}
