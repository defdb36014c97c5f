// The crafting tree window: Go ▸ Crafting tree on the shown item, following
// the card while open, the quantity and what it does to the counts and the
// totals, the way lines, clicking a node or a total, expanding and
// collapsing, and the copy.

#include "FrameMenuEntries.h"
#include "ListingFrame.h"
#include "features/crafting/CraftingTreeActions.h"
#include "features/crafting/CraftingTreeWindow.h"
#include "fixtures/RecordFiles.h"
#include "form/ListBoxes.h"
#include "form/TFormMain.h"
#include "frame/MainFrame.h"
#include "platform/MessageBox.h"

#include "database/ItemDatabase.h"
#include "database/ShownItem.h"
#include "settings/RegistryIniFile.h"

#include <QCheckBox>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using kv::fixtures::makeItem;

namespace {

//   0 Ore
//   1 Ingot        components: 2 × Ore
//   2 Sword        components: 3 × Ingot, 1 × Wood; drafts: 4
//   3 Wood
//   4 Sword plan   draft of 2; components: 1 × Ingot
//   5 Potion       recipe: Ingot, Wood
//   6 Lamp         drafts: 7 (its only way)
//   7 Lamp plan    draft of 6; components: 2 × Wood
std::vector<ItemRecord> gameItems()
{
    // Ingot takes 2 Ore: component 1 is item 0, count 2.
    ItemRecord ingot = makeItem("Ingot", "Barren");
    ingot.setComponent1(0);
    ingot.setComponentCount1(2);
    // Sword takes 3 Ingot and 1 Wood, item 3.
    ItemRecord sword = makeItem("Sword", "Schwert", 2);
    sword.setComponent1(1);
    sword.setComponentCount1(3);
    sword.setComponent2(3);
    sword.setComponentCount2(1);
    // A draft of item 2 with its flag set; the plan itself costs 1 Ingot.
    ItemRecord plan = makeItem("Sword plan", "Schwertplan");
    plan.setDraftOf(2);
    plan.setDraftFlag(1);
    plan.setComponent1(1);
    plan.setComponentCount1(1);
    // Lamp plan is the lamp's only way: the lamp has no components of its own.
    ItemRecord lampPlan = makeItem("Lamp plan", "Lampenplan");
    lampPlan.setDraftOf(6);
    lampPlan.setDraftFlag(1);
    lampPlan.setComponent1(3);
    lampPlan.setComponentCount1(2);
    // Each item's place in the vector is its number, 0 to 7.
    return {makeItem("Ore", "Erz"), ingot, sword, makeItem("Wood", "Holz"), plan,
            makeItem("Potion", "Trank"), makeItem("Lamp", "Lampe"), lampPlan};
}

std::vector<CreationRecord> gameRecipes()
{
    // A recipe names ingredients without counts, which is why the potion's tree says quantity not
    // recorded.
    CreationRecord potion;
    potion.setProduct(5);
    potion.setIngredient1(1);
    potion.setIngredient2(3);
    return {potion};
}

// The tree's lines, indented by two spaces a level: "<item> | <role> | <count>".
void collect(const QTreeWidgetItem *item, int depth, QStringList &lines)
{
    // Columns 1 and 2 are added only when one has text, so way lines such as Components stay bare.
    QString line = QString(depth * 2, QLatin1Char(' ')) + item->text(0);
    if (!item->text(1).isEmpty() || !item->text(2).isEmpty())
        line += QStringLiteral(" | ") + item->text(1) + QStringLiteral(" | ") + item->text(2);
    lines.append(line);
    for (int child = 0; child < item->childCount(); ++child)
        collect(item->child(child), depth + 1, lines);
}

QStringList treeLines(const QTreeWidget *tree)
{
    QStringList lines;
    for (int top = 0; top < tree->topLevelItemCount(); ++top)
        collect(tree->topLevelItem(top), 0, lines);
    return lines;
}

QStringList totalLines(const QListWidget *list)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines.append(list->item(row)->text());
    return lines;
}

// Searches every level; the first match in the tree's order is taken.
QTreeWidgetItem *itemWithText(QTreeWidget *tree, const QString &text)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

class TestCrafting : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_items;

    std::unique_ptr<MainFrame> openWindow() { return openListingFrame(m_items, true); }

    // The card is shown first, as the tree opens on the shown item.
    static CraftingTreeWindow *openTree(MainFrame &frame, qint32 item)
    {
        frame.shown().show(item);
        menusOf(frame)->craftingTreeAction->trigger();
        return frame.craftingTree()->window();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        MessageBox::setAnswerAllForTesting(true);
        m_items = m_dir.filePath(QStringLiteral("items.dat"));
        QVERIFY(kv::fixtures::writeItemsFile(m_items, gameItems()));
        // Recipes go in their own file beside the items file.
        QVERIFY(kv::fixtures::writeCreationsFile(m_dir.filePath(QStringLiteral("itemcreations.dat")), gameRecipes()));
    }

    void cleanup() { QVERIFY2(MessageBox::takeShown().isEmpty(), "a message box was left unchecked"); }

    void menuEntry()
    {
        const auto frame = openWindow();
        QAction *open = menusOf(*frame)->craftingTreeAction;
        QVERIFY(open);
        QVERIFY(menusOf(*frame)->goMenu->actions().contains(open));
        QCOMPARE(open->text(), QStringLiteral("&Crafting tree"));
        QVERIFY(open->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_T)));

        // Without a card: an empty tree that says why.
        open->trigger();
        CraftingTreeWindow *window = frame->craftingTree()->window();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Crafting tree"));
        QCOMPARE(window->treeWidget()->topLevelItemCount(), 0);
        // No item is -1; the quantity runs from 1 to 9999 and starts at 1.
        QCOMPARE(window->item(), -1);
        QCOMPARE(window->quantityBox()->minimum(), 1);
        QCOMPARE(window->quantityBox()->maximum(), 9999);
        QCOMPARE(window->quantityBox()->value(), 1);
    }

    // The ways in their order, counts for the quantity, totals along the
    // first ways; the quantity box recounts both.
    void quantityAndTotals_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<QStringList>("totals");

        // A template: %1 is the quantity, %2 the ingots at 3 each, %3 their ore at 2 each, %4 the
        // ore of the plan's one ingot per sword.
        const QStringList sword = {
            "2. Sword |  | %1",
            "  Components",
            "    1. Ingot | Components | %2",
            "      Components",
            "        0. Ore | Components | %3",
            "    3. Wood | Components | %1",
            "  Draft 4. Sword plan",
            "    4. Sword plan (plan) | Draft | 1",
            "    1. Ingot | Draft | %1",
            "      Components",
            "        0. Ore | Components | %4",
        };
        // For 5 swords: 15 ingots, 30 ore under them, 5 wood, and 10 ore under the plan's ingots.
        const auto swordFor = [&](int quantity) {
            QStringList lines;
            for (const QString &line : sword) {
                QString filled = line;
                filled.replace("%1", QString::number(quantity)).replace("%2", QString::number(3 * quantity));
                filled.replace("%3", QString::number(6 * quantity)).replace("%4", QString::number(2 * quantity));
                lines.append(filled);
            }
            return lines;
        };
        // The totals follow the first way only: the plan of the second is not needed.
        QTest::newRow("components and a draft, 1") << 2 << 1 << swordFor(1) << QStringList{"6 × 0. Ore", "1 × 3. Wood"};
        QTest::newRow("components and a draft, 5")
            << 2 << 5 << swordFor(5) << QStringList{"30 × 0. Ore", "5 × 3. Wood"};
        // Three lamps: the plan once, 2 wood a lamp makes 6, and the totals name the plan, since
        // it's the only way.
        QTest::newRow("only a draft: the plan")
            << 6 << 3
            << QStringList{"6. Lamp |  | 3", "  Draft 7. Lamp plan", "    7. Lamp plan (plan) | Draft | 1",
                           "    3. Wood | Draft | 6"}
            << QStringList{"6 × 3. Wood", "Plan: 7. Lamp plan"};
        // Each uncounted line and total says so, with ? for the number, and Ingot's own components
        // are still followed.
        QTest::newRow("recipe without quantities")
            << 5 << 2
            << QStringList{"5. Potion |  | 2", "  Recipe", "    1. Ingot | Recipe | quantity not recorded",
                           "      Components", "        0. Ore | Components | quantity not recorded",
                           "    3. Wood | Recipe | quantity not recorded"}
            << QStringList{"? × 0. Ore (quantity not recorded)", "? × 3. Wood (quantity not recorded)"};
        // An item made of nothing is its own total, here at the box's largest value.
        QTest::newRow("nothing to make it of, most") << 0 << 9999 << QStringList{"0. Ore |  | 9999"}
                                                     << QStringList{"9999 × 0. Ore"};
    }

    void quantityAndTotals()
    {
        QFETCH(int, item);
        QFETCH(int, quantity);
        QFETCH(QStringList, tree);
        QFETCH(QStringList, totals);
        const auto frame = openWindow();
        CraftingTreeWindow *window = openTree(*frame, item);
        QCOMPARE(window->item(), item);
        // Set after opening: the box recounts the tree and totals already shown.
        window->quantityBox()->setValue(quantity);
        QCOMPARE(treeLines(window->treeWidget()), tree);
        QCOMPARE(totalLines(window->totalsList()), totals);
    }

    // A node or a total shows its item's card and selects its row; the tree
    // stays on its item. Showing another card elsewhere moves the tree.
    void clickShowsCard()
    {
        const auto frame = openWindow();
        CraftingTreeWindow *window = openTree(*frame, 2);
        QTreeWidget *tree = window->treeWidget();
        QTreeWidgetItem *ingot = itemWithText(tree, QStringLiteral("1. Ingot"));
        QVERIFY(ingot);
        // A click on a component node moves the card but not the tree.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(ingot).center());
        QCOMPARE(frame->shown().item(), 1);
        // The selected row is item 1's, found through rowOf.
        QCOMPARE(frame->form()->ListBoxItems->selectedRow(), frame->database().rowOf(1));
        QCOMPARE(window->item(), 2);

        QListWidget *totals = window->totalsList();
        QListWidgetItem *ore = totals->item(0);
        // Row 0 of the totals is Ore.
        QTest::mouseClick(totals->viewport(), Qt::LeftButton, {}, totals->visualItemRect(ore).center());
        QCOMPARE(frame->shown().item(), 0);
        QCOMPARE(window->item(), 2);

        // A way line without a draft has no card.
        QTreeWidgetItem *components = itemWithText(tree, QStringLiteral("Components"));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(components).center());
        QCOMPARE(frame->shown().item(), 0);

        // The card shown from the list: the tree follows.
        frame->shown().show(6);
        QCOMPARE(window->item(), 6);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("6. Lamp"));
    }

    void expandCollapseAndCopy()
    {
        const auto frame = openWindow();
        CraftingTreeWindow *window = openTree(*frame, 2);
        QTreeWidget *tree = window->treeWidget();
        QTreeWidgetItem *ingot = itemWithText(tree, QStringLiteral("1. Ingot"));
        // The tree opens fully expanded.
        QVERIFY(ingot->isExpanded());

        // The context menu's entries.
        QMenu menu;
        window->fillContextMenu(&menu);
        // Collapse is the second entry, expand the first.
        QCOMPARE(menu.actions().at(1)->text(), QStringLiteral("C&ollapse all"));
        menu.actions().at(1)->trigger();
        QVERIFY(!tree->topLevelItem(0)->isExpanded());
        QVERIFY(!ingot->isExpanded());
        QCOMPARE(menu.actions().at(0)->text(), QStringLiteral("&Expand all"));
        menu.actions().at(0)->trigger();
        QVERIFY(ingot->isExpanded());

        // Ctrl+C with the tree focused: the tree and its totals as text.
        window->quantityBox()->setValue(2);
        window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), window);
        // Focus on the tree, where Ctrl+C is sent.
        tree->setFocus();
        QApplication::clipboard()->clear();
        QTest::keyClick(tree, Qt::Key_C, Qt::ControlModifier);
        // Each node's role and count follow a dash; after a blank line, the totals for the
        // quantity.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("2. Sword — 2\n"
                                                                   "  Components\n"
                                                                   "    1. Ingot — Components, 6\n"
                                                                   "      Components\n"
                                                                   "        0. Ore — Components, 12\n"
                                                                   "    3. Wood — Components, 2\n"
                                                                   "  Draft 4. Sword plan\n"
                                                                   "    4. Sword plan (plan) — Draft, 1\n"
                                                                   "    1. Ingot — Draft, 2\n"
                                                                   "      Components\n"
                                                                   "        0. Ore — Components, 4\n"
                                                                   "\n"
                                                                   "Totals for 2\n"
                                                                   "  12 × 0. Ore\n"
                                                                   "  2 × 3. Wood\n"));
    }

    // A rebuilt list with changed files: the tree is worked out anew.
    void followsFileChange()
    {
        const auto frame = openWindow();
        CraftingTreeWindow *window = openTree(*frame, 1);
        // Ingot's 2 Ore before the change.
        QCOMPARE(totalLines(window->totalsList()), QStringList{"2 × 0. Ore"});
        std::vector<ItemRecord> items = gameItems();
        // Ingot now takes 7 Ore.
        items[1].setComponentCount1(7);
        QVERIFY(kv::fixtures::writeItemsFile(m_items, items));
        // Rebuilt directly instead of waiting for the change to be noticed.
        frame->database().rebuild();
        QCOMPARE(totalLines(window->totalsList()), QStringList{"7 × 0. Ore"});
        // Put back because no init rewrites the file, and later tests expect the first game.
        QVERIFY(kv::fixtures::writeItemsFile(m_items, gameItems()));
    }

    // For the README.
    void screenshot()
    {
        const auto frame = openWindow();
        CraftingTreeWindow *window = openTree(*frame, 2);
        // Quantity 5 so the picture shows counts above one.
        window->quantityBox()->setValue(5);
        window->resize(520, 460);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The folder is given by the build through KV_TEST_ARTIFACTS.
        const QString folder = QStringLiteral(KV_TEST_ARTIFACTS);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(window->grab().save(folder + QStringLiteral("/crafting-tree-window.png")));
    }
};

QTEST_MAIN(TestCrafting)
#include "tst_crafting.moc"
