/*
 * Adds a File-menu action that writes a catalogue of the current items file into a folder the user
 * picks. The action is enabled only while the database names an items file, and this is rechecked
 * after every list build. An export runs in order: it asks for a folder, then finds the two
 * catalogue languages in settings or asks for them, then opens the version history. It then writes
 * with a progress window and reports errors or warnings. Finally it emits written with a message
 * and the folder's index.html URL.
 */
#include "features/catalogue/CatalogueExportAction.h"

#include "features/catalogue/CatalogueLanguagesDialog.h"

#include "actions/ActionRegistry.h"
#include "platform/LanguageChange.h"
#include "platform/FileDialog.h"
#include "platform/Handler.h"
#include "platform/ListBuildProgress.h"
#include "views/ItemView.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueFolder.h"
#include "data/RecordFile.h"
#include "database/ItemDatabase.h"
#include "history/GameFiles.h"
#include "history/ItemVersions.h"
#include "history/VersionStore.h"
#include "settings/RegistryIniFile.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

CatalogueExportAction::CatalogueExportAction(kv::ItemDatabase &database, ItemView &view, ActionRegistry &actions,
                                             kv::SettingsStore &settings, QWidget *window)
    : QObject(window)
    , m_database(database)
    , m_view(view)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("CatalogueExportAction"));
    // The text starts empty and is set by the language-change lambda below.
    m_action = makeAction(this, "ActionExportCatalogue", QString());
    onLanguageChange(m_action, [this] { m_action->setText(tr("Export &catalogue\u2026")); });
    // The action goes in the File menu, section 2, order 30.
    actions.add(m_action, {ActionRegistry::Menu::File, 2, 30});
    connect(m_action, &QAction::triggered, this, [this] { runHandler(dialogParent(), [this] { exportCatalogue(); }); });
    connect(&m_database, &kv::ItemDatabase::listBuilt, this, &CatalogueExportAction::updateEnabled);
    updateEnabled();
}

void CatalogueExportAction::updateEnabled()
{
    m_action->setEnabled(!m_database.itemsFileName().isEmpty());
}

void CatalogueExportAction::exportCatalogue()
{
    const QString itemsFile = m_database.itemsFileName();
    // With no items file there is nothing to export.
    if (itemsFile.isEmpty())
        return;
    FileDialog::Options options;
    options.title = tr("Export catalogue");
    options.initialDirectory = !m_lastFolder.isEmpty()
        ? m_lastFolder
        : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    options.initialFileName = QStringLiteral("karvellan-items");
    const QString folder = FileDialog::getFolderName(dialogParent(), options);
    if (folder.isEmpty())
        return;
    // This remembers the chosen folder's parent, so the next dialog opens beside it. For
    // "/home/u/Docs/out" it keeps "/home/u/Docs".
    m_lastFolder = QFileInfo(folder).absolutePath();

    const std::optional<QStringList> languages = gameLanguages(itemsFile);
    // No value means the language dialog was cancelled, so nothing is written. An empty list is a
    // valid answer.
    if (!languages)
        return;

    kv::CatalogueRequest request;
    request.itemsFile = itemsFile;
    request.outputFolder = folder;
    request.codePage = m_database.codec().codePage();
    request.languages = *languages;
    // The pages' history is the shown game's, a recorded version's too; a
    // store that can't be read costs them only that.
    kv::GameHistory history;
    // A failed open is reported only after a successful write, as an extra warning.
    const bool historyRead =
        history.open(kv::VersionStore::defaultPath(), QString(), m_database.gameItemsFileName());
    request.history = &history;
    kv::CatalogueResult result;
    {
        TListBuildProgress progress(dialogParent(), tr("Writing the catalogue: %1 of %2 files"));
        result = kv::writeCatalogue(request, [&progress](qint64 done, qint64 total) { return progress(done, total); });
    }
    // A cancellation returns silently. Refusal and failure show the catalogue's own message.
    switch (result.status) {
    case kv::CatalogueResult::Status::Cancelled:
        return;
    case kv::CatalogueResult::Status::Refused:
    case kv::CatalogueResult::Status::Failed:
        MessageBox::show(dialogParent(), kv::errorCaption(), result.errorMessage);
        return;
    case kv::CatalogueResult::Status::Written:
        break;
    }
    if (!historyRead)
        result.warnings.append(history.errorMessage());
    if (!result.warnings.isEmpty())
        MessageBox::show(dialogParent(), QStringLiteral("KV Item Viewer"), result.warnings.join(u'\n'));
    // %n picks the plural form from the number of item pages written.
    emit written(tr("Wrote the catalogue of %n item(s) to \"%1\".", nullptr, int(result.itemPages))
                     .arg(QDir::toNativeSeparators(folder)),
                 QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("index.html"))));
}

std::optional<QStringList> CatalogueExportAction::gameLanguages(const QString &itemsFile)
{
    // Kept per game, its folder with links resolved: the key is made from
    // the folder (a path is no key a settings file or the registry keeps as
    // it is), and the folder itself is kept beside it for whoever reads the
    // settings.
    const QString section = QStringLiteral("Catalogue languages");
    const QString folder = kv::GameFolderOf(itemsFile);
    // The key is "game-" followed by the first 16 hex digits of the SHA-256 of the folder's UTF-8
    // bytes, so it is always 21 characters long.
    const QString game = QStringLiteral("game-")
        + QString::fromLatin1(QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
    const auto keep = [&](const QStringList &tags) {
        m_settings.setValue(section, game, tags.join(QLatin1Char(',')));
        m_settings.setValue(section, game + QStringLiteral("-folder"), folder);
        m_settings.sync();
    };
    std::optional<QVariant> stored = m_settings.value(section, game);
    const bool kept = stored.has_value();
    if (!stored) {
        // Kept by earlier versions under the items file's path, percent-encoded.
        stored = m_settings.value(section, QString::fromLatin1(QUrl::toPercentEncoding(
                                               QDir::cleanPath(QFileInfo(itemsFile).absoluteFilePath()))));
    }
    if (stored) {
        // SkipEmptyParts turns both "" and ",," into an empty list, which counts as the answer
        // "none".
        const QStringList tags = stored->toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
        // Only no tags, or exactly two valid language tags, are accepted. "en,de" passes, while
        // "en" alone fails and brings up the dialog again.
        const bool valid = tags.isEmpty() // answered: none
            || (tags.size() == 2 && kv::IsLanguageTag(tags[0]) && kv::IsLanguageTag(tags[1]));
        if (valid) {
            // A value found only under the old key is stored again under the new key and folder.
            if (!kept)
                keep(tags);
            return tags;
        }
    }
    const std::optional<QStringList> answer = CatalogueLanguagesDialog::ask(dialogParent());
    // A cancelled dialog stores nothing, so the question comes back on the next export.
    if (answer)
        keep(*answer);
    return answer;
}

// Dialogs and messages centre on the window the user is in, whichever
// layout that is.
QWidget *CatalogueExportAction::dialogParent() const
{
    return m_view.viewWidget()->window();
}
