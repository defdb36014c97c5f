/*
 * Opens its own connection to the display named by DISPLAY, looks in the window's WM_PROTOCOLS for
 * WM_DELETE_WINDOW, and sends that client message only if it is listed; the connection is closed
 * on every path after it opens.
 */
#include "XClose.h"

// Kept apart from the Qt code: Xlib's macros (None, Bool, Status) clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

bool sendDeleteWindow(unsigned long window)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);

    bool takesPart = false;
    Atom *list = nullptr;
    int count = 0;
    // XGetWMProtocols returns zero when the window has no such property; then nothing is sent and
    // false is returned.
    if (XGetWMProtocols(display, window, &list, &count)) {
        for (int i = 0; i < count; ++i)
            takesPart = takesPart || list[i] == deleteWindow;
        XFree(list);
    }
    if (takesPart) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }
    XCloseDisplay(display);
    return takesPart;
}
