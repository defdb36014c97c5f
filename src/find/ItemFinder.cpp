/*
 * Flattens both names of every listed row into one folded UTF-8 buffer, so that finding is a byte
 * search rather than decoding per keystroke. index fills three parallel stores: the buffer, each
 * row's end offset within it, and each row's item index. find scans the buffer for the folded
 * query, maps each hit to its row through the end offsets, then adds the row of a typed item
 * number. index must run before find gives results; invalidate empties all three stores, after
 * which find returns nothing.
 */
#include "ItemFinder.h"

#include <algorithm>
#include <string_view>

namespace kv {

// Rebuilds from scratch. Single-byte code pages fold straight into the buffer; others fold each
// name to a QByteArray first and then copy it in.
void ItemFinder::index(std::span<const ListedRow> rows, const GameTextCodec &codec)
{
    const GameTextFolder folder(codec);
    m_rowEnds.clear();
    m_itemIndexes.clear();
    m_rowEnds.reserve(rows.size());
    m_itemIndexes.reserve(rows.size());
    // Written through a pointer into room made ahead: appending byte by byte
    // would cost more than the folding.
    m_text.assign(rows.size() * 32 + 256, '\0');
    size_t used = 0;
    // Grows at least by doubling and returns where writing continues. The pointer is only good
    // until the next call, so each row takes room once, for both names and their two zeros. For
    // example, with a longest fold of 3 bytes, names of 10 and 5 bytes ask for 47 bytes.
    const auto room = [&](size_t size) {
        if (used + size > m_text.size())
            m_text.resize(std::max(2 * m_text.size(), used + size));
        return m_text.data() + used;
    };
    for (const ListedRow &row : rows) {
        if (folder.byTable()) {
            char *out = room(folder.roomFor(row.name().size() + row.nameAlternate().size()) + 2);
            out = folder.foldInto(row.name(), out);
            *out++ = '\0';
            out = folder.foldInto(row.nameAlternate(), out);
            *out++ = '\0';
            // Only what was written counts as used, so the next row reuses the spare room left
            // over.
            used = size_t(out - m_text.data());
        } else {
            const QByteArray name = folder.fold(row.name());
            const QByteArray nameAlternate = folder.fold(row.nameAlternate());
            char *out = room(size_t(name.size() + nameAlternate.size()) + 2);
            out = std::copy(name.begin(), name.end(), out);
            *out++ = '\0';
            out = std::copy(nameAlternate.begin(), nameAlternate.end(), out);
            *out++ = '\0';
            used = size_t(out - m_text.data());
        }
        // The end includes the second zero, so row r spans [m_rowEnds[r-1], m_rowEnds[r]).
        m_rowEnds.push_back(used);
        m_itemIndexes.push_back(row.itemIndex);
    }
    // Drops the spare room left over from the last row.
    m_text.resize(used);
    m_codePage = folder.codePage();
    m_indexed = true;
}

void ItemFinder::invalidate()
{
    // The memory goes too: a big list's names are megabytes.
    std::string().swap(m_text);
    std::vector<size_t>().swap(m_rowEnds);
    std::vector<qint32>().swap(m_itemIndexes);
    m_codePage = 0;
    m_indexed = false;
}

std::vector<int> ItemFinder::find(const FindQuery &query) const
{
    std::vector<int> found;
    if (query.isEmpty())
        return found;
    const QByteArray needle = query.folded.toUtf8();
    // A zero is never part of a name.
    if (needle.contains('\0'))
        return found;

    const std::string_view text(m_text);
    const std::string_view pattern(needle.constData(), size_t(needle.size()));
    // Matches come at rising offsets, so the row only ever moves forward. For example, with row
    // ends {8, 20}, a match at 12 passes row 0 and lands on row 1.
    size_t row = 0;
    for (size_t at = text.find(pattern); at != std::string_view::npos;) {
        while (m_rowEnds[row] <= at)
            ++row;
        found.push_back(int(row));
        // The rest of this row can't add anything.
        at = text.find(pattern, m_rowEnds[row]);
    }

    // A linear search for the first row holding that item. It is inserted at its sorted place
    // unless a name already found it, so the result stays ascending and has no duplicates.
    if (query.itemIndex) {
        const auto item = std::find(m_itemIndexes.begin(), m_itemIndexes.end(), *query.itemIndex);
        if (item != m_itemIndexes.end()) {
            const int position = int(item - m_itemIndexes.begin());
            const auto place = std::lower_bound(found.begin(), found.end(), position);
            if (place == found.end() || *place != position)
                found.insert(place, position);
        }
    }
    return found;
}

} // namespace kv
