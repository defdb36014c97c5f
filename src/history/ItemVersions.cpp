/*
 * Builds one item's history from the version store and writes it as text or JSON. It also names
 * the fields an item changed between two versions, lists every changed item since a chosen
 * version, rebuilds two versions on disk for a file diff, and gives query terms a store that is
 * opened on first use. ItemHistoryOf reads the item's rows newest first and pairs each row with
 * the next older one. Each pair is classed as added, removed or changed through CompareItemStates,
 * and references are named at each side's own version. GameHistory keeps the open store, the game
 * id and its versions, so open() must succeed before itemHistory() is called.
 */
#include "ItemVersions.h"

#include "data/GameText.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>

namespace kv {
namespace {

// Copies at most ItemRecord::Size bytes, so a longer array is cut to the record and a shorter one
// fills only the front of it.
ItemRecord recordOf(const QByteArray &bytes)
{
    ItemRecord record;
    std::memcpy(record.data(), bytes.constData(), std::min<size_t>(size_t(bytes.size()), ItemRecord::Size));
    return record;
}

// A recipe that is missing or has any length other than CreationRecord::Size counts as no recipe
// at all.
std::optional<CreationRecord> recipeOf(const std::optional<QByteArray> &bytes)
{
    if (!bytes || bytes->size() != CreationRecord::Size)
        return std::nullopt;
    CreationRecord recipe;
    std::memcpy(recipe.data(), bytes->constData(), CreationRecord::Size);
    return recipe;
}

// Names a reference from the records of `version`; one to no record of it
// stays a number.
bool nameReference(DiffValue &value, VersionStore &store, qint64 game, qint64 version, const GameTextCodec &codec)
{
    // A value that is no reference needs no lookup and counts as success.
    if (!value.referenceName)
        return true;
    // rowAt gives the newest row at or before `version`, or a row with no record when the item has
    // none yet; nullopt here means only that the store failed.
    const std::optional<ItemRow> row = store.rowAt(game, value.number, version);
    if (!row)
        return false;
    // A row without a record is a tombstone or an item not yet added; resetting the name makes the
    // value print as a bare number.
    if (row->record)
        value.referenceName = codec.decode(recordOf(*row->record).Name());
    else
        value.referenceName.reset();
    return true;
}

// The changes from `older` (a tombstone when none) to `newer`, references
// named from each side's version.
std::optional<std::vector<FieldChange>> changesBetween(VersionStore &store, qint64 game, const ItemRow &older,
                                                       const ItemRow &newer, const GameTextCodec &codec)
{
    const std::optional<CreationRecord> oldRecipe = recipeOf(older.recipe);
    const std::optional<CreationRecord> newRecipe = recipeOf(newer.recipe);
    // Callers pass two rows that both have records, so both dereferences hold; a recipe missing on
    // either side goes in as nullptr.
    std::vector<FieldChange> changes =
        CompareItemStates(recordOf(*older.record), oldRecipe ? &*oldRecipe : nullptr, recordOf(*newer.record),
                          newRecipe ? &*newRecipe : nullptr, codec);
    // Both sides of every change are named before the result is returned, and one store failure
    // discards the whole list so that the caller can report errorMessage().
    for (FieldChange &change : changes) {
        if (!nameReference(change.oldValue, store, game, older.version, codec)
            || !nameReference(change.newValue, store, game, newer.version, codec))
            return std::nullopt;
    }
    return changes;
}

std::string utf8(const QString &text)
{
    // The size is passed explicitly, so any null characters in the text are kept rather than
    // ending the string.
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

const char *kindName(ItemVersionEntry::Kind kind)
{
    // Changed breaks out to the shared return, so every kind yields a word.
    switch (kind) {
    case ItemVersionEntry::Kind::Added:
        return "added";
    case ItemVersionEntry::Kind::Removed:
        return "removed";
    case ItemVersionEntry::Kind::Changed:
        break;
    }
    return "changed";
}

QString recordedText(const VersionInfo &version)
{
    // The text form shows local time to the minute, while the JSON form writes the stored UTC time
    // in ISO format.
    return version.recordedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace

std::optional<ItemVersionHistory> ItemHistoryOf(VersionStore &store, qint64 game, qint32 item,
                                               const GameTextCodec &codec)
{
    // Without the game's version list the entries could not carry labels or times, so a store
    // failure ends the call here.
    const std::optional<std::vector<VersionInfo>> versions = store.versions(game);
    if (!versions)
        return std::nullopt;
    return ItemHistoryOf(store, game, item, codec, *versions);
}

std::optional<ItemVersionHistory> ItemHistoryOf(VersionStore &store, qint64 game, qint32 item,
                                               const GameTextCodec &codec, const std::vector<VersionInfo> &versions)
{
    // itemRows returns every row of the item, newest version first.
    const std::optional<std::vector<ItemRow>> rows = store.itemRows(game, item);
    if (!rows)
        return std::nullopt;
    ItemVersionHistory history;
    history.item = item;
    // The lower_bound search needs `versions` sorted by ascending id, which VersionStore::versions
    // gives; an id that is not in the list yields a default VersionInfo.
    const auto versionOf = [&](qint64 id) {
        const auto found = std::lower_bound(versions.begin(), versions.end(), id,
                                            [](const VersionInfo &v, qint64 key) { return v.id < key; });
        return found != versions.end() && found->id == id ? *found : VersionInfo{};
    };
    for (size_t i = 0; i < rows->size(); ++i) {
        const ItemRow &row = (*rows)[i];
        // The oldest row is paired with an empty row whose record is null, so that row becomes
        // Added. For rows v5 (tombstone), v3 (B) and v1 (A), the entries are Removed at v5,
        // Changed at v3 with the fields from A to B, and Added at v1.
        const ItemRow older = i + 1 < rows->size() ? (*rows)[i + 1] : ItemRow{};
        // Rows run newest first, so the name comes from the newest row that still has a record,
        // even when later versions removed the item.
        if (history.name.isNull() && row.record)
            history.name = codec.decode(recordOf(*row.record).Name());
        ItemVersionEntry entry;
        entry.version = versionOf(row.version);
        // A tombstone is Removed whatever came before it; otherwise a record with no older record
        // means the item was Added.
        if (!row.record) {
            entry.kind = ItemVersionEntry::Kind::Removed;
        } else if (!older.record) {
            entry.kind = ItemVersionEntry::Kind::Added;
        } else {
            // Only a pair with records on both sides gets a field comparison; a store failure
            // while naming references fails the whole history.
            std::optional<std::vector<FieldChange>> changes = changesBetween(store, game, older, row, codec);
            if (!changes)
                return std::nullopt;
            // Bytes after a text's end may differ without any field differing.
            if (changes->empty())
                continue;
            entry.fields = std::move(*changes);
        }
        history.entries.push_back(std::move(entry));
    }
    // An item that never had a record gets an empty name that is not null.
    if (history.name.isNull())
        history.name = QString(QLatin1String(""));
    return history;
}

QByteArray ItemHistoryAsText(const ItemVersionHistory &history)
{
    // The heading is the item number and its name, or "-" when the name is empty, for example "57.
    // -".
    QString text = QString::number(history.item) + QStringLiteral(". ")
        + (history.name.isEmpty() ? QStringLiteral("-") : history.name) + QLatin1Char('\n');
    for (const ItemVersionEntry &entry : history.entries) {
        // Each entry is set off by a blank line, then its label and recorded time.
        text += QLatin1Char('\n') + entry.version.label + QStringLiteral(" (recorded ") + recordedText(entry.version)
            + QStringLiteral(")\n");
        // Added and Removed entries show their kind word; Changed entries show only their field
        // lines, since each change is one line.
        if (entry.kind != ItemVersionEntry::Kind::Changed)
            text += QStringLiteral("  ") + QString::fromLatin1(kindName(entry.kind)) + QLatin1Char('\n');
        for (const FieldChange &change : entry.fields)
            text += QStringLiteral("  ") + FieldChangeText(change) + QLatin1Char('\n');
    }
    return text.toUtf8();
}

QByteArray ItemHistoryAsJson(const ItemVersionHistory &history)
{
    using Json = nlohmann::ordered_json;
    // ordered_json keeps the keys in the order they are set here rather than sorting them.
    Json document = Json::object();
    document["ItemIndex"] = history.item;
    document["Name"] = utf8(history.name);
    Json versions = Json::array();
    for (const ItemVersionEntry &entry : history.entries) {
        Json version = Json::object();
        version["label"] = utf8(entry.version.label);
        version["recorded"] = utf8(entry.version.recordedAt.toString(Qt::ISODate));
        version["change"] = kindName(entry.kind);
        // The fields are filled by building a one-entry ItemDiff for this item, running it through
        // DiffAsJson, parsing that text back and copying out its "changed"[0]["fields"] array.
        Json fields = Json::array();
        // The same field objects as the patch notes' JSON.
        const Json asDiff = Json::parse(DiffAsJson(ItemDiff{{}, {}, {DiffEntry{history.item, history.name, entry.fields, {}}}})
                                            .toStdString());
        for (const Json &field : asDiff["changed"][0]["fields"])
            fields.push_back(field);
        version["fields"] = std::move(fields);
        versions.push_back(std::move(version));
    }
    document["versions"] = std::move(versions);
    // Output is indented by two spaces; invalid UTF-8 is replaced instead of throwing; a trailing
    // newline ends the text.
    const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    return QByteArray(text.data(), qsizetype(text.size()));
}

std::optional<QString> ChangedFieldNames(VersionStore &store, qint64 game, qint32 item, qint64 fromVersion,
                                         qint64 toVersion, const GameTextCodec &codec)
{
    const std::optional<ItemRow> older = store.rowAt(game, item, fromVersion);
    // The newer row is looked up only when the older one was found, so one check covers a failure
    // on either side.
    const std::optional<ItemRow> newer = older ? store.rowAt(game, item, toVersion) : std::nullopt;
    if (!newer)
        return std::nullopt;
    // The same row version means nothing was recorded for the item between the two versions, which
    // gives an empty string. This includes two rows of version 0, when the item is in neither.
    if (older->version == newer->version)
        return QString();
    // A newer side without a record reads "removed" only when the older side had one; when both
    // are absent the result is empty.
    if (!newer->record)
        return older->record ? QStringLiteral("removed") : QString();
    if (!older->record)
        return QStringLiteral("added");
    const std::optional<CreationRecord> oldRecipe = recipeOf(older->recipe);
    const std::optional<CreationRecord> newRecipe = recipeOf(newer->recipe);
    QStringList names;
    // Only the field names are kept. The list can come out empty when only bytes after a text's
    // end differ, and ChangedSince drops such items.
    for (const FieldChange &change :
         CompareItemStates(recordOf(*older->record), oldRecipe ? &*oldRecipe : nullptr, recordOf(*newer->record),
                           newRecipe ? &*newRecipe : nullptr, codec))
        names.append(change.field);
    return names.join(QStringLiteral(", "));
}

bool GameHistory::open(const QString &storePath, const QString &gameName, const QString &itemsFile)
{
    // State is cleared first, so a failed or game-less open leaves no versions behind.
    m_versions.clear();
    m_error.clear();
    // With no game named and no store file, there is no history to show, and that is not an error.
    if (gameName.isEmpty() && !QFileInfo::exists(storePath))
        return true;
    // Opened without create, so a missing store is reported rather than made.
    if (!m_store.open(storePath, false)) {
        m_error = m_store.errorMessage();
        return false;
    }
    std::optional<GameInfo> game;
    if (!gameName.isEmpty()) {
        game = m_store.gameNamed(gameName);
        if (!game) {
            m_error = m_store.errorMessage();
            return false;
        }
    } else {
        const std::optional<std::vector<GameInfo>> games = m_store.games();
        if (!games) {
            m_error = m_store.errorMessage();
            return false;
        }
        // Without a name, the game is the one whose recorded folder equals the folder derived from
        // `itemsFile`.
        const QString folder = GameFolderOf(itemsFile);
        const auto found =
            std::find_if(games->begin(), games->end(), [&folder](const GameInfo &known) { return known.folder == folder; });
        // A folder the store has never recorded is no error: the call returns true with
        // versionCount() 0.
        if (found == games->end())
            return true;
        game = *found;
    }
    std::optional<std::vector<VersionInfo>> versions = m_store.versions(game->id);
    if (!versions) {
        m_error = m_store.errorMessage();
        return false;
    }
    m_game = game->id;
    m_versions = std::move(*versions);
    return true;
}

std::optional<ItemVersionHistory> GameHistory::itemHistory(qint32 item, const GameTextCodec &codec)
{
    // Reuses the versions that open() read, so each item costs only its own row lookups.
    std::optional<ItemVersionHistory> history = ItemHistoryOf(m_store, m_game, item, codec, m_versions);
    if (!history)
        m_error = m_store.errorMessage();
    return history;
}

std::optional<ChangedSinceTexts> ChangedSince(const QString &storePath, const QString &itemsFile, const QString &label,
                                              const GameTextCodec &codec, QString &errorMessage)
{
    ChangedSinceTexts result;
    GameHistory game;
    // No items file means no game to compare, so the result is empty and not an error.
    if (itemsFile.isEmpty())
        return result;
    if (!game.open(storePath, QString(), itemsFile)) {
        errorMessage = game.errorMessage();
        return std::nullopt;
    }
    const std::vector<VersionInfo> &versions = game.versions();
    // Fewer than two versions leave nothing to compare; `since` stays empty to show this.
    if (versions.size() < 2)
        return result;
    const VersionInfo &newest = versions.back();
    // By default, the older side is the version just before the newest in id order.
    const VersionInfo *since = &versions[versions.size() - 2];
    // A label may name any version, the newest included; then older and newer are the same and no
    // item comes out.
    if (!label.isEmpty()) {
        const auto named = std::find_if(versions.begin(), versions.end(),
                                        [&label](const VersionInfo &version) { return version.label == label; });
        if (named == versions.end()) {
            errorMessage = QStringLiteral("the game holds no version labelled \"%1\"").arg(label);
            return std::nullopt;
        }
        since = &*named;
    }
    VersionStore &store = game.store();
    // changedItems picks the items whose row hash differs between the two versions from the
    // store's change lists, without reading any rows.
    const std::optional<std::vector<qint32>> items = store.changedItems(game.game(), since->id, newest.id);
    if (!items) {
        errorMessage = store.errorMessage();
        return std::nullopt;
    }
    for (const qint32 item : *items) {
        const std::optional<QString> names = ChangedFieldNames(store, game.game(), item, since->id, newest.id, codec);
        if (!names) {
            errorMessage = store.errorMessage();
            return std::nullopt;
        }
        // Items whose records differ in no compared field are left out of the map.
        if (!names->isEmpty())
            result.texts.emplace(item, names->toUtf8());
    }
    result.since = since->label;
    return result;
}

bool CompareVersions(VersionStore &store, const VersionInfo &from, const VersionInfo &to, const GameTextCodec &codec,
                     ItemDiff &diff, QString &errorMessage)
{
    // The comparison reads files: each version is written into a folder of
    // its own, as it was, and compared as --diff compares.
    QTemporaryDir folder;
    // QTemporaryDir removes the folder and both rebuilt versions when it goes out of scope.
    if (!folder.isValid()) {
        errorMessage = QStringLiteral("Can't make a temporary folder: %1.").arg(folder.errorString());
        return false;
    }
    QString paths[2];
    const VersionInfo *versions[2] = {&from, &to};
    for (int side = 0; side < 2; ++side) {
        // The two sides go into subfolders "0" and "1", so each keeps the file names that
        // writeVersionFiles and CompareItemFiles expect.
        const QString dir = folder.filePath(QString::number(side));
        if (!QDir().mkpath(dir)) {
            errorMessage = QStringLiteral("Can't make the folder \"%1\".").arg(QDir::toNativeSeparators(dir));
            return false;
        }
        if (!store.writeVersionFiles(*versions[side], dir)) {
            errorMessage = store.errorMessage();
            return false;
        }
        // Must match the "items.dat" name that writeVersionFiles writes into the folder.
        paths[side] = dir + QStringLiteral("/items.dat");
    }
    // The rebuilt files are compared exactly as two files on disk would be, so the output matches
    // a diff of the real files.
    DiffOutcome outcome = CompareItemFiles(paths[0], paths[1], codec);
    if (!outcome.ok) {
        errorMessage = outcome.errorMessage;
        return false;
    }
    diff = std::move(outcome.diff);
    return true;
}

VersionTermItems HistoryTermItems(const QString &storePath, const QString &itemsFile)
{
    // The store sits behind a shared_ptr so that every copy of the returned callable uses one
    // connection, which is opened at most once.
    auto store = std::make_shared<VersionStore>();
    return [store, storePath, itemsFile](const QueryTerm &term, QString &error) -> std::optional<std::vector<qint32>> {
        // The store opens lazily on the first term; once open, later terms skip this.
        if (!store->isOpen() && !store->open(storePath, false)) {
            error = store->errorMessage();
            return std::nullopt;
        }
        // Each lookup runs only when the one before it succeeded; a failure at any step leaves
        // `items` empty, and the store's errorMessage() is passed on.
        const std::optional<GameInfo> game = store->gameByFolder(GameFolderOf(itemsFile));
        const std::optional<VersionInfo> from = game ? store->versionByLabel(game->id, term.label) : std::nullopt;
        const std::optional<VersionInfo> newest = from ? store->newestVersion(game->id) : std::nullopt;
        std::optional<std::vector<qint32>> items;
        if (newest) {
            // new: picks items absent at the labelled version and present at the newest; changed:
            // picks any item whose row hash differs between the two.
            items = term.kind == QueryTerm::Kind::NewSince ? store->newItems(game->id, from->id, newest->id)
                                                           : store->changedItems(game->id, from->id, newest->id);
        }
        if (!items)
            error = store->errorMessage();
        return items;
    };
}

} // namespace kv
