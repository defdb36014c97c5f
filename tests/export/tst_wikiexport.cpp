// The wiki outputs: game text escaped so that the wiki shows its characters
// and reads no markup in it, the sortable table with its sort keys, and the
// infobox template call with names for the items a field names.

#include "data/GameText.h"
#include "export/ItemExport.h"
#include "export/WikiExport.h"
#include "fixtures/RecordFiles.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

using namespace kv;

class TestWikiExport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes both the items file and the creations file into the shared temporary directory, the
    // creations file even when no recipes are given. It returns an empty path if either write
    // fails, which each test turns into a failure with QVERIFY(!items.isEmpty()).
    QString writeGame(const std::vector<ItemRecord> &records, const std::vector<CreationRecord> &recipes = {})
    {
        const QString items = m_dir.filePath(QStringLiteral("items.dat"));
        if (!fixtures::writeItemsFile(items, records)
            || !fixtures::writeCreationsFile(m_dir.filePath(QStringLiteral("itemcreations.dat")), recipes))
            return {};
        return items;
    }

    // Runs the real export into an in-memory buffer instead of a file. On failure it only warns
    // and still returns whatever bytes were written, so an export error shows up as a mismatch in
    // the comparison that follows.
    QByteArray exported(const QString &itemsFile, ExportFormat format, const QStringList &columns = {},
                        const QString &templateName = DefaultWikiTemplate())
    {
        ExportRequest request;
        request.itemsFile = itemsFile;
        request.format = format;
        request.columns = columns;
        request.wikiTemplate = templateName;
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        // The codec built from 1252 is the same in every test, so any difference in output comes
        // from the request alone.
        const ExportOutcome outcome = ExportItems(request, GameTextCodec(1252), out, QStringLiteral("buffer"));
        if (!outcome.ok)
            qWarning() << outcome.errorMessage;
        return bytes;
    }

private slots:
    // Each character of the wiki's markup, alone and with others: wrapped in
    // <nowiki> (or, for & and line breaks, written as the wiki shows them).
    void escaping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("wiki");
        // The input is decoded from UTF-8 into a QString, but the expected value stays as raw
        // bytes, because WikiText returns encoded bytes rather than text.
        const auto row = [](const char *name, const char *text, const char *wiki) {
            QTest::newRow(name) << QString::fromUtf8(text) << QByteArray(wiki);
        };
        row("plain", "Iron sword", "Iron sword");
        row("empty", "", "");
        row("link", "a [[b]]", "<nowiki>a [[b]]</nowiki>");
        row("closing link", "b]] c", "<nowiki>b]] c</nowiki>");
        row("single bracket", "[http://x y]", "<nowiki>[http://x y]</nowiki>");
        row("template", "{{delete}}", "<nowiki>{{delete}}</nowiki>");
        row("template end", "a }}", "<nowiki>a }}</nowiki>");
        // Single braces, a single apostrophe and a lone '>' are not markup on their own, so they
        // pass through unwrapped.
        row("one brace", "a { b } c", "a { b } c");
        row("pipe", "a|b", "<nowiki>a|b</nowiki>");
        row("bold", "'''bold'''", "<nowiki>'''bold'''</nowiki>");
        row("italic", "''it''", "<nowiki>''it''</nowiki>");
        row("apostrophe", "Smith's axe", "Smith's axe");
        row("tag", "<b>x</b>", "<nowiki><b>x</b></nowiki>");
        row("greater than", "a > b", "a > b");
        // Every '&' becomes "&amp;", even one that already starts an entity such as "&lt;", so the
        // wiki shows the text exactly as written; this needs no <nowiki>.
        row("ampersand", "Salt & pepper &lt;", "Salt &amp; pepper &amp;lt;");
        row("ampersand with markup", "a & [[b]]", "<nowiki>a &amp; [[b]]</nowiki>");
        row("signature", "by ~~~~", "<nowiki>by ~~~~</nowiki>");
        row("magic word", "__NOTOC__", "<nowiki>__NOTOC__</nowiki>");
        row("bare address", "see https://x.example", "<nowiki>see https://x.example</nowiki>");
        row("leading star", "*list", "<nowiki>*list</nowiki>");
        // '*', '=' and a single '-' only count as markup at the start of a line, so inside a line
        // or alone they stay plain.
        row("inner star", "a*b", "a*b");
        row("leading hash", "#1 sword", "<nowiki>#1 sword</nowiki>");
        row("leading colon", ":indent", "<nowiki>:indent</nowiki>");
        row("leading semicolon", ";term", "<nowiki>;term</nowiki>");
        row("leading equals", "=Head=", "<nowiki>=Head=</nowiki>");
        row("inner equals", "a=b", "a=b");
        row("leading bang", "!cell", "<nowiki>!cell</nowiki>");
        row("rule", "----", "<nowiki>----</nowiki>");
        row("dash", "-", "-");
        row("leading space", " pre", "<nowiki> pre</nowiki>");
        // Both "\r\n" and "\n" become <br>, and each line is judged on its own: only "*two" starts
        // with markup, so only it is wrapped.
        row("line breaks", "one\r\n*two\nthree", "one<br><nowiki>*two</nowiki><br>three");
        row("control", "a\x01" "b", "a\xe2\x90\x81" "b");
        row("everything", "*[[a|b]] {{c}} '''d''' <e> & ----", "<nowiki>*[[a|b]] {{c}} '''d''' <e> &amp; ----</nowiki>");
        // Non-ASCII text, including a character that needs four UTF-8 bytes, passes through
        // unchanged.
        row("accents", "\xc3\x89p\xc3\xa9" "e", "\xc3\x89p\xc3\xa9" "e");
        row("beyond the basic plane", "a \xf0\x9f\x97\xa1 b", "a \xf0\x9f\x97\xa1 b");
    }
    void escaping()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, wiki);
        QCOMPARE(WikiText(text), wiki);
    }

    // The table: a header row with number columns marked, one row per item,
    // names escaped, empty names and the recipe column with sort keys.
    void table()
    {
        // records[2] is left default-constructed, so row 2 shows empty names, price 0 and no
        // recipe.
        std::vector<ItemRecord> records(4);
        records[0] = fixtures::makeItem("Iron|ore", "Eisenerz", 2);
        records[0].setPrice(1500);
        records[1] = fixtures::makeItem({}, "Nur deutsch", 3);
        records[1].setPrice(7);
        records[1].setDescription("line one\r\nline two");
        records[3] = fixtures::makeItem("Axe", {}, 4);
        // Item 3 is the only product, so only row 3 gets Recipe "yes" with sort key 1. Item 0 is
        // just an ingredient and still gets key 0.
        CreationRecord recipe;
        recipe.setProduct(3);
        recipe.setIngredient1(0);
        const QString items = writeGame(records, {recipe});
        QVERIFY(!items.isEmpty());
        // Column names are given in mixed case, yet the header uses fixed spellings, so matching
        // ignores case. Price and # are marked as number columns for sorting.
        const QByteArray wiki = exported(items, ExportFormat::Wiki, {QStringLiteral("price"), QStringLiteral("Description"), QStringLiteral("recipe")});
        const QByteArray expected =
            "{| class=\"wikitable sortable\"\n"
            "! data-sort-type=\"number\" | # !! Name !! Alternate name !! data-sort-type=\"number\" | Price !! Description !! Recipe\n"
            "|-\n| 0 || <nowiki>Iron|ore</nowiki> || Eisenerz || 1500 ||  || data-sort-value=\"0\" | \n"
            "|-\n| 1 || data-sort-value=\"\xef\xbf\xbf\" |  || Nur deutsch || 7 || line one<br>line two || data-sort-value=\"0\" | \n"
            "|-\n| 2 || data-sort-value=\"\xef\xbf\xbf\" |  || data-sort-value=\"\xef\xbf\xbf\" |  || 0 ||  || data-sort-value=\"0\" | \n"
            "|-\n| 3 || Axe || data-sort-value=\"\xef\xbf\xbf\" |  || 0 ||  || data-sort-value=\"1\" | yes\n"
            "|}\n";
        QCOMPARE(wiki, expected);
        // UnknownWikiColumn returns the name it does not recognise, or an empty string when all
        // names are known; "RECIPE" is accepted in any case.
        QCOMPARE(UnknownWikiColumn({QStringLiteral("Price"), QStringLiteral("Nonsense")}), QStringLiteral("Nonsense"));
        QCOMPARE(UnknownWikiColumn({QStringLiteral("reqlevel"), QStringLiteral("RECIPE")}), QString());
    }

    // One call per item after its page name; references and ingredients by
    // name, each ingredient once with its count; the template as told.
    void infobox()
    {
        std::vector<ItemRecord> records(4);
        records[1] = fixtures::makeItem("Iron ore", "Eisenerz", 2);
        records[2] = fixtures::makeItem("Iron -- sword", {}, 3);
        records[2].setComponent1(1);
        records[2].setComponentCount1(3);
        records[2].setTransformsTo(3);
        records[2].setPrice(250);
        records[3] = fixtures::makeItem({}, "[[Geheim]]", 4);
        CreationRecord recipe;
        recipe.setProduct(2);
        recipe.setIngredient1(1);
        recipe.setIngredient2(3);
        recipe.setIngredient3(1);
        recipe.setReqStrength(12);
        const QString items = writeGame(records, {recipe});
        QVERIFY(!items.isEmpty());
        const QByteArray wiki = exported(items, ExportFormat::WikiInfobox, {}, QStringLiteral("Karvellan item"));
        const QList<QByteArray> lines = wiki.split('\n');
        // The output ends with a newline, so splitting leaves an empty last element: 4 × 2 + 1 =
        // 9.
        QCOMPARE(lines.size(), 9); // four items, two lines each, and the end
        QCOMPARE(lines[0], QByteArray("<!-- Item 0 -->"));
        // An item with no name is labelled by its number in the comment line, and it still gets
        // empty name and alternate_name fields.
        QCOMPARE(lines[1], QByteArray("{{Karvellan item|number=0|name=|alternate_name=}}"));
        // In the comment line "--" is reduced to "-", while the template value two lines on keeps
        // "Iron -- sword".
        QCOMPARE(lines[4], QByteArray("<!-- Iron - sword -->"));
        const QByteArray sword = lines[5];
        QVERIFY2(sword.startsWith("{{Karvellan item|number=2|name=Iron -- sword|alternate_name=|"), sword.constData());
        // Item 3 has no primary name, so a reference to it uses its alternate name, escaped as any
        // other text.
        QVERIFY2(sword.contains("|transformsto=<nowiki>[[Geheim]]</nowiki>|"), sword.constData());
        QVERIFY2(sword.contains("|component1=Iron ore|componentcount1=3|"), sword.constData());
        QVERIFY2(sword.contains("|price=250|"), sword.constData());
        // Ingredient slots 1 and 3 both name item 1, so it is listed once with count 2, ahead of
        // item 3, in order of first appearance.
        QVERIFY2(sword.endsWith("|ingredient1=Iron ore|ingredient1_count=2|ingredient2=<nowiki>[[Geheim]]</nowiki>"
                                "|ingredient2_count=1|recipe_reqstrength=12}}"), sword.constData());
        // The comment line holds the alternate name as it stands, without the <nowiki> escaping
        // used inside the template.
        QCOMPARE(lines[6], QByteArray("<!-- [[Geheim]] -->"));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestWikiExport)
#include "tst_wikiexport.moc"
