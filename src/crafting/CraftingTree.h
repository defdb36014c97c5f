#pragma once

#include <QtGlobal>

#include <utility>
#include <vector>

namespace kv {

class ItemTable;
class RecipeBook;

// The ways the game's files describe to make an item, expanded all the way
// down, with what a quantity of it takes. Built from the records in memory:
// nothing is read from a file here.

enum class CraftingWayKind : quint8 {
    Components, // the item's own component slots in use
    Draft,      // one draft of the item (the plan) and the draft's component slots in use
    Recipe,     // the ingredients of the recipe the card shows; no quantities
};

enum class CraftingMark : quint8 {
    None,
    Cycle,   // the item is already on its own path: not expanded again
    Deeper,  // the depth limit (or the tree's size limit) was reached: not expanded
    Missing, // no record of that number in the file
};

// A count for the chosen quantity: the product of the counts on the node's
// path times the quantity.
struct CraftingCount {
    enum class State : quint8 {
        Known,
        MoreThan,    // beyond what 64 bits hold: value is the largest number, the count more
        NotRecorded, // a recipe step is on the path: the game's recipes carry no quantities
        Unknown,     // a count of 0 or below is on the path
    };
    State state = State::Known;
    qint64 value = 0; // Known and MoreThan

    bool isNumber() const { return state == State::Known || state == State::MoreThan; }
    friend bool operator==(const CraftingCount &, const CraftingCount &) = default;
};

// Kept small: a big tree has a great many of them.
struct CraftingNode {
    CraftingCount count;
    qint32 item = 0;
    // The node's ways: ways[firstWay, firstWay + wayCount).
    qint32 firstWay = 0;
    qint32 wayCount = 0;
    // The count on the record for one of the parent (ComponentCount), as the
    // file holds it; not recorded for a recipe ingredient and a plan.
    qint16 recordCount = 0;
    qint16 depth = 0;
    bool hasRecordCount = false;
    // The way the node is an input of; the root has none.
    bool isRoot = false;
    CraftingWayKind role = CraftingWayKind::Components;
    // The draft of a Draft way, needed once and never expanded.
    bool isPlan = false;
    CraftingMark mark = CraftingMark::None;
};

struct CraftingWay {
    CraftingWayKind kind = CraftingWayKind::Components;
    qint32 draft = -1; // Draft ways: the draft's ItemIndex
    // The inputs: nodes[firstInput, firstInput + inputCount).
    qint32 firstInput = 0;
    qint32 inputCount = 0;
};

struct CraftingTotal {
    qint32 item = 0;
    CraftingCount count; // Known or MoreThan; Unknown or NotRecorded for the leaves without a count
    // Cycle or Deeper: where the tree was cut, not a material to gather.
    CraftingMark mark = CraftingMark::None;
};

struct CraftingTree {
    static constexpr int MaxDepth = 16;
    // A file can make a tree grow exponentially; past this many nodes the
    // remaining inputs are not expanded (marked Deeper) and `cut` is set.
    static constexpr qint32 MaxNodes = 200000;

    qint32 item = 0;
    qint64 quantity = 1;
    std::vector<CraftingNode> nodes; // nodes[0] is the root, when the item is in the file
    std::vector<CraftingWay> ways;
    bool cut = false;

    // Following the first way of each node: the leaves that are gathered (no
    // way to make them) with a count summed by item (largest count first,
    // then by number), then those without one (by number, each once), then
    // the nodes where the tree was cut (a cycle, too deep), by mark and
    // number, summed the same way.
    std::vector<CraftingTotal> totals;
    // The drafts needed on that path, by number, each once.
    std::vector<qint32> plans;

    bool isEmpty() const { return nodes.empty(); }
};

// The ways to make each item of a table, worked out once for the table and
// its recipes (a few milliseconds for 32,768 records), so that a tree, however
// big, only follows them. Keep one per loaded file; it holds no reference to
// the table.
class CraftingWays
{
public:
    struct Input {
        qint32 item = 0;
        qint16 recordCount = 0; // ComponentCount; for a plan and an ingredient, none
        bool hasRecordCount = false;
        bool isPlan = false;
    };
    struct Way {
        CraftingWayKind kind = CraftingWayKind::Components;
        qint32 draft = -1;
        qint32 firstInput = 0; // into inputs()
        qint32 inputCount = 0;
    };

    CraftingWays() = default;
    CraftingWays(const ItemTable &table, const RecipeBook &recipes);

    qint32 itemCount() const { return m_itemCount; }
    bool contains(qint32 item) const { return item >= 0 && item < m_itemCount; }
    // The ways of an item of the table, in their order: ways()[first, last).
    std::pair<qint32, qint32> waysOf(qint32 item) const
    {
        return {m_firstWay[size_t(item)], m_firstWay[size_t(item) + 1]};
    }
    const std::vector<Way> &ways() const { return m_ways; }
    const std::vector<Input> &inputs() const { return m_inputs; }

private:
    qint32 m_itemCount = 0;
    std::vector<qint32> m_firstWay{0}; // by item, one more at the end
    std::vector<Way> m_ways;
    std::vector<Input> m_inputs;
};

// The tree of `item` for `quantity` (1 to 9999 in the window). An item not in
// the table gives an empty tree.
CraftingTree BuildCraftingTree(const CraftingWays &ways, qint32 item, qint64 quantity);
// The same, working the ways out first.
CraftingTree BuildCraftingTree(const ItemTable &table, const RecipeBook &recipes, qint32 item, qint64 quantity);

} // namespace kv
