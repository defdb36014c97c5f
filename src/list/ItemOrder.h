#pragma once

#include "ItemList.h"

#include <optional>
#include <span>
#include <vector>

namespace kv {

// The key a record is ordered by in modes 2 to 4: the 16-bit field the
// matching sub-sort entry names, signed, except Price in mode 4, which is
// unsigned. -1 in any other mode or when the sub-sort box has no entry.
qint32 CurrentSortKey(const ItemRecord &record, const SortSettings &sort);

// The field CurrentSortKey reads, or none in modes that order by no field.
std::optional<ItemField> SortKeyField(const SortSettings &sort);

// Two names in the order the name sort puts them, the first above the second
// when negative: by their bytes, unnamed ones ("-" or empty) below every name.
int CompareListNames(QByteArrayView a, QByteArrayView b);

// The row at which `candidate` goes among `listed`, which is already in list
// order: the first row it goes above, or listed.size(). The rows stay ordered
// as records are placed, so this is a binary search.
qsizetype FindListPosition(std::span<const ListedRow> listed, const ListedRow &candidate, const SortSettings &sort);

// Puts rows given in file order into list order: the same order as placing
// each in turn at its FindListPosition, in O(n log n).
void OrderListedRows(std::vector<ListedRow> &rows, const SortSettings &sort);

// The rank of each text in the name sort's order: 1 for the first, equal
// texts the same rank, 0 for no name ("-" or empty). Texts of the same first
// bytes are ranked eight bytes at a time, so many rows cost a few passes.
std::vector<quint64> RankListNames(const std::vector<QByteArrayView> &texts);

// The positions of `keys` ordered by key, ascending or descending, equal keys
// in position order; with `zeroLast`, the positions keyed 0 come last, in
// position order, either way. Counting passes, not comparisons.
std::vector<int> OrderByKeys(std::span<const quint64> keys, bool descending, bool zeroLast);

} // namespace kv
