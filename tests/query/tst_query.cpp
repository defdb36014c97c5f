// The find field's language without a window: which items a query keeps,
// record by record over a whole table and through the folded names of a
// list, the terms it refuses with their messages, and that a text without
// property terms finds what the find field always found.

#include "data/GameText.h"
#include "data/ItemTable.h"
#include "data/RecipeBook.h"
#include "data/RecordFile.h"
#include "find/ItemFinder.h"
#include "fixtures/RecordFiles.h"
#include "query/KeptFields.h"
#include "query/ItemQuery.h"
#include "query/QueryMatch.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <tuple>

using namespace kv;
using kv::fixtures::makeItem;

namespace {

// Names and descriptions in code page 1250: "W\xea" "dka" is "Wędka",
// "Z\xb3oty" "Złoty", "Pier\x9c" "cie\xf1" "Pierścień".
std::vector<ItemRecord> items()
{
    std::vector<ItemRecord> records;
    // Records sit in the table and the list at the vector position marked after each push, and the
    // kept lists in the data rows below name items by these positions.
    ItemRecord sword = makeItem("Iron Sword", "Miecz", 2);
    sword.setPrice(1500);
    sword.setReqLevel(10);
    sword.setBonusStrength(2);
    sword.setDescription("Forged by dwarves");
    records.push_back(sword); // 0

    ItemRecord dagger = makeItem("Dolch", "Sztylet", 2);
    dagger.setPrice(40000); // beyond a signed 16-bit number
    dagger.setReqLevel(5);
    records.push_back(dagger); // 1

    ItemRecord rod = makeItem("Fishing Rod", "W\xea" "dka", 99);
    rod.setPrice(120);
    rod.setBonusFishing(3);
    rod.setDescription("Z\xb3oty po\xb3ysk");
    rod.setDescriptionAlternate("Rod of Swords");
    records.push_back(rod); // 2

    ItemRecord draft = makeItem("Sword Draft", "", 99);
    // Marking item 3 as a draft of item 1 is what both "is:draft" and "is:smithing" keep it for.
    draft.setDraftOf(1);
    records.push_back(draft); // 3

    ItemRecord unnamed; // smithing data without being a draft
    unnamed.setComponentCount1(2);
    // The only negative number among the records, so "reqlevel<0" keeps item 4 alone and shows
    // that this field compares as a signed value.
    unnamed.setReqLevel(-1);
    records.push_back(unnamed); // 4

    ItemRecord ring = makeItem("Ring 007", "Pier\x9c" "cie\xf1", 4);
    // 65535 and item 1's 40000 are the two prices above 32767, so "price>32767" keeps exactly
    // items 1 and 5 only if price is read unsigned.
    ring.setPrice(65535);
    records.push_back(ring); // 5

    ItemRecord other = makeItem("Sword of Iron", "", 2);
    // A negative bonus keeps item 6 under "bonusfishing!=0" but not under "bonusfishing>0", which
    // separates the two operators.
    other.setBonusFishing(-2);
    // Price 7 is unique to item 6, which the "price=+7" and quoted "price=\"7\"" rows rely on.
    other.setPrice(7);
    records.push_back(other); // 6

    // A name of one dash, the item a lone "-" must find; as item 7 it is also kept by the digit
    // term "7".
    records.push_back(makeItem("-")); // 7
    return records;
}

// Records are appended in vector order, so a record's table index equals its position in the
// vector.
ItemTable tableOf(const std::vector<ItemRecord> &records)
{
    ItemTable table;
    for (const ItemRecord &record : records)
        table.append(record);
    return table;
}

// The list as a sort might leave it: not in file order.
std::vector<ListedRow> listed(const std::vector<ItemRecord> &records)
{
    // Rows are emitted from the last record to the first, so list position p holds item size-1-p:
    // with eight records, position 0 is item 7 and position 7 is item 0.
    std::vector<ListedRow> rows;
    for (qint32 i = qint32(records.size()) - 1; i >= 0; --i)
        rows.emplace_back(i, -1, records[size_t(i)].Name(), records[size_t(i)].NameAlternate());
    return rows;
}

// Maps list positions back to item indices and sorts them, so a result found over the reversed
// list compares directly with one found over the table in file order.
QList<qint32> itemsAt(std::span<const ListedRow> rows, const std::vector<int> &positions)
{
    QList<qint32> found;
    for (int position : positions)
        found.append(rows[size_t(position)].itemIndex);
    std::sort(found.begin(), found.end());
    return found;
}

QList<qint32> asList(const std::vector<qint32> &items)
{
    return QList<qint32>(items.begin(), items.end());
}

} // namespace

class TestQuery : public QObject
{
    Q_OBJECT

private:
    // Holds the creations file written in initTestCase for the lifetime of the test object.
    QTemporaryDir m_dir;
    RecipeBook m_recipes; // for items 2 and 5
    // Code page 1250 matches the bytes of the names and descriptions in items().
    const GameTextCodec m_codec{1250};

    // Every way of evaluating must keep the same items: over the table, over
    // the list, and with the texts folded once and kept (made by the first
    // search, read by the next, as keystrokes do).
    QList<qint32> keptBothWays(const ItemQuery &query)
    {
        // Item indices are never negative, so each negative return value marks which evaluation
        // path disagreed and makes the QCOMPARE in the caller fail with that code.
        const std::vector<ItemRecord> records = items();
        const ItemTable table = tableOf(records);
        const QueryMatcher matcher(query, m_codec);
        const QList<qint32> overTable = asList(FindItems(matcher, table, m_recipes));

        const std::vector<ListedRow> rows = listed(records);
        ItemFinder finder;
        finder.index(rows, m_codec);
        const std::vector<int> positions = FindListedRows(matcher, rows, finder, table, m_recipes);
        // Positions come ascending, as the list shows them.
        if (!std::is_sorted(positions.begin(), positions.end()))
            return {-1};
        // For an empty query the list positions are only checked for order; the table result
        // stands in for the list result.
        const QList<qint32> overList = query.isEmpty() ? overTable : itemsAt(rows, positions);
        if (overTable != overList)
            return {-2};

        // One KeptFields is shared by two matchers: the first fills it during its search, the
        // second must read the same fields and reach the same items.
        KeptFields kept;
        QueryMatcher making(query, m_codec);
        making.keepFieldsIn(kept, table);
        if (asList(FindItems(making, table, m_recipes)) != overTable)
            return {-3};
        QueryMatcher reading(query, m_codec);
        reading.keepFieldsIn(kept, table);
        const std::vector<int> keptPositions = FindListedRows(reading, rows, finder, table, m_recipes);
        // As at the comparison above, an empty query skips the item check and keeps only the table
        // result.
        if (!query.isEmpty() && itemsAt(rows, keptPositions) != overTable)
            return {-4};
        return overTable;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Two creation records whose products are items 2 and 5 make those the only items with a
        // recipe, which "has:recipe" expects.
        CreationRecord forRod;
        forRod.setProduct(2);
        CreationRecord forRing;
        forRing.setProduct(5);
        const QString path = m_dir.filePath("itemcreations.dat");
        QVERIFY(fixtures::writeCreationsFile(path, {forRod, forRing}));
        // Loading must succeed before any data row runs, since every recipe expectation depends on
        // it.
        QCOMPARE(m_recipes.load(path), kv::ReadStatus::Ok);
    }

    void keptItems_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<qint32>>("kept"); // in file order
        using L = QList<qint32>;
        QTest::newRow("price at least") << "price>=1500" << L{0, 1, 5};
        QTest::newRow("price is unsigned") << "price>32767" << L{1, 5};
        QTest::newRow("largest price") << "Price=65535" << L{5};
        QTest::newRow("no price below zero") << "price<0" << L{};
        QTest::newRow("other numbers are signed") << "reqlevel<0" << L{4};
        QTest::newRow("two terms, any case") << "REQLEVEL>=5 ReqLevel<=10" << L{0, 1};
        QTest::newRow("greater") << "bonusfishing>0" << L{2};
        QTest::newRow("not equal") << "bonusfishing!=0" << L{2, 6};
        // Records that never set a strength bonus count as below 2, so every item except the sword
        // is kept.
        QTest::newRow("less") << "bonusstrength<2" << L{1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("item number") << "itemindex<2" << L{0, 1};
        // The exact lower and upper bounds of a 64-bit number still parse; one beyond either bound
        // is rejected in badTerms_data.
        QTest::newRow("smallest 64-bit number") << "itemindex>=-9223372036854775808" << L{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("largest 64-bit number") << "price<9223372036854775807" << L{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("plus sign") << "price=+7" << L{6};
        QTest::newRow("quoted number") << "price=\"7\"" << L{6};
        QTest::newRow("recipe") << "has:recipe" << L{2, 5};
        QTest::newRow("recipe, any case, and a price") << "HAS:Recipe price<1000" << L{2};
        QTest::newRow("draft") << "is:draft" << L{3};
        QTest::newRow("smithing") << "is:smithing" << L{3, 4};
        QTest::newRow("smithing and draft") << "Is:Smithing IS:DRAFT" << L{3};
        QTest::newRow("text field") << "description:dwarves" << L{0};
        // The capital letter is folded, so it matches the lowercase letter stored in the
        // 1250-coded description.
        QTest::newRow("text field, folded") << "description:Z\u0141OTY" << L{2};
        QTest::newRow("text field, quoted phrase") << "description:\"z\u0142oty po\"" << L{2};
        QTest::newRow("text field, alternate language") << "descriptionalternate:sword" << L{2};
        // Limits the term to primary names: "Miecz", which appears only as an alternate name, is
        // not found this way, while a bare term searches both languages.
        QTest::newRow("primary name only") << "name:sword" << L{0, 3, 6};
        QTest::newRow("alternate name only") << "NameAlternate:Miecz" << L{0};
        QTest::newRow("name term in both languages") << "miecz" << L{0};
        QTest::newRow("name term") << "sword" << L{0, 3, 6};
        QTest::newRow("name and property") << "sword price>1000" << L{0};
        QTest::newRow("every word, in any order") << "iron sword" << L{0, 6};
        QTest::newRow("words in capitals") << "IRON sword" << L{0, 6};
        QTest::newRow("runs of spaces, blanks around") << "  iron   sword " << L{0, 6};
        QTest::newRow("words the other way round") << "sword iron" << L{0, 6};
        QTest::newRow("words of both languages") << "miecz iron" << L{0};
        QTest::newRow("words apart") << "iron price>=0 sword" << L{0, 6};
        QTest::newRow("one word missing") << "iron rod" << L{};
        // Quotes require the words side by side in this order: only "Iron Sword" has them, while
        // "Sword of Iron" has both words apart and reversed.
        QTest::newRow("quoted words") << "\"iron sword\"" << L{0};
        QTest::newRow("quoted words, other order") << "\"sword iron\"" << L{};
        QTest::newRow("digits and a word") << "7 ring" << L{5};
        // Quoting turns the would-be property term into a name term, and no name contains that
        // text.
        QTest::newRow("quoted term is a name term") << "\"price>5\"" << L{};
        QTest::newRow("digits name the item") << "7" << L{5, 7};
        QTest::newRow("digits and a property") << "7 price>0" << L{5};
        QTest::newRow("accented name") << "w\u0119dka bonusfishing>0" << L{2};
        // The mark is dropped in folding, so the unaccented word still finds "Wędka".
        QTest::newRow("accent left out") << "wedka" << L{2};
        QTest::newRow("a dash finds a dash") << "-" << L{7};
        // A colon after digits does not form a field term; the text stays a name term and finds
        // nothing.
        QTest::newRow("colon after no letter") << "12:30" << L{};
        // Every term must hold: items 2 and 5 have recipes, but neither has "sword" in a name.
        QTest::newRow("nothing holds") << "sword has:recipe" << L{};
    }

    void keptItems()
    {
        QFETCH(QString, typed);
        QFETCH(QList<qint32>, kept);
        const ItemQuery query = ItemQuery::parse(typed);
        // A valid parse is required before evaluating, so these rows never reach the error paths.
        QVERIFY2(query.isValid(), qPrintable(query.error()->message));
        QCOMPARE(keptBothWays(query), kept);
    }

    // A bad term is named, marked where it stands, and the terms before it
    // still narrow: a typo empties nothing.
    void badTerms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("badTerm");
        QTest::addColumn<int>("term");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<qint32>>("kept"); // by the terms before it
        using L = QList<qint32>;
        // When the first term is bad, no earlier term narrows, so every item stays.
        const L all{0, 1, 2, 3, 4, 5, 6, 7};
        const auto row = [](const char *name, const QString &typed, const QString &badTerm, int term,
                            const QString &message, const L &kept) {
            QTest::newRow(name) << typed << badTerm << term << message << kept;
        };
        // The message most bad terms share quotes the term exactly as typed.
        const auto notATerm = [](const QString &term) { return QStringLiteral("\"%1\" is not a term").arg(term); };
        row("doubled operator", "price>>3", "price>>3", 0, notATerm("price>>3"), all);
        row("operators the wrong way round", "price=>3", "price=>3", 0, notATerm("price=>3"), all);
        row("doubled equals", "price==3", "price==3", 0, notATerm("price==3"), all);
        row("less or greater", "price<>3", "price<>3", 0, notATerm("price<>3"), all);
        row("missing operator", "price!3", "price!3", 0, notATerm("price!3"), all);
        row("missing number", "price>=", "price>=", 0, notATerm("price>="), all);
        row("word for a number", "price>abc", "price>abc", 0, notATerm("price>abc"), all);
        row("decimal fraction", "price>1.5", "price>1.5", 0, notATerm("price>1.5"), all);
        row("hexadecimal", "price>0x10", "price>0x10", 0, notATerm("price>0x10"), all);
        row("sign alone", "price>-", "price>-", 0, notATerm("price>-"), all);
        row("beyond 64 bits", "price<9223372036854775808", "price<9223372036854775808", 0,
            notATerm("price<9223372036854775808"), all);
        row("below 64 bits", "price>-9223372036854775809", "price>-9223372036854775809", 0,
            notATerm("price>-9223372036854775809"), all);
        // An unknown field name is reported as typed, including case, even when its operator is
        // also malformed.
        row("unknown field", "pryce>3", "pryce>3", 0, "Unknown field \"pryce\"", all);
        row("unknown field, as typed", "Pryce:sword", "Pryce:sword", 0, "Unknown field \"Pryce\"", all);
        row("unknown field, bad operator", "pryce>>3", "pryce>>3", 0, "Unknown field \"pryce\"", all);
        // Text, comparison and flag forms are accepted only on fields of the matching kind; a
        // mismatch is reported as not a term.
        row("text on a number", "price:100", "price:100", 0, notATerm("price:100"), all);
        row("text on the item number", "itemindex:3", "itemindex:3", 0, notATerm("itemindex:3"), all);
        row("comparing a text", "name>3", "name>3", 0, notATerm("name>3"), all);
        row("empty text", "name:", "name:", 0, notATerm("name:"), all);
        row("unknown flag", "has:wings", "has:wings", 0, notATerm("has:wings"), all);
        row("unknown kind", "is:sword", "is:sword", 0, notATerm("is:sword"), all);
        row("lone quote before a word", "\"iron", "\"iron", 0, notATerm("\"iron"), all);
        // The lone quote is the second term, index 1; "sword" before it still keeps items 0, 3 and
        // 6.
        row("lone quote after a name", "sword \"", "\"", 1, notATerm("\""), L{0, 3, 6});
        row("lone quote in a text term", "name:\"iron sword", "name:\"iron sword", 0,
            notATerm("name:\"iron sword"), all);
        // The double space does not add a term, so the bad term has index 1, and "dolch" after it
        // does not narrow: otherwise only item 1 could remain.
        row("after a name", "sword  pryce>3 dolch", "pryce>3", 1, "Unknown field \"pryce\"", L{0, 3, 6});
        // Only "price>1000" narrows, to items 0, 1 and 5; "sword" after the bad term is ignored.
        row("after a property", "price>1000 bonusfishing>>1 sword", "bonusfishing>>1", 1,
            notATerm("bonusfishing>>1"), L{0, 1, 5});
    }

    void badTerms()
    {
        QFETCH(QString, typed);
        QFETCH(QString, badTerm);
        QFETCH(int, term);
        QFETCH(QString, message);
        QFETCH(QList<qint32>, kept);
        const ItemQuery query = ItemQuery::parse(typed);
        QVERIFY(!query.isValid());
        QCOMPARE(query.error()->message, message);
        QCOMPARE(query.error()->term, term);
        // Position and length of the error cut the bad term's own text out of what was typed.
        QCOMPARE(typed.mid(query.error()->position, query.error()->length), badTerm);
        QCOMPARE(keptBothWays(query), kept);
    }

    // Spaces only, or nothing left after folding, are no search: every row stays.
    void blankIsAnEmptyFind_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing") << "";
        QTest::newRow("spaces") << "   ";
        // A tab, a no-break space, an ideographic space and a plain space all count as blanks.
        QTest::newRow("other blanks") << "\t\u00a0 \u3000";
        QTest::newRow("empty quotes") << " \"\" ";
        // A combining mark on its own folds to nothing, leaving no term.
        QTest::newRow("combining mark") << "\u0301";
    }

    void blankIsAnEmptyFind()
    {
        QFETCH(QString, typed);
        const ItemQuery query = ItemQuery::parse(typed);
        QVERIFY(query.isValid());
        QVERIFY(query.isEmpty());
        QCOMPARE(keptBothWays(query), (QList<qint32>{0, 1, 2, 3, 4, 5, 6, 7}));
    }

    // A name term alone finds the ItemFinder's rows, exactly, on a list in
    // another order with names at their full width.
    void namesAloneFindAsTheFindField_data()
    {
        QTest::addColumn<QString>("typed");
        // The last entry is 40 characters long, the width of the name added for this test.
        for (const char *typed : {"dolch", " Sword ", "\"iron sword\"", "SZTYLET", "pier\u015bcie\u0144", "7", "007",
                                  "-", "ringpier", "\u00a0rod\u00a0", "abcdefghijabcdefghijabcdefghijabcdefghij"})
            QTest::newRow(typed) << QString::fromUtf8(typed);
    }

    void namesAloneFindAsTheFindField()
    {
        QFETCH(QString, typed);
        std::vector<ItemRecord> records = items();
        // The extra record becomes item 8; its name fills 40 bytes, as the comment notes.
        records.push_back(makeItem("abcdefghijabcdefghijabcdefghijabcdefghij", "x")); // 40 bytes, no terminator
        const std::vector<ListedRow> rows = listed(records);
        ItemFinder finder;
        finder.index(rows, m_codec);
        // The finder's own search is the reference; its query is parsed from the text with quotes
        // removed.
        const std::vector<int> today = finder.find(FindQuery::parse(QString(typed).remove(u'"')));

        const ItemQuery query = ItemQuery::parse(typed);
        QVERIFY(query.isValid());
        // The comparison with the finder is meaningful only when the query holds name terms alone.
        QVERIFY(!query.hasPropertyTerms());
        const QueryMatcher matcher(query, m_codec);
        const ItemTable table = tableOf(records);
        // Positions must equal the finder's exactly, order included, not just as a set of items.
        QCOMPARE(FindListedRows(matcher, rows, finder, table, m_recipes), today);
        QCOMPARE(asList(FindItems(matcher, table, m_recipes)), itemsAt(rows, today));
    }

    // A row whose record the table lacks (the file got shorter) meets no
    // property term, and the names still find it.
    void rowWithoutRecord()
    {
        std::vector<ItemRecord> records = items();
        const std::vector<ListedRow> rows = listed(records);
        // The rows were built from all eight records before the last one was removed, so the row
        // for item 7 has no record in the table.
        records.pop_back();
        const ItemTable table = tableOf(records);
        ItemFinder finder;
        finder.index(rows, m_codec);
        const QueryMatcher byPrice(ItemQuery::parse(u"price>=0"), m_codec);
        // Item 7 is absent: a row without a record meets no property term, even one every record
        // meets.
        QCOMPARE(itemsAt(rows, FindListedRows(byPrice, rows, finder, table, m_recipes)),
                 (QList<qint32>{0, 1, 2, 3, 4, 5, 6}));
        const QueryMatcher byName(ItemQuery::parse(u"-"), m_codec);
        // The name term is answered from the row's names, so item 7 is still found.
        QCOMPARE(itemsAt(rows, FindListedRows(byName, rows, finder, table, m_recipes)), QList<qint32>{7});
    }

    // Texts are read in the matcher's code page, multi-byte ones too.
    void codePageOfTheTexts_data()
    {
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QByteArray>("description");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::newRow("1251") << 1251 << QByteArray("\xc4") << "description:\u0434" << true; // Д
        QTest::newRow("1252") << 1252 << QByteArray("\xc4") << "description:\u0434" << false; // Ä
        QTest::newRow("1252, mark left out") << 1252 << QByteArray("\xc4") << "description:a" << true;
        QTest::newRow("932") << 932 << QByteArray("x\x82\x60") << "description:\uff41" << true; // Ａ
        // The two bytes form one character in code page 932, so a term matching only the trailing
        // byte read on its own must find nothing.
        QTest::newRow("932, not across characters") << 932 << QByteArray("\x82\x60") << "description:`" << false;
    }

    void codePageOfTheTexts()
    {
        QFETCH(int, codePage);
        QFETCH(QByteArray, description);
        QFETCH(QString, typed);
        QFETCH(bool, found);
        ItemRecord record;
        record.setDescription(description);
        ItemTable table;
        table.append(record);
        const QueryMatcher matcher(ItemQuery::parse(typed), GameTextCodec(codePage));
        // Fresh matcher, no kept fields: the result depends only on decoding the description in
        // this row's code page.
        QCOMPARE(FindItems(matcher, table, m_recipes).size(), size_t(found ? 1 : 0));

        // Texts kept folded in another page are folded again in this one.
        KeptFields kept;
        // The first search folds and keeps the texts in a different code page: 1252 for the 1251
        // row, 1251 for all others.
        QueryMatcher otherPage(ItemQuery::parse(u"description:x"), GameTextCodec(codePage == 1251 ? 1252 : 1251));
        otherPage.keepFieldsIn(kept, table);
        // This search fills the kept fields; its result is not checked.
        FindItems(otherPage, table, m_recipes);
        QueryMatcher keeping(ItemQuery::parse(typed), GameTextCodec(codePage));
        keeping.keepFieldsIn(kept, table);
        // The second matcher must fold the texts again in its own page, reaching the same count as
        // the fresh matcher above.
        QCOMPARE(FindItems(keeping, table, m_recipes).size(), size_t(found ? 1 : 0));
    }

    // Fields kept for one table aren't read for another, even of as many
    // records: texts, numbers and flags alike, searched over the table and
    // over a list.
    void keptFieldsFollowTheirTable_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("text") << "description:anvil";
        QTest::newRow("number") << "price>=100";
        QTest::newRow("flag") << "is:smithing";
    }
    void keptFieldsFollowTheirTable()
    {
        QFETCH(QString, typed);
        // Only this record meets each of the three terms; the second table's record meets none.
        ItemRecord first;
        first.setDescription("anvil");
        first.setPrice(100);
        first.setDraftOf(3);
        ItemRecord second;
        second.setDescription("bellows");
        const std::vector<ItemRecord> firstRecords{first}, secondRecords{second};
        const ItemTable before = tableOf(firstRecords);
        const ItemTable after = tableOf(secondRecords);
        // One KeptFields serves both tables, so any field kept for the first table would reach the
        // second unless it is tied to its table.
        KeptFields kept;
        for (const auto &[table, records, found] :
             {std::tuple{&before, &firstRecords, 1}, std::tuple{&after, &secondRecords, 0}}) {
            QueryMatcher matcher(ItemQuery::parse(typed), m_codec);
            matcher.keepFieldsIn(kept, *table);
            QCOMPARE(FindItems(matcher, *table, m_recipes).size(), size_t(found));
            const std::vector<ListedRow> rows = listed(*records);
            ItemFinder finder;
            finder.index(rows, m_codec);
            // The list search over the same records must agree with the table search for each
            // table.
            QCOMPARE(FindListedRows(matcher, rows, finder, *table, m_recipes).size(), size_t(found));
        }
    }
};

// Runs the tests without a GUI application object; the moc output included below supplies the slot
// metadata QtTest needs.
QTEST_GUILESS_MAIN(TestQuery)
#include "tst_query.moc"
