// Items side by side: the rows a comparison has and leaves out, each cell's
// text and its difference to the reference (better and worse by the kind of
// field, equal, plain codes and texts), items no longer in the file, the
// recipe and "Used in" rows, and the text, tab-separated, CSV and JSON forms.

#include "compare/ComparisonOutput.h"
#include "compare/ItemComparison.h"
#include "data/GameText.h"
#include "data/ItemTable.h"
#include "data/RecipeBook.h"
#include "data/RecordFile.h"
#include "export/ItemFields.h"
#include "fixtures/RecordFiles.h"
#include "links/ReferenceIndex.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

using kv::CellDifference;
using kv::fixtures::makeItem;

// Checks how BuildComparison lays items side by side and how the output functions render the
// result. Each test builds ItemRecords with makeItem, appends them to an ItemTable, and passes
// that table with a RecipeBook, a ReferenceIndex and a list of item numbers to BuildComparison.
// The first number in that list is the reference column: its cells carry no difference, and every
// other cell is measured against it. The resulting ComparisonTable is then read through
// ComparisonHeader and ComparisonCellText, or through the text, tab-separated, CSV and JSON forms,
// always decoding game text with the one shared codec. The metatype declaration lets
// CellDifference be a column in the data-driven fieldPair test.
Q_DECLARE_METATYPE(kv::CellDifference)

namespace {

// A function-local static built on the first call and shared by every test, so each cell, header
// and export decodes game bytes the same way.
const kv::GameTextCodec &codec()
{
    static const kv::GameTextCodec windows1252(1252);
    return windows1252;
}

// Linear search of ItemFields() by name. A name that is not there stops the whole run with qFatal,
// so a misspelt field in a data row fails loudly rather than writing to the wrong place.
const kv::ItemFieldInfo &fieldNamed(const QString &name)
{
    for (const kv::ItemFieldInfo &field : kv::ItemFields()) {
        if (name == QLatin1String(field.name))
            return field;
    }
    qFatal("no field %s", qPrintable(name));
}

// A number, or a text for a text field.
void setField(ItemRecord &record, const QString &name, const QVariant &value)
{
    // Text fields are written over their fixed width. Every other kind is written as 16 bits at
    // its offset, so -2 is stored as the pattern 65534. The field's kind decides how it is read
    // back: BonusSword shows -4, while Price keeps 65535 as an unsigned value.
    const kv::ItemFieldInfo &field = fieldNamed(name);
    if (field.kind == kv::ItemFieldInfo::Kind::Text)
        kv::writeText(record.data(), field.offset, field.width, value.toByteArray());
    else
        kv::writeU16(record.data(), field.offset, quint16(value.toInt()));
}

// Appends in vector order, so a record's position is its item number: in rowsShown, Bow at
// position 2 heads its column as "2. Bow".
kv::ItemTable tableOf(const std::vector<ItemRecord> &records)
{
    kv::ItemTable table;
    for (const ItemRecord &record : records)
        table.append(record);
    return table;
}

// Returns a pointer into table.rows, or nullptr when no row has that field. The pointer is valid
// only while that table object is unchanged, which is why itemNotInFile looks the Attack row up
// again after reassigning the table.
const kv::ComparisonRow *rowNamed(const kv::ComparisonTable &table, const QString &field)
{
    for (const kv::ComparisonRow &row : table.rows) {
        if (row.field == field)
            return &row;
    }
    return nullptr;
}

// Keeps the order shownRows gives, which is the row order the tests check.
QStringList fieldsOf(const kv::ComparisonTable &table, bool onlyDifferences)
{
    QStringList fields;
    for (const kv::ComparisonRow *row : table.shownRows(onlyDifferences))
        fields.append(row->field);
    return fields;
}

} // namespace

// QtTest runs each private slot as a test, and runs a slot named X_data first to supply X with one
// call per newRow.
class TestComparison : public QObject
{
    Q_OBJECT

private slots:
    // One field set in a reference and in a second item: the second item's
    // cell and how it compares.
    void fieldPair_data()
    {
        // The values in each newRow below must follow this column order. reference and other are
        // QVariants so that one column can carry numbers for numeric fields and byte strings for
        // text fields.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("reference");
        QTest::addColumn<QVariant>("other");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<CellDifference>("difference");
        // The bracket is other minus reference with its sign: 12 - 7 = +5. A drop uses the minus
        // sign U+2212, not a hyphen, as in 3 - 5 = −2, and a lower bonus is Worse.
        QTest::newRow("attack higher") << "Attack" << QVariant(7) << QVariant(12) << "12 (+5)" << CellDifference::Better;
        QTest::newRow("bonus lower") << "BonusStrength" << QVariant(5) << QVariant(3) << "3 (\u22122)"
                                     << CellDifference::Worse;
        // The value itself keeps an ASCII hyphen, while the bracket uses U+2212: -4 - (-2) = −2,
        // and the lower bonus is Worse.
        QTest::newRow("negative bonus") << "BonusSword" << QVariant(-2) << QVariant(-4) << "-4 (\u22122)"
                                        << CellDifference::Worse;
        QTest::newRow("defense equal") << "Defense" << QVariant(7) << QVariant(7) << "7 (=)" << CellDifference::Equal;
        // For requirements the direction flips: a lower level requirement (5 - 10 = −5) is Better,
        // and a higher strength requirement (+30) is Worse.
        QTest::newRow("level requirement lower") << "ReqLevel" << QVariant(10) << QVariant(5) << "5 (\u22125)"
                                                 << CellDifference::Better;
        QTest::newRow("strength requirement higher") << "ReqStrength" << QVariant(0) << QVariant(30) << "30 (+30)"
                                                     << CellDifference::Worse;
        // Weight, price, price in credits and component counts all count lower as Better and
        // higher as Worse.
        QTest::newRow("weight higher") << "Weight" << QVariant(3) << QVariant(4) << "4 (+1)" << CellDifference::Worse;
        // The stored 65535 is read back as 65535, not as -1, so 100 - 65535 = −65435, and the
        // cheaper item is Better.
        QTest::newRow("price is unsigned") << "Price" << QVariant(65535) << QVariant(100) << "100 (\u221265435)"
                                           << CellDifference::Better;
        QTest::newRow("price in credits higher") << "PriceInCredits" << QVariant(1) << QVariant(2) << "2 (+1)"
                                                 << CellDifference::Worse;
        QTest::newRow("fewer components needed") << "ComponentCount1" << QVariant(3) << QVariant(2) << "2 (\u22121)"
                                                 << CellDifference::Better;
        // Flags, types, pictures, item references, unknown fields and codes are only compared for
        // being the same or not: there is no bracket in the cell, and the difference is Differs or
        // Equal.
        QTest::newRow("flag") << "Nondropable" << QVariant(0) << QVariant(1) << "1" << CellDifference::Differs;
        QTest::newRow("same type") << "ItemType" << QVariant(2) << QVariant(2) << "2" << CellDifference::Equal;
        QTest::newRow("picture") << "PictureId" << QVariant(5) << QVariant(6) << "6" << CellDifference::Differs;
        QTest::newRow("reference to an item") << "TransformsTo" << QVariant(3) << QVariant(1) << "1"
                                              << CellDifference::Differs;
        QTest::newRow("unknown, only in the reference") << "Unknown03" << QVariant(1) << QVariant(0) << "0"
                                                        << CellDifference::Differs;
        QTest::newRow("speciality is a code") << "ReqSpeciality" << QVariant(4) << QVariant(0) << "0"
                                              << CellDifference::Differs;
        // The bytes pass through the codec, so the 0xE9 byte shows as é in the cell. Texts, like
        // codes, get no bracket.
        QTest::newRow("text") << "Description" << QVariant(QByteArray("Old")) << QVariant(QByteArray("N\xe9w"))
                              << "N\u00e9w" << CellDifference::Differs;
        QTest::newRow("same text") << "NameAlternate" << QVariant(QByteArray("Axt")) << QVariant(QByteArray("Axt"))
                                   << "Axt" << CellDifference::Equal;
    }

    void fieldPair()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, reference);
        QFETCH(QVariant, other);
        QFETCH(QString, cell);
        QFETCH(CellDifference, difference);
        // Item 0 is the reference and item 1 the compared item, so only column 1's cell may carry
        // a difference.
        ItemRecord first = makeItem("First");
        ItemRecord second = makeItem("Second");
        setField(first, field, reference);
        setField(second, field, other);
        const kv::ItemTable items = tableOf({first, second});
        const kv::ComparisonTable table =
            kv::BuildComparison(items, kv::RecipeBook(), kv::ReferenceIndex(), {0, 1}, kv::NameLanguage::Primary);
        const kv::ComparisonRow *row = rowNamed(table, field);
        QVERIFY(row);
        QCOMPARE(kv::ComparisonCellText(table, *row, 1, codec()), cell);
        QCOMPARE(row->cells[1].difference, difference);
        QCOMPARE(row->cells[0].difference, CellDifference::None);
        // With only two columns, allEqual holds exactly when the single compared cell is Equal.
        QCOMPARE(row->allEqual, difference == CellDifference::Equal);
        QVERIFY(!row->tooltip.isEmpty());
    }

    // Rows for the fields set in any item, in record order; the others left
    // out; "only differences" keeps the rows whose values are not all one.
    void rowsShown()
    {
        // Every item here ends up with ItemType 2 and Attack 10. Only Sword has a price and only
        // Axe has a level requirement.
        ItemRecord sword = makeItem("Sword", {}, 2);
        sword.setAttack(10);
        sword.setPrice(50);
        ItemRecord axe = makeItem("Axe", {}, 2);
        axe.setAttack(10);
        axe.setReqLevel(3);
        ItemRecord bow = makeItem("Bow", {}, 2);
        bow.setAttack(10);
        const kv::ItemTable items = tableOf({sword, axe, bow});
        const kv::ComparisonTable table =
            kv::BuildComparison(items, kv::RecipeBook(), kv::ReferenceIndex(), {2, 0, 1}, kv::NameLanguage::Primary);
        // Rows appear for every field set in any item, following record order rather than the
        // order the setters were called: Price comes before ItemType and Attack.
        QCOMPARE(fieldsOf(table, false), QStringList({"Name", "Price", "ItemType", "Attack", "ReqLevel"}));
        // ItemType and Attack are the same in all three columns and are dropped. Name, Price and
        // ReqLevel differ and stay.
        QCOMPARE(fieldsOf(table, true), QStringList({"Name", "Price", "ReqLevel"}));
        QCOMPARE(kv::ComparisonHeader(table, 0, codec()), "2. Bow");
        QCOMPARE(kv::ComparisonCellText(table, *rowNamed(table, "Price"), 1, codec()), "50 (+50)");
    }

    // An item no longer in the file keeps its column, empty and left out of
    // the differences; without a reference there are no brackets.
    void itemNotInFile()
    {
        // The second makeItem argument is the alternate name. "Top\xf3r" decodes to "Topór"
        // through the codec, as the header check below confirms.
        ItemRecord sword = makeItem("Sword", "Miecz");
        sword.setAttack(4);
        ItemRecord axe = makeItem("Axe", "Top\xf3r");
        axe.setAttack(4);
        const kv::ItemTable items = tableOf({sword, axe});

        kv::ComparisonTable table =
            kv::BuildComparison(items, kv::RecipeBook(), kv::ReferenceIndex(), {0, 9, 1}, kv::NameLanguage::Alternate);
        QCOMPARE(table.inFile, std::vector<bool>({true, false, true}));
        QCOMPARE(kv::ComparisonHeader(table, 1, codec()), "9. (not in the file)");
        QCOMPARE(kv::ComparisonHeader(table, 2, codec()), "1. Top\u00f3r");
        const kv::ComparisonRow *attack = rowNamed(table, "Attack");
        // The empty column is left out of the comparison, so Sword's 4 and Axe's 4 still count as
        // all equal, and Axe's cell shows "(=)".
        QVERIFY(attack->allEqual);
        QCOMPARE(kv::ComparisonCellText(table, *attack, 1, codec()), QString());
        QCOMPARE(attack->cells[1].difference, CellDifference::None);
        QCOMPARE(kv::ComparisonCellText(table, *attack, 2, codec()), "4 (=)");

        // When the missing item is the reference there is nothing to compare against, so present
        // items show bare values and carry no difference.
        table = kv::BuildComparison(items, kv::RecipeBook(), kv::ReferenceIndex(), {9, 0, 1},
                                    kv::NameLanguage::Primary);
        attack = rowNamed(table, "Attack");
        QCOMPARE(kv::ComparisonCellText(table, *attack, 1, codec()), "4");
        QCOMPARE(attack->cells[1].difference, CellDifference::None);
    }

    // The recipe the card shows (ingredients above 0, by name) and the
    // "Used in" counts per group, with the files' own references.
    void recipeAndUsedIn()
    {
        // Items, by position: Ore 0, Bar 1, Ingot 2 and Bar plan 3.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        ItemRecord ore = makeItem("Ore");
        ItemRecord bar = makeItem("Bar");
        // Bar lists Ore (item 0) as component 1 with a count of 2. This makes Ore's ComponentOf
        // count 1.
        bar.setComponent1(0);
        bar.setComponentCount1(2);
        ItemRecord ingot = makeItem("Ingot");
        // Ingot transforms to Bar, and the plan is a draft of Bar. Both are counted under Bar's
        // "Used in" rows.
        ingot.setTransformsTo(1);
        ItemRecord plan = makeItem("Bar plan");
        plan.setDraftOf(1);
        const std::vector<ItemRecord> records = {ore, bar, ingot, plan};
        // Bar's recipe lists ingredients 0, -1 and 2, and only Ingot is named, since ingredients
        // at or below 0 are skipped. Ingot's recipe lists Bar and item 40, which the file does not
        // have.
        CreationRecord barRecipe;
        barRecipe.setProduct(1);
        barRecipe.setIngredient1(0);
        barRecipe.setIngredient2(-1);
        barRecipe.setIngredient3(2);
        CreationRecord ingotRecipe;
        ingotRecipe.setProduct(2);
        ingotRecipe.setIngredient1(1);
        ingotRecipe.setIngredient2(40);
        const QString creations = dir.filePath("itemcreations.dat");
        QVERIFY(kv::fixtures::writeCreationsFile(creations, {barRecipe, ingotRecipe}));
        kv::RecipeBook recipes;
        QCOMPARE(recipes.load(creations), kv::ReadStatus::Ok);
        kv::ReferenceCollector collector;
        // Each record is fed in item order between startRecords and finish. finish also takes the
        // recipes, so that ingredients count toward IngredientOf.
        collector.startRecords();
        for (qint32 item = 0; item < qint32(records.size()); ++item)
            collector.recordRead(item, records[size_t(item)]);
        const kv::ReferenceIndex references = collector.finish(recipes);

        const kv::ComparisonTable table =
            kv::BuildComparison(tableOf(records), recipes, references, {0, 1, 2}, kv::NameLanguage::Primary);
        const kv::ComparisonRow *recipe = rowNamed(table, "Recipe");
        QVERIFY(recipe);
        // Ore has no recipe and shows "none". Ingot's cell names Bar and then "#40 (not in the
        // file)", and keeps both numbers in cells[2].ingredients.
        QCOMPARE(kv::ComparisonCellText(table, *recipe, 0, codec()), "none");
        QCOMPARE(kv::ComparisonCellText(table, *recipe, 1, codec()), "2. Ingot");
        QCOMPARE(kv::ComparisonCellText(table, *recipe, 2, codec()), "1. Bar, #40 (not in the file)");
        QCOMPARE(recipe->cells[2].ingredients, std::vector<qint32>({1, 40}));
        QCOMPARE(recipe->cells[2].difference, CellDifference::Differs);

        // Ore: a component of Bar (as an ingredient of Bar's recipe it is
        // not named, being 0). Bar: an ingredient of Ingot, one draft,
        // transformed from Ingot. Ingot: an ingredient of Bar.
        QCOMPARE(fieldsOf(table, false).mid(fieldsOf(table, false).indexOf("Recipe")),
                 QStringList({"Recipe", "UsedIn.IngredientOf", "UsedIn.ComponentOf", "UsedIn.Drafts",
                              "UsedIn.TransformedFrom"}));
        const auto cells = [&](const QString &field) {
            const kv::ComparisonRow *row = rowNamed(table, field);
            QStringList texts;
            for (size_t column = 0; column < row->cells.size(); ++column)
                texts.append(kv::ComparisonCellText(table, *row, column, codec()));
            return texts;
        };
        // IngredientOf: Ore 0; Bar 1 (in Ingot's recipe); Ingot 1 (in Bar's recipe). Each is
        // compared with Ore's 0, giving +1.
        QCOMPARE(cells("UsedIn.IngredientOf"), QStringList({"0", "1 (+1)", "1 (+1)"}));
        // ComponentOf: only Ore is a component (of Bar), so the other two columns show 0 - 1 = −1.
        QCOMPARE(cells("UsedIn.ComponentOf"), QStringList({"1", "0 (\u22121)", "0 (\u22121)"}));
        // Only Bar has a plan drafted from it and an item that transforms into it, so only its
        // column shows +1 in these two rows.
        QCOMPARE(cells("UsedIn.Drafts"), QStringList({"0", "1 (+1)", "0 (=)"}));
        QCOMPARE(cells("UsedIn.TransformedFrom"), QStringList({"0", "1 (+1)", "0 (=)"}));
        // Counts are neither better nor worse.
        QCOMPARE(rowNamed(table, "UsedIn.Drafts")->cells[1].difference, CellDifference::Differs);
    }

    // The forms the command line and the clipboard give, to the character.
    void forms()
    {
        // Sword's description holds CR LF and a tab, and Club's name holds quotes, to exercise
        // each form's escaping. The order {1, 0} makes Club the reference.
        ItemRecord sword = makeItem("Sword", {}, 2);
        sword.setAttack(12);
        sword.setDescription("Sharp,\r\nold\tblade");
        ItemRecord club = makeItem("Club \"big\"", {}, 2);
        club.setAttack(7);
        const kv::ItemTable items = tableOf({sword, club});
        const kv::ComparisonTable table =
            kv::BuildComparison(items, kv::RecipeBook(), kv::ReferenceIndex(), {1, 0}, kv::NameLanguage::Primary);

        // Plain text pads each column to its widest entry plus two spaces, writes control
        // characters as \r, \n and \t, and spells the comparison out, as in "(differs)" or "(+5,
        // better)". Equal rows such as ItemType stay, with no bracket.
        QCOMPARE(QString::fromUtf8(kv::ComparisonAsText(table, codec())),
                 QString::fromUtf8("Field        1. Club \"big\"  0. Sword\n"
                                   "Name         Club \"big\"     Sword (differs)\n"
                                   "Description                 Sharp,\\r\\nold\\tblade (differs)\n"
                                   "ItemType     2              2\n"
                                   "Attack       7              12 (+5, better)\n"));
        // Passing true leaves out ItemType, which is equal in both columns. CR LF and the tab
        // inside a cell each become one space, so the columns keep their layout, and the bracket
        // keeps only the signed difference.
        QCOMPARE(kv::ComparisonAsTabSeparated(table, codec(), true),
                 QString::fromUtf8("Field\t1. Club \"big\"\t0. Sword\n"
                                   "Name\tClub \"big\"\tSword\n"
                                   "Description\t\tSharp, old blade\n"
                                   "Attack\t7\t12 (+5)\n"));
        // Cells holding a quote, comma or line break are wrapped in quotes, with inner quotes
        // doubled. The CR LF and tab stay raw inside the quotes, and every line ends with CR LF.
        QCOMPARE(kv::ComparisonAsCsv(table, codec(), true),
                 QByteArray("Field,\"1. Club \"\"big\"\"\",0. Sword\r\n"
                            "Name,\"Club \"\"big\"\"\",Sword\r\n"
                            "Description,,\"Sharp,\r\nold\tblade\"\r\n"
                            "Attack,7,12 (+5)\r\n"));
        // The JSON is parsed and written again in compact form so that spacing and key order are
        // Qt's. Values keep their types, numbers as numbers, with no brackets. This call takes no
        // flag, and the equal ItemType row is present.
        QCOMPARE(QJsonDocument::fromJson(kv::ComparisonAsJson(table, codec())).toJson(QJsonDocument::Compact),
                 QByteArray("{\"Items\":[1,0],\"Names\":[\"Club \\\"big\\\"\",\"Sword\"],\"Rows\":["
                            "{\"Field\":\"Name\",\"Values\":[\"Club \\\"big\\\"\",\"Sword\"]},"
                            "{\"Field\":\"Description\",\"Values\":[\"\",\"Sharp,\\r\\nold\\tblade\"]},"
                            "{\"Field\":\"ItemType\",\"Values\":[2,2]},"
                            "{\"Field\":\"Attack\",\"Values\":[7,12]}]}"));
    }
};

// Runs the tests without a GUI application. The moc include supplies the slot metadata QtTest uses
// to find the tests.
QTEST_GUILESS_MAIN(TestComparison)
#include "tst_comparison.moc"
