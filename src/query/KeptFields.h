#pragma once

#include <QtGlobal>

#include <string>
#include <string_view>
#include <deque>
#include <vector>

namespace kv {

class ItemTable;

// Fields of every record of one table, made ready for the query's terms and
// kept between keystrokes: a text term would otherwise fold thousands of
// descriptions at every key, and a number term read one field from records
// 738 bytes apart. Filled a field at a time by the first query that reads
// it (QueryMatcher), dropped with the list it was made for.
class KeptFields
{
public:
    void invalidate();

    // The folded text field at `offset` of every record, if made for
    // `table` in `codePage`; null if not made yet.
    struct Column {
        int offset = 0;
        std::string bytes;           // the folded texts one after another
        std::vector<quint32> starts; // record i's text is [starts[i], starts[i + 1])
        std::string_view text(qint32 itemIndex) const
        {
            return std::string_view(bytes).substr(starts[size_t(itemIndex)],
                                                  starts[size_t(itemIndex) + 1] - starts[size_t(itemIndex)]);
        }
    };
    const Column *find(const ItemTable &table, int codePage, int offset) const;
    // A new column for `table`, emptied of any made for another table or page.
    Column &add(const ItemTable &table, int codePage, int offset);

    // A number of every record, by the item's number: a field's value as the
    // query compares it, or a flag the record's fields make. `key` names it
    // (the field's offset, or a negative number for a flag).
    struct Numbers {
        int key = 0;
        std::vector<qint32> values;
    };
    const Numbers *findNumbers(const ItemTable &table, int key) const;
    Numbers &addNumbers(const ItemTable &table, int key);

private:
    bool madeFor(const ItemTable &table) const;
    void startFor(const ItemTable &table, int codePage);

    const ItemTable *m_table = nullptr;
    qint32 m_records = -1;
    int m_codePage = -1;
    std::deque<Column> m_columns; // where a matcher holds on to one
    std::deque<Numbers> m_numbers;
};

} // namespace kv
