/*
 * Provides the copy and export commands: copying the shown card as text, as an image or as a wiki
 * infobox, exporting the listed items or all items to a file, and choosing the wiki template name
 * kept in the settings. The actions go into the File, Edit and View menus and the card's context
 * menu; updateEnabled keeps them in step with whether a card is shown and a file is open. Handlers
 * run through guarded, which passes them to runHandler with the user's current window as parent.
 * An event filter on the Copy card shortcut lets text selected in the focused control be copied
 * instead of the card.
 */
#include "features/export/DataExportActions.h"

#include "actions/ActionRegistry.h"
#include "platform/LanguageChange.h"
#include "views/ItemView.h"
#include "platform/FileDialog.h"
#include "platform/Handler.h"
#include "platform/ListBuildProgress.h"

#include "data/RecordFile.h"
#include "database/ItemDatabase.h"
#include "database/ShownItem.h"
#include "settings/RegistryIniFile.h"
#include "export/CardClipboard.h"
#include "export/ExportFormats.h"
#include "export/ItemExport.h"
#include "export/WikiExport.h"
#include "data/ItemTable.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTextEdit>

#include <cstring>
#include <exception>

namespace {

// The format of an entry of the export dialog; the first one when none is chosen.
const kv::ExportFormatInfo &formatOfFilter(const QString &filter)
{
    // Only formats written as one file can match. An unknown or empty filter, such as m_lastFilter
    // before the first export, gives the first format.
    for (const kv::ExportFormatInfo &format : kv::ExportFormats()) {
        if (format.output == kv::ExportOutput::File && filter == kv::ExportFormatDialogFilter(format))
            return format;
    }
    return kv::ExportFormats().front();
}

// Copies the text selected in the focused control, as its own Ctrl+C would;
// false when nothing is selected there.
bool copyFocusedSelection()
{
    // Controls are tried in order: label, line edit, plain text edit, rich text edit. A label has
    // no copy(), so its selected text goes straight to the clipboard.
    QWidget *focus = QApplication::focusWidget();
    if (auto *label = qobject_cast<QLabel *>(focus); label && label->hasSelectedText()) {
        QGuiApplication::clipboard()->setText(label->selectedText());
        return true;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(focus); edit && edit->hasSelectedText()) {
        edit->copy();
        return true;
    }
    if (auto *text = qobject_cast<QPlainTextEdit *>(focus); text && text->textCursor().hasSelection()) {
        text->copy();
        return true;
    }
    if (auto *text = qobject_cast<QTextEdit *>(focus); text && text->textCursor().hasSelection()) {
        text->copy();
        return true;
    }
    return false;
}

} // namespace

DataExportActions::DataExportActions(kv::ItemDatabase &database, kv::ShownItem &shown, ItemView &view,
                                     ActionRegistry &actions, kv::SettingsStore &settings, QWidget *window)
    : QObject(window)
    , m_database(database)
    , m_shown(shown)
    , m_view(view)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("DataExportActions"));
    // Copy card takes the standard Copy key, which controls use for their own selections; the
    // event filter below settles which copy happens.
    m_copyCard = makeAction(this, "ActionCopyCard", QString(), QKeySequence::Copy);
    m_copyCardImage = makeAction(this, "ActionCopyCardImage", QString());
    m_copyWikiInfobox = makeAction(this, "ActionCopyWikiInfobox", QString());
    m_exportList = makeAction(this, "ActionExportList", QString());
    m_exportAll = makeAction(this, "ActionExportAll", QString());
    onLanguageChange(this, [this] {
        m_copyCard->setText(tr("&Copy card"));
        m_copyCardImage->setText(tr("Copy card as &image"));
        m_copyWikiInfobox->setText(tr("Copy as &wiki infobox"));
        m_exportList->setText(tr("&Export list\u2026"));
        m_exportAll->setText(tr("Export &all items\u2026"));
    });
    actions.add(m_exportList, {ActionRegistry::Menu::File, 2, 10});
    actions.add(m_exportAll, {ActionRegistry::Menu::File, 2, 20});
    actions.add(m_copyCard, {ActionRegistry::Menu::Edit, 1, 10});
    actions.add(m_copyCardImage, {ActionRegistry::Menu::Edit, 1, 20});
    actions.add(m_copyWikiInfobox, {ActionRegistry::Menu::Edit, 1, 30});
    m_wikiTemplate = makeAction(this, "ActionWikiTemplate", tr("&Wiki template\u2026"));
    actions.add(m_wikiTemplate, {ActionRegistry::Menu::View, 5, 40});
    connect(m_wikiTemplate, &QAction::triggered, this, [this] { guarded([this] { chooseWikiTemplate(); }); });

    connect(m_copyCard, &QAction::triggered, this, &DataExportActions::copyCard);
    connect(m_copyCardImage, &QAction::triggered, this, &DataExportActions::copyCardImage);
    connect(m_copyWikiInfobox, &QAction::triggered, this, &DataExportActions::copyWikiInfobox);
    connect(m_exportList, &QAction::triggered, this, &DataExportActions::exportList);
    connect(m_exportAll, &QAction::triggered, this, &DataExportActions::exportAll);
    // The filter watches the action itself, which receives the QEvent::Shortcut event when the key
    // is pressed.
    m_copyCard->installEventFilter(this);

    // The card's context menu holds the same entries.
    m_view.addCardActions({m_copyCard, m_copyCardImage, m_copyWikiInfobox});

    connect(&m_shown, &kv::ShownItem::itemShown, this, &DataExportActions::updateEnabled);
    connect(&m_database, &kv::ItemDatabase::listBuilt, this, &DataExportActions::updateEnabled);
    updateEnabled();
}

void DataExportActions::updateEnabled()
{
    // A negative shown item means no card is shown.
    const bool cardShown = m_shown.item() >= 0;
    m_copyCard->setEnabled(cardShown);
    m_copyCardImage->setEnabled(cardShown);
    m_copyWikiInfobox->setEnabled(cardShown);
    const bool fileOpen = !m_database.itemsFileName().isEmpty();
    m_exportList->setEnabled(fileOpen);
    m_exportAll->setEnabled(fileOpen);
}

bool DataExportActions::eventFilter(QObject *watched, QEvent *event)
{
    // When the focused control has selected text, that text is copied and the event is consumed so
    // the card is not copied; otherwise the action triggers as usual.
    if (watched == m_copyCard && event->type() == QEvent::Shortcut && copyFocusedSelection())
        return true;
    return QObject::eventFilter(watched, event);
}

template<typename Handler>
void DataExportActions::guarded(Handler &&handler)
{
    runHandler(dialogParent(), std::forward<Handler>(handler));
}

QString DataExportActions::cardText() const
{
    if (m_shown.item() < 0)
        return {};
    // The card's text uses the current codec and language.
    kv::CardContent card = kv::CardContentOf(m_shown.card(), m_database.codec(), m_database.language());
    card.itemIndex = m_shown.item();
    return kv::CardPlainText(card);
}

namespace {
const QString ExportSection = QStringLiteral("Export");
const QString WikiTemplateName = QStringLiteral("Wiki template");
} // namespace

QString DataExportActions::wikiTemplate() const
{
    // A missing or blank stored name, or one that is not a valid template name, gives the default
    // template.
    const std::optional<QVariant> stored = m_settings.value(ExportSection, WikiTemplateName);
    const QString name = stored ? stored->toString().trimmed() : QString();
    return kv::IsWikiTemplateName(name) ? name : kv::DefaultWikiTemplate();
}

// A non-null answer skips the dialog; otherwise the dialog opens filled with the current template,
// and Cancel changes nothing.
void DataExportActions::chooseWikiTemplate(const QString *answer)
{
    QString name = wikiTemplate();
    if (answer) {
        name = *answer;
    } else {
        bool ok = false;
        name = QInputDialog::getText(dialogParent(), tr("Wiki template"),
                                     tr("The template each wiki infobox calls (Copy as wiki infobox, the "
                                        "export of wiki infoboxes):"),
                                     QLineEdit::Normal, name, &ok);
        if (!ok)
            return;
    }
    name = name.trimmed();
    // A blank answer resets to the default instead of storing an empty name.
    if (name.isEmpty())
        name = kv::DefaultWikiTemplate();
    if (!kv::IsWikiTemplateName(name)) {
        MessageBox::show(dialogParent(), kv::errorCaption(),
                         tr("\"%1\" is not a template name: it holds '|', '{' or '}'.").arg(name));
        return;
    }
    // sync writes the setting at once instead of waiting for exit.
    m_settings.setValue(ExportSection, WikiTemplateName, name);
    m_settings.sync();
}

QString DataExportActions::wikiInfobox()
{
    const qint32 item = m_shown.item();
    if (item < 0)
        return {};
    // A user's request: a read that failed before is tried again.
    m_database.retryRecords();
    // Checked after the retry, since a record that is still missing has no infobox.
    const kv::ItemTable &records = m_database.records();
    if (!records.contains(item))
        return {};
    ItemRecord record;
    // The record's bytes are copied into a fixed-size ItemRecord of ItemRecord::Size bytes.
    std::memcpy(record.data(), records.recordData(item), ItemRecord::Size);
    // The infobox is built from the record, the item's recipe and names looked up in the current
    // codec, and the result is read as UTF-8.
    return QString::fromUtf8(kv::WikiInfobox(wikiTemplate(), item, record, m_database.recipes().find(item),
                                             m_database.codec(), kv::WikiNameLookup(records, m_database.codec())));
}

void DataExportActions::copyWikiInfobox()
{
    guarded([this] {
        const QString text = wikiInfobox();
        // An empty infobox, with no card or no record, leaves the clipboard as it was.
        if (!text.isEmpty())
            QGuiApplication::clipboard()->setText(text);
    });
}

void DataExportActions::copyCard()
{
    guarded([this] {
        const QString text = cardText();
        if (!text.isEmpty())
            QGuiApplication::clipboard()->setText(text);
    });
}

void DataExportActions::copyCardImage()
{
    guarded([this] {
        // A null image leaves the clipboard as it was.
        const QImage card = m_view.cardImage();
        if (!card.isNull())
            QGuiApplication::clipboard()->setImage(card);
    });
}

void DataExportActions::exportList()
{
    guarded([this] { exportItems(true); });
}

void DataExportActions::exportAll()
{
    guarded([this] { exportItems(false); });
}

void DataExportActions::exportItems(bool listedOnly)
{
    const QString itemsFile = m_database.itemsFileName();
    // With no open items file there is nothing to export.
    if (itemsFile.isEmpty())
        return;

    FileDialog::Options options;
    options.title = listedOnly ? tr("Export list") : tr("Export all items");
    // The save dialog offers the formats written as one file.
    QStringList filters;
    for (const kv::ExportFormatInfo &format : kv::ExportFormats()) {
        if (format.output == kv::ExportOutput::File)
            filters.append(kv::ExportFormatDialogFilter(format));
    }
    // ";;" separates the entries of a file dialog filter string.
    options.filter = filters.join(QStringLiteral(";;"));
    const kv::ExportFormatInfo &selected = formatOfFilter(m_lastFilter);
    options.selectedFilter = kv::ExportFormatDialogFilter(selected);
    // The suggested name takes the selected format's suffix, so with the first format and no
    // earlier choice it reads "items." plus that suffix.
    options.initialFileName = QStringLiteral("items.") + selected.suffix;
    options.initialDirectory = !m_lastFolder.isEmpty()
        ? m_lastFolder
        : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString filter;
    const QString chosen = FileDialog::getSaveFileName(dialogParent(), options, &filter);
    if (chosen.isEmpty())
        return;
    // The filter and folder are remembered for the next export dialog of this run.
    m_lastFilter = filter;
    m_lastFolder = QFileInfo(chosen).absolutePath();

    // From here on the target's path and format are used instead of the raw dialog values.
    const kv::ExportTarget target =
        kv::ExportTargetFor(chosen, formatOfFilter(filter).format);
    kv::ExportRequest request;
    request.itemsFile = itemsFile;
    request.format = target.format;
    // A wiki table has the columns of the table the user looks at.
    request.columns = m_view.tableColumns();
    request.wikiTemplate = wikiTemplate();
    // For all items, itemIndexes keeps the request's default.
    if (listedOnly) {
        // The rows as the list shows them now, in its order.
        std::vector<qint32> rows;
        const int count = m_database.listedCount();
        rows.reserve(size_t(count));
        for (int row = 0; row < count; ++row)
            rows.push_back(m_database.listedItem(row));
        request.itemIndexes = std::move(rows);
    }
    // A file far larger than the game's takes long: a dialog shows how far it
    // got and stops it on Cancel.
    kv::ExportOutcome outcome;
    {
        // The progress dialog lives only inside this block, so it is gone before any message below
        // appears.
        TListBuildProgress progress(dialogParent(), tr("Exporting: %1 of %2 items"));
        // The progress callback passes back the dialog's answer, which is how Cancel reaches the
        // export.
        request.progress = [&progress](qint64 done, qint64 total) { return progress(done, total); };
        outcome = kv::ExportItemsToFile(request, m_database.codec(), target.path);
    }
    // A cancelled export shows no message.
    if (outcome.cancelled)
        return;
    if (!outcome.ok) {
        MessageBox::show(dialogParent(), kv::errorCaption(), outcome.errorMessage);
        return;
    }
    // %Ln picks the plural form for the item count.
    emit exported(tr("Exported %Ln item(s) to \"%1\".", nullptr, int(outcome.itemCount))
                      .arg(QDir::toNativeSeparators(target.path)));
    // What the command line warns of (bytes left over at a file's end) is
    // told here too.
    if (!outcome.warnings.isEmpty())
        MessageBox::show(dialogParent(), QStringLiteral("KV Item Viewer"), outcome.warnings.join(u'\n'));
}

// Dialogs and messages centre on the window the user is in, whichever
// layout that is.
QWidget *DataExportActions::dialogParent() const
{
    // The window that holds the view widget, whichever layout is in use.
    return m_view.viewWidget()->window();
}
