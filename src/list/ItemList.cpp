#include "ItemList.h"

#include "ItemOrder.h"

namespace kv {

bool PassesFilter(const ItemRecord &record, const ListFilter &filter)
{
    if (!filter.showUnnamed && record.isUnnamed())
        return false;
    const qint16 type = record.ItemType();
    for (size_t row = 0; row < FilterRowItemTypes.size(); ++row) {
        if (!filter.rows[row] && type == FilterRowItemTypes[row])
            return false;
    }
    if (filter.rows[SmithingOnlyRow] && !record.hasSmithingData())
        return false;
    return true;
}

ItemListBuild BuildItemList(const QString &itemsFileName, const ListFilter &filter, const SortSettings &sort)
{
    ItemListBuild build;
    const auto device = openGameFile(itemsFileName);
    if (!device) {
        build.status = ReadStatus::NotOpened;
        return build;
    }
    if (const qint64 size = device->size(); size > 0)
        build.rows.reserve(size_t(size / ItemRecord::Size));

    ItemRecord record;
    for (qint32 itemIndex = 0;; ++itemIndex) {
        const ReadStatus status = readNextRecord(*device, record.data(), ItemRecord::Size);
        if (status == ReadStatus::Failed)
            build.status = ReadStatus::Failed;
        if (status != ReadStatus::Ok)
            break;
        if (!PassesFilter(record, filter))
            continue;
        build.rows.push_back({itemIndex, CurrentSortKey(record, sort), record.Name().toByteArray(),
                              record.NameAlternate().toByteArray()});
    }
    OrderListedRows(build.rows, sort);
    return build;
}

} // namespace kv
