/*
 * Keeps folded text columns, one per field offset, for one table, record count and code page. find
 * answers only while all three still match; add drops every column on any mismatch before making
 * the new one, so no column serves another table or page.
 */
#include "FoldedFields.h"

#include "data/ItemTable.h"

namespace kv {

void FoldedFields::invalidate()
{
    m_columns.clear();
    m_table = nullptr;
    m_records = -1;
    m_codePage = -1;
}

const FoldedFields::Column *FoldedFields::find(const ItemTable &table, int codePage, int offset) const
{
    if (&table != m_table || table.count() != m_records || codePage != m_codePage)
        return nullptr;
    for (const Column &column : m_columns) {
        if (column.offset == offset)
            return &column;
    }
    return nullptr;
}

FoldedFields::Column &FoldedFields::add(const ItemTable &table, int codePage, int offset)
{
    if (&table != m_table || table.count() != m_records || codePage != m_codePage) {
        invalidate();
        m_table = &table;
        m_records = table.count();
        m_codePage = codePage;
    }
    Column &column = m_columns.emplace_back();
    column.offset = offset;
    return column;
}

} // namespace kv
