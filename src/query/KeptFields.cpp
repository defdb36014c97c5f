/*
 * Caches, for one table and record count, folded text columns keyed by field offset and code page,
 * and number arrays keyed by field offset or flag. madeFor ignores the code page because numbers
 * don't depend on it; only the text columns are tied to a page.
 */
#include "KeptFields.h"

#include "data/ItemTable.h"

namespace kv {

void KeptFields::invalidate()
{
    m_columns.clear();
    m_numbers.clear();
    m_table = nullptr;
    m_records = -1;
    m_codePage = -1;
}

bool KeptFields::madeFor(const ItemTable &table) const
{
    return &table == m_table && table.count() == m_records;
}

void KeptFields::startFor(const ItemTable &table, int codePage)
{
    invalidate();
    m_table = &table;
    m_records = table.count();
    m_codePage = codePage;
}

const KeptFields::Column *KeptFields::find(const ItemTable &table, int codePage, int offset) const
{
    if (!madeFor(table) || codePage != m_codePage)
        return nullptr;
    for (const Column &column : m_columns) {
        if (column.offset == offset)
            return &column;
    }
    return nullptr;
}

// A page change on the same table clears only the text columns, so the number arrays survive it.
KeptFields::Column &KeptFields::add(const ItemTable &table, int codePage, int offset)
{
    if (!madeFor(table)) {
        startFor(table, codePage);
    } else if (codePage != m_codePage) {
        // Numbers don't depend on the page; the folded texts do.
        m_columns.clear();
        m_codePage = codePage;
    }
    Column &column = m_columns.emplace_back();
    column.offset = offset;
    return column;
}

const KeptFields::Numbers *KeptFields::findNumbers(const ItemTable &table, int key) const
{
    if (!madeFor(table))
        return nullptr;
    for (const Numbers &numbers : m_numbers) {
        if (numbers.key == key)
            return &numbers;
    }
    return nullptr;
}

KeptFields::Numbers &KeptFields::addNumbers(const ItemTable &table, int key)
{
    // Starting with page -1 leaves the next add to record the real page; the column list is empty
    // then, so clearing it loses nothing.
    if (!madeFor(table))
        startFor(table, -1);
    Numbers &numbers = m_numbers.emplace_back();
    numbers.key = key;
    return numbers;
}

} // namespace kv
