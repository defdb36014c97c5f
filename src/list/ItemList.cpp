#include "ItemList.h"

#include "ItemOrder.h"

#include <cstring>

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
                            RecordObserver *observer)
{
    ItemListBuild build;
    if (observer)
        observer->startRecords();
    const auto device = openGameFile(itemsFileName);
    if (!device) {
        build.status = ReadStatus::NotOpened;
        return build;
    }
    // The size only guides the first allocation: a file may be cut short after
    // it was opened, or be huge and preallocated with nothing in it. Beyond
    // this many rows the list grows as records are kept.
    constexpr qint64 ReservedRowsAtMost = qint64(1) << 16;
    if (const qint64 size = device->size(); size > 0)
        build.rows.reserve(size_t(std::min(size / ItemRecord::Size, ReservedRowsAtMost)));

    // The file is read in blocks of whole records rather than one record per
    // call: the same bytes in the same order, with far fewer calls. A block
    // may end inside a record; that part waits for the next block, and at the
    // end of the file it is the trailing part-record, which is no record.
    constexpr qint64 RecordsPerBlock = 64;
    constexpr qint64 BlockSize = RecordsPerBlock * ItemRecord::Size;
    std::vector<ItemRecord> block(RecordsPerBlock);
    char *const bytes = reinterpret_cast<char *>(block.data());
    qint64 filled = 0;
    qint32 itemIndex = 0;
    for (bool more = true; more;) {
        const qint64 n = device->read(bytes + filled, BlockSize - filled);
        if (n > 0) {
            filled += n;
        } else {
            // As for a single record: an error at the end of the file is the
            // end of the file.
            if (n < 0 && !device->atEnd())
                build.status = ReadStatus::Failed;
            more = false;
        }
        const qint64 whole = filled / ItemRecord::Size;
        for (qint64 i = 0; i < whole; ++i, ++itemIndex) {
            const ItemRecord &record = block[size_t(i)];
            if (observer)
                observer->recordRead(itemIndex, record);
            if (!PassesFilter(record, filter))
                continue;
            build.rows.emplace_back(itemIndex, CurrentSortKey(record, sort), record.Name(), record.NameAlternate());
        }
        filled -= whole * ItemRecord::Size;
        if (whole > 0 && filled > 0)
            std::memmove(bytes, bytes + whole * ItemRecord::Size, size_t(filled));
    }
    OrderListedRows(build.rows, sort);
    return build;
}

} // namespace kv
