/*
 * Parses the --tree item and --quantity texts and runs the command. The parsers return an error
 * line, or empty text on success. The run loads the game without references, checks that the item
 * is in the file, builds its crafting tree for the quantity, and renders it as JSON or as UTF-8
 * text into the outcome.
 */
#include "TreeCommand.h"
#include <QCoreApplication>

#include "CommandLine.h"
#include "crafting/CraftingTree.h"
#include "crafting/CraftingTreeOutput.h"

namespace kv {

QString ParseTreeItem(const QString &text, qint32 &item)
{
    // Surrounding spaces are trimmed first, so " 12 " is item 12; the message quotes the text as
    // given.
    if (!ParseItemNumber(text.trimmed(), item))
        return QCoreApplication::translate("TreeCommand", "--tree: \"%1\" is not an item number.").arg(text);
    return {};
}

QString ParseTreeQuantity(const QString &text, qint64 &quantity)
{
    qint32 value = 0;
    // ParseItemNumber already rejects signs, so this range check is what turns "0" and "10000"
    // away.
    if (!ParseItemNumber(text.trimmed(), value) || value < 1 || value > MaxTreeQuantity)
        return QCoreApplication::translate("TreeCommand", "--quantity: \"%1\" is not a quantity from 1 to %2.").arg(text).arg(MaxTreeQuantity);
    quantity = value;
    return {};
}

CommandOutcome RunTreeCommand(const QString &itemsFile, qint32 item, qint64 quantity, DiffFormat format,
                              const GameTextCodec &codec)
{
    CommandOutcome outcome;
    LoadedGame game;
    // The tree needs no reference index, so the load skips building one.
    if (!game.load(itemsFile, false, outcome))
        return outcome;
    // An item number past the table, or one the table doesn't hold, is reported with the file's
    // item count.
    if (!game.items.contains(item)) {
        outcome.errorMessage = ItemNotInFileMessage(QStringLiteral("--tree"), item, itemsFile, game.items.count());
        return outcome;
    }
    const CraftingTree tree = BuildCraftingTree(game.items, game.recipes, item, quantity);
    const CraftingTreeWords words{game.items, NameLanguage::Primary, codec};
    outcome.output =
        format == DiffFormat::Json ? CraftingTreeAsJson(tree, words) : CraftingTreeAsText(tree, words).toUtf8();
    outcome.ok = true;
    return outcome;
}

} // namespace kv
