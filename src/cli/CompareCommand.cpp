/*
 * Parses the --compare item list and prints the listed items side by side. ParseCompareItems turns
 * text like "12,57,3" into item numbers, and RunCompareCommand then loads the items file, makes
 * sure each listed item is in it, and renders the comparison table as text or JSON.
 * RunCompareCommand expects a list that ParseCompareItems has already accepted.
 */
#include "CompareCommand.h"
#include <QCoreApplication>

#include "CommandLine.h"
#include "compare/ComparisonOutput.h"
#include "compare/ItemComparison.h"

#include <algorithm>

namespace kv {

// Errors are reported in the order found: a bad number or a repeat is named before the count is
// checked. For example, "12, 57,12" gives "item 12 is listed twice", and a list of nine distinct
// numbers gives "at most 8 items, 9 given". `items` is emptied first, so a failed parse leaves
// only the numbers read before the error.
QString ParseCompareItems(const QString &text, std::vector<qint32> &items)
{
    items.clear();
    const QString usage = QCoreApplication::translate("CompareCommand", "list them as 12,57,3.");
    if (text.trimmed().isEmpty())
        return QCoreApplication::translate("CompareCommand", "--compare: no items given; ") + usage;
    for (const QString &part : text.split(QLatin1Char(','))) {
        qint32 item = 0;
        if (!ParseItemNumber(part.trimmed(), item))
            return QCoreApplication::translate("CompareCommand", "--compare: \"%1\" is not an item number; ").arg(part) + usage;
        if (std::find(items.begin(), items.end(), item) != items.end())
            return QCoreApplication::translate("CompareCommand", "--compare: item %1 is listed twice.").arg(item);
        items.push_back(item);
    }
    if (items.size() > size_t(MaxComparedItems))
        return QCoreApplication::translate("CompareCommand", "--compare: at most %1 items, %2 given.").arg(MaxComparedItems).arg(items.size());
    return {};
}

CommandOutcome RunCompareCommand(const QString &itemsFile, const std::vector<qint32> &items, DiffFormat format,
                                 const GameTextCodec &codec)
{
    CommandOutcome outcome;
    LoadedGame game;
    // The outcome is handed to load, and when load fails it is returned as it stands, carrying
    // load's report.
    if (!game.load(itemsFile, true, outcome))
        return outcome;
    // The first listed item missing from the file ends the command, and its message gives the
    // number of items the file holds.
    for (const qint32 item : items) {
        if (!game.items.contains(item)) {
            outcome.errorMessage = ItemNotInFileMessage(QStringLiteral("--compare"), item, itemsFile,
                                                        game.items.count());
            return outcome;
        }
    }
    const ComparisonTable table =
        BuildComparison(game.items, game.recipes, game.references, items, NameLanguage::Primary);
    // Json selects JSON output, and any other format gives text.
    outcome.output = format == DiffFormat::Json ? ComparisonAsJson(table, codec) : ComparisonAsText(table, codec);
    outcome.ok = true;
    return outcome;
}

} // namespace kv
