#include "ItemFinder.h"

#include <QStringMatcher>

#include <algorithm>

namespace kv {

void ItemFinder::index(std::span<const ListedRow> rows, const GameTextCodec &codec)
{
    const GameTextFolder folder(codec);
    m_text.clear();
    m_rowEnds.clear();
    m_itemIndexes.clear();
    m_text.reserve(rows.size() * 24);
    m_rowEnds.reserve(rows.size());
    m_itemIndexes.reserve(rows.size());
    for (const ListedRow &row : rows) {
        folder.appendFolded(row.name(), m_text);
        m_text.push_back(u'\0');
        folder.appendFolded(row.nameAlternate(), m_text);
        m_text.push_back(u'\0');
        m_rowEnds.push_back(quint32(m_text.size()));
        m_itemIndexes.push_back(row.itemIndex);
    }
    m_codePage = folder.codePage();
    m_indexed = true;
}

void ItemFinder::invalidate()
{
    // The memory goes too: a big list's names are megabytes.
    std::u16string().swap(m_text);
    std::vector<quint32>().swap(m_rowEnds);
    std::vector<qint32>().swap(m_itemIndexes);
    m_codePage = 0;
    m_indexed = false;
}

std::vector<int> ItemFinder::find(const FindQuery &query) const
{
    std::vector<int> found;
    // A zero is never part of a name.
    if (query.isEmpty() || query.folded.contains(QChar(u'\0')))
        return found;

    const QStringMatcher matcher(query.folded, Qt::CaseSensitive);
    const QStringView text(m_text.data(), qsizetype(m_text.size()));
    size_t row = 0;
    for (qsizetype at = matcher.indexIn(text, 0); at >= 0;) {
        while (m_rowEnds[row] <= quint64(at))
            ++row;
        found.push_back(int(row));
        // The rest of this row can't add anything.
        at = matcher.indexIn(text, qsizetype(m_rowEnds[row]));
    }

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
