/*
 * Reads an items file and the creations file beside it into one LoadedGame, and can also build the
 * index of which items refer to which. An items file that can't be opened or read, or a creations
 * file that opened but failed, stops the load with one error line. A missing creations file and
 * bytes left over at a file's end only add warnings. The item-number parser and the "not in the
 * file" message serve the commands built on it.
 */
#include "LoadedGame.h"


namespace kv {

bool LoadedGame::load(const QString &itemsFile, bool withReferences, CommandOutcome &outcome)
{
    // The items file is checked first; on either failure the function returns before the creations
    // file is touched.
    const ItemTable::LoadResult read = items.load(itemsFile);
    if (read.status == ReadStatus::NotOpened) {
        outcome.errorMessage = cantOpenMessage(itemsFile);
        return false;
    }
    if (read.status == ReadStatus::Failed) {
        outcome.errorMessage = QStringLiteral("Can't read file \"%1\".").arg(itemsFile);
        return false;
    }
    if (read.leftoverBytes > 0)
        outcome.warnings.append(leftoverBytesMessage(itemsFile, read.leftoverBytes));

    const QString creationsFile = CreationsFileNameFor(itemsFile);
    const ReadStatus recipesRead = recipes.load(creationsFile);
    // Only a creations file that opened and then failed is an error; one that could not be opened
    // just warns, so an items file with no recipes still loads.
    if (recipesRead == ReadStatus::Failed) {
        outcome.errorMessage = recipes.errorMessage();
        return false;
    }
    if (recipesRead == ReadStatus::NotOpened)
        outcome.warnings.append(noRecipesFileMessage(itemsFile));
    if (recipes.leftoverBytes() > 0)
        outcome.warnings.append(leftoverBytesMessage(creationsFile, recipes.leftoverBytes()));
    if (!withReferences)
        return true;

    // Every record is fed to the collector in order, 0 to count − 1, and the result is finished
    // with the recipe book.
    ReferenceCollector collector;
    collector.startRecords();
    for (qint32 item = 0; item < items.count(); ++item)
        collector.recordRead(item, items.record(item));
    references = collector.finish(recipes);
    return true;
}

QString ItemNotInFileMessage(const QString &option, qint32 item, const QString &itemsFile, qint32 count)
{
    return QStringLiteral("%1: item %2 is not in \"%3\", which holds %4 items.")
        .arg(option)
        .arg(item)
        .arg(itemsFile)
        .arg(count);
}

bool ParseItemNumber(const QString &text, qint32 &item)
{
    // Only ASCII digits pass, so "", "-3", "+3" and " 3" all give false; toInt still fails on a
    // number past qint32, such as "99999999999".
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    item = text.toInt(&ok);
    return ok;
}

} // namespace kv
