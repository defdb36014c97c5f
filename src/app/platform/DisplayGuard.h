#pragma once

#include <QByteArray>
#include <QtGlobal>

// Qt ends the process in an abort when the window finds no display ("could not
// connect to display", then a fatal "no Qt platform plugin could be
// initialized"), after several lines of its own. While this guard lives, Qt's
// messages are held back; a fatal one becomes one line saying that no display
// was found and how to run without one, and exit status 2. Once the
// application object is made, release() hands the held messages on.
class DisplayGuard
{
public:
    // The line in the viewer's language: made while the command line's
    // application object, which holds the translations, still exists.
    static QByteArray noDisplayLine();

    explicit DisplayGuard(const QByteArray &noDisplayLine);
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;

    void release();

private:
    QtMessageHandler m_previous = nullptr;
    bool m_released = false;
};
