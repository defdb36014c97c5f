#pragma once

class QWidget;

// Puts a new window of the viewer's next to `beside` on its screen: to its
// right where there is room, else to its left, else over its right part.
void placeBeside(QWidget *window, const QWidget *beside);

// Keeps the whole of a top-level window, its window manager's frame counted
// once it has one, on the free area of its screen: cut to that area and moved
// into it. A maximized or full-screen window is left as it is.
void keepOnScreen(QWidget *window);

// keepOnScreen once the window manager has put its frame around the shown
// window (it tells no event of it): looked at for up to three seconds.
void keepOnScreenOnceFramed(QWidget *window);
