/*
 * Swaps Qt's message handler for one that stores every message in a process-wide list and turns a
 * fatal one into the stored one-line notice; release puts the earlier handler back and replays the
 * stored messages through it, in order.
 */
#include "platform/DisplayGuard.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};

QByteArray &noDisplay()
{
    static QByteArray line;
    return line;
}

QList<HeldMessage> &heldMessages()
{
    static QList<HeldMessage> messages;
    return messages;
}

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fputs(noDisplay().constData(), stderr);
        std::fflush(stderr);
        // _Exit ends the process at once with status 2, before Qt can abort and without running
        // exit handlers.
        std::_Exit(2);
    }
    heldMessages().append({type, QString::fromUtf8(context.category), text});
}

} // namespace

QByteArray DisplayGuard::noDisplayLine()
{
    return QCoreApplication::translate("DisplayGuard", "kv-item-viewer: no display found to open the window on (is DISPLAY "
                                                       "set?); --export, --diff, --compare and --tree need none, see --help.")
               .toLocal8Bit()
           + '\n';
}

DisplayGuard::DisplayGuard(const QByteArray &noDisplayLine)
    : m_previous(qInstallMessageHandler(holdMessage))
{
    noDisplay() = noDisplayLine;
}

DisplayGuard::~DisplayGuard()
{
    release();
}

void DisplayGuard::release()
{
    // A guard released by hand and then destroyed restores the handler and replays only once.
    if (m_released)
        return;
    m_released = true;
    qInstallMessageHandler(m_previous);
    // The list is emptied before the replay, so a later guard starts with nothing held.
    const QList<HeldMessage> messages = std::exchange(heldMessages(), {});
    for (const HeldMessage &message : messages) {
        const QByteArray category = message.category.toUtf8();
        // The category bytes outlive the output call, since the context only points at them; an
        // empty category is passed as none.
        const QMessageLogContext context(nullptr, 0, nullptr, category.isEmpty() ? nullptr : category.constData());
        qt_message_output(message.type, context, message.text);
    }
}
