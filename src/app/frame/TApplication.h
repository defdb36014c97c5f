#pragma once

#include <QApplication>

// The last net under the event handlers: an exception that escapes one is
// shown and the program goes on. Handlers catch at their own boundary first.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The platform's standard display of an error.
    static void showException(const QString &message);
};
