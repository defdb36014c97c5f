#include "FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QQueue>
#include <QTreeView>

#include <algorithm>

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
    lastOptionsStore() = options;
    if (!answers().isEmpty())
        return answers().dequeue()();

    const std::unique_ptr<QFileDialog> dialog = createDialog(parent, options);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return QDir::toNativeSeparators(dialog->selectedFiles().constFirst());
}

std::unique_ptr<QFileDialog> FileDialog::createDialog(QWidget *parent, const Options &options)
{
    auto dialog = std::make_unique<QFileDialog>(parent, options.title, options.initialDirectory, options.filter);
    dialog->setObjectName(QStringLiteral("FileDialogOpenItems"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // A typed name of a file that does not exist is accepted.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(options.defaultSuffix);
    dialog->selectFile(options.initialFileName);
    dialog->setSizeGripEnabled(true);
    dialog->setViewMode(QFileDialog::Detail);

    // Qt's own dialog gives the size and date columns fixed widths that cut
    // "224.5 KiB"; they follow their contents, the name takes the rest.
    if (auto *details = dialog->findChild<QTreeView *>()) {
        QHeaderView *header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        dialog->resize(std::max(dialog->sizeHint().width(), 760), std::max(dialog->sizeHint().height(), 440));
    }
    return dialog;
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
