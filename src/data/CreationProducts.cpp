/*
 * Reads itemcreations.dat record by record into a list of recipes, then finds a product's recipe
 * by linear search. CreationsFileNameFor derives that file's path from the items file's path.
 */
#include "CreationProducts.h"

#include <QDir>

namespace kv {

qint64 CreationProducts::findRecordPosition(qint32 itemIndex) const
{
    // Searches in file order, so when a product has several recipes the earliest one is found.
    for (const CreationProduct &entry : entries) {
        if (entry.product == itemIndex)
            return entry.recordPosition;
    }
    return -1;
}

QString CreationsFileNameFor(const QString &itemsFileName)
{
    const QChar separator = QDir::separator();
    const qsizetype last = itemsFileName.lastIndexOf(separator);
    const QString directory = last >= 0 ? itemsFileName.left(last) : itemsFileName;
    return directory + separator + QStringLiteral("itemcreations.dat");
}

CollectResult CollectCreationProducts(const QString &creationsFileName, CreationProducts &products)
{
    // Cleared before opening, so a file that cannot be opened leaves the list empty.
    products.entries.clear();
    CollectResult result;
    const auto device = openGameFile(creationsFileName);
    if (!device) {
        result.status = ReadStatus::NotOpened;
        return result;
    }
    CreationRecord record;
    // position counts records, not bytes. The n-th record read gets n, and skipped records still
    // use up their numbers.
    for (qint64 position = 0;; ++position) {
        const ReadStatus status = readNextRecord(*device, record.data(), CreationRecord::Size);
        if (status == ReadStatus::Failed) {
            result.status = ReadStatus::Failed;
            return result;
        }
        // Any status other than Ok or Failed, such as a short final record, ends reading without
        // an error.
        if (status != ReadStatus::Ok)
            break;
        if (record.Product() >= 1)
            products.entries.push_back(
                {record.Product(), position, {record.Ingredient1(), record.Ingredient2(), record.Ingredient3()}});
    }
    return result;
}

} // namespace kv
