/*
 * Reads fixed-size records of game files and reports failures in messages that name the file.
 * RecordReader::next fills a buffer with one whole record, gathering short reads, and counts the
 * bytes of a trailing part-record. RecordReader::at seeks to one record and reads it without
 * changing that count. RecipeBook reads a creations file in order and keeps, for each Product,
 * only the first record. A slot table covering every non-negative qint16 indexes those records.
 */
#include "GameFiles.h"

#include "data/RecordFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <limits>

namespace kv {

QString CantOpenMessage(const QString &path)
{
    // The reason comes from a second attempt to open the file; it is empty when that attempt
    // succeeds.
    QString reason = openFailureReason(path);
    if (reason.isEmpty()) // it opened now, though it failed before
        reason = QStringLiteral("Unknown error");
    return QStringLiteral("Can't open file \"%1\": %2.").arg(path, reason);
}

QString LeftoverBytesMessage(const QString &path, qint64 bytes)
{
    return QStringLiteral("File \"%1\" ends with %2 bytes that make no whole record; they were left out.")
        .arg(path)
        .arg(bytes);
}

RecordReader::RecordReader(QString path, int recordSize)
    : m_path(std::move(path))
    , m_recordSize(recordSize)
{
}

bool RecordReader::open()
{
    m_device = openGameFile(m_path);
    if (!m_device) {
        m_error = CantOpenMessage(m_path);
        return false;
    }
    return true;
}

ReadStatus RecordReader::next(char *buffer)
{
    qint64 got = 0;
    // A read may return fewer bytes than asked for, so reads repeat until the record is full. A
    // zero, or a negative result at the end, stops the loop.
    while (got < m_recordSize) {
        const qint64 n = m_device->read(buffer + got, m_recordSize - got);
        if (n < 0 && !m_device->atEnd()) {
            m_error = QStringLiteral("Can't read file \"%1\": %2.").arg(m_path, m_device->errorString());
            return ReadStatus::Failed;
        }
        if (n <= 0)
            break;
        got += n;
    }
    if (got == m_recordSize)
        return ReadStatus::Ok;
    // Record size 100 and a 250-byte file give Ok twice, then 50 bytes: Absent with 50 leftover
    // bytes.
    m_leftover = got;
    return ReadStatus::Absent;
}

ReadStatus RecordReader::at(qint64 index, char *buffer)
{
    // Above max / recordSize the seek offset would overflow qint64, so such an index, a negative
    // one or a failed seek counts as absent.
    if (index < 0 || index > std::numeric_limits<qint64>::max() / m_recordSize || !m_device->seek(index * m_recordSize))
        return ReadStatus::Absent;
    // Saved so that leftoverBytes keeps reporting only the tail of the sequential read.
    const qint64 leftover = m_leftover;
    const ReadStatus status = next(buffer);
    m_leftover = leftover; // a short record here is just not there
    return status;
}

bool RecipeBook::load(const QString &creationsFileName)
{
    m_recipes.clear();
    // One slot per non-negative qint16 (32768), reset on each load, so find is a single index
    // lookup.
    m_slotOfProduct.assign(size_t(std::numeric_limits<qint16>::max()) + 1, -1);
    m_leftover = 0;
    RecordReader reader(creationsFileName, CreationRecord::Size);
    if (!reader.open())
        return true;
    CreationRecord record;
    for (;;) {
        const ReadStatus status = reader.next(record.data());
        if (status == ReadStatus::Failed) {
            m_error = reader.errorMessage();
            return false;
        }
        if (status != ReadStatus::Ok)
            break;
        const qint16 product = record.Product();
        // A Product below 1 is skipped, and for a repeated Product the earlier record stays: two
        // records with Product 7 keep only the first.
        if (product >= 1 && m_slotOfProduct[size_t(product)] < 0) {
            m_slotOfProduct[size_t(product)] = qint32(m_recipes.size());
            m_recipes.push_back(record);
        }
    }
    m_leftover = reader.leftoverBytes();
    return true;
}

const CreationRecord *RecipeBook::find(qint32 itemIndex) const
{
    // Indexes below 1 or above 32767 have no slot and so no recipe.
    if (itemIndex < 1 || size_t(itemIndex) >= m_slotOfProduct.size())
        return nullptr;
    const qint32 slot = m_slotOfProduct[size_t(itemIndex)];
    return slot < 0 ? nullptr : &m_recipes[size_t(slot)];
}

} // namespace kv
