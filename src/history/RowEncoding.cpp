#include "RowEncoding.h"

#include <algorithm>
#include <cstring>

namespace kv {

namespace {

// Runs shorter than this cost more as a pair of counts than as bytes.
constexpr qsizetype MinZeroRun = 4;

enum RowFlags : unsigned char { HasRecord = 1, HasRecipe = 2 };

char *putCount(char *out, quint64 value)
{
    while (value >= 0x80) {
        *out++ = char(0x80 | (value & 0x7f));
        value >>= 7;
    }
    *out++ = char(value);
    return out;
}

bool getCount(QByteArrayView bytes, qsizetype &at, quint64 &value)
{
    value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        if (at >= bytes.size())
            return false;
        const auto byte = quint8(bytes[at++]);
        value |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return true;
    }
    return false;
}

bool hasZeroByte(quint64 word)
{
    return ((word - 0x0101010101010101ULL) & ~word & 0x8080808080808080ULL) != 0;
}

// The most bytes PackRow makes of `size` bytes: each pair takes at least
// MinZeroRun bytes of the input but the last.
qsizetype packedBound(qsizetype size)
{
    return size + 2 * (size / MinZeroRun + 1) * 5;
}

// PackRow into `out` (packedBound() bytes); where the packed bytes end.
char *packInto(QByteArrayView bytes, char *out)
{
    const auto *data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype at = 0;
    while (at < size) {
        // The next run of MinZeroRun zeros or more; words without a zero are skipped whole.
        qsizetype run = at;
        qsizetype runLength = 0;
        while (run < size) {
            quint64 word;
            if (run + 8 <= size) {
                std::memcpy(&word, data + run, 8);
                if (!hasZeroByte(word)) {
                    run += 8;
                    continue;
                }
            }
            if (data[run] != 0) {
                ++run;
                continue;
            }
            // A text's unused end is hundreds of zeros: skipped a word at a time.
            qsizetype end = run;
            while (end + 8 <= size) {
                quint64 zeros;
                std::memcpy(&zeros, data + end, 8);
                if (zeros != 0)
                    break;
                end += 8;
            }
            while (end < size && data[end] == 0)
                ++end;
            if (end - run >= MinZeroRun || end == size) {
                runLength = end - run;
                break;
            }
            run = end;
        }
        if (run > size)
            run = size;
        out = putCount(out, quint64(run - at));
        std::memcpy(out, data + at, size_t(run - at));
        out += run - at;
        out = putCount(out, quint64(runLength));
        at = run + runLength;
    }
    return out;
}

} // namespace

QByteArray PackRow(QByteArrayView bytes)
{
    QByteArray packed(packedBound(bytes.size()), Qt::Uninitialized);
    packed.truncate(packInto(bytes, packed.data()) - packed.constData());
    return packed;
}

bool UnpackRow(QByteArrayView packed, char *out, qsizetype size)
{
    qsizetype in = 0;
    qsizetype at = 0;
    while (at < size) {
        quint64 literal = 0;
        quint64 zeros = 0;
        if (!getCount(packed, in, literal) || literal > quint64(size - at) || literal > quint64(packed.size() - in))
            return false;
        std::memcpy(out + at, packed.data() + in, size_t(literal));
        in += qsizetype(literal);
        at += qsizetype(literal);
        if (!getCount(packed, in, zeros) || zeros > quint64(size - at))
            return false;
        std::memset(out + at, 0, size_t(zeros));
        at += qsizetype(zeros);
        if (literal == 0 && zeros == 0)
            return false;
    }
    return in == packed.size();
}

std::optional<QByteArray> UnpackRow(QByteArrayView packed, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    if (!UnpackRow(packed, bytes.data(), size))
        return std::nullopt;
    return bytes;
}

void RowBlockWriter::add(int slot, QByteArrayView record, QByteArrayView recipe)
{
    // Packed into one buffer kept from row to row: a version's first
    // recording packs every record.
    m_packing.resize(std::max(m_packing.size(), packedBound(record.size()) + packedBound(recipe.size())));
    char *const recordStart = m_packing.data();
    char *const recordEnd = record.isNull() ? recordStart : packInto(record, recordStart);
    char *const recipeEnd = recipe.isNull() ? recordEnd : packInto(recipe, recordEnd);
    addPacked(slot, record.isNull() ? QByteArrayView() : QByteArrayView(recordStart, recordEnd - recordStart),
              recipe.isNull() ? QByteArrayView() : QByteArrayView(recordEnd, recipeEnd - recordEnd));
}

void RowBlockWriter::addPacked(int slot, QByteArrayView packedRecord, QByteArrayView packedRecipe)
{
    // A slot below 128 is one byte, as schema 2's blocks of 16 kept it.
    char head[3 * 10];
    char *out = putCount(head, quint64(slot));
    *out++ = char((packedRecord.isNull() ? 0 : HasRecord) | (packedRecipe.isNull() ? 0 : HasRecipe));
    if (!packedRecord.isNull())
        out = putCount(out, quint64(packedRecord.size()));
    m_bytes.append(head, out - head);
    m_bytes.append(packedRecord);
    if (!packedRecipe.isNull()) {
        out = putCount(head, quint64(packedRecipe.size()));
        m_bytes.append(head, out - head);
        m_bytes.append(packedRecipe);
    }
}

bool RowBlockReader::next(RowBlockEntry &entry)
{
    if (m_damaged || m_at >= m_bytes.size())
        return false;
    const auto field = [this](QByteArrayView &packed) {
        quint64 length = 0;
        if (!getCount(m_bytes, m_at, length) || length > quint64(m_bytes.size() - m_at))
            return false;
        packed = m_bytes.sliced(m_at, qsizetype(length));
        if (packed.isNull())
            packed = QByteArrayView("", 0);
        m_at += qsizetype(length);
        return true;
    };
    quint64 slot = 0;
    if (!getCount(m_bytes, m_at, slot) || slot >= quint64(m_slots) || m_at >= m_bytes.size()) {
        m_damaged = true;
        return false;
    }
    entry.slot = int(slot);
    const auto flags = quint8(m_bytes[m_at++]);
    entry.record = {};
    entry.recipe = {};
    if ((flags & ~(HasRecord | HasRecipe)) || ((flags & HasRecord) && !field(entry.record))
        || ((flags & HasRecipe) && !field(entry.recipe))) {
        m_damaged = true;
        return false;
    }
    return true;
}

} // namespace kv
