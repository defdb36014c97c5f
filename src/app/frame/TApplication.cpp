/*
 * Sets the application's identity once at start, and wraps every event delivery so that an
 * exception thrown out of a handler becomes an error box over the active window instead of ending
 * the program.
 */
#include "frame/TApplication.h"

#include "platform/MessageBox.h"

#include <exception>

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setOrganizationName(QStringLiteral("Karvellan"));
    setApplicationName(QStringLiteral("KV Item Viewer"));
    setApplicationDisplayName(QStringLiteral("KV Item Viewer"));
    setApplicationVersion(QStringLiteral(KV_VERSION));
    setDesktopFileName(QStringLiteral("kv-item-viewer"));
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        showException(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showException(QCoreApplication::translate("TApplication", "Unexpected error."));
    }
    // An event whose handler threw is reported as not handled; delivery of later events goes on as
    // usual.
    return false;
}

void TApplication::showException(const QString &message)
{
    // activeWindow() may be null when no window of the program has focus, and the box then has no
    // parent to centre on.
    MessageBox::show(activeWindow(), QStringLiteral("KV Item Viewer"), message, MessageBox::Icon::Critical);
}
