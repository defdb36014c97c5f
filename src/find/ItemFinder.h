#pragma once

#include "FindText.h"
#include "list/ItemList.h"

#include <span>
#include <string>
#include <vector>

namespace kv {

// The names of a built item list folded for finding, kept so that each
// keystroke is a scan over them and nothing is decoded twice.
class ItemFinder
{
public:
    // Folds both names of every row, decoded with `codec`.
    void index(std::span<const ListedRow> rows, const GameTextCodec &codec);
    // Forgets the folded names (a new list, another code page).
    void invalidate();
    bool isIndexed() const { return m_indexed; }
    // The code page the names were folded with; 0 when none are.
    int codePage() const { return m_codePage; }
    size_t rowCount() const { return m_itemIndexes.size(); }

    // The positions of the rows `query` finds, ascending: a primary or
    // alternate name containing it, or, for digits, the row of that item.
    // An empty name finds nothing. An empty query finds nothing either: the
    // caller shows every row instead.
    std::vector<int> find(const FindQuery &query) const;

private:
    // Row after row, folded into UTF-8: the primary name, a zero, the
    // alternate name, a zero. Names hold no zero byte, so no match runs
    // across two names.
    std::string m_text;
    std::vector<size_t> m_rowEnds; // where each row's part of m_text ends
    std::vector<qint32> m_itemIndexes;
    int m_codePage = 0;
    bool m_indexed = false;
};

} // namespace kv
