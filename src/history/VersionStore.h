#pragma once

#include "GameFiles.h"

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <optional>
#include <vector>

class QIODevice;
struct sqlite3;

// Every version of the game's files the viewer has seen, kept in one SQLite
// file at the user's data location. An item's row (its record and the recipe
// its card shows) is stored only when it differs from that item's row in the
// game's version before; an item gone from the file is a tombstone. Each
// version is rebuilt byte for byte from the rows, checked against the content
// hash it was recorded with. Every recording is one transaction.
//
// Errors are values: a call that fails returns nothing (or false) and
// errorMessage() says what is wrong and names the file. A store that can't be
// read is never written, moved or deleted here.

namespace kv {

struct GameInfo {
    qint64 id = 0;
    QString folder; // the canonical folder of its items file
    QString name;   // empty: none given
};

struct VersionCounts {
    qint32 added = 0;
    qint32 changed = 0;
    qint32 removed = 0;
    qint32 unchanged = 0;
};

// "added 3, changed 5, removed 0, unchanged 32760"
QString CountsText(const VersionCounts &counts);

struct VersionInfo {
    qint64 id = 0; // ascending in the order versions were recorded
    qint64 game = 0;
    QString label;
    QDateTime recordedAt; // UTC
    QString itemsFile;
    qint64 itemsSize = 0;
    std::optional<qint64> creationsSize; // none: there was no recipes file
    QByteArray contentHash;
    qint32 recordCount = 0;
    VersionCounts counts; // against the version before it
};

struct RecordResult {
    bool ok = false;
    bool alreadyRecorded = false; // the newest version holds these very files
    VersionInfo version;          // the new version, or the newest when already recorded
    VersionCounts counts;
};

// One stored row of an item: the state it took in `version`.
struct ItemRow {
    qint64 version = 0;
    std::optional<QByteArray> record; // none: a tombstone, the item left the file
    std::optional<QByteArray> recipe;
};

class VersionStore
{
public:
    static constexpr int SchemaVersion = 2;

    VersionStore();
    ~VersionStore();
    VersionStore(const VersionStore &) = delete;
    VersionStore &operator=(const VersionStore &) = delete;

    // AppDataLocation/history.sqlite of "Karvellan"/"KV Item Viewer", also
    // before any application object exists.
    static QString defaultPath();
    // "<name>.broken-<time>" beside it: where a store the user gives up on is
    // put before a new one is made. False with the message when it can't be.
    static bool setAside(const QString &path, QString &errorMessage);

    // Opens the store at `path`, making it (and its folder) when it is
    // missing and `create` holds; migrates an older schema.
    bool open(const QString &path, bool create = true);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    const QString &path() const { return m_path; }
    const QString &errorMessage() const { return m_error; }

    // ---- games ----
    std::optional<std::vector<GameInfo>> games();
    std::optional<GameInfo> gameByName(const QString &name);
    std::optional<GameInfo> gameByFolder(const QString &folder);
    // A game by its name, or by its folder where no game is named so (as
    // --game takes it).
    std::optional<GameInfo> gameNamed(const QString &nameOrFolder);
    // The game a recording goes to: the one named `name` when it is given and
    // exists, else the folder's, made when missing (and given `name`).
    std::optional<GameInfo> gameForRecording(const QString &folder, const QString &name);
    bool renameGame(qint64 game, const QString &name);

    // ---- recording ----
    // Records the items file read from `items` (to its end, record by
    // record: the file is never held whole) and its recipes file as the
    // game's newest version, unless the newest holds these bytes already.
    // `label` empty: the items file's modification time.
    RecordResult record(qint64 game, QIODevice &items, const std::optional<QByteArray> &creations,
                        const QString &itemsFile, const QString &label, const QDateTime &itemsModified);
    RecordResult record(qint64 game, const GameFiles &files, const QString &itemsFile, const QString &label,
                        const QDateTime &itemsModified);
    // Whether the game's newest version holds files with this content hash.
    std::optional<bool> isNewest(qint64 game, const QByteArray &contentHash);

    // ---- reading ----
    // Oldest first.
    std::optional<std::vector<VersionInfo>> versions(qint64 game);
    // The newest version with this label, or none (errorMessage() says so).
    std::optional<VersionInfo> versionByLabel(qint64 game, const QString &label);
    std::optional<VersionInfo> newestVersion(qint64 game);
    // Writes the version's items file into `items` block by block and gives
    // its recipes file; false when the store fails or what was written is not
    // what was recorded (`items` then holds part of it).
    bool rebuildInto(const VersionInfo &version, QIODevice &items, std::optional<QByteArray> &creations);
    std::optional<GameFiles> rebuild(const VersionInfo &version);
    // The version's items.dat and itemcreations.dat (when it had one) in
    // `folder`; neither is left there when it can't be written whole.
    bool writeVersionFiles(const VersionInfo &version, const QString &folder);
    // Every stored row of the item, newest first.
    std::optional<std::vector<ItemRow>> itemRows(qint64 game, qint32 item);
    // The item's row as it stood in `version` (a tombstone when it was no
    // record of that version's file).
    std::optional<ItemRow> rowAt(qint64 game, qint32 item, qint64 version);
    // Items whose record or recipe differs between the two versions, an item
    // added or removed between them included; ascending.
    std::optional<std::vector<qint32>> changedItems(qint64 game, qint64 fromVersion, qint64 toVersion);
    // Items in `toVersion`'s file that were none of `fromVersion`'s; ascending.
    std::optional<std::vector<qint32>> newItems(qint64 game, qint64 fromVersion, qint64 toVersion);

private:
    class Statement;
    friend class Statement;
    bool fail(const QString &what);
    bool failSql(const char *doing);
    bool exec(const char *sql);
    bool settings();
    bool migrate();
    bool carryOverItemRows();
    struct RowChange;
    class RowsWriter;
    friend class RowsWriter;
    // Per item, the hash of its row in the game's newest version (0: not in the file).
    bool writeState(qint64 game, qint64 version, const std::vector<quint64> &hashes);
    std::optional<std::vector<quint64>> newestState(qint64 game, qint64 newestVersion);
    // The item's rows, newest first, in versions up to `upTo`; only the newest of them with `newestOnly`.
    std::optional<std::vector<ItemRow>> rowsOf(qint64 game, qint32 item, qint64 upTo, bool newestOnly);
    std::optional<std::vector<qint32>> itemsBetween(qint64 game, qint64 fromVersion, qint64 toVersion,
                                                    bool (*picks)(quint64 before, quint64 after));
    std::optional<GameInfo> gameWhere(const char *sql, const QString &key, const QString &notFound);
    std::optional<VersionInfo> oneVersion(const char *where, qint64 key, const QString &text = QString());

    sqlite3 *m_db = nullptr;
    QString m_path;
    QString m_error;
};

struct RecordFileOutcome {
    bool ok = false;
    QString errorMessage; // one line: the file that can't be read, or the store's trouble
    RecordResult result;
};

// Reads the items file and the recipes beside it and records them as the
// game's newest version (see VersionStore::record).
RecordFileOutcome RecordItemsFile(VersionStore &store, qint64 game, const QString &itemsFile, const QString &label);

} // namespace kv

Q_DECLARE_METATYPE(kv::VersionInfo)
