#include "CatalogueCommand.h"

#include "catalogue/Catalogue.h"

namespace kv {

int RunCatalogueExport(const QString &itemsFile, const QString &outputFolder, int codePage,
                       const std::function<void(const QString &line)> &say)
{
    CatalogueRequest request;
    request.itemsFile = itemsFile;
    request.outputFolder = outputFolder;
    request.codePage = codePage;
    const CatalogueResult result = writeCatalogue(request);
    for (const QString &warning : result.warnings)
        say(QStringLiteral("warning: ") + warning);
    if (!result.ok()) {
        say(result.errorMessage);
        return 2;
    }
    return 0;
}

} // namespace kv
