// The crafting tree: each way to make an item (components, drafts, the
// recipe), counts for a quantity, cycles of every length, records that are
// not in the file, counts of 0 and below, the depth limit, counts too big for
// 64 bits, the totals and plans, and the JSON form.

#include "crafting/CraftingTree.h"
#include "crafting/CraftingTreeOutput.h"
#include "data/GameText.h"
#include "data/ItemTable.h"
#include "data/RecipeBook.h"
#include "data/RecordFile.h"
#include "fixtures/RecordFiles.h"
#include "i18n/UiLanguage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

namespace {

// Checks BuildCraftingTree, which expands an item into the ways it can be made, along with the
// text, JSON and total forms that CraftingTreeAsText, CraftingTreeAsJson and CraftingTreeWords
// give of the result. load turns a compact line notation into an ItemTable and into a recipes file
// that is written and read back through RecipeBook, so each test describes a small game in a few
// strings. treeText builds a tree for one item and quantity and renders it with primary names
// through the codec, which is built once and shared. The data-driven tree test compares whole
// renderings, while the other slots inspect nodes, totals, marks, counts and the cut flag at the
// depth and size limits.
const kv::GameTextCodec &codec()
{
    static const kv::GameTextCodec windows1252(1252);
    return windows1252;
}

// A small game written as text. Items, one a line, by position:
//   "Name c=COMPONENT*COUNT ... d=DRAFT_OF"  (up to four c=, in slot order)
// Recipes: "PRODUCT=INGREDIENT1,INGREDIENT2,INGREDIENT3".
struct Game {
    // Item n is the n-th item line given to load.
    kv::ItemTable items;
    // Read back from the recipes file that load writes into the test's temporary directory.
    kv::RecipeBook recipes;
};

// Items are appended in line order, so a line's position is its item number.
void load(Game &game, const QStringList &items, const QStringList &recipes, const QTemporaryDir &dir)
{
    for (const QString &line : items) {
        const QStringList parts = line.split(' ', Qt::SkipEmptyParts);
        // The first word is the name. Every later word is either a component, a draft link, or
        // ignored.
        ItemRecord record = kv::fixtures::makeItem(parts.value(0).toLatin1());
        int slot = 0;
        for (const QString &part : parts.mid(1)) {
            if (part.startsWith("c=")) {
                // Slot k lies 2*k bytes past Component1 and ComponentCount1. Both values are
                // written as 16 bits, so c=-3*1 stores the bit pattern of -3 and c=2*-4 stores the
                // pattern of -4.
                const QStringList pair = part.mid(2).split('*');
                kv::writeU16(record.data(), int(kv::ItemField::Component1) + 2 * slot, quint16(pair[0].toShort()));
                kv::writeU16(record.data(), int(kv::ItemField::ComponentCount1) + 2 * slot, quint16(pair[1].toShort()));
                ++slot;
            } else if (part.startsWith("d=")) {
                // Makes this item a draft of the given item. That item's tree then lists it as a
                // draft way.
                record.setDraftOf(part.mid(2).toShort());
            }
        }
        game.items.append(record);
    }
    // Missing ingredients come out as 0, because value() returns an empty string, which toShort
    // turns into 0. For example "1=2" gives product 1 with ingredients 2, 0 and 0.
    std::vector<CreationRecord> records;
    for (const QString &line : recipes) {
        const QStringList sides = line.split('=');
        const QStringList ingredients = sides[1].split(',');
        CreationRecord record;
        record.setProduct(sides[0].toShort());
        record.setIngredient1(ingredients.value(0).toShort());
        record.setIngredient2(ingredients.value(1).toShort());
        record.setIngredient3(ingredients.value(2).toShort());
        records.push_back(record);
    }
    const QString path = dir.filePath("itemcreations.dat");
    // A failed write or read stops the whole run, since every test depends on the game being
    // complete.
    if (!kv::fixtures::writeCreationsFile(path, records) || game.recipes.load(path) != kv::ReadStatus::Ok)
        qFatal("cannot write the recipes");
}

// Joins the lines and adds a final newline, matching renderings that end every line with one. An
// empty string in the list gives a blank line.
QString lines(const QStringList &list)
{
    return list.join('\n') + '\n';
}

// Builds a fresh tree on every call. Tests that need the nodes, totals or the cut flag build the
// tree themselves.
QString treeText(const Game &game, qint32 item, qint64 quantity)
{
    const kv::CraftingTree tree = kv::BuildCraftingTree(game.items, game.recipes, item, quantity);
    return kv::CraftingTreeAsText(tree, {game.items, kv::NameLanguage::Primary, codec()});
}

} // namespace

class TestCraftingTree : public QObject
{
    Q_OBJECT

private slots:
    // The whole tree with its totals, as copied to the clipboard.
    void tree_data()
    {
        // The item is an item number, and quantity is how many of it are wanted at the root.
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("recipes");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QString>("expected");

        // With no components, drafts or recipe, the item is its own single leaf, totalled at the
        // full quantity of 3.
        QTest::newRow("no way to make it") << QStringList{"Ore"} << QStringList() << 0 << 3
                                           << lines({"0. Ore \u2014 3", "", "Totals for 3", "  3 \u00d7 0. Ore"});
        // Counts multiply down each path: Bar 2 × 5 = 10, Ore 4 × 10 = 40, Wood 3 × 5 = 15. The
        // totals list the larger count first.
        QTest::newRow("components, nested, times the quantity")
            << QStringList{"Sword c=1*2 c=2*3", "Bar c=3*4", "Wood", "Ore"} << QStringList() << 0 << 5
            << lines({"0. Sword \u2014 5", "  Components", "    1. Bar \u2014 Components, 10", "      Components",
                      "        3. Ore \u2014 Components, 40", "    2. Wood \u2014 Components, 15", "",
                      "Totals for 5", "  40 \u00d7 3. Ore", "  15 \u00d7 2. Wood"});
        // Slot 2 is empty (both 0); a slot with component 0 and a count names item 0.
        QTest::newRow("empty slot, item 0") << QStringList{"Ore", "Bar c=0*2 c=0*0 c=2*1", "Coal"} << QStringList() << 1
                                            << 1
                                            << lines({"1. Bar \u2014 1", "  Components", "    0. Ore \u2014 Components, 2",
                                                      "    2. Coal \u2014 Components, 1", "", "Totals for 1",
                                                      "  2 \u00d7 0. Ore", "  1 \u00d7 2. Coal"});
        // Drafts by ascending number after the item's own components; the
        // totals follow the first way. (Drafts are of items above 0: DraftOf 0
        // is no draft, as on the card.)
        QTest::newRow("drafts after components")
            << QStringList{"Water", "Sword c=2*1", "Ore", "Fine d=1 c=2*3 c=5*1", "Rough d=1", "Coal"}
            << QStringList() << 1 << 2
            << lines({"1. Sword \u2014 2", "  Components", "    2. Ore \u2014 Components, 2", "  Draft 3. Fine",
                      "    3. Fine (plan) \u2014 Draft, 1", "    2. Ore \u2014 Draft, 6", "    5. Coal \u2014 Draft, 2",
                      "  Draft 4. Rough", "    4. Rough (plan) \u2014 Draft, 1", "", "Totals for 2",
                      "  2 \u00d7 2. Ore"});
        // The only way to make Sword is a draft. The plan is needed once whatever the quantity,
        // while the plan's components scale: 3 × 4 = 12 Ore. Because the draft is the first way,
        // the plan is listed under Plans.
        QTest::newRow("a draft only: the plan once")
            << QStringList{"Water", "Sword", "Ore", "Plan d=1 c=2*3"} << QStringList() << 1 << 4
            << lines({"1. Sword \u2014 4", "  Draft 3. Plan", "    3. Plan (plan) \u2014 Draft, 1",
                      "    2. Ore \u2014 Draft, 12", "", "Totals for 4", "  12 \u00d7 2. Ore", "", "Plans",
                      "  3. Plan"});
        // Ingredients 0 and below are not named; recipes carry no counts, and
        // neither does anything below them.
        QTest::newRow("recipe") << QStringList{"Water", "Potion", "Herb c=3*2", "Seed"} << QStringList{"1=2,0,-4"} << 1
                                << 3
                                << lines({"1. Potion \u2014 3", "  Recipe",
                                          "    2. Herb \u2014 Recipe, quantity not recorded", "      Components",
                                          "        3. Seed \u2014 Components, quantity not recorded", "",
                                          "Totals for 3", "  ? \u00d7 3. Seed (quantity not recorded)"});
        // A second recipe for the same product is ignored, so Salt does not appear.
        QTest::newRow("only the first recipe of a product")
            << QStringList{"Water", "Potion", "Herb", "Salt"} << QStringList{"1=2", "1=3"} << 1 << 1
            << lines({"1. Potion \u2014 1", "  Recipe", "    2. Herb \u2014 Recipe, quantity not recorded", "",
                      "Totals for 1", "  ? \u00d7 2. Herb (quantity not recorded)"});
        // An item among its own components is marked (cycle) and not expanded. It stays a leaf
        // counted at 2.
        QTest::newRow("own component") << QStringList{"Water", "Loop c=1*2"} << QStringList() << 1 << 1
                                       << lines({"1. Loop \u2014 1", "  Components",
                                                 "    1. Loop (cycle) \u2014 Components, 2", "", "Totals for 1",
                                                 "  2 \u00d7 1. Loop (cycle)"});
        // A plan drafted from its own item is marked as a cycle, and is still counted once. No
        // material is totalled, and the plan is listed under Plans.
        QTest::newRow("own draft") << QStringList{"Water", "Loop d=1"} << QStringList() << 1 << 1
                                   << lines({"1. Loop \u2014 1", "  Draft 1. Loop",
                                             "    1. Loop (cycle) (plan) \u2014 Draft, 1", "", "Totals for 1", "",
                                             "Plans", "  1. Loop"});
        // An item in its own recipe is marked as a cycle and, as with every recipe input, has no
        // count.
        QTest::newRow("own ingredient") << QStringList{"Water", "Loop"} << QStringList{"1=1"} << 1 << 1
                                        << lines({"1. Loop \u2014 1", "  Recipe",
                                                  "    1. Loop (cycle) \u2014 Recipe, quantity not recorded", "",
                                                  "Totals for 1", "  ? \u00d7 1. Loop (cycle, quantity not recorded)"});
        // The ring closes when B needs A again. That node is 2 × 3 = 6 A, marked (cycle) and not
        // expanded further.
        QTest::newRow("ring of two") << QStringList{"A c=1*2", "B c=0*3"} << QStringList() << 0 << 1
                                     << lines({"0. A \u2014 1", "  Components", "    1. B \u2014 Components, 2",
                                               "      Components", "        0. A (cycle) \u2014 Components, 6", "",
                                               "Totals for 1", "  6 \u00d7 0. A (cycle)"});
        // A needs B, B's draft D needs C, C's recipe needs A.
        QTest::newRow("ring of three through a draft and a recipe")
            << QStringList{"Water", "A c=2*2", "B", "D d=2 c=4*3", "C"} << QStringList{"4=1"} << 1 << 1
            << lines({"1. A \u2014 1", "  Components", "    2. B \u2014 Components, 2", "      Draft 3. D",
                      "        3. D (plan) \u2014 Draft, 1", "        4. C \u2014 Draft, 6", "          Recipe",
                      "            1. A (cycle) \u2014 Recipe, quantity not recorded", "", "Totals for 1",
                      "  ? \u00d7 1. A (cycle, quantity not recorded)", "", "Plans", "  3. D"});
        // Plan is a draft of item 40, which is outside the table. Building Plan's own tree is
        // unaffected, and shows only its component.
        QTest::newRow("draft of a missing item") << QStringList{"Ore", "Plan d=40 c=0*2"} << QStringList() << 1 << 1
                                                 << lines({"1. Plan \u2014 1", "  Components",
                                                           "    0. Ore \u2014 Components, 2", "", "Totals for 1",
                                                           "  2 \u00d7 0. Ore"});
        // Numbers outside the table, including the negative -3, are shown as "#number (not in the
        // file)" and never expanded. The two #700 slots merge in the totals to 2 + 1 = 3. Totals
        // follow the first way, components, so #900 from the recipe is not totalled.
        QTest::newRow("components outside the file")
            << QStringList{"Ore", "Bar c=700*2 c=-3*1 c=700*1"} << QStringList{"1=900"} << 1 << 1
            << lines({"1. Bar \u2014 1", "  Components", "    #700 (not in the file) \u2014 Components, 2",
                      "    #-3 (not in the file) \u2014 Components, 1", "    #700 (not in the file) \u2014 Components, 1",
                      "  Recipe", "    #900 (not in the file) \u2014 Recipe, quantity not recorded", "", "Totals for 1",
                      "  3 \u00d7 #700 (not in the file)", "  1 \u00d7 #-3 (not in the file)"});
        // A count of 0 or below makes the count unknown and shows the file's value. Unknown passes
        // down, so Ore under Coal is unknown too. Unknown leaves go to the totals as "?", after
        // the known ones, ordered by item number.
        QTest::newRow("counts of 0 and below")
            << QStringList{"Ore", "Bar c=3*0 c=2*-4", "Coal c=0*5", "Gem"} << QStringList() << 1 << 2
            << lines({"1. Bar \u2014 2", "  Components", "    3. Gem \u2014 Components, unknown (the file says 0)",
                      "    2. Coal \u2014 Components, unknown (the file says -4)", "      Components",
                      "        0. Ore \u2014 Components, unknown", "", "Totals for 2",
                      "  ? \u00d7 0. Ore (count unknown)", "  ? \u00d7 3. Gem (count unknown)"});
        // 9999 × 3 = 29997: counts and totals hold figures well past 16 bits.
        QTest::newRow("quantity 9999") << QStringList{"Sword c=1*3", "Ore"} << QStringList() << 0 << 9999
                                       << lines({"0. Sword \u2014 9999", "  Components", "    1. Ore \u2014 Components, 29997",
                                                 "", "Totals for 9999", "  29997 \u00d7 1. Ore"});
    }

    void tree()
    {
        // Each row gets its own temporary directory and game, so the recipes file of one row never
        // leaks into the next.
        QFETCH(QStringList, items);
        QFETCH(QStringList, recipes);
        QFETCH(int, item);
        QFETCH(int, quantity);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Game game;
        load(game, items, recipes, dir);
        QCOMPARE(treeText(game, item, quantity), expected);
    }

    // A chain of 20 items, each made of the next: expanded 16 levels down,
    // the item there marked and counted as a leaf.
    void depthLimit()
    {
        // Item i needs one of item i + 1, and I19 needs item 20, which is Last. This makes the
        // chain longer than the depth limit.
        QTemporaryDir dir;
        QStringList items;
        for (int i = 0; i < 20; ++i)
            items.append(QStringLiteral("I%1 c=%2*1").arg(i).arg(i + 1));
        items.append("Last");
        Game game;
        load(game, items, {}, dir);
        // Expansion stops at MaxDepth, giving one node per level from 0 to MaxDepth. The last node
        // is item MaxDepth (16 here, as the text checks show) at depth MaxDepth, with the mark
        // Deeper.
        const kv::CraftingTree tree = kv::BuildCraftingTree(game.items, game.recipes, 0, 1);
        QCOMPARE(tree.nodes.size(), size_t(kv::CraftingTree::MaxDepth + 1));
        const kv::CraftingNode &deepest = tree.nodes.back();
        QCOMPARE(deepest.item, kv::CraftingTree::MaxDepth);
        QCOMPARE(deepest.depth, kv::CraftingTree::MaxDepth);
        QCOMPARE(deepest.mark, kv::CraftingMark::Deeper);
        // Reaching the depth limit leaves cut false. sizeLimit shows cut being set.
        QVERIFY(!tree.cut);
        QCOMPARE(tree.totals.size(), size_t(1));
        QCOMPARE(tree.totals[0].item, kv::CraftingTree::MaxDepth);
        // Cut there, not a material to gather: said so in the totals.
        QCOMPARE(tree.totals[0].mark, kv::CraftingMark::Deeper);
        QVERIFY(treeText(game, 0, 1).contains("16. I16 (deeper) \u2014 Components, 1\n"));
        QVERIFY(treeText(game, 0, 1).endsWith("Totals for 1\n  1 \u00d7 16. I16 (deeper)\n"));
        // The JSON totals carry the mark as the lowercase word "deeper".
        const QJsonObject total = QJsonDocument::fromJson(kv::CraftingTreeAsJson(
                                      tree, {game.items, kv::NameLanguage::Primary, codec()}))
                                      .object()["Totals"].toArray()[0].toObject();
        QCOMPARE(total["Mark"].toString(), QStringLiteral("deeper"));
    }

    // 32,767 of the next item, 16 levels down, for 9999: each count exact
    // while 64 bits hold it, "more than" beyond, never wrapped around.
    void largeCounts()
    {
        // Seventeen items each need 32767 of the next, and the 17th needs Last. From 9999 at the
        // root, the count multiplies by 32767 at every level.
        QTemporaryDir dir;
        QStringList items;
        for (int i = 0; i < 17; ++i)
            items.append(QStringLiteral("I%1 c=%2*32767").arg(i).arg(i + 1));
        items.append("Last");
        Game game;
        load(game, items, {}, dir);
        const kv::CraftingTree tree = kv::BuildCraftingTree(game.items, game.recipes, 0, 9999);
        // The depth limit again gives 17 nodes, items 0 to 16.
        QCOMPARE(tree.nodes.size(), size_t(17));
        // __int128 is a GCC and Clang extension. __extension__ keeps pedantic builds from warning
        // about it.
        __extension__ typedef __int128 Wide; // wider than any count
        Wide exact = 9999;
        const Wide largest = std::numeric_limits<qint64>::max();
        bool beyond = false;
        for (const kv::CraftingNode &node : tree.nodes) {
            // Nodes 0 to 3 are exact (node 3 is 9999 × 32767³, about 3.5e17). Node 4 would be
            // about 1.15e22, beyond qint64, so from node 4 on every node must be MoreThan, with
            // its value held at the qint64 maximum.
            beyond = beyond || exact > largest;
            if (beyond) {
                QCOMPARE(node.count.state, kv::CraftingCount::State::MoreThan);
                QCOMPARE(node.count.value, std::numeric_limits<qint64>::max());
            } else {
                QCOMPARE(node.count.state, kv::CraftingCount::State::Known);
                QCOMPARE(node.count.value, qint64(exact));
            }
            // Past 64 bits every count below stays "more than"; the exact
            // figure is needed no further (and would overflow even 128 bits).
            if (!beyond)
                exact *= 32767;
        }
        // Guards the loop: at least one node must have passed the 64-bit range, or this test would
        // check nothing.
        QVERIFY(beyond);
        QCOMPARE(tree.totals.size(), size_t(1));
        QCOMPARE(tree.totals[0].count.state, kv::CraftingCount::State::MoreThan);
        const kv::CraftingTreeWords words{game.items, kv::NameLanguage::Primary, codec()};
        // The total's text says "more than" with the held value, and keeps the leaf's (deeper)
        // mark.
        QCOMPARE(words.totalText(tree.totals[0]), "more than 9223372036854775807 \u00d7 16. I16 (deeper)");
    }

    // Totals sum an item over every leaf it is, largest count first, then by
    // number; leaves without a count after them, each once.
    void totalsOrder()
    {
        QTemporaryDir dir;
        Game game;
        // Trace for one Sword: Bar × 2 gives Ore 3 × 2 = 6 and Wood 1 × 2 = 2. Hilt × 1 gives Wood
        // 3 and Ore with a count of 0. Gem is 1. So the totals are Ore 6, Wood 2 + 3 = 5, Gem 1,
        // and then Ore once more with an unknown count.
        load(game,
             {"Sword c=1*2 c=2*1 c=3*1", "Bar c=4*3 c=5*1", "Hilt c=5*3 c=4*0", "Gem", "Ore", "Wood"}, {}, dir);
        const kv::CraftingTree tree = kv::BuildCraftingTree(game.items, game.recipes, 0, 1);
        const kv::CraftingTreeWords words{game.items, kv::NameLanguage::Primary, codec()};
        QStringList totals;
        for (const kv::CraftingTotal &total : tree.totals)
            totals.append(words.totalText(total));
        QCOMPARE(totals, QStringList({"6 \u00d7 4. Ore", "5 \u00d7 5. Wood", "1 \u00d7 3. Gem",
                                      "? \u00d7 4. Ore (count unknown)"}));
    }

    // A diamond repeated down the levels grows exponentially; the tree stops
    // at its size limit and says so.
    void sizeLimit()
    {
        QTemporaryDir dir;
        QStringList items;
        // Each item lists the next in four slots, so level k holds 4^k nodes. The full tree would
        // pass four billion nodes.
        for (int i = 0; i < 16; ++i)
            items.append(QStringLiteral("I%1 c=%2*1 c=%2*1 c=%2*1 c=%2*1").arg(i).arg(i + 1));
        items.append("Last");
        Game game;
        load(game, items, {}, dir);
        const kv::CraftingTree tree = kv::BuildCraftingTree(game.items, game.recipes, 0, 1);
        QVERIFY(tree.cut);
        // The tree never exceeds MaxNodes, and stops within four nodes of it. The text names the
        // limit as 200000.
        QVERIFY(tree.nodes.size() <= size_t(kv::CraftingTree::MaxNodes));
        QVERIFY(tree.nodes.size() > size_t(kv::CraftingTree::MaxNodes) - 4);
        QVERIFY(treeText(game, 0, 1).contains("the tree is cut at 200000 items"));
    }

    // The text in the viewer's language, the game's names as they are; the
    // JSON's names English in every language.
    void inLanguage()
    {
        QTemporaryDir dir;
        Game game;
        load(game, {"Water", "A c=2*2", "B", "D d=2 c=4*3", "C", "Bar c=5*0 c=700*1"}, {"4=1"}, dir);
        const kv::CraftingTree tree = kv::BuildCraftingTree(game.items, game.recipes, 1, 1);
        // This JSON is made before switching language and compared with JSON made under Polish at
        // the end, showing that the JSON does not follow the UI language.
        const QByteArray english = kv::CraftingTreeAsJson(tree, {game.items, kv::NameLanguage::Primary, codec()});
        // ApplyUiLanguage returns the language it applied. The scope guard restores English when
        // this test ends, even after a failed check, so the later tests render in English.
        QCOMPARE(kv::i18n::ApplyUiLanguage(QStringLiteral("pl")), QStringLiteral("pl"));
        const auto restore = qScopeGuard([] { kv::i18n::ApplyUiLanguage(QStringLiteral("en")); });
        QCOMPARE(treeText(game, 1, 1),
                 lines({"1. A \u2014 1", "  Sk\u0142adniki", "    2. B \u2014 Sk\u0142adniki, 2", "      Plan 3. D",
                        "        3. D (plan) \u2014 Plan, 1", "        4. C \u2014 Plan, 6", "          Przepis",
                        "            1. A (cykl) \u2014 Przepis, ilo\u015b\u0107 niepodana", "", "Sumy dla 1",
                        "  ? \u00d7 1. A (cykl, ilo\u015b\u0107 niepodana)", "", "Plany", "  3. D"}));
        // Bar's slot c=5*0 names Bar itself with a count of 0, so that node is both a cycle and
        // unknown, and the file's 0 is shown. #700 is outside the file and counted 1.
        QCOMPARE(treeText(game, 5, 1),
                 lines({"5. Bar \u2014 1", "  Sk\u0142adniki", "    5. Bar (cykl) \u2014 Sk\u0142adniki, nieznana (w pliku: 0)",
                        "    #700 (nie ma w pliku) \u2014 Sk\u0142adniki, 1", "", "Sumy dla 1",
                        "  1 \u00d7 #700 (nie ma w pliku)", "  ? \u00d7 5. Bar (cykl, liczba nieznana)"}));
        QCOMPARE(kv::CraftingTreeAsJson(tree, {game.items, kv::NameLanguage::Primary, codec()}), english);
    }

    void json()
    {
        QTemporaryDir dir;
        Game game;
        // Ore's recipe lists 0, which is skipped, and Plan. The quantity of 3 makes Ore 2 × 3 = 6
        // and the missing #9 1 × 3 = 3. Ore is not a leaf, so the totals are #9 and Plan.
        load(game, {"Water", "Sword c=2*2 c=9*1", "Ore", "Plan d=1"}, {"2=0,3"}, dir);
        const kv::CraftingTree tree = kv::BuildCraftingTree(game.items, game.recipes, 1, 3);
        const QByteArray json = kv::CraftingTreeAsJson(tree, {game.items, kv::NameLanguage::Primary, codec()});
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(json, &error);
        // The output must parse before its compact form is compared. Missing items have a null
        // Name and the mark "missing", recipe inputs have a null Count, and only plan nodes carry
        // the Plan key.
        QCOMPARE(error.error, QJsonParseError::NoError);
        // Qt sorts the keys.
        QCOMPARE(document.toJson(QJsonDocument::Compact),
                 QByteArray("{\"Item\":1,\"Plans\":[],\"Quantity\":3,\"Totals\":["
                            "{\"Count\":3,\"ItemIndex\":9,\"Mark\":null},{\"Count\":null,\"ItemIndex\":3,\"Mark\":null}],"
                            "\"Tree\":{\"Count\":3,\"ItemIndex\":1,\"Mark\":null,\"Name\":\"Sword\",\"Role\":null,"
                            "\"Ways\":[{\"Draft\":null,\"Inputs\":["
                            "{\"Count\":6,\"ItemIndex\":2,\"Mark\":null,\"Name\":\"Ore\",\"Role\":\"Components\","
                            "\"Ways\":[{\"Draft\":null,\"Inputs\":["
                            "{\"Count\":null,\"ItemIndex\":3,\"Mark\":null,\"Name\":\"Plan\",\"Role\":\"Recipe\","
                            "\"Ways\":[]}],\"Way\":\"Recipe\"}]},"
                            "{\"Count\":3,\"ItemIndex\":9,\"Mark\":\"missing\",\"Name\":null,\"Role\":\"Components\","
                            "\"Ways\":[]}],\"Way\":\"Components\"},"
                            "{\"Draft\":3,\"Inputs\":["
                            "{\"Count\":1,\"ItemIndex\":3,\"Mark\":null,\"Name\":\"Plan\",\"Plan\":true,"
                            "\"Role\":\"Draft\",\"Ways\":[]}],\"Way\":\"Draft\"}]}}"));
    }
};

// Runs the tests without a GUI application. The moc include supplies the slot metadata QtTest
// uses.
QTEST_GUILESS_MAIN(TestCraftingTree)
#include "tst_craftingtree.moc"
