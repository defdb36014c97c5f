#pragma once

#include "ItemQuery.h"

#include "data/ItemRecord.h"
#include "find/FindText.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class KeptFields;
class ItemFinder;
class ItemTable;
class RecipeBook;
struct ListedRow;

// A query made ready to test items one by one, their texts read in one code
// page. The cheap terms are tested first and the texts folded last, only for
// the items that got that far. Not for several threads at once: the folding
// reuses one buffer.
class QueryMatcher
{
public:
    QueryMatcher(const ItemQuery &query, const GameTextCodec &codec);

    // No condition: every item matches.
    bool isEmpty() const { return m_properties.empty() && m_names.empty(); }
    // Whether has:recipe asks for the recipes.
    bool needsRecipes() const { return m_needsRecipes; }
    const std::vector<FindQuery> &nameQueries() const { return m_names; }
    bool hasPropertyTerms() const { return !m_properties.empty(); }

    // Every term holds for the item numbered `itemIndex` whose record is
    // `record`; `hasRecipe`: the card shows a recipe for it.
    bool matches(qint32 itemIndex, const ItemRecord &record, bool hasRecipe) const
    {
        return matches(itemIndex, record.data(), hasRecipe);
    }
    // The same over a record's raw bytes, as an ItemTable holds them.
    bool matches(qint32 itemIndex, const char *record, bool hasRecipe) const;
    // Every term but the name terms, for callers that have the names folded
    // already (an ItemFinder).
    bool propertiesHold(qint32 itemIndex, const char *record, bool hasRecipe) const;
    // Asks for the parts of `record` the property terms read ahead of their
    // test: records lie far apart, and waiting for each in turn is most of a
    // search through a list's records.
    void prefetch(const char *record) const;
    // The terms read their fields from `fields` (texts folded, numbers in
    // a column), made there for every record of `table` the first time: for
    // callers that ask again and again over one table (each keystroke).
    // Records tested must then be `table`'s, by their numbers.
    void keepFieldsIn(KeptFields &fields, const ItemTable &table)
    {
        m_keptFields = &fields;
        m_keptTable = &table;
    }

    // Keeps the positions in `found` whose rows' items every property term
    // holds for, a term at a time over the kept fields (keepFieldsIn).
    void keepHolding(std::vector<int> &found, std::span<const ListedRow> rows, const ItemTable &table,
                     const RecipeBook &recipes) const;
    bool keepsFieldsOf(const ItemTable &table) const { return m_keptFields && m_keptTable == &table; }

private:
    bool namesHold(qint32 itemIndex, const char *record) const;
    bool holds(const QueryTerm &term, qint32 itemIndex, const char *record, bool hasRecipe) const;
    // The text field at `offset`, `width` folded for finding, into m_folded.
    std::string_view fold(const char *record, int offset, int width) const;
    // The field of item `itemIndex` as kept in m_keptFields.
    std::string_view keptFold(qint32 itemIndex, int offset, int width) const;
    // The term's number (or flag) of every record of the kept table.
    const std::vector<qint32> &keptNumbers(const QueryTerm &term) const;

    std::vector<QueryTerm> m_properties; // the texts last
    size_t m_cheapCount = 0;             // those before the texts
    std::vector<FindQuery> m_names;
    std::vector<std::string> m_nameNeedles; // m_names folded into UTF-8
    GameTextCodec m_codec;
    // Made at the first text folded: a list searched through an ItemFinder
    // by names alone never needs it.
    mutable std::optional<GameTextFolder> m_folder;
    bool m_needsRecipes = false;
    mutable std::string m_folded;
    // Where in a record the property terms read, a cache line apart.
    std::vector<int> m_readOffsets;
    KeptFields *m_keptFields = nullptr;
    const ItemTable *m_keptTable = nullptr;
    mutable const void *m_lastColumn = nullptr;
    mutable int m_lastColumnOffset = -1;
};

// The items of the whole table that the query keeps, in file order: the
// search through every record of the file, whatever the filters hide.
std::vector<qint32> FindItems(const QueryMatcher &matcher, const ItemTable &table, const RecipeBook &recipes);

// The positions of the listed rows that the query keeps, ascending: the name
// terms through `finder`, indexed over the same rows in the matcher's code
// page, as the find field searches; the other terms on the records in
// `table`. A row whose record isn't there meets no property term. Like
// ItemFinder::find, an empty query finds no rows: the caller shows them all.
std::vector<int> FindListedRows(const QueryMatcher &matcher, std::span<const ListedRow> rows,
                                const ItemFinder &finder, const ItemTable &table, const RecipeBook &recipes);

} // namespace kv
