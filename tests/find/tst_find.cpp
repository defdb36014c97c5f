/*
 * Tests the text matching behind item search. foldForFind applies full case folding, drops
 * combining marks and trims blanks at the ends. FindQuery::parse folds what was typed and, when it
 * is digits alone, also reads it as an item number. ItemFinder indexes listed rows through a
 * code-page codec and returns matching row positions, which foundItems turns back into item
 * numbers. GameTextFolder folds raw name bytes and must agree with decoding and then folding. An
 * ItemFinder answers only after index, a second index replaces the first, and invalidate empties
 * it.
 */
#include "data/GameText.h"
#include "find/FindText.h"
#include "find/ItemFinder.h"

#include <QtTest>

using namespace kv;

namespace {

// A list in an order other than the file's (as a sort leaves it), names in
// code page 1250: "Épée" is C9 70 E9 65, "Żelazny" starts with AF, "Łuk" with A3.
std::vector<ListedRow> listRows()
{
    // The find rows show the first argument coming back as itemIndex: "dolch" gives 0. Item
    // numbers run 7, 0, 12, 1, 2, 3, 4, so a result in list order, such as 7 then 2 for "miecz",
    // differs from one sorted by number. Item 2 has no primary name, and item 3's name is a lone
    // dash.
    return {
        ListedRow(7, -1, "Iron Sword", "Miecz"),
        ListedRow(0, -1, "Dolch", "Sztylet"),
        ListedRow(12, -1, "Ring 007", "Pier\x9c" "cie\xf1"),
        ListedRow(1, -1, "\xc9p\xe9" "e", ""),
        ListedRow(2, -1, "", "\xaf" "elazny miecz"),
        ListedRow(3, -1, "-", ""),
        ListedRow(4, -1, "\xa3uk", "STRA\xdf" "E"),
    };
}

// Maps each position that find returned to that row's itemIndex, keeping find's order; at() throws
// on a position outside the rows instead of reading past them.
QList<qint32> foundItems(const std::vector<ListedRow> &rows, const std::vector<int> &positions)
{
    QList<qint32> items;
    for (int position : positions)
        items.append(rows.at(size_t(position)).itemIndex);
    return items;
}

} // namespace

class TestFind : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a text and its expected fold: case folded fully, marks dropped wherever they
    // stand, and blanks of any kind trimmed at the ends only.
    void fold_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("case") << "DoLcH" << "dolch";
        QTest::newRow("accents") << "\u00c9p\u00e9e" << "epee";
        // Marks already split off fold the same as the precomposed letters, so the result doesn't
        // depend on how the text was normalized.
        QTest::newRow("already decomposed") << "E\u0301pe\u0301e" << "epee";
        QTest::newRow("several marks") << "\u1ec7" << "e"; // ệ: dot below and circumflex
        // Full case folding: a letter may fold to several.
        QTest::newRow("sharp s") << "Stra\u00dfe" << "strasse";
        QTest::newRow("capital sharp s") << "STRA\u1e9eE" << "strasse";
        QTest::newRow("fi ligature") << "\ufb01le" << "file";
        QTest::newRow("capital dotted I") << "\u0130" << "i";
        QTest::newRow("armenian ligature") << "\u0587" << "\u0565\u0582";
        // A stroke is part of the letter and not a combining mark, so the letter is only lowered
        // and keeps its stroke.
        QTest::newRow("stroke is no mark") << "\u0141uk" << "\u0142uk";
        QTest::newRow("cyrillic") << "\u041c\u0415\u0427" << "\u043c\u0435\u0447";
        // Both the capital and the final sigma fold to the ordinary small sigma, so either one
        // matches the other.
        QTest::newRow("greek final sigma") << "\u039f\u03a3\u03c2" << "\u03bf\u03c3\u03c3";
        QTest::newRow("blanks at the ends") << " \t Dolch \r\n" << "dolch";
        QTest::newRow("no-break and other spaces") << "\u00a0\u2003Dolch\u3000\u00a0" << "dolch";
        QTest::newRow("blanks inside stay") << " Iron  Sword " << "iron  sword";
        // Once the mark is gone nothing is left between the blanks, and the trim removes all of
        // them.
        QTest::newRow("mark after a blank") << " \u0301 x" << "x";
        QTest::newRow("blank only") << "\u00a0 \t" << "";
        QTest::newRow("marks only") << "\u0301\u0308" << "";
        // A letter beyond U+FFFF passes through whole, as its surrogate pair; the next row drops a
        // mark beyond U+FFFF as a whole pair.
        QTest::newRow("letter outside the BMP") << "\U0001D400x" << "\U0001D400x";
        QTest::newRow("mark outside the BMP") << "x\U0001D167y" << "xy";
    }

    void fold()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(foldForFind(text), folded);
    }

    // An item number is read only when the folded text is decimal digits alone and fits a qint32:
    // 2147483647 is read and 2147483648 is not. "007" reads as 7, but the folded text keeps the
    // digits as typed. A sign, a letter or an inner blank means no number.
    void query_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("folded");
        QTest::addColumn<int>("itemIndex"); // -1: no number
        QTest::newRow("word") << " Sword " << "sword" << -1;
        QTest::newRow("digits") << "12" << "12" << 12;
        QTest::newRow("leading zeros") << "007" << "007" << 7;
        QTest::newRow("zero") << "0" << "0" << 0;
        QTest::newRow("digits in blanks") << "\u00a042 " << "42" << 42;
        QTest::newRow("largest item number") << "2147483647" << "2147483647" << 2147483647;
        QTest::newRow("beyond any item") << "2147483648" << "2147483648" << -1;
        QTest::newRow("far beyond") << "99999999999999999999" << "99999999999999999999" << -1;
        QTest::newRow("sign") << "-7" << "-7" << -1;
        QTest::newRow("digits and a letter") << "7a" << "7a" << -1;
        QTest::newRow("digits and a blank") << "1 2" << "1 2" << -1;
        QTest::newRow("empty") << "" << "" << -1;
    }

    void query()
    {
        QFETCH(QString, typed);
        QFETCH(QString, folded);
        QFETCH(int, itemIndex);
        // isEmpty must follow the folded text, and value_or(-1) turns "no number" into the -1 of
        // the data column.
        const FindQuery query = FindQuery::parse(typed);
        QCOMPARE(query.folded, folded);
        QCOMPARE(query.isEmpty(), folded.isEmpty());
        QCOMPARE(query.itemIndex.value_or(-1), itemIndex);
    }

    // Names match inside one name of one row, primary or alternate, after folding both sides. A
    // number query also matches the row with that item number, so results mix both kinds.
    void find_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<qint32>>("items"); // in list order
        using L = QList<qint32>;
        QTest::newRow("primary name") << "dolch" << L{0};
        QTest::newRow("other case") << "DOLCH" << L{0};
        QTest::newRow("accents in the name") << "epee" << L{1};
        QTest::newRow("accents in the query") << "\u00c9P\u00c9E" << L{1};
        QTest::newRow("alternate name") << "sztylet" << L{0};
        QTest::newRow("code page 1250 name") << "zelazny" << L{2};
        // Item 7 matches through its alternate name and item 2 through its own, and they come back
        // in list order.
        QTest::newRow("both languages, list order") << "miecz" << L{7, 2};
        QTest::newRow("inside a word") << "word" << L{7};
        QTest::newRow("no-break space around") << "\u00a0sword\u00a0" << L{7};
        QTest::newRow("sharp s") << "stra\u00dfe" << L{4};
        QTest::newRow("sharp s typed as ss") << "strasse" << L{4};
        QTest::newRow("letter in many rows") << "i" << L{7, 12, 2};
        // "7" finds item 7 by its number and item 12 because its name holds "007"; "0" finds item
        // 0 by number and item 12 by name; "12" finds only item 12, since no name holds "12".
        QTest::newRow("number and names") << "7" << L{7, 12};
        QTest::newRow("leading zeros") << "007" << L{7, 12};
        QTest::newRow("number only") << "12" << L{12};
        QTest::newRow("number zero") << "0" << L{0, 12};
        QTest::newRow("number not listed") << "5" << L{};
        QTest::newRow("number beyond any item") << "99999999999" << L{};
        QTest::newRow("a real dash name") << "-" << L{3};
        QTest::newRow("not across two names") << "dolchsztylet" << L{};
        QTest::newRow("not across two rows") << "sztyletring" << L{};
        QTest::newRow("nothing") << "axe" << L{};
        // Built from a QChar because a string literal would end at the zero, giving an empty
        // query.
        QTest::newRow("a zero character") << QString(QChar(u'\0')) << L{};
    }

    void find()
    {
        QFETCH(QString, typed);
        QFETCH(QList<qint32>, items);
        const std::vector<ListedRow> rows = listRows();
        ItemFinder finder;
        // The rows stay alive for foundItems, because find returns positions into them; names are
        // decoded with code page 1250 before folding.
        finder.index(rows, GameTextCodec(1250));
        QCOMPARE(foundItems(rows, finder.find(FindQuery::parse(typed))), items);
    }

    // A blank query isn't a search: the caller shows every row.
    void blankQueryFindsNoRows_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << " \u00a0\t";
    }

    void blankQueryFindsNoRows()
    {
        QFETCH(QString, typed);
        const FindQuery query = FindQuery::parse(typed);
        QVERIFY(query.isEmpty());
        ItemFinder finder;
        finder.index(listRows(), GameTextCodec(1250));
        // A blank query returns no positions at all, not every row.
        QVERIFY(finder.find(query).empty());
    }

    // The byte table must fold exactly as decoding and folding the whole text
    // would, marks next to letters included.
    void byteTableFoldsAsTheWholeText_data()
    {
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QByteArray>("bytes");
        QByteArray everyByte;
        // Every byte value from 1 to 255 in one text, so each one is folded in the company of its
        // neighbours.
        for (int byte = 1; byte < 256; ++byte)
            everyByte += char(byte);
        for (int codePage : {1250, 1251, 1252, 1253, 1254, 1257, 1258})
            QTest::addRow("%d, every byte", codePage) << codePage << everyByte;
        // Vietnamese: combining marks of their own, after letters.
        QTest::newRow("1258, marks after letters") << 1258 << QByteArray("Vie\xd2\xf2t \xcc" "a");
        // A double-byte code page: the folder has to take lead and trail bytes together, as the
        // decoder does.
        QTest::newRow("932, double-byte") << 932 << QByteArray("\x82\x60\x82\x81 \x83\x41");
    }

    void byteTableFoldsAsTheWholeText()
    {
        QFETCH(int, codePage);
        QFETCH(QByteArray, bytes);
        const GameTextCodec codec(codePage);
        // Letters at the ends, so that trimming plays no part.
        const QByteArray text = "a" + bytes + "a";
        const GameTextFolder folder(codec);
        // The folder returns UTF-8 bytes, read back here and compared with foldForFind of the
        // decoded text.
        QCOMPARE(QString::fromUtf8(folder.fold(text)), foldForFind(codec.decode(text)));
    }

    // Another code page reads the same bytes as other names.
    void codePageOfTheIndex()
    {
        const std::vector<ListedRow> rows = {ListedRow(5, -1, "\xc4", "")};
        ItemFinder finder;
        // A new finder isn't indexed yet.
        QVERIFY(!finder.isIndexed());
        finder.index(rows, GameTextCodec(1252));
        QCOMPARE(finder.codePage(), 1252);
        QCOMPARE(finder.find(FindQuery::parse(QStringLiteral("a"))).size(), size_t(1));
        // Indexing the same rows again under 1251 replaces the 1252 index: the query that matched
        // before now finds nothing, and another letter matches instead.
        finder.index(rows, GameTextCodec(1251));
        QCOMPARE(finder.codePage(), 1251);
        QVERIFY(finder.find(FindQuery::parse(QStringLiteral("a"))).empty());
        QCOMPARE(finder.find(FindQuery::parse(QStringLiteral("\u0434"))).size(), size_t(1));
        // invalidate drops the index: isIndexed turns false, codePage reads 0, and find returns
        // nothing even for a query that matched.
        finder.invalidate();
        QVERIFY(!finder.isIndexed());
        QCOMPARE(finder.codePage(), 0);
        QVERIFY(finder.find(FindQuery::parse(QStringLiteral("\u0434"))).empty());
    }
};

// QTEST_GUILESS_MAIN runs the tests in a core application with no GUI; the moc include supplies
// the code for the Q_OBJECT class defined here.
QTEST_GUILESS_MAIN(TestFind)
#include "tst_find.moc"
