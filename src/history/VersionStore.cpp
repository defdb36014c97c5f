#include "VersionStore.h"

#include "ContentHash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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
    // hash: the row's StableHash64, 0 for a tombstone (record NULL).
    "CREATE TABLE item_rows(id INTEGER PRIMARY KEY, game INTEGER NOT NULL, item INTEGER NOT NULL,"
    " version INTEGER NOT NULL, hash INTEGER NOT NULL, record BLOB, recipe BLOB);"
    "CREATE UNIQUE INDEX item_rows_by_item ON item_rows(game, item, version, hash);"
    "CREATE INDEX item_rows_by_version ON item_rows(game, version);",
};
static_assert(std::size(MigrationSteps) == VersionStore::SchemaVersion);

QString fromUtf8(const unsigned char *text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString();
}

quint64 rowHash(QByteArrayView record, const CreationRecord *recipe)
{
    const quint64 seed = recipe ? StableHash64(QByteArrayView(recipe->data(), CreationRecord::Size), 0x7265u) : 0x6e6fu;
    const quint64 hash = StableHash64(record, seed);
    return hash == 0 ? 1 : hash; // 0 marks a tombstone
}

QString defaultLabel(const QDateTime &modified)
{
    return modified.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace

QString CountsText(const VersionCounts &counts)
{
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
    Statement(VersionStore &store, const char *sql)
        : m_store(store)
    {
        if (sqlite3_prepare_v2(store.m_db, sql, -1, &m_statement, nullptr) != SQLITE_OK) {
            store.failSql("preparing a query");
            m_statement = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool ok() const { return m_statement != nullptr; }
    Statement &bind(int index, qint64 value)
    {
        sqlite3_bind_int64(m_statement, index, value);
        return *this;
    }
    Statement &bind(int index, const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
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
        if (!m_statement)
            return false;
        const int status = sqlite3_step(m_statement);
        if (status == SQLITE_ROW)
            return true;
        if (status != SQLITE_DONE) {
            m_store.failSql("reading or writing");
            m_failed = true;
        }
        return false;
    }
    // Runs a statement that gives no rows; whether it succeeded.
    bool run()
    {
        step();
        return ok() && !m_failed;
    }
    bool failed() const { return !m_statement || m_failed; }
    void reset()
    {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }

    qint64 integer(int column) const { return sqlite3_column_int64(m_statement, column); }
    bool isNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }
    QString text(int column) const { return fromUtf8(sqlite3_column_text(m_statement, column)); }
    QByteArray blob(int column) const
    {
        const void *data = sqlite3_column_blob(m_statement, column);
        return QByteArray(static_cast<const char *>(data), sqlite3_column_bytes(m_statement, column));
    }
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
    return QDir::toNativeSeparators(base + QStringLiteral("/Karvellan/KV Item Viewer/history.sqlite"));
}

bool VersionStore::setAside(const QString &path, QString &errorMessage)
{
    const QString aside =
        path + QStringLiteral(".broken-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The write-ahead log and its index belong to the file: they go with it.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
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
    m_error = QStringLiteral("History store \"%1\": %2.").arg(QDir::toNativeSeparators(m_path), what);
    return false;
}

bool VersionStore::failSql(const char *doing)
{
    const int code = m_db ? sqlite3_extended_errcode(m_db) : SQLITE_CANTOPEN;
    const QString detail = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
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
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    return failSql("a query");
}

void VersionStore::close()
{
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

bool VersionStore::open(const QString &path, bool create)
{
    close();
    m_path = path;
    m_error.clear();
    const QFileInfo file(path);
    if (!file.exists()) {
        if (!create)
            return fail(QStringLiteral("no version has been recorded yet"));
        if (!QDir().mkpath(file.absolutePath()))
            return fail(QStringLiteral("its folder can't be made"));
    } else if (!file.isFile()) {
        return fail(QStringLiteral("it is not a file"));
    }
    const QByteArray name = QDir::toNativeSeparators(path).toUtf8();
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(name.constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        failSql("opening");
        close();
        return false;
    }
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    sqlite3_extended_result_codes(m_db, 1);
    if (!migrate()) {
        close();
        return false;
    }
    return true;
}

bool VersionStore::migrate()
{
    // Reading the schema's number reads the file's header first: a file that
    // is no SQLite database says so here, before anything is written.
    const auto userVersion = [this]() -> std::optional<int> {
        Statement query(*this, "PRAGMA user_version");
        if (!query.step())
            return std::nullopt;
        return int(query.integer(0));
    };
    std::optional<int> version = userVersion();
    if (!version)
        return false;
    if (*version > SchemaVersion) {
        return fail(QStringLiteral("it was written by a newer version of the viewer (schema %1; this one reads up to %2); "
                                   "it was left as it is")
                        .arg(*version)
                        .arg(SchemaVersion));
    }
    if (*version == SchemaVersion)
        return exec("PRAGMA synchronous=NORMAL");

    if (*version == 0) {
        {
            // Finished before the journal mode changes: no read may be open then.
            Statement tables(*this, "SELECT count(*) FROM sqlite_master");
            if (!tables.step())
                return false;
            if (tables.integer(0) != 0)
                return fail(QStringLiteral("it holds another program's tables; it was left as it is"));
        }
        // WAL: readers never wait for a recording, and a killed recording
        // leaves the committed versions whole.
        Statement wal(*this, "PRAGMA journal_mode=WAL");
        if (!wal.step())
            return false;
    }
    if (!exec("PRAGMA synchronous=NORMAL") || !exec("BEGIN IMMEDIATE"))
        return false;
    // Another viewer may have migrated it while this one waited.
    version = userVersion();
    if (!version) {
        exec("ROLLBACK");
        return false;
    }
    for (int step = *version; step < SchemaVersion; ++step) {
        if (!exec(MigrationSteps[step])) {
            exec("ROLLBACK");
            return false;
        }
    }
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
    return GameInfo{row.integer(0), row.text(1), row.text(2)};
}

} // namespace

std::optional<std::vector<GameInfo>> VersionStore::games()
{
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

std::optional<GameInfo> VersionStore::gameForRecording(const QString &folder, const QString &name)
{
    if (!name.isEmpty()) {
        if (std::optional<GameInfo> named = gameByName(name))
            return named;
    }
    if (std::optional<GameInfo> known = gameByFolder(folder)) {
        if (!name.isEmpty() && known->name != name && !renameGame(known->id, name))
            return std::nullopt;
        if (!name.isEmpty())
            known->name = name;
        return known;
    }
    // Another viewer may make the same game at the same moment: the one
    // made first is taken.
    Statement insert(*this, "INSERT OR IGNORE INTO games(folder, name) VALUES(?, ?)");
    insert.bind(1, folder);
    if (name.isEmpty())
        insert.bindNull(2);
    else
        insert.bind(2, name);
    if (!insert.run())
        return std::nullopt;
    if (std::optional<GameInfo> made = gameByFolder(folder))
        return made;
    return name.isEmpty() ? std::nullopt : gameByName(name);
}

bool VersionStore::renameGame(qint64 game, const QString &name)
{
    Statement update(*this, "UPDATE games SET name = ? WHERE id = ?");
    if (name.isEmpty())
        update.bindNull(1);
    else
        update.bind(1, name);
    update.bind(2, game);
    if (update.run())
        return true;
    if ((sqlite3_errcode(m_db) & 0xff) == SQLITE_CONSTRAINT)
        return fail(QStringLiteral("another game is named \"%1\" already").arg(name));
    return false;
}

// ---- versions ----

namespace {

constexpr const char *VersionColumns =
    "SELECT id, game, label, recorded_at, items_file, items_size, creations_size, content_hash, record_count,"
    " added, changed, removed, unchanged FROM versions ";

VersionInfo versionFrom(const auto &row)
{
    VersionInfo version;
    version.id = row.integer(0);
    version.game = row.integer(1);
    version.label = row.text(2);
    version.recordedAt = QDateTime::fromMSecsSinceEpoch(row.integer(3), Qt::UTC);
    version.itemsFile = row.text(4);
    version.itemsSize = row.integer(5);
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
    const QByteArray sql = QByteArray(VersionColumns) + where;
    Statement query(*this, sql.constData());
    query.bind(1, key);
    if (!text.isNull())
        query.bind(2, text);
    if (query.step())
        return versionFrom(query);
    return std::nullopt;
}

std::optional<VersionInfo> VersionStore::versionByLabel(qint64 game, const QString &label)
{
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
    Statement query(*this, "SELECT content_hash FROM versions WHERE game = ? ORDER BY id DESC LIMIT 1");
    query.bind(1, game);
    if (query.step())
        return query.blob(0) == contentHash;
    if (query.failed())
        return std::nullopt;
    return false;
}

std::optional<std::vector<quint64>> VersionStore::stateHashes(qint64 game, qint64 version)
{
    // The row each item took last, up to the version: the bare columns come
    // from the row max() picks.
    Statement query(*this,
                    "SELECT item, hash, max(version) FROM item_rows WHERE game = ? AND version <= ? GROUP BY item");
    query.bind(1, game).bind(2, version);
    std::vector<quint64> hashes;
    while (query.step()) {
        const qint64 item = query.integer(0);
        if (item < 0 || item > std::numeric_limits<qint32>::max()) {
            fail(QStringLiteral("it is damaged (an item number out of range); it was left as it is"));
            return std::nullopt;
        }
        if (size_t(item) >= hashes.size())
            hashes.resize(size_t(item) + 1, 0);
        hashes[size_t(item)] = quint64(query.integer(1));
    }
    if (query.failed())
        return std::nullopt;
    return hashes;
}

RecordResult VersionStore::record(qint64 game, const GameFiles &files, const QString &itemsFile, const QString &label,
                                  const QDateTime &itemsModified)
{
    RecordResult result;
    m_error.clear();
    const QByteArray contentHash = files.contentHash();
    const qint32 count = files.recordCount();
    if (!exec("BEGIN IMMEDIATE"))
        return result;
    const auto rollback = [this, &result]() {
        const QString error = m_error;
        exec("ROLLBACK");
        m_error = error;
        return result;
    };

    std::optional<VersionInfo> newest = oneVersion("WHERE game = ? ORDER BY id DESC LIMIT 1", game);
    if (!m_error.isEmpty())
        return rollback();
    if (newest && newest->contentHash == contentHash && newest->itemsSize == files.items.size()) {
        exec("ROLLBACK");
        result.ok = true;
        result.alreadyRecorded = true;
        result.version = *newest;
        result.counts.unchanged = count;
        return result;
    }
    std::optional<std::vector<quint64>> previous = stateHashes(game, newest ? newest->id : 0);
    if (!previous)
        return rollback();

    // A label the game has already gets a number.
    QString uniqueLabel = label.isEmpty() ? defaultLabel(itemsModified) : label;
    {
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
    if (files.creations) {
        const QByteArray hash = GameContentHash({}, *files.creations, true);
        Statement insert(*this, "INSERT OR IGNORE INTO files(hash, bytes) VALUES(?, ?)");
        insert.bindBlob(1, hash).bindBlob(2, *files.creations);
        Statement find(*this, "SELECT id FROM files WHERE hash = ?");
        find.bindBlob(1, hash);
        if (!insert.run() || !find.step())
            return rollback();
        creationsId = find.integer(0);
    }

    Statement insertVersion(*this,
                            "INSERT INTO versions(game, label, recorded_at, items_file, items_size, creations_size,"
                            " content_hash, record_count, items_tail, creations) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QByteArray tail = files.tail().toByteArray();
    insertVersion.bind(1, game).bind(2, uniqueLabel).bind(3, now.toMSecsSinceEpoch()).bind(4, itemsFile);
    insertVersion.bind(5, files.items.size());
    if (files.creations)
        insertVersion.bind(6, files.creations->size());
    else
        insertVersion.bindNull(6);
    insertVersion.bindBlob(7, contentHash).bind(8, count).bindBlob(9, tail);
    if (creationsId)
        insertVersion.bind(10, *creationsId);
    else
        insertVersion.bindNull(10);
    if (!insertVersion.run())
        return rollback();
    const qint64 versionId = sqlite3_last_insert_rowid(m_db);

    Statement insertRow(*this, "INSERT INTO item_rows(game, item, version, hash, record, recipe) VALUES(?, ?, ?, ?, ?, ?)");
    const RecipeBook recipes = files.recipes();
    VersionCounts &counts = result.counts;
    for (qint32 item = 0; item < count; ++item) {
        const QByteArrayView record = files.record(item);
        const CreationRecord *recipe = recipes.find(item);
        const quint64 hash = rowHash(record, recipe);
        const quint64 before = size_t(item) < previous->size() ? (*previous)[size_t(item)] : 0;
        if (before == hash) {
            ++counts.unchanged;
            continue;
        }
        ++(before == 0 ? counts.added : counts.changed);
        insertRow.reset();
        insertRow.bind(1, game).bind(2, item).bind(3, versionId).bind(4, qint64(hash)).bindBlob(5, record);
        if (recipe)
            insertRow.bindBlob(6, QByteArrayView(recipe->data(), CreationRecord::Size));
        else
            insertRow.bindNull(6);
        if (!insertRow.run())
            return rollback();
    }
    for (size_t item = size_t(count); item < previous->size(); ++item) {
        if ((*previous)[item] == 0)
            continue;
        ++counts.removed;
        insertRow.reset();
        insertRow.bind(1, game).bind(2, qint64(item)).bind(3, versionId).bind(4, qint64(0)).bindNull(5).bindNull(6);
        if (!insertRow.run())
            return rollback();
    }

    Statement setCounts(*this, "UPDATE versions SET added = ?, changed = ?, removed = ?, unchanged = ? WHERE id = ?");
    setCounts.bind(1, counts.added).bind(2, counts.changed).bind(3, counts.removed).bind(4, counts.unchanged);
    setCounts.bind(5, versionId);
    if (!setCounts.run())
        return rollback();
    if (!exec("COMMIT"))
        return rollback();

    std::optional<VersionInfo> recorded = oneVersion("WHERE id = ?", versionId);
    if (!recorded)
        return result;
    result.version = *recorded;
    result.ok = true;
    return result;
}

std::optional<GameFiles> VersionStore::rebuild(const VersionInfo &version)
{
    Statement head(*this, "SELECT v.items_tail, f.bytes FROM versions v LEFT JOIN files f ON f.id = v.creations"
                          " WHERE v.id = ?");
    head.bind(1, version.id);
    if (!head.step()) {
        if (!head.failed())
            fail(QStringLiteral("it holds no version %1").arg(version.id));
        return std::nullopt;
    }
    GameFiles files;
    const QByteArray tail = head.blob(0);
    files.items = QByteArray(qsizetype(version.recordCount) * ItemRecord::Size, '\0') + tail;
    if (version.creationsSize)
        files.creations = head.blob(1);

    Statement rows(*this, "SELECT item, record, max(version) FROM item_rows WHERE game = ? AND version <= ? AND item < ?"
                          " GROUP BY item");
    rows.bind(1, version.game).bind(2, version.id).bind(3, version.recordCount);
    while (rows.step()) {
        const qint64 item = rows.integer(0);
        const QByteArray record = rows.blob(1);
        if (item < 0 || record.size() != ItemRecord::Size)
            continue; // a tombstone here fails the check below
        std::memcpy(files.items.data() + item * ItemRecord::Size, record.constData(), ItemRecord::Size);
    }
    if (rows.failed())
        return std::nullopt;
    if (files.contentHash() != version.contentHash || files.items.size() != version.itemsSize) {
        fail(QStringLiteral("it is damaged (version \"%1\" does not rebuild to the files recorded); it was left as it is")
                 .arg(version.label));
        return std::nullopt;
    }
    return files;
}

std::optional<std::vector<ItemRow>> VersionStore::itemRows(qint64 game, qint32 item)
{
    Statement query(*this, "SELECT version, record, recipe FROM item_rows WHERE game = ? AND item = ?"
                           " ORDER BY version DESC");
    query.bind(1, game).bind(2, item);
    std::vector<ItemRow> rows;
    while (query.step())
        rows.push_back({query.integer(0), query.optionalBlob(1), query.optionalBlob(2)});
    if (query.failed())
        return std::nullopt;
    return rows;
}

std::optional<ItemRow> VersionStore::rowAt(qint64 game, qint32 item, qint64 version)
{
    Statement query(*this, "SELECT version, record, recipe FROM item_rows WHERE game = ? AND item = ? AND version <= ?"
                           " ORDER BY version DESC LIMIT 1");
    query.bind(1, game).bind(2, item).bind(3, version);
    if (query.step())
        return ItemRow{query.integer(0), query.optionalBlob(1), query.optionalBlob(2)};
    if (query.failed())
        return std::nullopt;
    return ItemRow{0, std::nullopt, std::nullopt};
}

// The items whose state between two versions the test picks (0: no such item then).
static std::optional<std::vector<qint32>>
itemsBetween(const std::optional<std::vector<quint64>> &from, const std::optional<std::vector<quint64>> &to,
             bool (*picks)(quint64 before, quint64 after))
{
    if (!from || !to)
        return std::nullopt;
    std::vector<qint32> items;
    const size_t count = std::max(from->size(), to->size());
    for (size_t item = 0; item < count; ++item) {
        const quint64 before = item < from->size() ? (*from)[item] : 0;
        const quint64 after = item < to->size() ? (*to)[item] : 0;
        if (picks(before, after))
            items.push_back(qint32(item));
    }
    return items;
}

std::optional<std::vector<qint32>> VersionStore::changedItems(qint64 game, qint64 fromVersion, qint64 toVersion)
{
    const std::optional<std::vector<quint64>> from = stateHashes(game, fromVersion);
    const std::optional<std::vector<quint64>> to = from ? stateHashes(game, toVersion) : std::nullopt;
    return itemsBetween(from, to, [](quint64 before, quint64 after) { return before != after; });
}

std::optional<std::vector<qint32>> VersionStore::newItems(qint64 game, qint64 fromVersion, qint64 toVersion)
{
    const std::optional<std::vector<quint64>> from = stateHashes(game, fromVersion);
    const std::optional<std::vector<quint64>> to = from ? stateHashes(game, toVersion) : std::nullopt;
    return itemsBetween(from, to, [](quint64 before, quint64 after) { return after != 0 && before == 0; });
}

RecordFileOutcome RecordItemsFile(VersionStore &store, qint64 game, const QString &itemsFile, const QString &label)
{
    RecordFileOutcome outcome;
    const GameFilesRead read = ReadGameFiles(itemsFile);
    if (!read.ok) {
        outcome.errorMessage = read.errorMessage;
        return outcome;
    }
    outcome.result = store.record(game, read.files, itemsFile, label, read.itemsModified);
    outcome.ok = outcome.result.ok;
    if (!outcome.ok)
        outcome.errorMessage = store.errorMessage();
    return outcome;
}

} // namespace kv
