#include "features/catalogue/CatalogueExportAction.h"

#include "actions/ActionRegistry.h"
#include "platform/LanguageChange.h"
#include "platform/FileDialog.h"
#include "platform/Handler.h"
#include "platform/ListBuildProgress.h"
#include "views/ItemView.h"

#include "catalogue/Catalogue.h"
#include "data/RecordFile.h"
#include "database/ItemDatabase.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

CatalogueExportAction::CatalogueExportAction(kv::ItemDatabase &database, ItemView &view, ActionRegistry &actions,
                                             QWidget *window)
    : QObject(window)
    , m_database(database)
    , m_view(view)
{
    setObjectName(QStringLiteral("CatalogueExportAction"));
    m_action = makeAction(this, "ActionExportCatalogue", QString());
    onLanguageChange(m_action, [this] { m_action->setText(tr("Export &catalogue\u2026")); });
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
    m_lastFolder = QFileInfo(folder).absolutePath();

    kv::CatalogueRequest request;
    request.itemsFile = itemsFile;
    request.outputFolder = folder;
    request.codePage = m_database.codec().codePage();
    kv::CatalogueResult result;
    {
        TListBuildProgress progress(dialogParent(), tr("Writing the catalogue: %1 of %2 files"));
        result = kv::writeCatalogue(request, [&progress](qint64 done, qint64 total) { return progress(done, total); });
    }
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
    if (!result.warnings.isEmpty())
        MessageBox::show(dialogParent(), QStringLiteral("KV Item Viewer"), result.warnings.join(u'\n'));
    emit written(tr("Wrote the catalogue of %n item(s) to \"%1\".", nullptr, int(result.itemPages))
                     .arg(QDir::toNativeSeparators(folder)),
                 QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("index.html"))));
}

// Dialogs and messages centre on the window the user is in, whichever
// layout that is.
QWidget *CatalogueExportAction::dialogParent() const
{
    return m_view.viewWidget()->window();
}
