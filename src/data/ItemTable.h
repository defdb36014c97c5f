#pragma once

#include "ItemRecord.h"
#include "RecordFile.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Every whole record of an items file in memory, by ItemIndex (the record's
// position in the file). The views that look at many items at once (tables,
// queries, comparisons, the crafting tree, the catalogue) read it instead of
// going back to the file for each item.

namespace kv {

class ItemTable
{
public:
    struct LoadResult {
        // Ok: read to the end. NotOpened: see notOpenedReason. Failed: the
        // records read before the failure stay.
        ReadStatus status = ReadStatus::Ok;
        QString notOpenedReason;
        // Bytes after the last whole record (a file that is not an items file,
        // or one cut short).
        qint64 leftoverBytes = 0;
        // The progress callback answered false: the table is empty.
        bool cancelled = false;
    };

    // Told how far a long read got; false stops it.
    using Progress = std::function<bool(qint64 recordsRead, qint64 recordsInFile)>;

    // Reads the whole file; the table keeps what was read.
    LoadResult load(const QString &path, const Progress &progress = {});

    // For a reader that already goes through the file: records in file order.
    void clear() { m_bytes.clear(); }
    void reserve(qint64 records);
    void append(const ItemRecord &record);

    qint32 count() const { return qint32(m_bytes.size() / ItemRecord::Size); }
    bool contains(qint32 itemIndex) const { return itemIndex >= 0 && itemIndex < count(); }
    // The raw bytes of a record; contains(itemIndex) must hold.
    const char *recordData(qint32 itemIndex) const
    {
        return m_bytes.constData() + qsizetype(itemIndex) * ItemRecord::Size;
    }
    // A copy of the record, or an all-zero record when it isn't there.
    ItemRecord record(qint32 itemIndex) const;

private:
    QByteArray m_bytes;
};

} // namespace kv
