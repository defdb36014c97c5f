// Which items refer to which: the four kinds of reference, how they are
// grouped and ordered, and what is no reference at all.

#include "data/RecipeBook.h"
#include "fixtures/RecordFiles.h"
#include "links/ReferenceIndex.h"

#include <QTemporaryDir>
#include <QtTest>

#include <initializer_list>

using kv::ItemField;
using kv::ReferenceKind;

namespace {

struct FieldValue {
    ItemField field;
    qint16 value;
};

ItemRecord item(std::initializer_list<FieldValue> values)
{
    ItemRecord record;
    for (const FieldValue &v : values)
        record.setField(v.field, v.value);
    return record;
}

CreationRecord recipe(qint16 product, std::array<qint16, 3> ingredients)
{
    CreationRecord record;
    record.setProduct(product);
    record.setIngredient1(ingredients[0]);
    record.setIngredient2(ingredients[1]);
    record.setIngredient3(ingredients[2]);
    return record;
}

// "ingredient:5 component:4" for the referrers in their order.
QString describe(const std::vector<kv::Referrer> &referrers)
{
    static const char *const kinds[] = {"ingredient", "component", "draft", "transform"};
    QStringList parts;
    for (const kv::Referrer &referrer : referrers)
        parts.append(QStringLiteral("%1:%2").arg(QLatin1String(kinds[int(referrer.kind)])).arg(referrer.item));
    return parts.join(u' ');
}

using Records = QList<ItemRecord>;
using Recipes = QList<CreationRecord>; // the records of itemcreations.dat

kv::ReferenceIndex collect(const Records &records, const Recipes &recipes, qint32 claimedRecords = 0)
{
    kv::ReferenceCollector collector;
    collector.startRecords();
    for (qsizetype i = 0; i < records.size(); ++i)
        collector.recordRead(qint32(i), records[i]);
    // A big file without writing one: only its last record is read here.
    if (claimedRecords > records.size())
        collector.recordRead(claimedRecords - 1, ItemRecord());
    kv::RecipeBook book;
    for (qsizetype i = 0; i < recipes.size(); ++i)
        book.add(i, recipes[i]);
    return collector.finish(book);
}

} // namespace

Q_DECLARE_METATYPE(Records)
Q_DECLARE_METATYPE(Recipes)

class TestReferenceIndex : public QObject
{
    Q_OBJECT

private slots:
    void usedIn_data();
    void usedIn();
    void collectorStartsAfresh();
    void builtFromTheListRead();
};

void TestReferenceIndex::usedIn_data()
{
    QTest::addColumn<Records>("records");
    QTest::addColumn<Recipes>("recipes");
    QTest::addColumn<qint32>("claimedRecords");
    QTest::addColumn<qint32>("item");
    QTest::addColumn<QString>("expected");

    // Item 2 is used every way there is; the referrers stand out of order in
    // the file and in the recipes.
    const Records everyKind = {
        item({}),
        item({{ItemField::TransformsTo, 2}}),
        item({}),
        item({{ItemField::DraftOf, 2}}),
        item({{ItemField::Component2, 2}, {ItemField::ComponentCount2, 1}}),
        item({}),
        item({{ItemField::Component4, 2}}),
        item({{ItemField::TransformsTo, 2}, {ItemField::Component1, 2}, {ItemField::ComponentCount1, 3}}),
    };
    const Recipes everyKindRecipes = {recipe(6, {0, 2, 0}), recipe(5, {2, 0, 0}), recipe(1, {3, 4, 0})};
    QTest::newRow("every kind, grouped and ascending")
        << everyKind << everyKindRecipes << 0 << 2
        << "ingredient:5 ingredient:6 component:4 component:6 component:7 draft:3 transform:1 transform:7";
    QTest::newRow("nothing refers") << everyKind << everyKindRecipes << 0 << 5 << "";
    QTest::newRow("recipe ingredients") << everyKind << everyKindRecipes << 0 << 4 << "ingredient:1";

    const Records duplicates = {
        item({}),
        item({{ItemField::Component1, 3}, {ItemField::ComponentCount1, 1}, {ItemField::Component3, 3},
              {ItemField::ComponentCount3, 2}, {ItemField::TransformsTo, 3}}),
        item({}),
        item({}),
    };
    QTest::newRow("once per group, in every group it belongs to")
        << duplicates << Recipes{recipe(2, {3, 0, 3})} << 0 << 3 << "ingredient:2 component:1 transform:1";

    const Records self = {
        item({}),
        item({{ItemField::TransformsTo, 1}, {ItemField::DraftOf, 1}, {ItemField::Component2, 1},
              {ItemField::ComponentCount2, 1}}),
    };
    QTest::newRow("an item referring to itself")
        << self << Recipes{recipe(1, {1, 0, 0})} << 0 << 1 << "ingredient:1 component:1 draft:1 transform:1";

    // Item 0 is named by a slot in use with component 0, never by a 0 that
    // means "none".
    const Records zero = {
        item({}),
        item({{ItemField::ComponentCount1, 3}}),
        item({{ItemField::TransformsTo, 0}, {ItemField::DraftOf, 0}, {ItemField::DraftFlag, 1}}),
    };
    QTest::newRow("item 0 by a slot in use") << zero << Recipes{recipe(2, {0, 0, 0})} << 0 << 0 << "component:1";

    // Read as unsigned, -1 would name record 65535 of a file that long.
    const Records negative = {
        item({{ItemField::TransformsTo, -1}, {ItemField::DraftOf, -2}, {ItemField::Component1, -3},
              {ItemField::ComponentCount1, 1}}),
        item({}),
    };
    for (const qint32 unsignedReading : {65535, 65534, 65533}) {
        QTest::addRow("negative references, item %d", unsignedReading)
            << negative << Recipes{recipe(1, {-1, 0, 0})} << 70000 << unsignedReading << "";
    }

    // Three records: 3 and beyond are no items.
    const Records outOfRange = {
        item({{ItemField::TransformsTo, 3}}),
        item({{ItemField::DraftOf, 30000}, {ItemField::Component1, 3}}),
        item({}),
    };
    const Recipes outOfRangeRecipes = {recipe(3, {1, 0, 0}), recipe(2, {4, 0, 0})};
    QTest::newRow("reference beyond the last record") << outOfRange << outOfRangeRecipes << 0 << 3 << "";
    QTest::newRow("product beyond the last record uses nothing") << outOfRange << outOfRangeRecipes << 0 << 1 << "";
    QTest::newRow("negative item") << outOfRange << outOfRangeRecipes << 0 << -1 << "";

    // Only the first recipe listed for a product is shown, so only it uses
    // its ingredients; a record whose product is 0 or below is no recipe.
    const Records twoRecipes = {item({}), item({}), item({}), item({})};
    const Recipes twoRecipesList = {recipe(0, {1, 0, 0}), recipe(-1, {1, 0, 0}), recipe(3, {1, 0, 0}),
                                    recipe(2, {2, 0, 0}), recipe(3, {2, 0, 1})};
    QTest::newRow("two recipes, the first one's ingredient") << twoRecipes << twoRecipesList << 0 << 1 << "ingredient:3";
    QTest::newRow("two recipes, the second one's ingredient") << twoRecipes << twoRecipesList << 0 << 2 << "ingredient:2";
}

void TestReferenceIndex::usedIn()
{
    QFETCH(Records, records);
    QFETCH(Recipes, recipes);
    QFETCH(qint32, claimedRecords);
    QFETCH(qint32, item);
    QFETCH(QString, expected);
    const kv::ReferenceIndex index = collect(records, recipes, claimedRecords);
    QCOMPARE(index.recordCount(), std::max(qint32(records.size()), claimedRecords));
    QCOMPARE(describe(index.usedIn(item)), expected);
}

void TestReferenceIndex::collectorStartsAfresh()
{
    kv::ReferenceCollector collector;
    const ItemRecord transforms = item({{ItemField::TransformsTo, 1}});

    // A build that stopped part-way is forgotten when the next one starts.
    collector.startRecords();
    collector.recordRead(0, transforms);
    collector.recordRead(1, ItemRecord());
    collector.recordRead(2, transforms);
    collector.startRecords();
    collector.recordRead(0, ItemRecord());
    collector.recordRead(1, ItemRecord());
    kv::ReferenceIndex index = collector.finish({});
    QCOMPARE(index.recordCount(), 2);
    QVERIFY(index.isItem(1));
    QVERIFY(!index.isItem(2));
    QCOMPARE(describe(index.usedIn(1)), QString());

    // Nothing read since (a list build without a file): no items at all.
    index = collector.finish({});
    QCOMPARE(index.recordCount(), 0);
    QVERIFY(!index.isItem(0));
}

void TestReferenceIndex::builtFromTheListRead()
{
    // The references come from the list build's own read, filtered-out
    // records included, and the ingredients from the recipes collected after
    // it, a record without a product standing before the recipe.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString items = dir.filePath(QStringLiteral("items.dat"));
    const QString creations = dir.filePath(QStringLiteral("itemcreations.dat"));
    ItemRecord unnamedDraft;
    unnamedDraft.setDraftOf(1);
    QVERIFY(kv::fixtures::writeItemsFile(
        items, {kv::fixtures::makeItem("Sword", "Schwert", 2), kv::fixtures::makeItem("Ore", "Erz", 99), unnamedDraft,
                kv::fixtures::makeItem("Ingot", "Barren", 99)},
        100));
    CreationRecord empty;
    CreationRecord ingot;
    ingot.setProduct(3);
    ingot.setIngredient2(1);
    QVERIFY(kv::fixtures::writeCreationsFile(creations, {empty, ingot}));

    kv::ReferenceCollector collector;
    kv::ListFilter filter;
    filter.rows.fill(true);
    filter.rows[kv::SmithingOnlyRow] = false;
    const kv::ItemListBuild build = kv::BuildItemList(items, filter, {}, &collector);
    QCOMPARE(build.rows.size(), size_t(3)); // the unnamed draft isn't listed
    kv::RecipeBook recipes;
    QCOMPARE(recipes.load(creations), kv::ReadStatus::Ok);
    const kv::ReferenceIndex index = collector.finish(recipes);

    QCOMPARE(index.recordCount(), 4); // the trailing part-record is none
    QCOMPARE(describe(index.usedIn(1)), QStringLiteral("ingredient:3 draft:2"));
}

QTEST_GUILESS_MAIN(TestReferenceIndex)
#include "tst_referenceindex.moc"
