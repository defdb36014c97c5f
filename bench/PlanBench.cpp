/*
 * Times two planning features against a plain read of the items file and prints one result line
 * for each. The comparison bench loads a real items file, with its recipes and reference index,
 * into a Database. It then builds a comparison of eight spread-out items and renders every cell's
 * text. The tree bench writes a levelled game of its own into a folder and loads it the same way.
 * It counts each item's tree size bottom-up, then builds the largest tree and checks that it
 * matches the count. Each bench returns true when its ratio to the read is over its target, and
 * RunPlanBenches adds the two.
 */
#include "PlanBench.h"

#include "Measuring.h"

#include "compare/ComparisonOutput.h"
#include "compare/ItemComparison.h"
#include "crafting/CraftingTree.h"
#include "data/GameText.h"
#include "data/ItemTable.h"
#include "data/RecipeBook.h"
#include "data/RecordFile.h"
#include "fixtures/RecordFiles.h"
#include "links/ReferenceIndex.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace kvbench {
namespace {

// Filled by load in this order: the items, the recipes from the creations file named after the
// items file, then the references gathered from every record.
struct Database {
    kv::ItemTable items;
    kv::RecipeBook recipes;
    kv::ReferenceIndex references;
};

// The items file and its recipes in memory, as the window holds them.
void load(const QString &itemsFile, Database &database)
{
    if (database.items.load(itemsFile).status != kv::ReadStatus::Ok)
        qFatal("can't read %s", qPrintable(itemsFile));
    const QString creations = kv::CreationsFileNameFor(itemsFile);
    if (database.recipes.load(creations) != kv::ReadStatus::Ok)
        qFatal("can't read %s", qPrintable(creations));
    // The collector is fed every record before finish, and finish takes the recipe book, so the
    // recipes must already be loaded here.
    kv::ReferenceCollector collector;
    collector.startRecords();
    for (qint32 item = 0; item < database.items.count(); ++item)
        collector.recordRead(item, database.items.record(item));
    database.references = collector.finish(database.recipes);
}

// Eight items spread over the file, built into a table and every cell made
// into the text the window shows.
bool benchCompare(const QString &itemsFile, int records, int repetitions)
{
    Database database;
    load(itemsFile, database);
    std::vector<qint32> items;
    for (int k = 0; k < 8; ++k)
        items.push_back(qint32(qint64(records) * k / 8 + 17));
    const kv::GameTextCodec &codec = kv::GameTextCodec::system();

    std::vector<double> compares;
    std::vector<double> reads;
    qsizetype characters = 0;
    size_t rows = 0;
    // Each pass times the build together with the text of every cell. The character total keeps
    // that work in use and is checked after the loop.
    for (int i = 0; i < 5 * repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        const kv::ComparisonTable table = kv::BuildComparison(database.items, database.recipes, database.references,
                                                              items, kv::NameLanguage::Primary);
        characters = 0;
        for (const kv::ComparisonRow &row : table.rows) {
            for (size_t column = 0; column < items.size(); ++column)
                characters += kv::ComparisonCellText(table, row, column, codec).size();
        }
        compares.push_back(double(timer.nsecsElapsed()) / 1e6);
        rows = table.rows.size();
        // A plain read runs on every fifth pass only, so reads ends up with `repetitions` entries
        // against 5 * repetitions compares.
        if (i % 5 == 0)
            reads.push_back(kv::bench::timePlainRead(itemsFile, records));
    }
    // Fewer than ten rows, or no text at all, would mean the timing measured an almost empty
    // table.
    if (rows < 10 || characters == 0)
        qFatal("the comparison has %zu rows", rows);
    const double compare = kv::bench::median(compares);
    const double read = kv::bench::median(reads);
    std::printf("compare records=%d items=%zu compare_ms=%.3f read_ms=%.2f ratio=%.3f\n", records, items.size(),
                compare, read, compare / read);
    std::fflush(stdout);
    if (compare / read > 0.1) {
        std::fprintf(stderr, "target missed: compare ratio %.3f > 0.1\n", compare / read);
        return true;
    }
    return false;
}

// A game made in levels: each item above the first is made of three items of
// the level below; one in seven has a draft (with two components of its own),
// one in eleven a recipe of two ingredients. The records after the levels are
// plain items that nothing makes.
constexpr int Levels = 9;
constexpr int LevelSize = 2400;

struct TreeGame {
    std::vector<ItemRecord> items;
    std::vector<CreationRecord> recipes;
};

TreeGame makeTreeGame(int records)
{
    // The fixed seed gives the same game, and so the same deepest item, on every run.
    QRandomGenerator random(16);
    TreeGame game;
    game.items.resize(size_t(records));
    // Picks a random item from the level below. Level 1 draws from [1, 2400) and level 3 from
    // [4800, 7200), because bounded(n) returns a value in [0, n).
    const auto below = [&](int level) {
        // Ingredient 0 is never named, so the lowest level starts at 1.
        const int first = std::max(1, (level - 1) * LevelSize);
        return qint16(first + int(random.bounded(level * LevelSize - first)));
    };
    const auto setSlot = [](ItemRecord &record, int slot, qint16 component, qint16 count) {
        kv::writeU16(record.data(), int(kv::ItemField::Component1) + 2 * slot, quint16(component));
        kv::writeU16(record.data(), int(kv::ItemField::ComponentCount1) + 2 * slot, quint16(count));
    };
    // Drafts take the records after the nine levels, starting at 21600. At 32768 records that
    // leaves 11168 slots for the 2743 multiples of 7 between 2400 and 21599; the rest become plain
    // items.
    int nextDraft = Levels * LevelSize;
    for (int item = 0; item < Levels * LevelSize; ++item) {
        ItemRecord &record = game.items[size_t(item)];
        record.setName("Item " + QByteArray::number(item));
        const int level = item / LevelSize;
        // Level-0 items get only a name and no components, so each is a tree of one node.
        if (level == 0)
            continue;
        for (int slot = 0; slot < 3; ++slot)
            setSlot(record, slot, below(level), qint16(1 + random.bounded(4)));
        // The bound on nextDraft stops drafts when a small record count leaves no room after the
        // levels.
        if (item % 7 == 0 && nextDraft < records) {
            ItemRecord &draft = game.items[size_t(nextDraft++)];
            draft.setName("Draft of item " + QByteArray::number(item));
            draft.setDraftOf(qint16(item));
            draft.setDraftFlag(1);
            for (int slot = 0; slot < 2; ++slot)
                setSlot(draft, slot, below(level), qint16(1 + random.bounded(3)));
        }
        if (item % 11 == 0) {
            CreationRecord recipe;
            recipe.setProduct(qint16(item));
            recipe.setIngredient1(below(level));
            recipe.setIngredient2(below(level));
            game.recipes.push_back(recipe);
        }
    }
    for (int item = nextDraft; item < records; ++item)
        game.items[size_t(item)].setName("Plain item " + QByteArray::number(item));
    return game;
}

// The number of nodes each item's tree has, counted level by level: the
// levels make no cycles and stay far above the depth limit.
std::vector<qint64> treeSizes(const kv::ItemTable &items, const kv::RecipeBook &recipes)
{
    // drafts[d] lists every record that names d as the item it is a draft of. The range check
    // skips 0 and indexes outside the table.
    std::vector<std::vector<qint32>> drafts(size_t(items.count()));
    for (qint32 item = 0; item < items.count(); ++item) {
        const qint16 draftOf = items.record(item).DraftOf();
        if (draftOf > 0 && draftOf < items.count())
            drafts[size_t(draftOf)].push_back(item);
    }
    // Every size starts at 1, which is final for level-0 items, drafts and plain items.
    std::vector<qint64> sizes(size_t(items.count()), 1);
    // Sums the subtree sizes of up to four component slots. A slot counts when either its
    // component or its count is nonzero, which matches how setSlot writes only the first three.
    const auto slotsSize = [&](const ItemRecord &record) {
        qint64 size = 0;
        for (int slot = 0; slot < 4; ++slot) {
            const qint16 component = kv::readS16(record.data(), int(kv::ItemField::Component1) + 2 * slot);
            const qint16 count = kv::readS16(record.data(), int(kv::ItemField::ComponentCount1) + 2 * slot);
            if (component != 0 || count != 0)
                size += sizes[size_t(component)];
        }
        return size;
    };
    // Items are visited in index order, and every component lies in a lower level, so its size is
    // already final. For example, a level-1 item with three components counts 1 + 3 = 4. If that
    // item also has a recipe (item % 11 == 0), its two ingredients add 2 more, for 6.
    for (qint32 item = 0; item < Levels * LevelSize; ++item) {
        qint64 size = 1 + slotsSize(items.record(item));
        for (const qint32 draft : drafts[size_t(item)])
            size += 1 + slotsSize(items.record(draft));
        if (const CreationRecord *recipe = recipes.find(item))
            size += sizes[size_t(recipe->Ingredient1())] + sizes[size_t(recipe->Ingredient2())];
        sizes[size_t(item)] = size;
    }
    return sizes;
}

bool benchTree(const QString &folder, int records, int repetitions)
{
    const TreeGame game = makeTreeGame(records);
    const QString itemsFile = folder + QStringLiteral("/items.dat");
    if (!QDir().mkpath(folder) || !kv::fixtures::writeItemsFile(itemsFile, game.items)
        || !kv::fixtures::writeCreationsFile(folder + QStringLiteral("/itemcreations.dat"), game.recipes))
        qFatal("can't write the tree game in %s", qPrintable(folder));
    Database database;
    load(itemsFile, database);
    const std::vector<qint64> sizes = treeSizes(database.items, database.recipes);
    // The first item with the largest count; on a tie the lowest index wins.
    const qint32 deepest = qint32(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
    // The tree must be large enough to measure, yet within MaxNodes so that building it never cuts
    // it short.
    if (sizes[size_t(deepest)] < 10000 || sizes[size_t(deepest)] > kv::CraftingTree::MaxNodes)
        qFatal("the deepest tree has %lld nodes", static_cast<long long>(sizes[size_t(deepest)]));

    // The ways are worked out once per loaded file, as the window keeps them;
    // index_ms is that, tree_ms one tree.
    std::vector<double> indexes;
    std::vector<double> trees;
    std::vector<double> reads;
    size_t nodes = 0;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        // The ways are rebuilt on every repetition, and only their time goes into index_ms;
        // tree_ms covers building the tree alone.
        const kv::CraftingWays ways(database.items, database.recipes);
        indexes.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        const kv::CraftingTree tree = kv::BuildCraftingTree(ways, deepest, 5);
        trees.push_back(double(timer.nsecsElapsed()) / 1e6);
        nodes = tree.nodes.size();
        // The built tree must have exactly the counted nodes, must not be cut, and must have
        // totals; otherwise the timing was of a different tree.
        if (qint64(nodes) != sizes[size_t(deepest)] || tree.cut || tree.totals.empty())
            qFatal("the tree of item %d has %zu nodes, %lld expected", deepest, nodes,
                   static_cast<long long>(sizes[size_t(deepest)]));
        reads.push_back(kv::bench::timePlainRead(itemsFile, records));
    }
    const double tree = kv::bench::median(trees);
    const double read = kv::bench::median(reads);
    std::printf("tree records=%d item=%d nodes=%zu tree_ms=%.2f read_ms=%.2f ratio=%.2f index_ms=%.2f\n", records,
                deepest, nodes, tree, read, tree / read, kv::bench::median(indexes));
    std::fflush(stdout);
    // The tree's target is at most one plain read; the comparison's target above is a tenth of
    // one.
    if (tree / read > 1) {
        std::fprintf(stderr, "target missed: tree ratio %.2f > 1\n", tree / read);
        return true;
    }
    return false;
}

} // namespace

// Returns 0 to 2. The comparison runs on the given items file, the tree on its own game written
// into `folder`.
int RunPlanBenches(const QString &itemsFile, int records, const QString &folder, int repetitions)
{
    int missed = int(benchCompare(itemsFile, records, repetitions));
    missed += int(benchTree(folder, records, repetitions));
    return missed;
}

} // namespace kvbench
