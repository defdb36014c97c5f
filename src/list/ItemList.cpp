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

ItemListBuild BuildItemList(const QString &itemsFileName, const ListFilter &filter, const SortSettings &sort,
                            RecordObserver *observer, const ListBuildOptions &options)
{
    ItemListBuild build;
    if (observer)
        observer->startRecords();
    RecordReader reader(itemsFileName, ItemRecord::Size);
    if (reader.open() != ReadStatus::Ok) {
        build.status = ReadStatus::NotOpened;
        build.notOpenedReason = openFailureReason(itemsFileName);
        return build;
    }
    // The size only guides the first allocation: a file may be cut short after
    // it was opened, or be huge and preallocated with nothing in it. Beyond
    // this many rows the list grows as records are kept.
    constexpr qint64 ReservedRowsAtMost = qint64(1) << 16;
    const qint64 recordsInFile = std::max<qint64>(0, reader.size() / ItemRecord::Size);
    build.rows.reserve(size_t(std::min(recordsInFile, ReservedRowsAtMost)));

    // The file is read in blocks of whole records rather than one record per
    // call: the same bytes in the same order, with far fewer calls.
    constexpr qint64 RecordsPerBlock = 64;
    std::vector<ItemRecord> block(RecordsPerBlock);
    qint64 itemIndex = 0;
    const qint64 lastItemIndex = std::min(options.lastItemIndex, LastItemIndex);
    for (bool more = true; more;) {
        qint64 whole = 0;
        const ReadStatus status = reader.next(reinterpret_cast<char *>(block.data()), RecordsPerBlock, whole);
        if (status == ReadStatus::Failed)
            build.status = ReadStatus::Failed;
        more = status == ReadStatus::Ok;
        for (qint64 i = 0; i < whole; ++i, ++itemIndex) {
            if (itemIndex > lastItemIndex) {
                more = false;
                break;
            }
            const ItemRecord &record = block[size_t(i)];
            if (observer)
                observer->recordRead(itemIndex, record);
            if (!PassesFilter(record, filter))
                continue;
            build.rows.emplace_back(qint32(itemIndex), CurrentSortKey(record, sort), record.Name(),
                                    record.NameAlternate());
        }
        if (more && options.progress && !options.progress(itemIndex, std::max(recordsInFile, itemIndex))) {
            build.cancelled = true;
            more = false;
        }
    }
    OrderListedRows(build.rows, sort);
    return build;
}

} // namespace kv
