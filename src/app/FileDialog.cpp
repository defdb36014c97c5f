/*
 * Asks the user for a file path through a Qt open dialog, unless answers queued in advance by
 * setNextAnswer or setNextResponder are waiting. getOpenFileName takes the oldest queued answer
 * first, and it records its options in either case so that lastOptions can read them back.
 */
#include "FileDialog.h"

#include "HandlerScope.h"

#include <QDir>
#include <QFileDialog>
#include <QQueue>

namespace {

QQueue<std::function<QString()>> &answers()
{
    static QQueue<std::function<QString()>> queue;
    return queue;
}

FileDialog::Options &lastOptionsStore()
{
    static FileDialog::Options options;
    return options;
}

} // namespace

QString FileDialog::getOpenFileName(QWidget *parent, const Options &options)
{
    // Whatever the dialog's event loop delivers runs inside this handler.
    const HandlerScope scope;
    lastOptionsStore() = options;
    // A queued responder that throws passes the exception to the caller. Each queued answer serves
    // exactly one call, in the order it was queued.
    if (!answers().isEmpty())
        return answers().dequeue()();

    QFileDialog dialog(parent, options.title, options.initialDirectory, options.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A typed name of a file that does not exist is accepted.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(options.defaultSuffix);
    dialog.selectFile(options.initialFileName);
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // Only the first selected file is returned, with its separators turned into the platform's
    // native form.
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

void FileDialog::setNextAnswer(const QString &path)
{
    answers().enqueue([path] { return path; });
}

void FileDialog::setNextResponder(std::function<QString()> responder)
{
    answers().enqueue(std::move(responder));
}

FileDialog::Options FileDialog::lastOptions()
{
    return lastOptionsStore();
}
