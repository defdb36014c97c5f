#pragma once

#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

// Every modal message box of the program goes through here, so a test can
// answer it in advance and read what was shown; no test ever waits on a box.
class MessageBox
{
public:
    enum class Icon { None, Critical };

    struct Shown {
        QString caption;
        QString text;
        Icon icon = Icon::None;
        // The window the box was centred on.
        QPointer<QWidget> window;
    };

    // A box with one OK button. The text is always plain text.
    static void show(QWidget *parent, const QString &caption, const QString &text, Icon icon = Icon::None);

    // The next box is not shown but answered with `answer` at once.
    static void setNextAnswer(QMessageBox::StandardButton answer);
    // The next box is not shown: `responder` runs in its place, as the box's
    // own event loop would, and what it returns is the answer.
    static void setNextResponder(std::function<QMessageBox::StandardButton()> responder);
    // From now on every box is answered with OK at once when no answer is
    // queued; what was shown is recorded for takeShown().
    static void setAnswerAllForTesting(bool enabled);
    static QList<Shown> takeShown();
};
