/*
 * Builds, from a table's item records and its recipes, the ways to make each item, then expands
 * one item into a tree and sums what it takes. CraftingWays lays every item's ways (its own
 * component slots, one way per draft, its recipe) and their inputs out flat, with m_firstWay
 * giving each item's range. BuildCraftingTree puts the root at nodes[0]. Builder::expand then
 * appends all of a node's inputs before recursing into them, so each way's inputs sit next to each
 * other in nodes. addTotals walks only the first way of each node to collect leaves, plans and cut
 * points.
 */
#include "CraftingTree.h"

#include "data/ItemTable.h"
#include "data/RecipeBook.h"
#include "data/RecordFile.h"

#include <QtNumeric>

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace kv {
namespace {

// The value every MoreThan count carries, so sorting puts them with the largest.
constexpr qint64 Largest = std::numeric_limits<qint64>::max();

CraftingCount known(qint64 value)
{
    return {CraftingCount::State::Known, value};
}

// Saturates instead of overflowing: the count then reads "more than".
CraftingCount times(const CraftingCount &count, qint64 factor)
{
    if (!count.isNumber())
        return count;
    qint64 product = 0;
    // MoreThan stays MoreThan whatever the factor; e.g. Known 2^62 times 4 overflows and becomes
    // MoreThan with Largest.
    if (count.state == CraftingCount::State::MoreThan || qMulOverflow(count.value, factor, &product))
        return {CraftingCount::State::MoreThan, Largest};
    return known(product);
}

CraftingCount plus(const CraftingCount &a, const CraftingCount &b)
{
    qint64 sum = 0;
    // A MoreThan on either side, or an overflowing sum, gives MoreThan.
    if (a.state == CraftingCount::State::MoreThan || b.state == CraftingCount::State::MoreThan
        || qAddOverflow(a.value, b.value, &sum))
        return {CraftingCount::State::MoreThan, Largest};
    return known(sum);
}

using Input = CraftingWays::Input;

// The card's rule: a slot is in use unless both its component and its count are 0.
void addSlots(const char *record, std::vector<Input> &inputs)
{
    // Four slots of 2-byte fields, so slot 2 reads Component1 + 4 and ComponentCount1 + 4.
    for (int slot = 0; slot < 4; ++slot) {
        const qint16 component = readS16(record, int(ItemField::Component1) + 2 * slot);
        const qint16 count = readS16(record, int(ItemField::ComponentCount1) + 2 * slot);
        // A slot with component 0 but count 3 is still an input; every slot input has a record
        // count and is not a plan.
        if (component != 0 || count != 0)
            inputs.push_back({component, count, true, false});
    }
}

class Builder
{
public:
    Builder(const CraftingWays &ways, CraftingTree &tree)
        : m_ways(ways)
        , m_tree(tree)
    {
    }

    void expand(qint32 nodeIndex)
    {
        // Copied, not referenced: the push_back calls below can reallocate nodes and leave a
        // reference dangling.
        const CraftingNode node = m_tree.nodes[size_t(nodeIndex)];
        // Missing nodes must stop here, since waysOf would index past m_firstWay for an item
        // outside the table.
        if (node.isPlan || node.mark != CraftingMark::None)
            return;
        const auto [firstWay, lastWay] = m_ways.waysOf(node.item);
        // No way to make it: a leaf, counted as a material in addTotals.
        if (firstWay == lastWay)
            return;
        const std::vector<CraftingWays::Way> &itemWays = m_ways.ways();
        // The inputs of an item's ways lie one after another.
        const qint32 inputCount = itemWays[size_t(lastWay - 1)].firstInput
            + itemWays[size_t(lastWay - 1)].inputCount - itemWays[size_t(firstWay)].firstInput;
        if (node.depth >= CraftingTree::MaxDepth
            || m_tree.nodes.size() + size_t(inputCount) > size_t(CraftingTree::MaxNodes)) {
            // Reaching MaxDepth alone only marks the node; cut is set only when the node limit
            // stops a shallower node.
            m_tree.cut = m_tree.cut || node.depth < CraftingTree::MaxDepth;
            m_tree.nodes[size_t(nodeIndex)].mark = CraftingMark::Deeper;
            return;
        }

        // Kept on the path while the inputs are made, so inputNode can mark an item that is its
        // own ancestor as a Cycle.
        m_path.push_back(node.item);
        const qint32 firstInput = qint32(m_tree.nodes.size());
        m_tree.nodes[size_t(nodeIndex)].firstWay = qint32(m_tree.ways.size());
        m_tree.nodes[size_t(nodeIndex)].wayCount = lastWay - firstWay;
        for (qint32 w = firstWay; w < lastWay; ++w) {
            const CraftingWays::Way &itemWay = itemWays[size_t(w)];
            m_tree.ways.push_back({itemWay.kind, itemWay.draft, qint32(m_tree.nodes.size()), itemWay.inputCount});
            for (qint32 i = itemWay.firstInput; i < itemWay.firstInput + itemWay.inputCount; ++i)
                m_tree.nodes.push_back(inputNode(node, itemWay.kind, m_ways.inputs()[size_t(i)]));
        }
        // Recursing only after every input of every way is appended keeps each way's inputs
        // contiguous; the depth limit bounds the recursion.
        for (qint32 input = firstInput; input < firstInput + inputCount; ++input)
            expand(input);
        m_path.pop_back();
    }

private:
    CraftingNode inputNode(const CraftingNode &parent, CraftingWayKind kind, const Input &input) const
    {
        CraftingNode node;
        node.item = input.item;
        node.role = kind;
        node.isPlan = input.isPlan;
        node.hasRecordCount = input.hasRecordCount;
        node.recordCount = input.recordCount;
        node.depth = qint16(parent.depth + 1);
        // NotRecorded is tested before the record count, so anything under a recipe stays
        // NotRecorded. Otherwise a parent count of 3 and a record count of 4 give 12; an Unknown
        // parent stays Unknown through times.
        if (input.isPlan)
            node.count = known(1); // one plan, whatever the quantity
        else if (kind == CraftingWayKind::Recipe || parent.count.state == CraftingCount::State::NotRecorded)
            node.count = {CraftingCount::State::NotRecorded, 0};
        else if (input.recordCount <= 0)
            node.count = {CraftingCount::State::Unknown, 0};
        else
            node.count = times(parent.count, input.recordCount);
        // Missing and Cycle both keep expand from going further into this node.
        if (!m_ways.contains(input.item))
            node.mark = CraftingMark::Missing;
        else if (std::find(m_path.begin(), m_path.end(), input.item) != m_path.end())
            node.mark = CraftingMark::Cycle;
        return node;
    }

    const CraftingWays &m_ways;
    CraftingTree &m_tree;
    std::vector<qint32> m_path; // the items from the root down to the node being expanded
};

void addTotals(CraftingTree &tree)
{
    if (tree.nodes.empty())
        return;
    std::map<qint32, CraftingCount> counted;
    std::map<qint32, CraftingCount> uncounted;
    std::map<std::pair<bool, qint32>, CraftingCount> cut; // by (deeper, item)
    std::set<qint32> plans;
    // Explicit stack from the root; inputs are pushed in reverse so they pop in slot order.
    std::vector<qint32> pending{0};
    while (!pending.empty()) {
        const CraftingNode &node = tree.nodes[size_t(pending.back())];
        pending.pop_back();
        if (node.isPlan) {
            plans.insert(node.item);
        } else if (node.wayCount == 0 && (node.mark == CraftingMark::Cycle || node.mark == CraftingMark::Deeper)) {
            // Keyed by (deeper, item), so a Cycle and a Deeper cut of one item stay apart; counts
            // add only while both are numbers, otherwise the first stays.
            const auto [it, added] = cut.try_emplace({node.mark == CraftingMark::Deeper, node.item}, node.count);
            if (!added && it->second.isNumber() && node.count.isNumber())
                it->second = plus(it->second, node.count);
        } else if (node.wayCount == 0) {
            if (node.count.isNumber()) {
                const auto [it, added] = counted.try_emplace(node.item, node.count);
                if (!added)
                    it->second = plus(it->second, node.count);
            } else {
                // A leaf without a number keeps only the first count met for its item.
                uncounted.try_emplace(node.item, node.count);
            }
        } else {
            // Only the first way is followed; the other ways stay in the tree for display but add
            // nothing to the totals.
            const CraftingWay &first = tree.ways[size_t(node.firstWay)];
            for (qint32 input = first.firstInput + first.inputCount - 1; input >= first.firstInput; --input)
                pending.push_back(input);
        }
    }
    for (const auto &[item, count] : counted)
        tree.totals.push_back({item, count});
    // MoreThan first, then larger counts; stable, so equal counts keep the map's item order.
    std::stable_sort(tree.totals.begin(), tree.totals.end(), [](const CraftingTotal &a, const CraftingTotal &b) {
        const bool aMore = a.count.state == CraftingCount::State::MoreThan;
        const bool bMore = b.count.state == CraftingCount::State::MoreThan;
        if (aMore != bMore)
            return aMore;
        return a.count.value > b.count.value;
    });
    for (const auto &[item, count] : uncounted)
        tree.totals.push_back({item, count});
    // The bool key orders Cycle entries (false) before Deeper ones.
    for (const auto &[key, count] : cut)
        tree.totals.push_back({key.second, count, key.first ? CraftingMark::Deeper : CraftingMark::Cycle});
    tree.plans.assign(plans.begin(), plans.end());
}

} // namespace

CraftingWays::CraftingWays(const ItemTable &table, const RecipeBook &recipes)
    : m_itemCount(table.count())
{
    // Drafts by the item they are drafts of, then by number. DraftOf 0 is no
    // draft, as on the card.
    std::vector<std::pair<qint32, qint32>> drafts;
    for (qint32 item = 0; item < m_itemCount; ++item) {
        const qint16 draftOf = readS16(table.recordData(item), int(ItemField::DraftOf));
        if (draftOf != 0)
            drafts.emplace_back(draftOf, item);
    }
    std::sort(drafts.begin(), drafts.end());

    m_firstWay.reserve(size_t(m_itemCount) + 1);
    // Skips drafts whose DraftOf is below 0; pairs sorted by item then draft let one pointer move
    // forward with the item loop.
    auto nextDraft = std::lower_bound(drafts.begin(), drafts.end(), std::make_pair(0, 0));
    for (qint32 item = 0; item < m_itemCount; ++item) {
        // A way is added only when inputs were appended since firstInput.
        const auto addWay = [&](CraftingWayKind kind, qint32 draft, qint32 firstInput) {
            const qint32 count = qint32(m_inputs.size()) - firstInput;
            if (count > 0)
                m_ways.push_back({kind, draft, firstInput, count});
        };
        qint32 first = qint32(m_inputs.size());
        addSlots(table.recordData(item), m_inputs);
        addWay(CraftingWayKind::Components, -1, first);
        for (; nextDraft != drafts.end() && nextDraft->first <= item; ++nextDraft) {
            if (nextDraft->first < item)
                continue;
            const qint32 draft = nextDraft->second;
            first = qint32(m_inputs.size());
            // The plan comes first, so a Draft way always has at least one input and is always
            // added.
            m_inputs.push_back({draft, 0, false, true});
            addSlots(table.recordData(draft), m_inputs);
            addWay(CraftingWayKind::Draft, draft, first);
        }
        // The recipe way is kept only when at least one ingredient is above 0.
        if (const CreationRecord *recipe = recipes.find(item)) {
            first = qint32(m_inputs.size());
            // As the card: an ingredient is named when it is above 0.
            for (const qint16 ingredient : {recipe->Ingredient1(), recipe->Ingredient2(), recipe->Ingredient3()}) {
                if (ingredient > 0)
                    m_inputs.push_back({ingredient, 0, false, false});
            }
            addWay(CraftingWayKind::Recipe, -1, first);
        }
        // Closes this item's range: m_firstWay starts at {0}, so item k's ways are [m_firstWay[k],
        // m_firstWay[k + 1]).
        m_firstWay.push_back(qint32(m_ways.size()));
    }
}

CraftingTree BuildCraftingTree(const ItemTable &table, const RecipeBook &recipes, qint32 item, qint64 quantity)
{
    // Works the ways out on every call; building several trees from one table should reuse a
    // CraftingWays.
    return BuildCraftingTree(CraftingWays(table, recipes), item, quantity);
}

CraftingTree BuildCraftingTree(const CraftingWays &ways, qint32 item, qint64 quantity)
{
    CraftingTree tree;
    tree.item = item;
    tree.quantity = quantity;
    // An item outside the table gives a tree with no nodes and no totals.
    if (!ways.contains(item))
        return tree;
    CraftingNode root;
    root.item = item;
    root.isRoot = true;
    // A quantity of 0 or below gives an Unknown root, and times passes Unknown down to every
    // counted input.
    root.count = quantity > 0 ? known(quantity) : CraftingCount{CraftingCount::State::Unknown, 0};
    tree.nodes.push_back(root);
    Builder(ways, tree).expand(0);
    addTotals(tree);
    return tree;
}

} // namespace kv
