#pragma once

#include "platform/HandlerScope.h"
#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <QString>

#include <exception>

class QWidget;

// Every handler of a user's action runs through here: nothing thrown crosses
// the slot that called it (it is shown the way the platform shows an error,
// and the program goes on), and work that must never run inside another
// handler (following the game's files) waits until the handler is over.
template<typename Handler>
void runHandler(QWidget *parent, Handler &&handler)
{
    const HandlerScope scope;
    try {
        handler();
    } catch (const std::exception &error) {
        MessageBox::show(parent, QStringLiteral("KV Item Viewer"), QString::fromLocal8Bit(error.what()),
                         MessageBox::Icon::Critical);
    } catch (...) {
        MessageBox::show(parent, QStringLiteral("KV Item Viewer"), QCoreApplication::translate("TApplication", "Unexpected error."),
                         MessageBox::Icon::Critical);
    }
}
