#pragma once

#include "data/GameText.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace kv {

// The form in which finding compares texts: canonical decomposition (NFD)
// without its combining marks, fully case-folded ("ß" as "ss"), without white space at either end
// (any Unicode space, the no-break space too). "  Épée\u00a0" and "epee" fold
// alike.
QString foldForFind(QStringView text);

// The full case fold of `text` alone, as foldForFind folds case.
QString caseFolded(const QString &text);

// What the user typed into the find field, ready for matching.
struct FindQuery {
    static FindQuery parse(QStringView typed);

    // Blank, or nothing left after folding: every row stays.
    bool isEmpty() const { return folded.isEmpty(); }

    QString folded;
    // A text of decimal digits only also finds the item with that number
    // ("007" finds item 7); none when the number can't be an item's.
    std::optional<qint32> itemIndex;
};

// Folds game text as foldForFind folds its decoded text, into UTF-8 (half
// the memory of UTF-16 for the usual names, and searched byte-wise; a UTF-8
// text only ever matches another at a character's start). The white space at
// the ends stays: a folded query has none there, so it matches the same.
// Single-byte code pages fold byte by byte through a table made once here,
// which is what makes folding a whole list cheap.
class GameTextFolder
{
public:
    explicit GameTextFolder(const GameTextCodec &codec);

    int codePage() const { return m_codec.codePage(); }
    // Whether foldInto works for this code page, and the room it needs at
    // most for `size` bytes of game text.
    bool byTable() const { return m_byTable; }
    size_t roomFor(qsizetype size) const { return size_t(size) * m_longestFold; }

    // Writes the fold of `bytes` at `out`, which has roomFor(bytes.size())
    // bytes; returns the end of what was written. Single-byte code pages only.
    char *foldInto(QByteArrayView bytes, char *out) const;
    // Any code page.
    QByteArray fold(QByteArrayView bytes) const;

private:
    GameTextCodec m_codec;
    bool m_byTable = false;
    size_t m_longestFold = 0;
    // The fold of byte b is m_pool[m_start[b], m_start[b + 1]).
    std::array<quint16, 257> m_start{};
    QByteArray m_pool;
};

} // namespace kv
