#pragma once

#include "CraftingTree.h"
#include "data/ItemNames.h"

#include <QByteArray>
#include <QString>

namespace kv {

class GameTextCodec;
class ItemTable;

// The words and forms of a crafting tree, for the window, the clipboard and
// the command line, in the viewer's language (English below). Names are
// decoded here, in the chosen language of the game's names.
struct CraftingTreeWords {
    const ItemTable &table;
    NameLanguage language;
    const GameTextCodec &codec;

    // "<n>. <name>", or "#<n> (not in the file)".
    QString itemText(qint32 item) const;
    // The node's item with its mark: " (cycle)", " (deeper)", " (plan)".
    QString nodeText(const CraftingNode &node) const;
    // "Components", "Draft <n>. <name>", "Recipe".
    QString wayText(const CraftingWay &way) const;
    // "<count> × <n>. <name>"; "? × <n>. <name> (quantity not recorded)" or
    // "(count unknown)" for a leaf without a count.
    QString totalText(const CraftingTotal &total) const;
};

// "Components", "Draft", "Recipe"; the root has none.
QString CraftingRoleText(const CraftingNode &node);
QString CraftingWayText(CraftingWayKind kind);
// The same in English, always: the JSON's names.
QString CraftingWayName(CraftingWayKind kind);

// The count of a node: "12", "more than 9223372036854775807", "quantity not
// recorded", "unknown", "unknown (the file says -3)" where the node's own
// count in the file is 0 or below.
QString CraftingCountText(const CraftingNode &node);
QString CraftingCountText(const CraftingCount &count);

// The tree indented by two spaces a level, a way's line above its inputs,
// each node as "<item> — <role>, <count>"; then the totals and the plans.
// UTF-8, LF line ends.
QString CraftingTreeAsText(const CraftingTree &tree, const CraftingTreeWords &words);

// {"Item", "Quantity", "Tree": NODE, "Totals": [{"ItemIndex", "Count"}], "Plans": [n, ...]} with
// NODE = {"ItemIndex", "Name", "Role", "Count", "Mark", "Ways": [{"Way", "Draft", "Inputs": [NODE, ...]}]};
// a count that doesn't fit 64 bits is the largest number with "MoreThan": true, and a
// plan has "Plan": true.
QByteArray CraftingTreeAsJson(const CraftingTree &tree, const CraftingTreeWords &words);

} // namespace kv
