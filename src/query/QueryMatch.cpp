/*
 * Tests items against a parsed ItemQuery. QueryMatcher splits the query into name terms and
 * property terms, orders the properties so number and flag terms run before text terms, and lists
 * the record bytes they read for prefetching. FindItems scans every record of a table with
 * matches; FindListedRows narrows listed rows by intersecting the finder's name results, then
 * either filters whole kept columns with keepHolding or tests each row's record, prefetching
 * records ahead. Folding reuses one scratch buffer, so a folded view lasts only until the next
 * fold.
 */
#include "QueryMatch.h"

#include "KeptFields.h"

#include "data/ItemTable.h"
#include "data/RecipeBook.h"
#include "data/RecordFile.h"
#include "find/ItemFinder.h"

#include <algorithm>
#include <iterator>
#include <numeric>

namespace kv {
namespace {

bool compare(qint64 value, QueryTerm::Op op, qint64 number)
{
    switch (op) {
    case QueryTerm::Op::Equal:
        return value == number;
    case QueryTerm::Op::NotEqual:
        return value != number;
    case QueryTerm::Op::Less:
        return value < number;
    case QueryTerm::Op::LessOrEqual:
        return value <= number;
    case QueryTerm::Op::Greater:
        return value > number;
    case QueryTerm::Op::GreaterOrEqual:
        return value >= number;
    }
    return false;
}

// The value as the export prints it: Price unsigned, every other number signed.
qint64 numberOf(const ItemFieldInfo &field, const char *record)
{
    // A 16-bit field widened to 64 bits: a raw 0xFFFF compares as 65535 for an Unsigned field and
    // as -1 otherwise.
    return field.kind == ItemFieldInfo::Kind::Unsigned ? qint64(readU16(record, field.offset))
                                                       : qint64(readS16(record, field.offset));
}

bool isTextTerm(const QueryTerm &term)
{
    return term.kind == QueryTerm::Kind::Contains;
}

// Keys of the kept flags, apart from the fields' offsets.
constexpr int SmithingFlag = -1;

// Keeps the positions in `found` whose row's item passes `test`, in order.
template<typename Test>
void keepWhere(std::vector<int> &found, std::span<const ListedRow> rows, const Test &test)
{
    // Compacts in place: kept never passes the position being read, so writing found[kept] loses
    // nothing, and the survivors keep their order.
    size_t kept = 0;
    for (const int position : found) {
        if (test(rows[size_t(position)].itemIndex))
            found[kept++] = position;
    }
    found.resize(kept);
}

// The comparison chosen once, not at every row.
void keepComparing(std::vector<int> &found, std::span<const ListedRow> rows, const qint32 *values, QueryTerm::Op op,
                   qint64 number)
{
    // Each case instantiates keepWhere with its own comparison, so the per-row test has no switch
    // in it; values is indexed by item number, not by row.
    const auto keep = [&](auto holds) { keepWhere(found, rows, [&](qint32 item) { return holds(qint64(values[item])); }); };
    switch (op) {
    case QueryTerm::Op::Equal:
        return keep([number](qint64 value) { return value == number; });
    case QueryTerm::Op::NotEqual:
        return keep([number](qint64 value) { return value != number; });
    case QueryTerm::Op::Less:
        return keep([number](qint64 value) { return value < number; });
    case QueryTerm::Op::LessOrEqual:
        return keep([number](qint64 value) { return value <= number; });
    case QueryTerm::Op::Greater:
        return keep([number](qint64 value) { return value > number; });
    case QueryTerm::Op::GreaterOrEqual:
        return keep([number](qint64 value) { return value >= number; });
    }
}

} // namespace

QueryMatcher::QueryMatcher(const ItemQuery &query, const GameTextCodec &codec)
    : m_codec(codec)
{
    for (const QueryTerm &term : query.terms()) {
        if (term.kind == QueryTerm::Kind::Name) {
            m_names.push_back(term.name);
            m_nameNeedles.push_back(term.name.folded.toStdString());
        } else {
            m_properties.push_back(term);
            m_needsRecipes = m_needsRecipes || term.kind == QueryTerm::Kind::HasRecipe;
        }
    }
    // All must hold, so the order is free: numbers and flags before texts.
    m_cheapCount = size_t(std::stable_partition(m_properties.begin(), m_properties.end(),
                                                [](const QueryTerm &term) { return !isTextTerm(term); })
                          - m_properties.begin());
    // One offset every 64 bytes of the field plus its last byte, so a wide field is touched up to
    // its end: offset 100 width 150 gives 100, 164, 228 and 249; width 2 gives 100 and 101.
    const auto reads = [this](int offset, int width) {
        for (int at = offset; at < offset + width; at += 64)
            m_readOffsets.push_back(at);
        m_readOffsets.push_back(offset + width - 1);
    };
    for (const QueryTerm &term : m_properties) {
        switch (term.kind) {
        case QueryTerm::Kind::Compare:
            // ItemIndex comparisons read no record bytes.
            if (term.field)
                reads(term.field->offset, 2);
            break;
        case QueryTerm::Kind::Contains:
            reads(term.field->offset, term.field->width);
            break;
        case QueryTerm::Kind::IsDraft:
            reads(int(ItemField::DraftOf), 2);
            break;
        case QueryTerm::Kind::IsSmithing:
            // The smithing test spans DraftOf up to the end of ComponentCount4, so that whole
            // range is listed.
            reads(int(ItemField::DraftOf), int(ItemField::ComponentCount4) + 2 - int(ItemField::DraftOf));
            break;
        case QueryTerm::Kind::HasRecipe:
        case QueryTerm::Kind::ChangedSince:
        case QueryTerm::Kind::NewSince:
        case QueryTerm::Kind::Name:
            break;
        }
    }
}

void QueryMatcher::prefetch(const char *record) const
{
#if defined(__GNUC__) || defined(__clang__)
    for (int offset : m_readOffsets)
        __builtin_prefetch(record + offset);
#else
    Q_UNUSED(record);
#endif
}

std::string_view QueryMatcher::fold(const char *record, int offset, int width) const
{
    // Made on first use, from the codec given to the constructor.
    if (!m_folder)
        m_folder.emplace(m_codec);
    const QByteArrayView text = readText(record, offset, width);
    // The table-driven folder writes straight into m_folded, grown for the widest field seen;
    // otherwise the folded copy is stored there. Either way the view points into m_folded and the
    // next call overwrites it.
    if (m_folder->byTable()) {
        // Grown once to the widest field: no clearing per record.
        if (m_folded.size() < m_folder->roomFor(width))
            m_folded.resize(m_folder->roomFor(width));
        const char *end = m_folder->foldInto(text, m_folded.data());
        return std::string_view(m_folded.data(), size_t(end - m_folded.data()));
    }
    const QByteArray folded = m_folder->fold(text);
    m_folded.assign(folded.constData(), size_t(folded.size()));
    return m_folded;
}

std::string_view QueryMatcher::keptFold(qint32 itemIndex, int offset, int width) const
{
    const auto *column = static_cast<const KeptFields::Column *>(m_lastColumn);
    // The last column used is remembered with its offset, so a run of rows on one text term looks
    // the column up once.
    if (!column || m_lastColumnOffset != offset) {
        column = m_keptFields->find(*m_keptTable, m_codec.codePage(), offset);
        if (!column) {
            // A missing column is built for every record at once: starts gets count + 1 entries,
            // so with texts ab and xyz the bytes are abxyz and starts 0, 2, 5, record 1 reading
            // [2, 5).
            KeptFields::Column &made = m_keptFields->add(*m_keptTable, m_codec.codePage(), offset);
            const qint32 count = m_keptTable->count();
            made.starts.reserve(size_t(count) + 1);
            made.starts.push_back(0);
            for (qint32 item = 0; item < count; ++item) {
                made.bytes.append(fold(m_keptTable->recordData(item), offset, width));
                made.starts.push_back(quint32(made.bytes.size()));
            }
            made.bytes.shrink_to_fit();
            column = &made;
        }
        m_lastColumn = column;
        m_lastColumnOffset = offset;
    }
    return column->text(itemIndex);
}

const std::vector<qint32> &QueryMatcher::keptNumbers(const QueryTerm &term) const
{
    // Key SmithingFlag holds hasSmithingData as 0 or 1, key DraftOf the signed DraftOf field, and
    // any other key the field's value as numberOf reads it; from keepHolding a Compare term
    // reaches here only with a field.
    const int key = term.kind == QueryTerm::Kind::IsSmithing ? SmithingFlag
                    : term.kind == QueryTerm::Kind::IsDraft  ? int(ItemField::DraftOf)
                                                             : term.field->offset;
    if (const KeptFields::Numbers *numbers = m_keptFields->findNumbers(*m_keptTable, key))
        return numbers->values;
    KeptFields::Numbers &made = m_keptFields->addNumbers(*m_keptTable, key);
    const qint32 count = m_keptTable->count();
    made.values.resize(size_t(count));
    for (qint32 item = 0; item < count; ++item) {
        const char *record = m_keptTable->recordData(item);
        made.values[size_t(item)] = key == SmithingFlag ? qint32(ItemRecord::hasSmithingData(record))
                                    : key == int(ItemField::DraftOf) ? qint32(readS16(record, key))
                                                                     : qint32(numberOf(*term.field, record));
    }
    return made.values;
}

void QueryMatcher::keepHolding(std::vector<int> &found, std::span<const ListedRow> rows, const ItemTable &table,
                               const RecipeBook &recipes) const
{
    // Rows whose item the table lacks are dropped first, so later steps index records and kept
    // arrays only by contained items.
    Q_ASSERT(m_keptFields && m_keptTable == &table);
    keepWhere(found, rows, [&](qint32 item) { return table.contains(item); });
    // The cheap terms come first: each narrows what the next looks at.
    for (const QueryTerm &term : m_properties) {
        if (found.empty())
            return;
        switch (term.kind) {
        case QueryTerm::Kind::Compare:
            if (term.field)
                keepComparing(found, rows, keptNumbers(term).data(), term.op, term.number);
            else
                keepWhere(found, rows, [&](qint32 item) { return compare(item, term.op, term.number); });
            break;
        case QueryTerm::Kind::IsDraft:
        case QueryTerm::Kind::IsSmithing:
            // Draft and smithing both hold where the kept value is not 0.
            keepComparing(found, rows, keptNumbers(term).data(), QueryTerm::Op::NotEqual, 0);
            break;
        case QueryTerm::Kind::HasRecipe:
            keepWhere(found, rows, [&](qint32 item) { return recipes.find(item) != nullptr; });
            break;
        case QueryTerm::Kind::Contains:
        case QueryTerm::Kind::ChangedSince:
        case QueryTerm::Kind::NewSince:
        case QueryTerm::Kind::Name:
            // hasRecipe is passed false because HasRecipe terms are handled above and never reach
            // holds here; Name terms are never among the properties.
            keepWhere(found, rows, [&](qint32 item) { return holds(term, item, table.recordData(item), false); });
            break;
        }
    }
}

bool QueryMatcher::holds(const QueryTerm &term, qint32 itemIndex, const char *record, bool hasRecipe) const
{
    switch (term.kind) {
    case QueryTerm::Kind::Compare:
        return compare(term.field ? numberOf(*term.field, record) : qint64(itemIndex), term.op, term.number);
    case QueryTerm::Kind::Contains:
        // The kept column is used only when the matcher keeps fields and the item is in the kept
        // table; otherwise the record is folded now.
        return (m_keptFields && m_keptTable->contains(itemIndex)
                    ? keptFold(itemIndex, term.field->offset, term.field->width)
                    : fold(record, term.field->offset, term.field->width))
                   .find(std::string_view(term.folded.constData(), size_t(term.folded.size())))
            != std::string_view::npos;
    case QueryTerm::Kind::HasRecipe:
        return hasRecipe;
    case QueryTerm::Kind::IsDraft:
        return readS16(record, int(ItemField::DraftOf)) != 0;
    case QueryTerm::Kind::IsSmithing:
        return ItemRecord::hasSmithingData(record);
    case QueryTerm::Kind::ChangedSince:
    case QueryTerm::Kind::NewSince:
        // Binary search relies on items being ascending; an unresolved term, with null items,
        // holds for no item.
        return term.items && std::binary_search(term.items->begin(), term.items->end(), itemIndex);
    case QueryTerm::Kind::Name:
        // Name terms are tested by namesHold, never here.
        break;
    }
    return false;
}

bool QueryMatcher::propertiesHold(qint32 itemIndex, const char *record, bool hasRecipe) const
{
    return std::all_of(m_properties.begin(), m_properties.end(), [&](const QueryTerm &term) {
        return holds(term, itemIndex, record, hasRecipe);
    });
}

// As ItemFinder::find decides for one row.
bool QueryMatcher::namesHold(qint32 itemIndex, const char *record) const
{
    for (size_t i = 0; i < m_names.size(); ++i) {
        // A name term whose itemIndex equals the row's item holds without its text being searched.
        if (m_names[i].itemIndex == itemIndex)
            continue;
        const std::string &needle = m_nameNeedles[i];
        // A zero is never part of a name.
        if (needle.find('\0') != std::string::npos)
            return false;
        // A term holds if either name field, folded, contains it; the first fold's view is
        // searched before the second fold overwrites the buffer.
        if (fold(record, ItemRecord::NameOffset, ItemRecord::NameWidth).find(needle) == std::string_view::npos
            && fold(record, ItemRecord::NameAlternateOffset, ItemRecord::NameAlternateWidth).find(needle)
                == std::string_view::npos)
            return false;
    }
    return true;
}

bool QueryMatcher::matches(qint32 itemIndex, const char *record, bool hasRecipe) const
{
    // The names are folded after the numbers and before the other texts.
    const auto texts = m_properties.begin() + std::ptrdiff_t(m_cheapCount);
    // Stops at the first failing term, so a row failing a number test never has its names or texts
    // folded.
    for (auto term = m_properties.begin(); term != texts; ++term) {
        if (!holds(*term, itemIndex, record, hasRecipe))
            return false;
    }
    if (!namesHold(itemIndex, record))
        return false;
    return std::all_of(texts, m_properties.end(),
                       [&](const QueryTerm &term) { return holds(term, itemIndex, record, hasRecipe); });
}

std::vector<qint32> FindItems(const QueryMatcher &matcher, const ItemTable &table, const RecipeBook &recipes)
{
    std::vector<qint32> found;
    // Reserved for every record, the most that can match.
    found.reserve(size_t(table.count()));
    const bool askRecipes = matcher.needsRecipes();
    for (qint32 itemIndex = 0; itemIndex < table.count(); ++itemIndex) {
        // The recipe book is asked only when some term needs it.
        const bool hasRecipe = askRecipes && recipes.find(itemIndex) != nullptr;
        if (matcher.matches(itemIndex, table.recordData(itemIndex), hasRecipe))
            found.push_back(itemIndex);
    }
    return found;
}

std::vector<int> FindListedRows(const QueryMatcher &matcher, std::span<const ListedRow> rows,
                                const ItemFinder &finder, const ItemTable &table, const RecipeBook &recipes)
{
    std::vector<int> found;
    // An empty matcher returns no positions without running any search.
    if (matcher.isEmpty())
        return found;
    const std::vector<FindQuery> &names = matcher.nameQueries();
    if (names.empty()) {
        found.resize(rows.size());
        // With no name terms every row position is a candidate, 0 to rows.size() - 1.
        std::iota(found.begin(), found.end(), 0);
    } else {
        found = finder.find(names.front());
        for (size_t i = 1; i < names.size() && !found.empty(); ++i) {
            const std::vector<int> more = finder.find(names[i]);
            std::vector<int> both;
            // set_intersection needs ascending inputs and keeps only positions found by every name
            // term; the loop stops once nothing is left.
            std::set_intersection(found.begin(), found.end(), more.begin(), more.end(), std::back_inserter(both));
            found.swap(both);
        }
    }
    if (!matcher.hasPropertyTerms())
        return found;
    // Kept columns let each term filter all candidates in one pass instead of testing row by row.
    if (matcher.keepsFieldsOf(table)) {
        matcher.keepHolding(found, rows, table, recipes);
        return found;
    }
    const bool askRecipes = matcher.needsRecipes();
    // The records of the rows a few ahead are asked for while one is tested.
    constexpr size_t Ahead = 16;
    size_t kept = 0;
    for (size_t i = 0; i < found.size(); ++i) {
        // The record of the candidate 16 places on is prefetched, if its item is in the table,
        // while this one is tested.
        if (i + Ahead < found.size()) {
            const qint32 ahead = rows[size_t(found[i + Ahead])].itemIndex;
            if (table.contains(ahead))
                matcher.prefetch(table.recordData(ahead));
        }
        const qint32 itemIndex = rows[size_t(found[i])].itemIndex;
        // Rows whose item the table lacks are dropped.
        if (!table.contains(itemIndex))
            continue;
        const bool hasRecipe = askRecipes && recipes.find(itemIndex) != nullptr;
        if (matcher.propertiesHold(itemIndex, table.recordData(itemIndex), hasRecipe))
            found[kept++] = found[i];
    }
    found.resize(kept);
    return found;
}

} // namespace kv
