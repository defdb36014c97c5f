/*
 * Builds Qt's own, not the platform's, file dialogs for opening, saving and choosing a folder,
 * each showing files by name alone through an icon provider that the dialog owns. Every public get
 * call first records its options and parent window, then returns the next queued test answer if
 * there is one, and otherwise runs a modal dialog. The folder dialog hands its choice back through
 * a dynamic property, since a folder that doesn't exist yet never reaches the dialog's selected
 * files.
 */
#include "platform/FileDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QMimeDatabase>
#include <QPointer>
#include <QQueue>
#include <QTreeView>

#include <algorithm>

namespace {

// path is called only when the answer is taken, so a responder can compute its value or throw
// then; selectedFilter matters only to save calls.
struct Answer {
    std::function<QString()> path;
    QString selectedFilter;
};

// First in, first out: each get call takes at most one answer and shows no dialog while any
// remain.
QQueue<Answer> &answers()
{
    static QQueue<Answer> queue;
    return queue;
}

FileDialog::Options &lastOptionsStore()
{
    static FileDialog::Options options;
    return options;
}

QPointer<QWidget> &lastWindowStore()
{
    // A guarded pointer, so lastWindow gives null once that window has been destroyed.
    static QPointer<QWidget> window;
    return window;
}

void remember(QWidget *parent, const FileDialog::Options &options)
{
    lastOptionsStore() = options;
    // The parent's top-level window is kept, not the widget itself.
    lastWindowStore() = parent ? parent->window() : nullptr;
}

// Icons and types from a file's name alone. Qt's own provider reads a file
// whose name says nothing, to guess its type from its first bytes, and a
// special file such as /proc/kmsg blocks that read for good, freezing the
// dialog. Runs on the file model's gatherer thread too.
class NameOnlyIconProvider final : public QFileIconProvider
{
public:
    NameOnlyIconProvider() { setOptions(DontUseCustomDirectoryIcons); }

    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override
    {
        // Roots and folders get the stock drive and folder icons; a file tries the theme icon of
        // the type its extension names, then the type's generic icon, then the stock file icon.
        if (info.isRoot() || info.isDir())
            return QFileIconProvider::icon(info.isRoot() ? Drive : Folder);
        const QMimeType mimeType = mimeTypeByName(info);
        QIcon icon = QIcon::fromTheme(mimeType.iconName());
        if (icon.isNull())
            icon = QIcon::fromTheme(mimeType.genericIconName());
        return icon.isNull() ? QFileIconProvider::icon(File) : icon;
    }

    QString type(const QFileInfo &info) const override
    {
        if (info.isRoot() || info.isDir())
            return QFileIconProvider::type(info);
        const QMimeType mimeType = mimeTypeByName(info);
        return mimeType.comment().isEmpty() ? mimeType.name() : mimeType.comment();
    }

    static QMimeType mimeTypeByName(const QFileInfo &info)
    {
        // MatchExtension decides from the name alone; a name with no known extension gives the
        // default type instead of a look inside.
        return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }
};

// Lives as long as the dialog it serves (its model holds a plain pointer).
class IconProviderOwner final : public QObject
{
public:
    // Parented to the dialog, so the provider is destroyed together with it.
    explicit IconProviderOwner(QObject *dialog)
        : QObject(dialog)
    {
    }
    NameOnlyIconProvider provider;
};

// Qt's own widgets, which the provider serves (a platform's native dialog
// would sniff contents itself), never following links, never reading files.
void showNamesOnly(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontResolveSymlinks);
    dialog.setOption(QFileDialog::DontUseCustomDirectoryIcons);
    // setIconProvider takes a plain pointer without ownership, hence the owner object.
    dialog.setIconProvider(&(new IconProviderOwner(&dialog))->provider);
}

// The dynamic property through which NewFolderDialog passes the chosen folder to getFolderName.
const char *const ChosenFolder = "chosenFolder";

// Qt's folder dialog takes only a folder that exists; a catalogue goes into a
// new one as readily (made when it is written): a typed name or full path of
// a folder that doesn't exist yet enables Choose and is taken as it is.
class NewFolderDialog final : public QFileDialog
{
public:
    NewFolderDialog(QWidget *parent, const QString &title, const QString &directory)
        : QFileDialog(parent, title, directory)
    {
    }

    // After the dialog's own wiring, so that these run after its checks.
    void takeNewNames()
    {
        // Found by the object names Qt's own dialog gives these widgets; when either is missing,
        // the new-name handling does nothing and the dialog behaves as usual.
        m_name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        m_buttons = findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        if (m_name)
            connect(m_name, &QLineEdit::textChanged, this, &NewFolderDialog::enableForNewName);
        connect(this, &QFileDialog::directoryEntered, this, &NewFolderDialog::enableForNewName);
        connect(this, &QFileDialog::currentChanged, this, &NewFolderDialog::enableForNewName);
        // Checked once at once, since the name selected before this call may already be a missing
        // folder.
        enableForNewName();
    }

    void accept() override
    {
        // A missing folder's name is accepted through QDialog::accept, skipping QFileDialog's
        // checks, which would refuse it.
        const QString folder = newFolder();
        if (!folder.isEmpty()) {
            setProperty(ChosenFolder, folder);
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
        // QFileDialog::accept can leave the dialog open, so the property is set only when it
        // really ended accepted.
        if (result() == QDialog::Accepted && !selectedFiles().isEmpty())
            setProperty(ChosenFolder, selectedFiles().constFirst());
    }

private:
    QString newFolder() const
    {
        const QString typed = m_name ? m_name->text().trimmed() : QString();
        if (typed.isEmpty())
            return {};
        // A relative name is resolved against the folder shown: typing "out" in /home/u/exports
        // gives /home/u/exports/out, returned only when nothing exists there; an existing entry
        // gives empty and the usual path.
        const QFileInfo info(QDir::isAbsolutePath(typed) ? typed : directory().filePath(typed));
        return info.exists() ? QString() : QDir::cleanPath(info.absoluteFilePath());
    }

    void enableForNewName()
    {
        // Only ever enables: for an empty or existing name, the buttons keep the state the
        // dialog's own checks gave them.
        if (!m_buttons || newFolder().isEmpty())
            return;
        for (const QDialogButtonBox::StandardButton which : {QDialogButtonBox::Open, QDialogButtonBox::Save}) {
            if (QPushButton *button = m_buttons->button(which))
                button->setEnabled(true);
        }
    }

    QLineEdit *m_name = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};

} // namespace

QString FileDialog::getOpenFileName(QWidget *parent, const Options &options)
{
    remember(parent, options);
    if (!answers().isEmpty())
        return answers().dequeue().path();

    const std::unique_ptr<QFileDialog> dialog = createDialog(parent, options);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return QDir::toNativeSeparators(dialog->selectedFiles().constFirst());
}

QString FileDialog::getFolderName(QWidget *parent, const Options &options)
{
    remember(parent, options);
    if (!answers().isEmpty())
        return answers().dequeue().path();

    const std::unique_ptr<QFileDialog> dialog = createFolderDialog(parent, options);
    if (dialog->exec() != QDialog::Accepted)
        return {};
    const QString chosen = dialog->property(ChosenFolder).toString();
    // An accepted dialog that never set the property gives empty, as a cancel does.
    return chosen.isEmpty() ? QString() : QDir::toNativeSeparators(chosen);
}

std::unique_ptr<QFileDialog> FileDialog::createFolderDialog(QWidget *parent, const Options &options)
{
    auto dialog = std::make_unique<NewFolderDialog>(parent, options.title, options.initialDirectory);
    showNamesOnly(*dialog);
    dialog->setObjectName(QStringLiteral("FileDialogFolder"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setLabelText(QFileDialog::Accept, QCoreApplication::translate("FileDialog", "&Choose"));
    dialog->selectFile(options.initialFileName);
    dialog->setSizeGripEnabled(true);
    // Comes after the modes and the initial name are set, so its first check sees them.
    dialog->takeNewNames();
    return dialog;
}

std::unique_ptr<QFileDialog> FileDialog::createDialog(QWidget *parent, const Options &options)
{
    auto dialog = std::make_unique<QFileDialog>(parent, options.title, options.initialDirectory, options.filter);
    showNamesOnly(*dialog);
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
        // At least 760 by 440 pixels, larger when the size hint asks for more.
        dialog->resize(std::max(dialog->sizeHint().width(), 760), std::max(dialog->sizeHint().height(), 440));
    }
    return dialog;
}

QString FileDialog::getSaveFileName(QWidget *parent, const Options &options, QString *selectedFilter)
{
    remember(parent, options);
    if (!answers().isEmpty()) {
        const Answer answer = answers().dequeue();
        const QString path = answer.path();
        if (selectedFilter)
            *selectedFilter = answer.selectedFilter.isEmpty() ? options.selectedFilter : answer.selectedFilter;
        return path;
    }

    const std::unique_ptr<QFileDialog> dialog = createSaveDialog(parent, options);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    if (selectedFilter)
        *selectedFilter = dialog->selectedNameFilter();
    return QDir::toNativeSeparators(dialog->selectedFiles().constFirst());
}

std::unique_ptr<QFileDialog> FileDialog::createSaveDialog(QWidget *parent, const Options &options)
{
    auto dialog = std::make_unique<QFileDialog>(parent, options.title, options.initialDirectory, options.filter);
    showNamesOnly(*dialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!options.selectedFilter.isEmpty())
        dialog->selectNameFilter(options.selectedFilter);
    dialog->selectFile(options.initialFileName);
    dialog->setSizeGripEnabled(true);
    return dialog;
}

void FileDialog::setNextAnswer(const QString &path, const QString &selectedFilter)
{
    // The path is copied into the lambda, so the caller's string may change after queuing.
    answers().enqueue({[path] { return path; }, selectedFilter});
}

void FileDialog::setNextResponder(std::function<QString()> responder)
{
    answers().enqueue({std::move(responder), {}});
}

FileDialog::Options FileDialog::lastOptions()
{
    return lastOptionsStore();
}

QWidget *FileDialog::lastWindow()
{
    return lastWindowStore();
}

QString FileDialog::getItemsFileName(QWidget *parent, const QString &currentItemsFile)
{
    Options options;
    options.title = QCoreApplication::translate("FileDialog", "Open items file");
    options.filter = QCoreApplication::translate("FileDialog", "Items files (*.dat)");
    options.defaultSuffix = QStringLiteral("dat");
    options.initialFileName = QStringLiteral("items.dat");
    // With no current file the initial folder stays empty, and Qt's dialog starts in its default
    // folder.
    if (!currentItemsFile.isEmpty())
        options.initialDirectory = QFileInfo(currentItemsFile).absolutePath();
    return getOpenFileName(parent, options);
}
