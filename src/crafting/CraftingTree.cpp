#include "CraftingTree.h"

#include "data/ItemTable.h"
#include "export/GameFiles.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace kv {
namespace {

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
    if (count.state == CraftingCount::State::MoreThan || __builtin_mul_overflow(count.value, factor, &product))
        return {CraftingCount::State::MoreThan, Largest};
    return known(product);
}

CraftingCount plus(const CraftingCount &a, const CraftingCount &b)
{
    qint64 sum = 0;
    if (a.state == CraftingCount::State::MoreThan || b.state == CraftingCount::State::MoreThan
        || __builtin_add_overflow(a.value, b.value, &sum))
        return {CraftingCount::State::MoreThan, Largest};
    return known(sum);
}

struct Input {
    qint32 item = 0;
    bool isPlan = false;
    bool hasRecordCount = false;
    qint32 recordCount = 0;
};

struct PendingWay {
    CraftingWayKind kind = CraftingWayKind::Components;
    qint32 draft = -1;
    std::vector<Input> inputs;
};

// The card's rule: a slot is in use unless both its component and its count are 0.
void addSlots(const char *record, std::vector<Input> &inputs)
{
    for (int slot = 0; slot < 4; ++slot) {
        const qint16 component = readS16(record, int(ItemField::Component1) + 2 * slot);
        const qint16 count = readS16(record, int(ItemField::ComponentCount1) + 2 * slot);
        if (component != 0 || count != 0)
            inputs.push_back({component, false, true, count});
    }
}

class Builder
{
public:
    Builder(const ItemTable &table, const RecipeBook &recipes, const DraftIndex &drafts, CraftingTree &tree)
        : m_table(table)
        , m_recipes(recipes)
        , m_drafts(drafts)
        , m_tree(tree)
    {
    }

    void expand(qint32 nodeIndex)
    {
        const CraftingNode node = m_tree.nodes[size_t(nodeIndex)];
        if (node.isPlan || node.mark != CraftingMark::None)
            return;
        const std::vector<PendingWay> ways = waysOf(node.item);
        if (ways.empty())
            return;
        size_t inputs = 0;
        for (const PendingWay &way : ways)
            inputs += way.inputs.size();
        if (node.depth >= CraftingTree::MaxDepth || m_tree.nodes.size() + inputs > size_t(CraftingTree::MaxNodes)) {
            m_tree.cut = m_tree.cut || node.depth < CraftingTree::MaxDepth;
            m_tree.nodes[size_t(nodeIndex)].mark = CraftingMark::Deeper;
            return;
        }

        m_path.push_back(node.item);
        const qint32 firstWay = qint32(m_tree.ways.size());
        for (const PendingWay &pending : ways) {
            CraftingWay way;
            way.kind = pending.kind;
            way.draft = pending.draft;
            way.firstInput = qint32(m_tree.nodes.size());
            way.inputCount = qint32(pending.inputs.size());
            m_tree.ways.push_back(way);
            for (const Input &input : pending.inputs)
                m_tree.nodes.push_back(inputNode(node, pending.kind, input));
        }
        m_tree.nodes[size_t(nodeIndex)].firstWay = firstWay;
        m_tree.nodes[size_t(nodeIndex)].wayCount = qint32(ways.size());
        for (qint32 way = firstWay; way < firstWay + qint32(ways.size()); ++way) {
            const CraftingWay entry = m_tree.ways[size_t(way)];
            for (qint32 input = entry.firstInput; input < entry.firstInput + entry.inputCount; ++input)
                expand(input);
        }
        m_path.pop_back();
    }

private:
    std::vector<PendingWay> waysOf(qint32 item) const
    {
        std::vector<PendingWay> ways;
        const char *record = m_table.recordData(item);
        PendingWay components;
        addSlots(record, components.inputs);
        if (!components.inputs.empty())
            ways.push_back(std::move(components));
        for (const qint32 draft : m_drafts.draftsOf(item)) {
            PendingWay way;
            way.kind = CraftingWayKind::Draft;
            way.draft = draft;
            way.inputs.push_back({draft, true, false, 0});
            addSlots(m_table.recordData(draft), way.inputs);
            ways.push_back(std::move(way));
        }
        if (const CreationRecord *recipe = m_recipes.find(item)) {
            PendingWay way;
            way.kind = CraftingWayKind::Recipe;
            // As the card: an ingredient is named when it is above 0.
            for (const qint16 ingredient : {recipe->Ingredient1(), recipe->Ingredient2(), recipe->Ingredient3()}) {
                if (ingredient > 0)
                    way.inputs.push_back({ingredient, false, false, 0});
            }
            if (!way.inputs.empty())
                ways.push_back(std::move(way));
        }
        return ways;
    }

    CraftingNode inputNode(const CraftingNode &parent, CraftingWayKind kind, const Input &input) const
    {
        CraftingNode node;
        node.item = input.item;
        node.role = kind;
        node.isPlan = input.isPlan;
        node.hasRecordCount = input.hasRecordCount;
        node.recordCount = input.recordCount;
        node.depth = parent.depth + 1;
        if (input.isPlan)
            node.count = known(1); // one plan, whatever the quantity
        else if (kind == CraftingWayKind::Recipe || parent.count.state == CraftingCount::State::NotRecorded)
            node.count = {CraftingCount::State::NotRecorded, 0};
        else if (input.recordCount <= 0)
            node.count = {CraftingCount::State::Unknown, 0};
        else
            node.count = times(parent.count, input.recordCount);
        if (!m_table.contains(input.item))
            node.mark = CraftingMark::Missing;
        else if (std::find(m_path.begin(), m_path.end(), input.item) != m_path.end())
            node.mark = CraftingMark::Cycle;
        return node;
    }

    const ItemTable &m_table;
    const RecipeBook &m_recipes;
    const DraftIndex &m_drafts;
    CraftingTree &m_tree;
    std::vector<qint32> m_path; // the items from the root down to the node being expanded
};

void addTotals(CraftingTree &tree)
{
    if (tree.nodes.empty())
        return;
    std::map<qint32, CraftingCount> counted;
    std::map<qint32, CraftingCount> uncounted;
    std::set<qint32> plans;
    std::vector<qint32> pending{0};
    while (!pending.empty()) {
        const CraftingNode &node = tree.nodes[size_t(pending.back())];
        pending.pop_back();
        if (node.isPlan) {
            plans.insert(node.item);
        } else if (node.wayCount == 0) {
            if (node.count.isNumber()) {
                const auto [it, added] = counted.try_emplace(node.item, node.count);
                if (!added)
                    it->second = plus(it->second, node.count);
            } else {
                uncounted.try_emplace(node.item, node.count);
            }
        } else {
            const CraftingWay &first = tree.ways[size_t(node.firstWay)];
            for (qint32 input = first.firstInput + first.inputCount - 1; input >= first.firstInput; --input)
                pending.push_back(input);
        }
    }
    for (const auto &[item, count] : counted)
        tree.totals.push_back({item, count});
    std::stable_sort(tree.totals.begin(), tree.totals.end(), [](const CraftingTotal &a, const CraftingTotal &b) {
        const bool aMore = a.count.state == CraftingCount::State::MoreThan;
        const bool bMore = b.count.state == CraftingCount::State::MoreThan;
        if (aMore != bMore)
            return aMore;
        return a.count.value > b.count.value;
    });
    for (const auto &[item, count] : uncounted)
        tree.totals.push_back({item, count});
    tree.plans.assign(plans.begin(), plans.end());
}

} // namespace

DraftIndex::DraftIndex(const ItemTable &table)
{
    for (qint32 item = 0; item < table.count(); ++item) {
        const qint16 draftOf = readS16(table.recordData(item), int(ItemField::DraftOf));
        // 0 is "no draft" on the card; a draft of item 0 can't be told apart.
        if (draftOf != 0)
            m_drafts.emplace_back(draftOf, item);
    }
    std::sort(m_drafts.begin(), m_drafts.end());
}

std::vector<qint32> DraftIndex::draftsOf(qint32 item) const
{
    std::vector<qint32> drafts;
    auto it = std::lower_bound(m_drafts.begin(), m_drafts.end(), std::make_pair(item, qint32(-1)));
    for (; it != m_drafts.end() && it->first == item; ++it)
        drafts.push_back(it->second);
    return drafts;
}

CraftingTree BuildCraftingTree(const ItemTable &table, const RecipeBook &recipes, qint32 item, qint64 quantity)
{
    return BuildCraftingTree(table, recipes, DraftIndex(table), item, quantity);
}

CraftingTree BuildCraftingTree(const ItemTable &table, const RecipeBook &recipes, const DraftIndex &drafts,
                               qint32 item, qint64 quantity)
{
    CraftingTree tree;
    tree.item = item;
    tree.quantity = quantity;
    if (!table.contains(item))
        return tree;
    CraftingNode root;
    root.item = item;
    root.isRoot = true;
    root.count = quantity > 0 ? known(quantity) : CraftingCount{CraftingCount::State::Unknown, 0};
    tree.nodes.push_back(root);
    Builder(table, recipes, drafts, tree).expand(0);
    addTotals(tree);
    return tree;
}

} // namespace kv
