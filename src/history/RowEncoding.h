#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// How the history store keeps item rows: an item's record and recipe with
// their runs of zero bytes left out (two thirds of a record are the unused
// ends of its texts), and the rows of one version that fall into the same
// block of item numbers kept together, so that a whole version is a few
// hundred rows of the store instead of one per item.

namespace kv {

inline constexpr int ItemsPerBlock = 16;

// The bytes without their runs of four zeros or more: pairs of a count of
// bytes as they are, those bytes, and a count of zeros, until `bytes` ends.
QByteArray PackRow(QByteArrayView bytes);
// Fills `out` (`size` bytes) from PackRow's bytes; false when they don't
// make exactly `size` bytes.
bool UnpackRow(QByteArrayView packed, char *out, qsizetype size);
std::optional<QByteArray> UnpackRow(QByteArrayView packed, qsizetype size);

// The rows of one block in one version, by ascending slot (item number %
// ItemsPerBlock).
class RowBlockWriter
{
public:
    // `record` null: a tombstone, the item left the file. `recipe` null: none.
    void add(int slot, QByteArrayView record, QByteArrayView recipe);
    bool isEmpty() const { return m_bytes.isEmpty(); }
    const QByteArray &bytes() const { return m_bytes; }
    // Keeps the room the block took, for the next one.
    void clear() { m_bytes.resize(0); }

private:
    QByteArray m_bytes;
};

struct RowBlockEntry {
    int slot = 0;
    QByteArrayView record; // packed; null for a tombstone
    QByteArrayView recipe; // packed; null: no recipe
};

class RowBlockReader
{
public:
    explicit RowBlockReader(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }
    // The next row; false at the end or where the bytes are damaged.
    bool next(RowBlockEntry &entry);
    bool damaged() const { return m_damaged; }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
    bool m_damaged = false;
};

} // namespace kv
