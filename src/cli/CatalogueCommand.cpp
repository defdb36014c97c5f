#include "CatalogueCommand.h"

#include <QCoreApplication>

#include "catalogue/Catalogue.h"
#include "data/GameText.h"
#include "data/RecordFile.h"
#include "query/QueryMatch.h"

#include <optional>

namespace kv {

int RunCatalogueExport(const QString &itemsFile, const QString &outputFolder, int codePage, const ItemQuery *query,
                       const QStringList &languages,
                       const std::function<void(const QString &line)> &say)
{
    CatalogueRequest request;
    request.itemsFile = itemsFile;
    request.outputFolder = outputFolder;
    request.codePage = codePage;
    request.languages = languages;
    std::optional<QueryMatcher> matcher;
    if (query) {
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
    if (!result.ok()) {
        say(result.errorMessage);
        return 2;
    }
    return 0;
}

} // namespace kv
