#include "ItemOrder.h"

#include <algorithm>
#include <cstring>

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
bool isNamed(const QByteArray &name)
{
    return !name.isEmpty() && name != QByteArrayView("-");
}

// Ordinal comparison on unsigned bytes; a prefix is smaller.
int compareNames(const QByteArray &a, const QByteArray &b)
{
    const size_t common = size_t(std::min(a.size(), b.size()));
    if (const int c = std::memcmp(a.constData(), b.constData(), common))
        return c;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Whether a record placed after `row` is inserted above it (the placement rule
// of modes 1 to 4).
bool goesAbove(const ListedRow &candidate, const ListedRow &row, const SortSettings &sort)
{
    if (sort.mode == 1) {
        if (!isNamed(candidate.name))
            return false;
        if (!isNamed(row.name))
            return true;
        const int c = compareNames(candidate.name, row.name);
        return sort.ascending ? c > 0 : c < 0;
    }
    return sort.ascending ? candidate.sortKey < row.sortKey : candidate.sortKey > row.sortKey;
}

bool ordersByComparison(int mode)
{
    return mode >= 1 && mode <= 4;
}

} // namespace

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
    // A later record goes above an earlier one exactly when goesAbove says so;
    // equal ones keep file order, which the stable sort preserves.
    std::stable_sort(rows.begin(), rows.end(), [&](const ListedRow &a, const ListedRow &b) {
        return goesAbove(a, b, sort);
    });
}

} // namespace kv
