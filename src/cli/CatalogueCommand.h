#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace kv {

class ItemQuery;

// The export that writes a folder: the web catalogue.
inline constexpr char CatalogueExportFormat[] = "html";

// Writes the catalogue of `itemsFile` into `outputFolder`, only the items
// `query` keeps when there is one, its game texts marked with `languages`
// (primary, alternate; empty: those the folder remembers), each page with
// the item's history from the store at `historyStore` (the game `gameName`
// names, else the items file's folder's); each warning and the error go to
// `say` as one line. Returns the exit status: 0 or 2.
int RunCatalogueExport(const QString &itemsFile, const QString &outputFolder, int codePage, const ItemQuery *query,
                       const QStringList &languages, const QString &gameName, const QString &historyStore,
                       const std::function<void(const QString &line)> &say);

} // namespace kv
