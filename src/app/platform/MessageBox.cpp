/*
 * Keeps one shared test state that show consults first: while answers are queued or answer-all is
 * on, show records the caption, text, icon and the parent's window, and uses up at most one queued
 * answer instead of opening a box. Otherwise a modal QMessageBox with one OK button and plain text
 * runs.
 */
#include "platform/MessageBox.h"

#include <QQueue>
#include <QWidget>

namespace {

struct TestState {
    QQueue<std::function<QMessageBox::StandardButton()>> answers;
    bool answerAll = false;
    QList<MessageBox::Shown> shown;
};

TestState &testState()
{
    static TestState state;
    return state;
}

} // namespace

void MessageBox::show(QWidget *parent, const QString &caption, const QString &text, Icon icon)
{
    TestState &state = testState();
    // A queued answer is used first; answer-all on its own only records the box.
    if (!state.answers.isEmpty() || state.answerAll) {
        state.shown.append({caption, text, icon, parent ? parent->window() : nullptr});
        if (!state.answers.isEmpty())
            state.answers.dequeue()();
        return;
    }
    QMessageBox box(icon == Icon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon, caption, text,
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void MessageBox::setNextAnswer(QMessageBox::StandardButton answer)
{
    testState().answers.enqueue([answer] { return answer; });
}

void MessageBox::setNextResponder(std::function<QMessageBox::StandardButton()> responder)
{
    testState().answers.enqueue(std::move(responder));
}

void MessageBox::setAnswerAllForTesting(bool enabled)
{
    testState().answerAll = enabled;
}

QList<MessageBox::Shown> MessageBox::takeShown()
{
    return std::exchange(testState().shown, {});
}
