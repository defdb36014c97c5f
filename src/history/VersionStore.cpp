/*
 * Keeps the recorded versions of games' item files in a SQLite database and reads them back as
 * single rows, change lists or whole rebuilt files. open() migrates the schema. record() reads an
 * items file a chunk at a time, hashes every row and compares it with the newest version's
 * per-item hashes in game_states. Only the rows that differ are written, packed into item_blocks
 * by blocks of ItemsPerBlock items, with a change list in version_changes. rowsOf reads one item's
 * block newest first; rebuildInto lays each block's versions over each other and checks the
 * content hash; itemsBetween merges change lists. Failures store a message through fail() or
 * failSql(), which callers read with errorMessage().
 */
#include "VersionStore.h"

#include "ContentHash.h"
#include "RowEncoding.h"
#include "data/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QBuffer>
#include <QScopeGuard>
#include <QtEndian>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace kv {

namespace {

// How long a recording waits for another viewer's before it gives up.
constexpr int BusyTimeoutMs = 30000;

// The schema, one step per version: step i takes a store from user_version i
// to i + 1. A store is never taken back.
const char *const MigrationSteps[] = {
    // 0 -> 1
    "CREATE TABLE games(id INTEGER PRIMARY KEY, folder TEXT NOT NULL UNIQUE, name TEXT UNIQUE);"
    "CREATE TABLE files(id INTEGER PRIMARY KEY, hash BLOB NOT NULL UNIQUE, bytes BLOB NOT NULL);"
    "CREATE TABLE versions(id INTEGER PRIMARY KEY, game INTEGER NOT NULL REFERENCES games(id),"
    " label TEXT NOT NULL, recorded_at INTEGER NOT NULL, items_file TEXT NOT NULL,"
    " items_size INTEGER NOT NULL, creations_size INTEGER, content_hash BLOB NOT NULL,"
    " record_count INTEGER NOT NULL, items_tail BLOB NOT NULL, creations INTEGER REFERENCES files(id),"
    " added INTEGER NOT NULL DEFAULT 0, changed INTEGER NOT NULL DEFAULT 0,"
    " removed INTEGER NOT NULL DEFAULT 0, unchanged INTEGER NOT NULL DEFAULT 0,"
    " UNIQUE(game, label));"
    // hash: the row's hash, 0 for a tombstone (record NULL).
    "CREATE TABLE item_rows(id INTEGER PRIMARY KEY, game INTEGER NOT NULL, item INTEGER NOT NULL,"
    " version INTEGER NOT NULL, hash INTEGER NOT NULL, record BLOB, recipe BLOB);"
    "CREATE UNIQUE INDEX item_rows_by_item ON item_rows(game, item, version, hash);"
    "CREATE INDEX item_rows_by_version ON item_rows(game, version);",
    // 1 -> 2: rows packed by blocks of items (RowEncoding), each version's
    // changed items with their hashes before and after, and the newest
    // version's hash of every item; carried over by carryOverItemRows().
    "CREATE TABLE item_blocks(id INTEGER PRIMARY KEY, game INTEGER NOT NULL, block INTEGER NOT NULL,"
    " version INTEGER NOT NULL, rows BLOB NOT NULL);"
    "CREATE UNIQUE INDEX item_blocks_by_block ON item_blocks(game, block, version);"
    "CREATE TABLE version_changes(version INTEGER PRIMARY KEY, items BLOB NOT NULL);"
    "CREATE TABLE game_states(game INTEGER PRIMARY KEY, version INTEGER NOT NULL, hashes BLOB NOT NULL);",
};
// Every schema version below SchemaVersion needs exactly one migration step, so the array and the
// constant cannot drift apart.
static_assert(std::size(MigrationSteps) == VersionStore::SchemaVersion);

// version_changes.items: per changed item, ascending, its number and its
// row's hash before and after (0: not in the file), little-endian.
constexpr qsizetype ChangeSize = 4 + 8 + 8;
// An item number beyond this is a damaged store, not a game's.
constexpr qint64 MaxItem = qint64(1) << 24;

QString fromUtf8(const unsigned char *text)
{
    // SQLite returns null for a NULL column; that becomes a null QString rather than an empty one.
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString();
}

QString defaultLabel(const QDateTime &modified)
{
    // Labels made from the time to the minute can clash; record() adds a number to any label the
    // game already has.
    return modified.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace

QString CountsText(const VersionCounts &counts)
{
    // For example: "added 1, changed 2, removed 0, unchanged 97".
    return QStringLiteral("added %1, changed %2, removed %3, unchanged %4")
        .arg(counts.added)
        .arg(counts.changed)
        .arg(counts.removed)
        .arg(counts.unchanged);
}

// A prepared statement, finalized when it goes.
class VersionStore::Statement
{
public:
    // When preparing fails, the error is stored and the handle stays null, so step() returns
    // false, run() returns false and failed() reports true.
    Statement(VersionStore &store, const char *sql)
        : m_store(store)
    {
        if (sqlite3_prepare_v2(store.m_db, sql, -1, &m_statement, nullptr) != SQLITE_OK) {
            store.failSql("preparing a query");
            m_statement = nullptr;
        }
    }
    // sqlite3_finalize accepts a null handle, so a statement that never prepared is released the
    // same way.
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool ok() const { return m_statement != nullptr; }
    // Bind results are not checked; a bad bind shows up as a failing step.
    Statement &bind(int index, qint64 value)
    {
        sqlite3_bind_int64(m_statement, index, value);
        return *this;
    }
    Statement &bind(int index, const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, because `utf8` is destroyed when this
        // function returns.
        sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // Bytes the caller keeps alive until the statement has run.
    Statement &bindBlob(int index, QByteArrayView bytes)
    {
        // No bytes are still a blob: a null pointer would bind NULL.
        sqlite3_bind_blob(m_statement, index, bytes.data() ? bytes.data() : "", int(bytes.size()), SQLITE_STATIC);
        return *this;
    }
    Statement &bindNull(int index)
    {
        sqlite3_bind_null(m_statement, index);
        return *this;
    }
    // True with a row; false at the end or on an error (failed() tells).
    bool step()
    {
        // An unprepared statement yields no rows, and its failure was already recorded at
        // construction.
        if (!m_statement)
            return false;
        const int status = sqlite3_step(m_statement);
        if (status == SQLITE_ROW)
            return true;
        // Only SQLITE_DONE is a clean end; any other status records the SQL error and marks the
        // statement failed.
        if (status != SQLITE_DONE) {
            m_store.failSql("reading or writing");
            m_failed = true;
        }
        return false;
    }
    // Runs a statement that gives no rows; whether it succeeded.
    bool run()
    {
        // The step's row result is ignored; only preparation and the failure flag decide the
        // outcome.
        step();
        return ok() && !m_failed;
    }
    bool failed() const { return !m_statement || m_failed; }
    // Clearing the bindings as well as resetting lets a prepared statement be reused in a loop
    // without values left over from the previous run.
    void reset()
    {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }

    qint64 integer(int column) const { return sqlite3_column_int64(m_statement, column); }
    bool isNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }
    QString text(int column) const { return fromUtf8(sqlite3_column_text(m_statement, column)); }
    // blob() copies the bytes, so the result outlives the next step, unlike blobView().
    QByteArray blob(int column) const
    {
        const void *data = sqlite3_column_blob(m_statement, column);
        return QByteArray(static_cast<const char *>(data), sqlite3_column_bytes(m_statement, column));
    }
    // The column's bytes until the next step.
    QByteArrayView blobView(int column) const
    {
        const void *data = sqlite3_column_blob(m_statement, column);
        return QByteArrayView(static_cast<const char *>(data), sqlite3_column_bytes(m_statement, column));
    }
    // Tells SQL NULL apart from an empty blob; for example, a record column is NULL for a
    // tombstone.
    std::optional<QByteArray> optionalBlob(int column) const
    {
        if (isNull(column))
            return std::nullopt;
        return blob(column);
    }

private:
    VersionStore &m_store;
    sqlite3_stmt *m_statement = nullptr;
    bool m_failed = false;
};

VersionStore::VersionStore() = default;

VersionStore::~VersionStore()
{
    close();
}

QString VersionStore::defaultPath()
{
    // The same folder the window's application object gives, without one.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Returns the store file's path in native separators under the generic data location.
    return QDir::toNativeSeparators(base + QStringLiteral("/Karvellan/KV Item Viewer/history.sqlite"));
}

bool VersionStore::setAside(const QString &path, QString &errorMessage)
{
    // The new name is the store's path plus ".broken-" and the current local time to the second,
    // so repeated set-asides do not collide.
    const QString aside =
        path + QStringLiteral(".broken-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The write-ahead log and its index belong to the file: they go with it.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        // Companion files that do not exist are skipped; the first rename that fails stops the
        // loop, and renames already made are left in place.
        if (!QFileInfo::exists(path + suffix))
            continue;
        if (!QFile::rename(path + suffix, aside + suffix)) {
            errorMessage = QStringLiteral("Can't move the history store \"%1\" aside to \"%2\".")
                               .arg(QDir::toNativeSeparators(path + suffix), QDir::toNativeSeparators(aside + suffix));
            return false;
        }
    }
    return true;
}

bool VersionStore::fail(const QString &what)
{
    // Always returns false, so callers can write `return fail(...)`.
    m_error = QStringLiteral("History store \"%1\": %2.").arg(QDir::toNativeSeparators(m_path), what);
    return false;
}

bool VersionStore::failSql(const char *doing)
{
    // Without a connection, the failure is treated as SQLITE_CANTOPEN with no detail.
    const int code = m_db ? sqlite3_extended_errcode(m_db) : SQLITE_CANTOPEN;
    const QString detail = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
    // Masking with 0xff turns an extended result code into its primary code, so every variant of a
    // class maps to one message.
    switch (code & 0xff) {
    case SQLITE_NOTADB:
        return fail(QStringLiteral("it is not a history store (not a SQLite database); it was left as it is"));
    case SQLITE_CORRUPT:
        return fail(QStringLiteral("it is damaged (%1); it was left as it is").arg(detail));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return fail(QStringLiteral("another program kept it busy for too long"));
    case SQLITE_READONLY:
        return fail(QStringLiteral("it can't be written (%1)").arg(detail));
    case SQLITE_CANTOPEN:
        return fail(QStringLiteral("it can't be opened (%1)").arg(detail.isEmpty() ? QStringLiteral("unable to open") : detail));
    case SQLITE_FULL:
        return fail(QStringLiteral("the disk is full"));
    default:
        return fail(QStringLiteral("%1 failed (%2)").arg(QString::fromLatin1(doing), detail));
    }
}

bool VersionStore::exec(const char *sql)
{
    // Runs one or more statements with no result rows; any failure goes through failSql.
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    return failSql("a query");
}

void VersionStore::close()
{
    // sqlite3_close_v2 closes the connection once any statements still open are finalized, instead
    // of failing.
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

bool VersionStore::open(const QString &path, bool create)
{
    // Any earlier connection is closed first, so one VersionStore holds at most one open database.
    close();
    m_path = path;
    m_error.clear();
    const QFileInfo file(path);
    // A missing file is an error unless `create` is set; then its folder is made so that SQLite
    // can create the file.
    if (!file.exists()) {
        if (!create)
            return fail(QStringLiteral("no version has been recorded yet"));
        if (!QDir().mkpath(file.absolutePath()))
            return fail(QStringLiteral("its folder can't be made"));
    } else if (!file.isFile()) {
        return fail(QStringLiteral("it is not a file"));
    }
    const QByteArray name = QDir::toNativeSeparators(path).toUtf8();
    // SQLITE_OPEN_CREATE is passed only when creating, so SQLite itself refuses to make a file
    // that open() was told not to.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(name.constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        failSql("opening");
        close();
        return false;
    }
    // Waits up to BusyTimeoutMs for another connection's lock before a statement returns
    // SQLITE_BUSY.
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    // Extended result codes are turned on here because failSql reads sqlite3_extended_errcode.
    sqlite3_extended_result_codes(m_db, 1);
    // A store that fails to migrate is closed, so isOpen() stays false after a failed open().
    if (!migrate()) {
        close();
        return false;
    }
    return true;
}

bool VersionStore::settings()
{
    // synchronous is a per-connection setting, so it is applied on every open and not stored in
    // the file.
    return exec("PRAGMA synchronous=NORMAL");
}

bool VersionStore::migrate()
{
    // Reading the schema's number reads the file's header first: a file that
    // is no SQLite database says so here, before anything is written.
    const auto userVersion = [this]() -> std::optional<int> {
        // user_version is 0 for a new or empty file.
        Statement query(*this, "PRAGMA user_version");
        if (!query.step())
            return std::nullopt;
        return int(query.integer(0));
    };
    std::optional<int> version = userVersion();
    if (!version)
        return false;
    // A store with a newer schema is refused without changes, because older code cannot know its
    // tables.
    if (*version > SchemaVersion) {
        return fail(QStringLiteral("it was written by a newer version of the viewer (schema %1; this one reads up to %2); "
                                   "it was left as it is")
                        .arg(*version)
                        .arg(SchemaVersion));
    }
    // An up-to-date store only needs the per-connection settings.
    if (*version == SchemaVersion)
        return settings();

    if (*version == 0) {
        {
            // Finished before the journal mode changes: no read may be open then.
            Statement tables(*this, "SELECT count(*) FROM sqlite_master");
            // A file at schema 0 that already has tables belongs to something else and is left
            // untouched.
            if (!tables.step())
                return false;
            if (tables.integer(0) != 0)
                return fail(QStringLiteral("it holds another program's tables; it was left as it is"));
        }
        // Pages that hold a block of packed records whole; set before the
        // first table, when it still can be.
        if (!exec("PRAGMA page_size=16384"))
            return false;
        // WAL: readers never wait for a recording, and a killed recording
        // leaves the committed versions whole.
        Statement wal(*this, "PRAGMA journal_mode=WAL");
        if (!wal.step())
            return false;
    }
    // BEGIN IMMEDIATE takes the write lock before the version is read again, so two viewers cannot
    // both run the same steps.
    if (!settings() || !exec("BEGIN IMMEDIATE"))
        return false;
    // Another viewer may have migrated it while this one waited.
    version = userVersion();
    if (!version) {
        exec("ROLLBACK");
        return false;
    }
    // Steps run from the current version up. Step 1 (1 to 2) also moves the old item_rows into the
    // packed tables and drops item_rows. All of it is one transaction, so a failure leaves the
    // store at its earlier schema.
    for (int step = *version; step < SchemaVersion; ++step) {
        if (!exec(MigrationSteps[step]) || (step == 1 && (!carryOverItemRows() || !exec("DROP TABLE item_rows")))) {
            exec("ROLLBACK");
            return false;
        }
    }
    // The new schema number is written inside the same transaction as the steps, so it never
    // claims a step that was not committed.
    const QByteArray setVersion = "PRAGMA user_version=" + QByteArray::number(SchemaVersion);
    if (!exec(setVersion.constData()) || !exec("COMMIT")) {
        exec("ROLLBACK");
        return false;
    }
    return true;
}

// ---- games ----

namespace {

GameInfo gameFrom(const auto &row)
{
    // Expects the columns in the order id, folder, name, which every games query here selects.
    return GameInfo{row.integer(0), row.text(1), row.text(2)};
}

} // namespace

std::optional<std::vector<GameInfo>> VersionStore::games()
{
    // coalesce turns an unnamed game's NULL into an empty name.
    Statement query(*this, "SELECT id, folder, coalesce(name, '') FROM games ORDER BY id");
    std::vector<GameInfo> games;
    while (query.step())
        games.push_back(gameFrom(query));
    if (query.failed())
        return std::nullopt;
    return games;
}

std::optional<GameInfo> VersionStore::gameByName(const QString &name)
{
    return gameWhere("SELECT id, folder, coalesce(name, '') FROM games WHERE name = ?", name,
                     QStringLiteral("it holds no game named \"%1\"").arg(name));
}

std::optional<GameInfo> VersionStore::gameByFolder(const QString &folder)
{
    return gameWhere("SELECT id, folder, coalesce(name, '') FROM games WHERE folder = ?", folder,
                     QStringLiteral("it holds no version of the game in \"%1\"").arg(folder));
}

// Tells "not found" apart from a SQL failure: notFound is recorded only when the query ran cleanly
// and returned no row.
std::optional<GameInfo> VersionStore::gameWhere(const char *sql, const QString &key, const QString &notFound)
{
    Statement query(*this, sql);
    query.bind(1, key);
    if (query.step())
        return gameFrom(query);
    if (!query.failed())
        fail(notFound);
    return std::nullopt;
}

std::optional<GameInfo> VersionStore::gameNamed(const QString &nameOrFolder)
{
    // A name is tried first. If no game has that name and the text is an existing directory, the
    // game of that directory's items.dat is looked up.
    std::optional<GameInfo> game = gameByName(nameOrFolder);
    if (!game && QFileInfo(nameOrFolder).isDir()) {
        const QString named = m_error;
        game = gameByFolder(GameFolderOf(QDir(nameOrFolder).filePath(QStringLiteral("items.dat"))));
        // When the folder lookup also fails, the message from the name lookup is restored, since
        // the text was given as a name first.
        if (!game)
            m_error = named;
    }
    return game;
}

std::optional<GameInfo> VersionStore::gameForRecording(const QString &folder, const QString &name)
{
    // A game that already has the requested name is taken whatever its folder.
    if (!name.isEmpty()) {
        if (std::optional<GameInfo> named = gameByName(name))
            return named;
    }
    if (std::optional<GameInfo> known = gameByFolder(folder)) {
        // A game found by folder takes the new name when it differs; a failed rename, such as a
        // name another game holds, ends the call with nothing.
        if (!name.isEmpty() && known->name != name && !renameGame(known->id, name))
            return std::nullopt;
        if (!name.isEmpty())
            known->name = name;
        return known;
    }
    // Another viewer may make the same game at the same moment: the one
    // made first is taken.
    Statement insert(*this, "INSERT OR IGNORE INTO games(folder, name) VALUES(?, ?)");
    // An empty name is stored as NULL, so any number of unnamed games can exist under the UNIQUE
    // name column.
    insert.bind(1, folder);
    if (name.isEmpty())
        insert.bindNull(2);
    else
        insert.bind(2, name);
    if (!insert.run())
        return std::nullopt;
    // The row is read back by folder whether this insert or another viewer's made it. When the
    // folder is not found and a name was given, the game holding that name is returned instead.
    if (std::optional<GameInfo> made = gameByFolder(folder))
        return made;
    return name.isEmpty() ? std::nullopt : gameByName(name);
}

bool VersionStore::renameGame(qint64 game, const QString &name)
{
    // An empty name clears the name to NULL rather than storing an empty string, so it cannot
    // clash with UNIQUE.
    Statement update(*this, "UPDATE games SET name = ? WHERE id = ?");
    if (name.isEmpty())
        update.bindNull(1);
    else
        update.bind(1, name);
    update.bind(2, game);
    if (update.run())
        return true;
    // A UNIQUE constraint failure means the name belongs to another game; that message replaces
    // the generic one failSql stored.
    if ((sqlite3_errcode(m_db) & 0xff) == SQLITE_CONSTRAINT)
        return fail(QStringLiteral("another game is named \"%1\" already").arg(name));
    return false;
}

// ---- versions ----

namespace {

// Ends with a space so that callers can append WHERE and ORDER BY clauses; versionFrom reads the
// columns by these positions.
constexpr const char *VersionColumns =
    "SELECT id, game, label, recorded_at, items_file, items_size, creations_size, content_hash, record_count,"
    " added, changed, removed, unchanged FROM versions ";

VersionInfo versionFrom(const auto &row)
{
    VersionInfo version;
    version.id = row.integer(0);
    version.game = row.integer(1);
    version.label = row.text(2);
    // recorded_at holds milliseconds since the epoch, read back as UTC.
    version.recordedAt = QDateTime::fromMSecsSinceEpoch(row.integer(3), Qt::UTC);
    version.itemsFile = row.text(4);
    version.itemsSize = row.integer(5);
    // A NULL creations_size means the version was recorded without a recipe file, and
    // creationsSize stays unset.
    if (!row.isNull(6))
        version.creationsSize = row.integer(6);
    version.contentHash = row.blob(7);
    version.recordCount = qint32(row.integer(8));
    version.counts = {qint32(row.integer(9)), qint32(row.integer(10)), qint32(row.integer(11)),
                      qint32(row.integer(12))};
    return version;
}

} // namespace

std::optional<std::vector<VersionInfo>> VersionStore::versions(qint64 game)
{
    // Ordered by id, so versions come oldest first; ItemHistoryOf's binary search depends on this
    // order.
    const QByteArray sql = QByteArray(VersionColumns) + "WHERE game = ? ORDER BY id";
    Statement query(*this, sql.constData());
    query.bind(1, game);
    std::vector<VersionInfo> versions;
    while (query.step())
        versions.push_back(versionFrom(query));
    if (query.failed())
        return std::nullopt;
    return versions;
}

std::optional<VersionInfo> VersionStore::oneVersion(const char *where, qint64 key, const QString &text)
{
    // `where` carries one or two placeholders; the text is bound only when it is not null.
    const QByteArray sql = QByteArray(VersionColumns) + where;
    Statement query(*this, sql.constData());
    query.bind(1, key);
    if (!text.isNull())
        query.bind(2, text);
    // No row returns nullopt without setting an error, so callers tell "none" from failure by
    // whether m_error was set.
    if (query.step())
        return versionFrom(query);
    return std::nullopt;
}

std::optional<VersionInfo> VersionStore::versionByLabel(qint64 game, const QString &label)
{
    // The error is cleared first, so an empty m_error after the lookup means only that no row
    // matched.
    m_error.clear();
    std::optional<VersionInfo> version = oneVersion("WHERE game = ? AND label = ?", game, label);
    if (!version && m_error.isEmpty())
        fail(QStringLiteral("the game holds no version labelled \"%1\"").arg(label));
    return version;
}

std::optional<VersionInfo> VersionStore::newestVersion(qint64 game)
{
    m_error.clear();
    std::optional<VersionInfo> version = oneVersion("WHERE game = ? ORDER BY id DESC LIMIT 1", game);
    if (!version && m_error.isEmpty())
        fail(QStringLiteral("the game has no version recorded yet"));
    return version;
}

std::optional<bool> VersionStore::isNewest(qint64 game, const QByteArray &contentHash)
{
    // Compares the content hash with the newest version's; a game with no versions gives false,
    // not nothing.
    Statement query(*this, "SELECT content_hash FROM versions WHERE game = ? ORDER BY id DESC LIMIT 1");
    query.bind(1, game);
    if (query.step())
        return query.blob(0) == contentHash;
    if (query.failed())
        return std::nullopt;
    return false;
}

// ---- rows ----

struct VersionStore::RowChange {
    qint32 item = 0;
    quint64 before = 0; // 0: the item was not in the file
    quint64 after = 0;  // 0: it left the file (a tombstone)
    QByteArrayView record;
    QByteArrayView recipe; // null: none
};

// Takes a version's changed rows in ascending item order and writes them
// packed by blocks, and at the end the version's list of changed items.
class VersionStore::RowsWriter
{
public:
    // Rows must arrive in ascending item order, because a block is written once its items are done
    // and is never reopened.
    RowsWriter(VersionStore &store, qint64 game, qint64 version)
        : m_store(store)
        , m_insert(store, "INSERT INTO item_blocks(game, block, version, rows) VALUES(?, ?, ?, ?)")
        , m_game(game)
        , m_version(version)
    {
    }

    bool add(const RowChange &change)
    {
        // m_block starts at -1, so the first add flushes an empty writer, which does nothing; any
        // later change of block writes out the finished one.
        if (change.item / ItemsPerBlock != m_block) {
            if (!flush())
                return false;
            m_block = change.item / ItemsPerBlock;
        }
        // A tombstone (after 0) is written with a null record and recipe. For example, item 37
        // goes to block 2, slot 5.
        m_rows.add(change.item % ItemsPerBlock, change.after ? change.record : QByteArrayView(),
                   change.after ? change.recipe : QByteArrayView());
        // Each list entry is the item number (4 bytes), the hash before (8) and the hash after
        // (8), all little-endian, matching ChangeSize.
        char entry[ChangeSize];
        qToLittleEndian(quint32(change.item), entry);
        qToLittleEndian(change.before, entry + 4);
        qToLittleEndian(change.after, entry + 12);
        m_list.append(entry, ChangeSize);
        return true;
    }

    // The last block is flushed first. The version then gets one version_changes row even when its
    // list is empty.
    bool finish()
    {
        if (!flush())
            return false;
        Statement changed(m_store, "INSERT INTO version_changes(version, items) VALUES(?, ?)");
        changed.bind(1, m_version).bindBlob(2, m_list);
        return changed.run();
    }

private:
    bool flush()
    {
        if (m_rows.isEmpty())
            return true;
        // One prepared insert is reused for every block, so it is reset before each new binding.
        m_insert.reset();
        m_insert.bind(1, m_game).bind(2, m_block).bind(3, m_version).bindBlob(4, m_rows.bytes());
        const bool ran = m_insert.run();
        // The block is cleared whether or not the insert succeeded; a failure still ends the
        // recording through the return value.
        m_rows.clear();
        return ran;
    }

    VersionStore &m_store;
    Statement m_insert;
    qint64 m_game;
    qint64 m_version;
    qint64 m_block = -1;
    RowBlockWriter m_rows;
    QByteArray m_list;
};

bool VersionStore::writeState(qint64 game, qint64 version, const std::vector<quint64> &hashes)
{
    // Trailing zero hashes (items not in the file) are trimmed. For example, [h0, h1, 0, 0] is
    // stored as 16 bytes, and readers treat items past the end as absent.
    size_t count = hashes.size();
    while (count > 0 && hashes[count - 1] == 0)
        --count;
    QByteArray bytes(qsizetype(count) * 8, Qt::Uninitialized);
    for (size_t item = 0; item < count; ++item)
        qToLittleEndian(hashes[item], bytes.data() + item * 8);
    // game is the table's primary key, so INSERT OR REPLACE keeps exactly one state row per game:
    // the newest version's.
    Statement state(*this, "INSERT OR REPLACE INTO game_states(game, version, hashes) VALUES(?, ?, ?)");
    state.bind(1, game).bind(2, version).bindBlob(3, bytes);
    return state.run();
}

std::optional<std::vector<quint64>> VersionStore::newestState(qint64 game, qint64 newestVersion)
{
    std::vector<quint64> hashes;
    // Version 0 stands for "no version yet", so every item starts out absent.
    if (newestVersion == 0)
        return hashes;
    Statement state(*this, "SELECT version, hashes FROM game_states WHERE game = ?");
    state.bind(1, game);
    // The stored state must belong to the newest version; any other version means the hashes do
    // not match the rows, and the store is reported damaged.
    if (!state.step() || state.integer(0) != newestVersion) {
        if (!state.failed())
            fail(QStringLiteral("it is damaged (the newest version's items are not listed); it was left as it is"));
        return std::nullopt;
    }
    const QByteArray bytes = state.blob(1);
    hashes.resize(size_t(bytes.size() / 8));
    for (size_t item = 0; item < hashes.size(); ++item)
        hashes[item] = qFromLittleEndian<quint64>(bytes.constData() + item * 8);
    return hashes;
}

RecordResult VersionStore::record(qint64 game, const GameFiles &files, const QString &itemsFile, const QString &label,
                                  const QDateTime &itemsModified)
{
    QBuffer items;
    // The bytes are wrapped in a QBuffer, so the in-memory case uses the same streaming path as a
    // file.
    items.setData(files.items);
    items.open(QIODevice::ReadOnly);
    return record(game, items, files.creations, itemsFile, label, itemsModified);
}

RecordResult VersionStore::record(qint64 game, QIODevice &items, const std::optional<QByteArray> &creations,
                                  const QString &itemsFile, const QString &label, const QDateTime &itemsModified)
{
    RecordResult result;
    m_error.clear();
    // Counts from the device's current position, so any bytes already read are not part of the
    // version.
    const qint64 itemsSize = items.size() - items.pos();
    // At most MaxItem whole records are treated as items; everything after them, including a
    // partial record, is stored as the tail.
    const qint32 count = qint32(std::min<qint64>(itemsSize / ItemRecord::Size, MaxItem));
    const RecipeBook recipes = RecipesFrom(creations);
    // The write lock is taken before the newest version is read, so no other recording can land
    // between that read and this one's insert.
    if (!exec("BEGIN IMMEDIATE"))
        return result;
    // ROLLBACK can overwrite m_error, so the error that caused the rollback is saved and restored.
    const auto rollback = [this, &result]() {
        const QString error = m_error;
        exec("ROLLBACK");
        m_error = error;
        return result;
    };

    // With no version yet, m_error stays empty and `newest` is unset; a set error means the query
    // failed.
    std::optional<VersionInfo> newest = oneVersion("WHERE game = ? ORDER BY id DESC LIMIT 1", game);
    if (!m_error.isEmpty())
        return rollback();
    const std::optional<std::vector<quint64>> previous = newestState(game, newest ? newest->id : 0);
    if (!previous)
        return rollback();

    // A label the game has already gets a number.
    QString uniqueLabel = label.isEmpty() ? defaultLabel(itemsModified) : label;
    {
        // Tries the label, then the label with " (2)", " (3)" and so on, until the game has no
        // version with it; "v1" taken twice ends as "v1 (3)".
        Statement taken(*this, "SELECT 1 FROM versions WHERE game = ? AND label = ?");
        for (int n = 2;; ++n) {
            taken.reset();
            taken.bind(1, game).bind(2, uniqueLabel);
            if (!taken.step())
                break;
            uniqueLabel = (label.isEmpty() ? defaultLabel(itemsModified) : label) + QStringLiteral(" (%1)").arg(n);
        }
        if (taken.failed())
            return rollback();
    }

    std::optional<qint64> creationsId;
    if (creations) {
        // Recipe files are stored once per content hash: the insert is ignored for a known hash,
        // and the id is then read back either way.
        const QByteArray hash = GameContentHash({}, *creations, true);
        Statement insert(*this, "INSERT OR IGNORE INTO files(hash, bytes) VALUES(?, ?)");
        insert.bindBlob(1, hash).bindBlob(2, *creations);
        Statement find(*this, "SELECT id FROM files WHERE hash = ?");
        find.bindBlob(1, hash);
        if (!insert.run() || !find.step())
            return rollback();
        creationsId = find.integer(0);
    }

    // The version's row comes first, for its number; its hash and counts are
    // known once the file has been read.
    Statement insertVersion(*this,
                            "INSERT INTO versions(game, label, recorded_at, items_file, items_size, creations_size,"
                            " content_hash, record_count, items_tail, creations) VALUES(?, ?, ?, ?, ?, ?, X'', ?, X'', ?)");
    // The version row is inserted with an empty content hash and tail; the finishing update fills
    // them once the file has been read.
    insertVersion.bind(1, game).bind(2, uniqueLabel).bind(3, QDateTime::currentMSecsSinceEpoch()).bind(4, itemsFile);
    insertVersion.bind(5, itemsSize);
    if (creations)
        insertVersion.bind(6, creations->size());
    else
        insertVersion.bindNull(6);
    insertVersion.bind(7, count);
    if (creationsId)
        insertVersion.bind(8, *creationsId);
    else
        insertVersion.bindNull(8);
    if (!insertVersion.run())
        return rollback();
    // The new version's id is needed as the key of every block and change-list row written below.
    const qint64 versionId = sqlite3_last_insert_rowid(m_db);

    // The file a few records at a time: only the rows that differ from the
    // newest version's are kept.
    RowsWriter rows(*this, game, versionId);
    // Hashes the items and recipe bytes as they stream, so the file's content hash is ready
    // without a second pass.
    ContentHasher hasher(creations ? QByteArrayView(*creations) : QByteArrayView(), creations.has_value());
    std::vector<quint64> hashes(static_cast<size_t>(count));
    VersionCounts &counts = result.counts;
    constexpr qint32 ChunkRecords = 64;
    QByteArray chunk(qsizetype(ChunkRecords) * ItemRecord::Size, Qt::Uninitialized);
    // Loops over short reads; a read that returns zero or less before `size` bytes have arrived
    // counts as a read failure.
    const auto readFully = [&](char *into, qint64 size) {
        qint64 done = 0;
        while (done < size) {
            const qint64 got = items.read(into + done, size - done);
            if (got <= 0)
                break;
            done += got;
        }
        if (done == size)
            return true;
        m_error = cantReadMessage(itemsFile, items.errorString());
        return false;
    };
    for (qint32 first = 0; first < count; first += ChunkRecords) {
        const qint32 inChunk = std::min(ChunkRecords, count - first);
        if (!readFully(chunk.data(), qint64(inChunk) * ItemRecord::Size))
            return rollback();
        // Each chunk is hashed as it is read, before its rows are compared.
        hasher.add(QByteArrayView(chunk.constData(), qsizetype(inChunk) * ItemRecord::Size));
        for (qint32 i = 0; i < inChunk; ++i) {
            const qint32 item = first + i;
            const QByteArrayView record(chunk.constData() + qsizetype(i) * ItemRecord::Size, ItemRecord::Size);
            const CreationRecord *recipe = recipes.find(item);
            const QByteArrayView recipeBytes =
                recipe ? QByteArrayView(recipe->data(), CreationRecord::Size) : QByteArrayView();
            const quint64 hash = RowHash(record, recipeBytes);
            hashes[size_t(item)] = hash;
            // An item past the end of the previous state was not in the file then, which counts as
            // hash 0.
            const quint64 before = size_t(item) < previous->size() ? (*previous)[size_t(item)] : 0;
            // An equal hash means the row is unchanged, and nothing is written for it.
            if (before == hash) {
                ++counts.unchanged;
                continue;
            }
            // A row absent before counts as added; otherwise it counts as changed.
            ++(before == 0 ? counts.added : counts.changed);
            if (!rows.add({item, before, hash, record, recipeBytes}))
                return rollback();
        }
    }
    // The bytes after the last whole record, kept so that a rebuilt file matches the original byte
    // for byte.
    QByteArray tail(itemsSize - qint64(count) * ItemRecord::Size, Qt::Uninitialized);
    if (!readFully(tail.data(), tail.size()))
        return rollback();
    hasher.add(tail);
    const QByteArray contentHash = hasher.result();

    // A file identical to the newest version rolls back everything, the new version row included.
    // The newest version is returned, marked alreadyRecorded, with all its records counted as
    // unchanged.
    if (newest && newest->contentHash == contentHash && newest->itemsSize == itemsSize) {
        exec("ROLLBACK");
        result = RecordResult();
        result.ok = true;
        result.alreadyRecorded = true;
        result.version = *newest;
        result.counts.unchanged = count;
        return result;
    }
    // Items present before but past this file's record count are removed. They come after every
    // item above, so RowsWriter still gets ascending order.
    for (size_t item = size_t(count); item < previous->size(); ++item) {
        if ((*previous)[item] == 0)
            continue;
        ++counts.removed;
        if (!rows.add({qint32(item), (*previous)[item], 0, {}, {}}))
            return rollback();
    }
    Statement finish(*this, "UPDATE versions SET content_hash = ?, items_tail = ?, added = ?, changed = ?, removed = ?,"
                            " unchanged = ? WHERE id = ?");
    finish.bindBlob(1, contentHash).bindBlob(2, tail).bind(3, counts.added).bind(4, counts.changed);
    finish.bind(5, counts.removed).bind(6, counts.unchanged).bind(7, versionId);
    // The last block and the change list, the new state and the final hash and counts are all
    // written before the single commit.
    if (!rows.finish() || !writeState(game, versionId, hashes) || !finish.run() || !exec("COMMIT"))
        return rollback();

    // The committed row is read back, so the result carries the final hash and counts.
    std::optional<VersionInfo> recorded = oneVersion("WHERE id = ?", versionId);
    if (!recorded)
        return result;
    result.version = *recorded;
    result.ok = true;
    return result;
}

bool VersionStore::carryOverItemRows()
{
    // Each version of each game is rebuilt from its first-schema rows in
    // turn, checked against the hash it was recorded with, and written again.
    const std::optional<std::vector<GameInfo>> allGames = games();
    if (!allGames)
        return false;
    // Prepared once and reset for every version; the statements for creations and the hash are
    // reused the same way.
    Statement rows(*this, "SELECT item, record, recipe FROM item_rows WHERE game = ? AND version = ? ORDER BY item");
    Statement creations(*this, "SELECT bytes FROM files WHERE id = ?");
    Statement setHash(*this, "UPDATE versions SET content_hash = ? WHERE id = ?");
    for (const GameInfo &game : *allGames) {
        const std::optional<std::vector<VersionInfo>> gameVersions = versions(game.id);
        if (!gameVersions)
            return false;
        // These vectors carry each item's record, recipe and hash as of the version being
        // processed, from one version of the game to the next.
        std::vector<std::optional<QByteArray>> records;
        std::vector<std::optional<QByteArray>> recipes;
        std::vector<quint64> hashes;
        for (const VersionInfo &version : *gameVersions) {
            std::vector<RowChange> changes;
            rows.reset();
            rows.bind(1, game.id).bind(2, version.id);
            while (rows.step()) {
                const qint64 item = rows.integer(0);
                if (item < 0 || item >= MaxItem)
                    return fail(QStringLiteral("it is damaged (an item number out of range); it was left as it is"));
                if (size_t(item) >= records.size()) {
                    records.resize(size_t(item) + 1);
                    recipes.resize(size_t(item) + 1);
                    hashes.resize(size_t(item) + 1, 0);
                }
                records[size_t(item)] = rows.optionalBlob(1);
                // A recipe is kept only beside a record; a tombstone clears both.
                recipes[size_t(item)] = records[size_t(item)] ? rows.optionalBlob(2) : std::nullopt;
                // The hash before is the item's state after the previous version; the hash after
                // is filled in below.
                changes.push_back({qint32(item), hashes[size_t(item)], 0, {}, {}});
            }
            if (rows.failed())
                return false;
            for (RowChange &change : changes) {
                const auto &record = records[size_t(change.item)];
                const auto &recipe = recipes[size_t(change.item)];
                change.record = record ? QByteArrayView(*record) : QByteArrayView();
                change.recipe = recipe ? QByteArrayView(*recipe) : QByteArrayView();
                // A tombstone's hash after is 0, which RowsWriter writes as a tombstone.
                change.after = record ? RowHash(change.record, change.recipe) : 0;
                hashes[size_t(change.item)] = change.after;
            }

            GameFiles files;
            // Rebuilds the items file from the current records in item order, stopping at the
            // first missing one, and then appends the stored tail.
            for (qint32 item = 0; item < version.recordCount; ++item) {
                if (size_t(item) >= records.size() || !records[size_t(item)])
                    break;
                files.items.append(*records[size_t(item)]);
            }
            Statement tail(*this, "SELECT items_tail, creations FROM versions WHERE id = ?");
            tail.bind(1, version.id);
            if (!tail.step())
                return false;
            files.items.append(tail.blob(0));
            if (version.creationsSize) {
                creations.reset();
                creations.bind(1, tail.integer(1));
                if (!creations.step())
                    return false;
                files.creations = creations.blob(0);
            }
            const QByteArrayView creationBytes = files.creations ? QByteArrayView(*files.creations) : QByteArrayView();
            // The rebuilt bytes are checked against the hash from the first schema before anything
            // is rewritten; a mismatch fails the whole migration.
            if (FirstSchemaContentHash(files.items, creationBytes, files.creations.has_value()) != version.contentHash)
                return fail(QStringLiteral("it is damaged (version \"%1\" does not rebuild to the files recorded); "
                                           "it was left as it is")
                                .arg(version.label));
            // The version's hash is recomputed with the current scheme, so rebuildInto can check
            // it later.
            const QByteArray contentHash = files.contentHash();
            setHash.reset();
            setHash.bindBlob(1, contentHash).bind(2, version.id);
            RowsWriter writer(*this, game.id, version.id);
            for (const RowChange &change : changes) {
                if (!writer.add(change))
                    return false;
            }
            if (!writer.finish() || !setHash.run())
                return false;
        }
        // Only the last version's item hashes become the game's state; a game with no versions
        // writes none.
        if (!gameVersions->empty() && !writeState(game.id, gameVersions->back().id, hashes))
            return false;
    }
    return true;
}

bool VersionStore::rebuildInto(const VersionInfo &version, QIODevice &items, std::optional<QByteArray> &creations)
{
    m_error.clear();
    // The LEFT JOIN keeps versions that have no recipe file, whose bytes come back NULL.
    Statement head(*this, "SELECT v.items_tail, f.bytes FROM versions v LEFT JOIN files f ON f.id = v.creations"
                          " WHERE v.id = ?");
    head.bind(1, version.id);
    if (!head.step()) {
        if (!head.failed())
            fail(QStringLiteral("it holds no version %1").arg(version.id));
        return false;
    }
    const QByteArray tail = head.blob(0);
    creations.reset();
    // Every version's rows are read block by block: more pages than SQLite's
    // default cache of 2 MB keeps, read again and again without it. Only for
    // the rebuild: the pages are let go after it.
    exec("PRAGMA cache_size=-16384");
    // The default cache is set back when the function returns, whichever way it returns.
    const auto defaultCache = qScopeGuard([this] { exec("PRAGMA cache_size=-2000"); });
    if (version.creationsSize)
        creations = head.blob(1);
    ContentHasher hasher(creations ? QByteArrayView(*creations) : QByteArrayView(), creations.has_value());

    // Block by block, each version's rows over the older ones', each block
    // written out once its rows are in.
    const qint64 blockCount = (qint64(version.recordCount) + ItemsPerBlock - 1) / ItemsPerBlock;
    // One block buffer, zeroed. It collects each version's rows for a block and is written out,
    // then cleared, when the block changes.
    QByteArray block(qsizetype(ItemsPerBlock) * ItemRecord::Size, '\0');
    bool writeFailed = false;
    // Every byte goes through the hasher even after a write has failed; only the first write error
    // is kept.
    const auto write = [&](QByteArrayView bytes) {
        hasher.add(bytes);
        if (!writeFailed && items.write(bytes.data(), bytes.size()) != bytes.size()) {
            writeFailed = true;
            const auto *file = qobject_cast<QFileDevice *>(&items);
            m_error = QStringLiteral("Can't write file \"%1\": %2.")
                          .arg(file ? QDir::toNativeSeparators(file->fileName()) : QString(), items.errorString());
        }
    };
    // The last block may hold fewer records. With 40 records, block 2 writes 8, so no padding
    // reaches the file.
    const auto writeBlock = [&](qint64 number) {
        const qint64 inBlock = std::min<qint64>(ItemsPerBlock, version.recordCount - number * ItemsPerBlock);
        write(QByteArrayView(block.constData(), inBlock * ItemRecord::Size));
        std::memset(block.data(), 0, size_t(block.size()));
    };
    // Rows are ordered by block and then by version, so a newer version's row overwrites an older
    // one in the buffer.
    Statement blocks(*this, "SELECT block, rows FROM item_blocks WHERE game = ? AND block < ? AND version <= ?"
                            " ORDER BY block, version");
    blocks.bind(1, version.game).bind(2, blockCount).bind(3, version.id);
    qint64 filling = -1;
    bool damaged = false;
    while (!damaged && !writeFailed && blocks.step()) {
        const qint64 number = blocks.integer(0);
        // A new block number first writes out the block being filled and any skipped numbers
        // before it; -1 means nothing is being filled yet.
        if (number != filling) {
            // A block without rows can't be: it is left zero, and the hash tells.
            for (qint64 done = filling; done < number; ++done) {
                if (done >= 0)
                    writeBlock(done);
            }
            filling = number;
        }
        RowBlockReader reader(blocks.blobView(1));
        RowBlockEntry entry;
        while (reader.next(entry)) {
            const qint64 item = number * ItemsPerBlock + entry.slot;
            if (item >= version.recordCount || entry.record.isNull())
                continue; // a tombstone here fails the check below
            // Each record is unpacked into its slot in the buffer; a row that does not unpack to
            // exactly one record marks the rebuild damaged.
            damaged |= !UnpackRow(entry.record, block.data() + entry.slot * ItemRecord::Size, ItemRecord::Size);
        }
        damaged |= reader.damaged();
    }
    if (blocks.failed() || writeFailed)
        return false;
    // Writes the block still being filled and any blocks after it that no row touched, starting
    // from 0 when no rows came at all.
    for (qint64 done = std::max<qint64>(filling, 0); !damaged && done < blockCount; ++done)
        writeBlock(done);
    write(tail);
    if (writeFailed)
        return false;
    // The rebuild must match the recorded content hash and the items size, recordCount records
    // plus the tail; otherwise the store is reported damaged.
    if (damaged || hasher.result() != version.contentHash
        || qint64(version.recordCount) * ItemRecord::Size + tail.size() != version.itemsSize)
        return fail(QStringLiteral("it is damaged (version \"%1\" does not rebuild to the files recorded); "
                                   "it was left as it is")
                        .arg(version.label));
    return true;
}

std::optional<GameFiles> VersionStore::rebuild(const VersionInfo &version)
{
    GameFiles files;
    // Rebuilds into memory through a QBuffer on the result's own byte array.
    QBuffer items(&files.items);
    items.open(QIODevice::WriteOnly);
    if (!rebuildInto(version, items, files.creations))
        return std::nullopt;
    items.close();
    return files;
}

bool VersionStore::writeVersionFiles(const VersionInfo &version, const QString &folder)
{
    // Plain files, removed again when they fail: they are the viewer's own
    // copies, and a synced save of tens of megabytes would cost more than
    // the rebuild.
    const QString itemsPath = folder + QStringLiteral("/items.dat");
    // The recipe file's name is derived from the items path, so it sits beside items.dat.
    const QString creationsPath = CreationsFileNameFor(itemsPath);
    QFile items(itemsPath);
    std::optional<QByteArray> creations;
    bool written = items.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (!written)
        m_error = QStringLiteral("Can't write file \"%1\": %2.").arg(QDir::toNativeSeparators(itemsPath), items.errorString());
    // The rebuild runs only when the items file opened; its error then takes over from the open
    // error.
    written = written && rebuildInto(version, items, creations);
    items.close();
    // A recipe file is written only for versions recorded with one.
    if (written && creations) {
        QFile recipes(creationsPath);
        written = recipes.open(QIODevice::WriteOnly | QIODevice::Truncate) && recipes.write(*creations) == creations->size();
        if (!written) {
            m_error = QStringLiteral("Can't write file \"%1\": %2.")
                          .arg(QDir::toNativeSeparators(creationsPath), recipes.errorString());
        }
    }
    // On any failure both files are removed, so no half-written pair is left behind.
    if (!written) {
        QFile::remove(itemsPath);
        QFile::remove(creationsPath);
    }
    return written;
}

std::optional<std::vector<ItemRow>> VersionStore::rowsOf(qint64 game, qint32 item, qint64 upTo, bool newestOnly)
{
    // Only this item's block is read, newest version first, up to and including `upTo`.
    Statement query(*this, "SELECT version, rows FROM item_blocks WHERE game = ? AND block = ? AND version <= ?"
                           " ORDER BY version DESC");
    query.bind(1, game).bind(2, item / ItemsPerBlock).bind(3, upTo);
    std::vector<ItemRow> rows;
    const int slot = item % ItemsPerBlock;
    bool damaged = false;
    // With newestOnly, the loop stops once a row is found; otherwise it collects one row per
    // version that touched the item.
    while (!(newestOnly && !rows.empty()) && !damaged && query.step()) {
        RowBlockReader reader(query.blobView(1));
        RowBlockEntry entry;
        // Entries are sorted by slot, so the scan stops at the first slot at or past the item's.
        while (reader.next(entry) && entry.slot < slot) {
        }
        damaged = reader.damaged();
        // A block version without this slot did not change the item and adds no row.
        if (damaged || entry.slot != slot)
            continue;
        // The row carries the version id that wrote it, which callers compare to tell "no change
        // between" apart.
        ItemRow row{query.integer(0), std::nullopt, std::nullopt};
        if (!entry.record.isNull()) {
            row.record = UnpackRow(entry.record, ItemRecord::Size);
            damaged = !row.record;
        }
        if (!entry.recipe.isNull()) {
            row.recipe = UnpackRow(entry.recipe, CreationRecord::Size);
            damaged |= !row.recipe;
        }
        rows.push_back(std::move(row));
    }
    if (damaged) {
        fail(QStringLiteral("it is damaged (the rows of item %1 can't be read); it was left as it is").arg(item));
        return std::nullopt;
    }
    if (query.failed())
        return std::nullopt;
    return rows;
}

std::optional<std::vector<ItemRow>> VersionStore::itemRows(qint64 game, qint32 item)
{
    // Asks for every version: the largest id as the limit, with newestOnly off.
    return rowsOf(game, item, std::numeric_limits<qint64>::max(), false);
}

std::optional<ItemRow> VersionStore::rowAt(qint64 game, qint32 item, qint64 version)
{
    std::optional<std::vector<ItemRow>> rows = rowsOf(game, item, version, true);
    if (!rows)
        return std::nullopt;
    // No row at or before the version means the item had never been recorded; that is version 0
    // with no record, not an error.
    if (rows->empty())
        return ItemRow{0, std::nullopt, std::nullopt};
    return std::move(rows->front());
}

std::optional<std::vector<qint32>> VersionStore::itemsBetween(qint64 game, qint64 fromVersion, qint64 toVersion,
                                                              bool (*picks)(quint64 before, quint64 after))
{
    // Each item's hash before the first change after the older version and
    // after the last change up to the newer one are its states in those two.
    const qint64 older = std::min(fromVersion, toVersion);
    // The two versions may come in either order; the lists are merged over the range from the
    // older to the newer.
    const qint64 newer = std::max(fromVersion, toVersion);
    // The change lists of the versions after the older one, up to and including the newer one, in
    // version order.
    Statement query(*this, "SELECT c.items FROM version_changes c JOIN versions v ON v.id = c.version"
                           " WHERE v.game = ? AND c.version > ? AND c.version <= ? ORDER BY c.version");
    query.bind(1, game).bind(2, older).bind(3, newer);
    std::vector<quint64> atOlder;
    std::vector<quint64> atNewer;
    std::vector<bool> touched;
    while (query.step()) {
        const QByteArrayView list = query.blobView(0);
        if (list.size() % ChangeSize != 0) {
            fail(QStringLiteral("it is damaged (a version's list of changes); it was left as it is"));
            return std::nullopt;
        }
        for (qsizetype at = 0; at < list.size(); at += ChangeSize) {
            const quint32 item = qFromLittleEndian<quint32>(list.data() + at);
            if (item >= MaxItem) {
                fail(QStringLiteral("it is damaged (an item number out of range); it was left as it is"));
                return std::nullopt;
            }
            if (item >= touched.size()) {
                touched.resize(item + 1, false);
                atOlder.resize(item + 1, 0);
                atNewer.resize(item + 1, 0);
            }
            // The first list that names an item gives its hash at the older version; the last list
            // gives its hash at the newer one. For example, h1 to h2 in v3 and h2 to 0 in v5 yield
            // h1 and 0.
            if (!touched[item])
                atOlder[item] = qFromLittleEndian<quint64>(list.data() + at + 4);
            touched[item] = true;
            atNewer[item] = qFromLittleEndian<quint64>(list.data() + at + 12);
        }
    }
    if (query.failed())
        return std::nullopt;
    // When `fromVersion` is the later of the two, the before and after hashes swap, so `picks`
    // always sees them in the caller's order.
    const bool forward = fromVersion <= toVersion;
    std::vector<qint32> items;
    for (size_t item = 0; item < touched.size(); ++item) {
        if (touched[item] && picks(forward ? atOlder[item] : atNewer[item], forward ? atNewer[item] : atOlder[item]))
            items.push_back(qint32(item));
    }
    return items;
}

std::optional<std::vector<qint32>> VersionStore::changedItems(qint64 game, qint64 fromVersion, qint64 toVersion)
{
    // An item changed and then changed back has equal hashes at both ends, so it is not listed.
    return itemsBetween(game, fromVersion, toVersion, [](quint64 before, quint64 after) { return before != after; });
}

std::optional<std::vector<qint32>> VersionStore::newItems(qint64 game, qint64 fromVersion, qint64 toVersion)
{
    // Absent at the from version and present at the to version.
    return itemsBetween(game, fromVersion, toVersion,
                        [](quint64 before, quint64 after) { return after != 0 && before == 0; });
}

RecordFileOutcome RecordItemsFile(VersionStore &store, qint64 game, const QString &itemsFile, const QString &label)
{
    RecordFileOutcome outcome;
    // The items file is read from disk while it is recorded, never loaded whole.
    const std::unique_ptr<QIODevice> items = openGameFile(itemsFile);
    if (!items) {
        outcome.errorMessage = cantOpenMessage(itemsFile);
        return outcome;
    }
    std::optional<QByteArray> creations;
    // The recipe file beside the items file is read into memory; a read failure ends the call with
    // its message.
    if (!ReadRecipesBeside(itemsFile, creations, outcome.errorMessage))
        return outcome;
    // The file's modification time is used for the default label when `label` is empty.
    outcome.result = store.record(game, *items, creations, itemsFile, label, QFileInfo(itemsFile).lastModified());
    outcome.ok = outcome.result.ok;
    if (!outcome.ok)
        outcome.errorMessage = store.errorMessage();
    return outcome;
}

} // namespace kv
