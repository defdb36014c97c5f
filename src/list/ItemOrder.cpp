#include "ItemOrder.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace kv {
namespace {

using F = ItemField;

// The fields behind the entries of the three sub-sort boxes, in entry order.
constexpr std::array BonusKeys = {
    F::BonusStrength, F::BonusEndurance, F::BonusWisdom, F::BonusLuck, F::BonusMagicPower,
    F::BonusAgility, F::BonusIntellect, F::BonusSword, F::BonusSpear, F::BonusAxe,
    F::BonusBow, F::BonusDagger, F::BonusShield, F::BonusSmithing, F::BonusPicklocking,
    F::BonusHealing, F::BonusMining, F::BonusMagicResist, F::BonusMagic, F::BonusRuneMagic,
    F::BonusFishing};
constexpr std::array RequirementKeys = {
    F::ReqStrength, F::ReqEndurance, F::ReqWisdom, F::ReqLuck, F::ReqMagicPower,
    F::ReqAgility, F::ReqIntellect, F::ReqLevel, F::ReqSpeciality};
constexpr std::array PropertyKeys = {
    F::Attack, F::Defense, F::AttackLength, F::Weight, F::Price,
    F::PriceInCredits, F::PictureId, F::SmithExperience};
constexpr int PricePropertyEntry = 4;

template<size_t N>
qint32 keyOf(const ItemRecord &record, const std::array<ItemField, N> &keys, int entry)
{
    if (entry < 0 || entry >= int(N))
        return -1;
    return record.field(keys[size_t(entry)]);
}

// The list box shows "-" for an empty name; a name that is "-" itself sorts
// the same way, below every named row.
bool isNamed(QByteArrayView name)
{
    return !name.isEmpty() && name != QByteArrayView("-");
}

// Ordinal comparison on unsigned bytes; a prefix is smaller.
int compareNames(QByteArrayView a, QByteArrayView b)
{
    const size_t common = size_t(std::min(a.size(), b.size()));
    if (common > 0) {
        if (const int c = std::memcmp(a.data(), b.data(), common))
            return c;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Whether a record placed after `row` is inserted above it (the placement rule
// of modes 1 to 4).
bool goesAbove(const ListedRow &candidate, const ListedRow &row, const SortSettings &sort)
{
    if (sort.mode == 1) {
        if (!isNamed(candidate.name()))
            return false;
        if (!isNamed(row.name()))
            return true;
        const int c = compareNames(candidate.name(), row.name());
        return sort.ascending ? c > 0 : c < 0;
    }
    return sort.ascending ? candidate.sortKey < row.sortKey : candidate.sortKey > row.sortKey;
}

bool ordersByComparison(int mode)
{
    return mode >= 1 && mode <= 4;
}

// Keys are 16-bit values, so a counting sort orders them in two passes; it
// is stable, which keeps equal keys in file order. Largest first unless
// ascending. Empty when the rows are already in order.
std::vector<quint32> orderByKey(const std::vector<ListedRow> &rows, bool ascending)
{
    if (rows.size() < 2)
        return {};
    const auto [low, high] = std::minmax_element(rows.begin(), rows.end(), [](const ListedRow &a, const ListedRow &b) {
        return a.sortKey < b.sortKey;
    });
    const qint64 lowest = low->sortKey;
    const qint64 highest = high->sortKey;
    if (lowest == highest)
        return {};
    std::vector<quint32> order(rows.size());
    if (highest - lowest > 0xffff) {
        // Not a 16-bit key: compare instead.
        for (size_t i = 0; i < rows.size(); ++i)
            order[i] = quint32(i);
        std::stable_sort(order.begin(), order.end(), [&](quint32 a, quint32 b) {
            return ascending ? rows[a].sortKey < rows[b].sortKey : rows[a].sortKey > rows[b].sortKey;
        });
        return order;
    }
    const auto bucketOf = [&](const ListedRow &row) {
        return size_t(ascending ? row.sortKey - lowest : highest - row.sortKey);
    };
    std::vector<quint32> start(size_t(highest - lowest) + 2, 0);
    for (const ListedRow &row : rows)
        ++start[bucketOf(row) + 1];
    for (size_t b = 1; b < start.size(); ++b)
        start[b] += start[b - 1];
    for (size_t i = 0; i < rows.size(); ++i)
        order[start[bucketOf(rows[i])]++] = quint32(i);
    return order;
}

// A name's first sixteen bytes as two numbers, zero-padded, so that most
// comparisons of names are comparisons of integers.
struct NameKey {
    quint64 high = 0;
    quint64 low = 0;
    quint32 position = 0;
    quint32 size = 0;
};

NameKey nameKey(QByteArrayView name, quint32 position)
{
    NameKey key;
    key.position = position;
    key.size = quint32(name.size());
    for (qsizetype i = 0; i < 16; ++i) {
        const quint64 byte = i < name.size() ? static_cast<unsigned char>(name[i]) : 0u;
        (i < 8 ? key.high : key.low) |= byte << (8 * (7 - (i % 8)));
    }
    return key;
}

// Byte `b` of a name (0 = the first) from its key.
unsigned digitOf(const NameKey &key, int b)
{
    const quint64 word = b < 8 ? key.high : key.low;
    return unsigned(word >> (8 * (7 - (b % 8)))) & 0xffu;
}

// Orders the keys by their first sixteen bytes, one byte at a time from the
// last: a radix sort, linear in the number of rows, and stable, so keys that
// agree keep the order they came in (file order).
template<bool Descending>
void radixSortNamed(std::vector<NameKey> &keys)
{
    std::array<std::array<quint32, 256>, 16> counts{};
    for (const NameKey &key : keys) {
        for (int b = 0; b < 16; ++b)
            ++counts[size_t(b)][digitOf(key, b)];
    }
    std::vector<NameKey> buffer(keys.size());
    for (int b = 15; b >= 0; --b) {
        const auto &count = counts[size_t(b)];
        // A byte that is the same in every name orders nothing.
        if (std::find(count.begin(), count.end(), quint32(keys.size())) != count.end())
            continue;
        std::array<quint32, 256> next;
        quint32 sum = 0;
        for (unsigned i = 0; i < 256; ++i) {
            const unsigned digit = Descending ? 255 - i : i;
            next[digit] = sum;
            sum += count[digit];
        }
        for (const NameKey &key : keys)
            buffer[next[digitOf(key, b)]++] = key;
        keys.swap(buffer);
    }
}

// Orders named rows: by their first sixteen bytes first, then, among rows that
// agree there, by the whole name where that can still differ. Equal names
// keep file order.
template<bool Descending>
void sortNamed(std::vector<NameKey> &named, const std::vector<ListedRow> &rows)
{
    radixSortNamed<Descending>(named);
    const auto byWholeName = [&](const NameKey &a, const NameKey &b) {
        const int c = compareNames(rows[a.position].name(), rows[b.position].name());
        return Descending ? c > 0 : c < 0;
    };
    for (size_t i = 0; i < named.size();) {
        // A run of keys that agree in sixteen bytes holds equal names unless
        // the names are longer or of different lengths.
        size_t end = i + 1;
        bool mayDiffer = false;
        while (end < named.size() && named[end].high == named[i].high && named[end].low == named[i].low) {
            mayDiffer = mayDiffer || named[end].size != named[i].size || named[end].size > 16;
            ++end;
        }
        if (mayDiffer)
            std::stable_sort(named.begin() + qsizetype(i), named.begin() + qsizetype(end), byWholeName);
        i = end;
    }
}

// Named rows by name (ascending, or descending when `descending`), equal names
// in file order; the rows without a name after them, in file order.
std::vector<quint32> orderByName(const std::vector<ListedRow> &rows, bool descending)
{
    std::vector<NameKey> named;
    std::vector<quint32> unnamed;
    named.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        if (isNamed(rows[i].name()))
            named.push_back(nameKey(rows[i].name(), quint32(i)));
        else
            unnamed.push_back(quint32(i));
    }
    if (descending)
        sortNamed<true>(named, rows);
    else
        sortNamed<false>(named, rows);
    std::vector<quint32> order;
    order.reserve(rows.size());
    for (const NameKey &key : named)
        order.push_back(key.position);
    order.insert(order.end(), unnamed.begin(), unnamed.end());
    return order;
}

} // namespace

namespace {

template<size_t N>
std::optional<ItemField> fieldOf(const std::array<ItemField, N> &keys, int entry)
{
    if (entry < 0 || entry >= int(N))
        return std::nullopt;
    return keys[size_t(entry)];
}

} // namespace

std::optional<ItemField> SortKeyField(const SortSettings &sort)
{
    switch (sort.mode) {
    case 2:
        return fieldOf(BonusKeys, sort.bonusEntry);
    case 3:
        return fieldOf(RequirementKeys, sort.requirementEntry);
    case 4:
        return fieldOf(PropertyKeys, sort.propertyEntry);
    default:
        return std::nullopt;
    }
}

int CompareListNames(QByteArrayView a, QByteArrayView b)
{
    const bool namedA = isNamed(a);
    const bool namedB = isNamed(b);
    if (namedA != namedB)
        return namedA ? -1 : 1;
    return namedA ? compareNames(a, b) : 0;
}

qint32 CurrentSortKey(const ItemRecord &record, const SortSettings &sort)
{
    switch (sort.mode) {
    case 2:
        return keyOf(record, BonusKeys, sort.bonusEntry);
    case 3:
        return keyOf(record, RequirementKeys, sort.requirementEntry);
    case 4:
        if (sort.propertyEntry == PricePropertyEntry)
            return record.Price();
        return keyOf(record, PropertyKeys, sort.propertyEntry);
    default:
        return -1;
    }
}

qsizetype FindListPosition(std::span<const ListedRow> listed, const ListedRow &candidate, const SortSettings &sort)
{
    if (sort.mode == 0)
        return sort.ascending ? 0 : qsizetype(listed.size());
    if (!ordersByComparison(sort.mode))
        return 0;
    // The rows the candidate goes above are always a tail of the list.
    const auto it = std::partition_point(listed.begin(), listed.end(), [&](const ListedRow &row) {
        return !goesAbove(candidate, row, sort);
    });
    return qsizetype(it - listed.begin());
}

void OrderListedRows(std::vector<ListedRow> &rows, const SortSettings &sort)
{
    if (sort.mode == 0 && !sort.ascending)
        return;
    if (!ordersByComparison(sort.mode)) {
        std::reverse(rows.begin(), rows.end());
        return;
    }
    // The order that placing one record at a time gives: a later record goes
    // above an earlier one exactly when goesAbove says so, so equal ones keep
    // file order. Keys are counted into place and names radix-sorted, both
    // linear; the rows are then moved into place once.
    std::vector<quint32> order = sort.mode == 1 ? orderByName(rows, sort.ascending) : orderByKey(rows, sort.ascending);
    if (order.empty())
        return; // already in order
    // Row i takes the row at order[i]: follow each cycle of that permutation,
    // so the rows move in place and no second list is needed.
    std::vector<quint32> &from = order;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (from[i] == i)
            continue;
        ListedRow held = rows[i];
        size_t to = i;
        while (from[to] != i) {
            const size_t source = from[to];
            rows[to] = rows[source];
            from[to] = quint32(to);
            to = source;
        }
        rows[to] = held;
        from[to] = quint32(to);
    }
}

namespace {

// A list row and the key it is ordered by.
struct Keyed {
    quint64 key;
    int row;
};

// Orders [first, last), which come in row order, by key, equal keys in row
// order. A long list goes by a counting pass per byte of the key that
// differs among its rows: a header sort of tens of thousands of rows costs a
// few passes over them, not n log n comparisons.
void sortByKey(Keyed *first, Keyed *last, std::vector<Keyed> &scratch)
{
    const size_t count = size_t(last - first);
    if (count <= 256) {
        // Too few to be worth the passes and their counters.
        std::sort(first, last,
                  [](const Keyed &a, const Keyed &b) { return a.key != b.key ? a.key < b.key : a.row < b.row; });
        return;
    }
    // Every byte counted in one pass; a byte all keys share needs no pass.
    std::array<std::array<quint32, 256>, 8> counts{};
    for (const Keyed *keyed = first; keyed != last; ++keyed) {
        for (int byte = 0; byte < 8; ++byte)
            ++counts[size_t(byte)][(keyed->key >> (8 * byte)) & 0xff];
    }
    if (scratch.size() < count)
        scratch.resize(count);
    Keyed *from = first;
    Keyed *to = scratch.data();
    for (int byte = 0; byte < 8; ++byte) {
        std::array<quint32, 256> &starts = counts[size_t(byte)];
        const int shift = 8 * byte;
        if (starts[(first->key >> shift) & 0xff] == count)
            continue;
        quint32 start = 0;
        for (quint32 &digit : starts)
            start += std::exchange(digit, start);
        for (const Keyed *keyed = from; keyed != from + count; ++keyed)
            to[starts[(keyed->key >> shift) & 0xff]++] = *keyed;
        std::swap(from, to);
    }
    if (from != first)
        std::copy(from, from + count, first);
}

// Eight bytes of `text` from `at` as a number that orders as the bytes do
// (unsigned, as CompareListNames compares them). A text that ends sooner is
// padded with zeros, which game text never holds: it comes first.
quint64 chunkOf(QByteArrayView text, qsizetype at)
{
    if (at + 8 <= text.size())
        return qFromBigEndian<quint64>(text.data() + at);
    char bytes[8] = {};
    if (at < text.size())
        std::memcpy(bytes, text.data() + at, size_t(text.size() - at));
    return qFromBigEndian<quint64>(bytes);
}

// Orders [first, last), which come in row order, by the texts of their rows,
// equal texts in row order: by eight bytes at a time, those alike so far by
// the next eight.
void sortByText(Keyed *first, Keyed *last, const std::vector<QByteArrayView> &texts, qsizetype at,
                std::vector<Keyed> &scratch)
{
    bool longer = false;
    bool alike = true;
    for (Keyed *keyed = first; keyed != last; ++keyed) {
        const QByteArrayView text = texts[size_t(keyed->row)];
        keyed->key = chunkOf(text, at);
        longer = longer || text.size() > at + 8;
        alike = alike && keyed->key == first->key;
    }
    // Many rows share a name: theirs are in row order already.
    if (!alike)
        sortByKey(first, last, scratch);
    if (!longer)
        return;
    for (Keyed *run = first; run != last;) {
        Keyed *end = run + 1;
        while (end != last && end->key == run->key)
            ++end;
        if (end - run > 1)
            sortByText(run, end, texts, at + 8, scratch);
        run = end;
    }
}

} // namespace

std::vector<quint64> RankListNames(const std::vector<QByteArrayView> &texts)
{
    std::vector<quint64> ranks(texts.size(), 0);
    std::vector<Keyed> named;
    for (size_t position = 0; position < texts.size(); ++position) {
        if (isNamed(texts[position]))
            named.push_back({0, int(position)});
    }
    std::vector<Keyed> scratch;
    sortByText(named.data(), named.data() + named.size(), texts, 0, scratch);
    quint64 rank = 0;
    QByteArrayView previous;
    for (const Keyed &row : named) {
        const QByteArrayView text = texts[size_t(row.row)];
        if (rank == 0 || text != previous)
            ++rank;
        previous = text;
        ranks[size_t(row.row)] = rank;
    }
    return ranks;
}

std::vector<int> OrderByKeys(std::span<const quint64> keys, bool descending, bool zeroLast)
{
    std::vector<Keyed> keyed;
    keyed.reserve(keys.size());
    std::vector<int> last;
    for (size_t position = 0; position < keys.size(); ++position) {
        const quint64 key = keys[position];
        if (zeroLast && key == 0)
            last.push_back(int(position));
        else
            keyed.push_back({descending ? ~key : key, int(position)});
    }
    std::vector<Keyed> scratch;
    sortByKey(keyed.data(), keyed.data() + keyed.size(), scratch);
    std::vector<int> order;
    order.reserve(keys.size());
    for (const Keyed &row : keyed)
        order.push_back(row.row);
    order.insert(order.end(), last.begin(), last.end());
    return order;
}

} // namespace kv
