/*
 * Runs the web catalogue export for the command line. It opens the game's history, fills a
 * CatalogueRequest, adds a per-item filter when a query is given, and reports the export's
 * warnings and error through `say`, one line each.
 */
#include "CatalogueCommand.h"

#include <QCoreApplication>

#include "catalogue/Catalogue.h"
#include "data/GameText.h"
#include "data/RecordFile.h"
#include "history/ItemVersions.h"
#include "query/QueryMatch.h"

#include <optional>

namespace kv {

int RunCatalogueExport(const QString &itemsFile, const QString &outputFolder, int codePage, const ItemQuery *query,
                       const QStringList &languages, const QString &gameName, const QString &historyStore,
                       const std::function<void(const QString &line)> &say)
{
    // A game named that the store can't give is an error; without a name,
    // a store that can't be read costs the pages their history only.
    GameHistory history;
    if (!history.open(historyStore, gameName, itemsFile)) {
        if (!gameName.isEmpty()) {
            say(history.errorMessage());
            return 2;
        }
        say(QCoreApplication::translate("CommandLine", "warning: %1").arg(history.errorMessage()));
    }
    CatalogueRequest request;
    request.itemsFile = itemsFile;
    request.outputFolder = outputFolder;
    request.codePage = codePage;
    request.languages = languages;
    // The request points to history and, through keep, to matcher; both are locals that live until
    // writeCatalogue has returned.
    request.history = &history;
    std::optional<QueryMatcher> matcher;
    if (query) {
        // Code page 0 stands for the system's code page, as elsewhere on the command line.
        matcher.emplace(*query, codePage == 0 ? GameTextCodec::system() : GameTextCodec(codePage));
        request.keep = [&matcher](qint32 itemIndex, const char *record, bool hasRecipe) {
            return matcher->matches(itemIndex, record, hasRecipe);
        };
    }
    const CatalogueResult result = writeCatalogue(request);
    if (result.noRecipesFile)
        say(QCoreApplication::translate("CommandLine", "warning: %1").arg(noRecipesFileMessage(itemsFile)));
    for (const QString &warning : result.warnings)
        say(QCoreApplication::translate("CommandLine", "warning: %1").arg(warning));
    // Warnings are said before the error, so a failed export still reports them.
    if (!result.ok()) {
        say(result.errorMessage);
        return 2;
    }
    return 0;
}

} // namespace kv
