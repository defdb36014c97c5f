#include "platform/LanguageChange.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

LanguageNotifier &LanguageNotifier::instance()
{
    // A child of the application object: a new application object (the
    // tests make several) gets a new one.
    static QPointer<LanguageNotifier> notifier;
    if (!notifier)
        notifier = new LanguageNotifier;
    return *notifier;
}

LanguageNotifier::LanguageNotifier()
    : QObject(QCoreApplication::instance())
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

bool LanguageNotifier::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange)
        emit languageChanged();
    return QObject::eventFilter(watched, event);
}
