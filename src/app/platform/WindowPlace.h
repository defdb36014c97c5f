#pragma once

class QWidget;

// Puts a new window of the viewer's next to `beside` on its screen: to its
// right where there is room, else to its left, else over its right part.
void placeBeside(QWidget *window, const QWidget *beside);
