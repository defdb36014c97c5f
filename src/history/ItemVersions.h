#pragma once

#include "VersionStore.h"
#include "diff/ItemDiff.h"
#include "query/ItemQuery.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <unordered_map>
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
// The same with the game's versions (oldest first) read already.
std::optional<ItemVersionHistory> ItemHistoryOf(VersionStore &store, qint64 game, qint32 item,
                                               const GameTextCodec &codec, const std::vector<VersionInfo> &versions);

// One game's item histories for output that asks item by item (the web
// catalogue's pages): the store opened and the versions read once.
class GameHistory
{
public:
    // The game `gameName` names (a name, or a game's folder), else the game
    // of `itemsFile`'s folder. False, with errorMessage(), when the store
    // can't be read or `gameName` names no game in it; true with no game
    // (versionCount() 0) when there is no store or the folder's game is none.
    bool open(const QString &storePath, const QString &gameName, const QString &itemsFile);
    const QString &errorMessage() const { return m_error; }
    qsizetype versionCount() const { return qsizetype(m_versions.size()); }
    const std::vector<VersionInfo> &versions() const { return m_versions; }
    VersionStore &store() { return m_store; }
    qint64 game() const { return m_game; }
    // Nothing, with errorMessage(), when the store fails.
    std::optional<ItemVersionHistory> itemHistory(qint32 item, const GameTextCodec &codec);

private:
    VersionStore m_store;
    qint64 m_game = 0;
    std::vector<VersionInfo> m_versions;
    QString m_error;
};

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

// What a "Changed" column shows for the game of an items file: the changed
// fields' names (as ChangedFieldNames gives them, in UTF-8) of each item
// whose record or recipe differs between an older version and the newest.
struct ChangedSinceTexts {
    QString since; // the older version's label; empty: fewer than two versions
    std::unordered_map<qint32, QByteArray> texts;
};
// The older version is the one labelled `label`, or with an empty label the
// one before the newest. The store at `storePath` is opened, never made; with
// no store or no version of the game there is nothing to compare. Nothing,
// with `errorMessage`, when the store fails or holds no such label.
std::optional<ChangedSinceTexts> ChangedSince(const QString &storePath, const QString &itemsFile, const QString &label,
                                              const GameTextCodec &codec, QString &errorMessage);

// The patch notes between two recorded versions, as CompareItemFiles finds
// them between the files rebuilt. False with `errorMessage`.
bool CompareVersions(VersionStore &store, const VersionInfo &from, const VersionInfo &to, const GameTextCodec &codec,
                     ItemDiff &diff, QString &errorMessage);

// The items of the query's changed:LABEL and new:LABEL terms, between the
// version labelled so and the newest one of the game of `itemsFile`, from the
// store at `storePath` (opened at the first such term, never made).
VersionTermItems HistoryTermItems(const QString &storePath, const QString &itemsFile);

} // namespace kv
