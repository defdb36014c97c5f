#pragma once

// Asks a top-level window to close the way a window manager does: a
// WM_DELETE_WINDOW client message. Returns false when the display can't be
// opened or the window doesn't take part in that protocol.
bool sendDeleteWindow(unsigned long window);
