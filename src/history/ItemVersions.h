#pragma once

#include "VersionStore.h"
#include "diff/ItemDiff.h"
#include "query/ItemQuery.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// What the store answers about items: one item's history, version by
// version, and what changed between two versions, in the forms the window
// and the command line show.

namespace kv {

class GameTextCodec;

struct ItemVersionEntry {
    enum class Kind { Added, Changed, Removed };
    VersionInfo version;
    Kind kind = Kind::Changed;
    std::vector<FieldChange> fields; // Changed: record order, then the recipe
};

struct ItemVersionHistory {
    qint32 item = 0;
    QString name;                         // as the newest row that has a record names it
    std::vector<ItemVersionEntry> entries; // newest first
};

// One entry per version in which the item was added, changed (a field the
// patch notes would show) or removed; references named from that version's
// records. Nothing (see the store's errorMessage()) when the store fails.
std::optional<ItemVersionHistory> ItemHistoryOf(VersionStore &store, qint64 game, qint32 item,
                                               const GameTextCodec &codec);

// "57. Iron Sword", then per entry its label and recorded time, and the
// changes indented as the patch notes write them, or "added"/"removed".
QByteArray ItemHistoryAsText(const ItemVersionHistory &history);
// {"ItemIndex", "Name", "versions": [{"label", "recorded", "change":
// "added"|"changed"|"removed", "fields": [{"field", "old", "new"}]}]}
QByteArray ItemHistoryAsJson(const ItemVersionHistory &history);

// The field names an item's changes touch between two versions, for a
// "Changed" column: "added", "removed", or "Price, Recipe.Ingredient1".
std::optional<QString> ChangedFieldNames(VersionStore &store, qint64 game, qint32 item, qint64 fromVersion,
                                         qint64 toVersion, const GameTextCodec &codec);

// The patch notes between two recorded versions, as CompareItemFiles finds
// them between the files rebuilt. False with `errorMessage`.
bool CompareVersions(VersionStore &store, const VersionInfo &from, const VersionInfo &to, const GameTextCodec &codec,
                     ItemDiff &diff, QString &errorMessage);

// The items of the query's changed:LABEL and new:LABEL terms, between the
// version labelled so and the newest one of the game of `itemsFile`, from the
// store at `storePath` (opened at the first such term, never made).
VersionTermItems HistoryTermItems(const QString &storePath, const QString &itemsFile);

} // namespace kv
