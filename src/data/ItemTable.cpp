/*
 * Fills the table from an items file by appending each whole record's bytes to one QByteArray, so
 * a record starts at its ItemIndex times the record size. load reserves room from the file size
 * and then reads record by record through a RecordReader. It stops at the end of the file, at a
 * read failure, at a cancel or at the 32-bit record limit.
 */
#include "ItemTable.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace kv {

namespace {

// Whole records a table holds at most: ItemIndex is a 32-bit number.
constexpr qint64 MaxRecords = std::numeric_limits<qint32>::max();

} // namespace

ItemTable::LoadResult ItemTable::load(const QString &path, const Progress &progress)
{
    LoadResult result;
    m_bytes.clear();
    RecordReader reader(path, ItemRecord::Size);
    if (reader.open() != ReadStatus::Ok) {
        result.status = ReadStatus::NotOpened;
        result.notOpenedReason = openFailureReason(path);
        return result;
    }
    const qint64 size = reader.size();
    // A 7,400-byte file gives 10 records with 20 bytes left over. This count is also the progress
    // total, raised to count() if the file grew while it was read.
    const qint64 inFile = size > 0 ? std::min<qint64>(size / ItemRecord::Size, MaxRecords) : 0;
    reserve(inFile);
    // Asked every few thousand records: often enough for Cancel, too seldom
    // to cost anything.
    constexpr qint32 ProgressEvery = 4096;
    ItemRecord record;
    // Stops at MaxRecords even if the file holds more, so count() always fits a qint32.
    while (count() < MaxRecords) {
        const ReadStatus status = reader.next(record.data());
        if (status == ReadStatus::Absent)
            break;
        if (status == ReadStatus::Failed) {
            result.status = ReadStatus::Failed;
            return result;
        }
        append(record);
        if (progress && count() % ProgressEvery == 0 && !progress(count(), std::max<qint64>(inFile, count()))) {
            // A cancel clears what was read, while the failure branch above returns with the
            // appended records kept.
            m_bytes.clear();
            result.cancelled = true;
            return result;
        }
    }
    if (size > 0)
        result.leftoverBytes = size % ItemRecord::Size;
    return result;
}

void ItemTable::reserve(qint64 records)
{
    if (records > 0 && records <= MaxRecords)
        m_bytes.reserve(qsizetype(records) * ItemRecord::Size);
}

void ItemTable::append(const ItemRecord &record)
{
    m_bytes.append(record.data(), ItemRecord::Size);
}

ItemRecord ItemTable::record(qint32 itemIndex) const
{
    ItemRecord record;
    if (contains(itemIndex))
        std::memcpy(record.data(), recordData(itemIndex), ItemRecord::Size);
    return record;
}

} // namespace kv
