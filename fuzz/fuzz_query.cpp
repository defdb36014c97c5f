// The find field's language over arbitrary text. The first byte chooses the
// code page; the bytes up to the first zero are the typed text (UTF-8, bad
// sequences and all), the rest is an items file whose records it is tested
// against, record by record and through the folded names of a list.

#include "FuzzSupport.h"

#include "data/GameText.h"
#include "data/ItemTable.h"
#include "data/RecipeBook.h"
#include "data/RecordFile.h"
#include "find/ItemFinder.h"
#include "query/ItemQuery.h"
#include "query/QueryMatch.h"

#include <algorithm>
#include <cstring>

using namespace kv;
using kv::fuzz::check;

namespace {

void checkTerms(const ItemQuery &query)
{
    for (const QueryTerm &term : query.terms()) {
        switch (term.kind) {
        case QueryTerm::Kind::Name:
            check(!term.name.isEmpty(), "a name term has something to find");
            break;
        case QueryTerm::Kind::Contains:
            check(term.field && term.field->kind == ItemFieldInfo::Kind::Text, "FIELD:TEXT is on a text field");
            check(!term.folded.isEmpty(), "FIELD:TEXT has something to find");
            break;
        case QueryTerm::Kind::Compare:
            check(!term.field || term.field->kind != ItemFieldInfo::Kind::Text, "a comparison is on a number");
            break;
        default:
            break;
        }
    }
}

void checkError(const QString &typed, const ItemQuery &query)
{
    const QueryError &error = *query.error();
    check(error.position >= 0 && error.length > 0 && error.position + error.length <= typed.size(),
          "the bad term lies within the text");
    const QString term = typed.mid(error.position, error.length);
    check(error.message == QStringLiteral("\"%1\" is not a term").arg(term)
              || (error.message.startsWith(QLatin1String("Unknown field \"")) && term.startsWith(error.message.mid(15).chopped(1))),
          "the message is one of the two and names the term or its field");
    check(!error.message.contains(QLatin1Char('\n')) || term.contains(QLatin1Char('\n')), "the message is one line");
    // What stays is the query of the text before the bad term.
    const ItemQuery before = ItemQuery::parse(QStringView(typed).first(error.position));
    check(before.isValid(), "the text before a bad term is a good query");
    check(before.terms().size() == query.terms().size(), "a bad term keeps the terms before it");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const int codePages[] = {1250, 1251, 1252, 932};
    const GameTextCodec codec(codePages[data[0] % 4]);
    const char *text = reinterpret_cast<const char *>(data + 1);
    const size_t textSize = size - 1;
    const auto zero = static_cast<const char *>(std::memchr(text, 0, textSize));
    const size_t typedSize = zero ? size_t(zero - text) : textSize;
    const QString typed = QString::fromUtf8(text, qsizetype(typedSize));

    const ItemQuery query = ItemQuery::parse(typed);
    checkTerms(query);
    if (!query.isValid())
        checkError(typed, query);

    // Records: at most eight, so that each input stays quick.
    ItemTable table;
    const char *records = zero ? zero + 1 : text + textSize;
    const size_t recordBytes = size_t(text + textSize - records);
    ItemRecord record;
    for (size_t at = 0; at + ItemRecord::Size <= recordBytes && table.count() < 8; at += ItemRecord::Size) {
        std::memcpy(record.data(), records + at, ItemRecord::Size);
        table.append(record);
    }
    std::vector<ListedRow> rows; // the list in reverse, as a sort may leave it
    for (qint32 i = table.count() - 1; i >= 0; --i) {
        const ItemRecord item = table.record(i);
        rows.emplace_back(i, -1, item.Name(), item.NameAlternate());
    }

    RecipeBook recipes; // none: has:recipe keeps nothing here
    const QueryMatcher matcher(query, codec);
    const std::vector<qint32> found = FindItems(matcher, table, recipes);
    check(std::is_sorted(found.begin(), found.end()), "items are found in file order");
    if (query.isEmpty())
        check(found.size() == size_t(table.count()), "an empty query keeps every item");

    ItemFinder finder;
    finder.index(rows, codec);
    const std::vector<int> positions = FindListedRows(matcher, rows, finder, table, recipes);
    check(std::is_sorted(positions.begin(), positions.end()), "rows are found in list order");
    if (!query.isEmpty()) {
        std::vector<qint32> listed;
        for (int position : positions)
            listed.push_back(rows[size_t(position)].itemIndex);
        std::sort(listed.begin(), listed.end());
        check(listed == found, "the list finds what the table finds");
    }

    // Without quotes and property terms, the find field's search as it was.
    if (query.isValid() && !query.hasPropertyTerms() && !typed.contains(QLatin1Char('"'))) {
        const FindQuery plain = FindQuery::parse(typed);
        check(query.isEmpty() == plain.isEmpty(), "a blank text is an empty find");
        if (!plain.isEmpty())
            check(finder.find(plain) == positions, "a text without property terms finds what it always found");
    }
    return 0;
}
