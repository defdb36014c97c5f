#include "RowEncoding.h"

#include <cstring>

namespace kv {

namespace {

// Runs shorter than this cost more as a pair of counts than as bytes.
constexpr qsizetype MinZeroRun = 4;
// The most bytes putCount() writes of a length.
constexpr qsizetype MaxCountSize = 10;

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
    // Packed straight into the block, each field after the count of its
    // bytes: room for the longest count is left and the bytes moved back
    // once it is known. A version's first recording packs every record.
    const qsizetype start = m_bytes.size();
    m_bytes.resize(start + 2 + 2 * MaxCountSize + packedBound(record.size()) + packedBound(recipe.size()));
    char *out = m_bytes.data() + start;
    *out++ = char(slot);
    *out++ = char((record.isNull() ? 0 : HasRecord) | (recipe.isNull() ? 0 : HasRecipe));
    const auto field = [&out](QByteArrayView bytes) {
        char *const packed = out + MaxCountSize;
        const qsizetype length = packInto(bytes, packed) - packed;
        out = putCount(out, quint64(length));
        std::memmove(out, packed, size_t(length));
        out += length;
    };
    if (!record.isNull())
        field(record);
    if (!recipe.isNull())
        field(recipe);
    m_bytes.truncate(out - m_bytes.constData());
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
    if (m_at + 2 > m_bytes.size()) {
        m_damaged = true;
        return false;
    }
    entry.slot = quint8(m_bytes[m_at]);
    const auto flags = quint8(m_bytes[m_at + 1]);
    m_at += 2;
    entry.record = {};
    entry.recipe = {};
    if (entry.slot >= ItemsPerBlock || (flags & ~(HasRecord | HasRecipe)) || ((flags & HasRecord) && !field(entry.record))
        || ((flags & HasRecipe) && !field(entry.recipe))) {
        m_damaged = true;
        return false;
    }
    return true;
}

} // namespace kv
