// The history store without a window: versions recorded only where items
// changed, tombstones, every version rebuilt byte for byte, the same files
// recorded twice, a long random sequence, broken stores left as they are,
// two writers at once, and an item's history as it is printed.

#include "data/GameText.h"
#include "fixtures/RecordFiles.h"
#include "history/GameFiles.h"
#include "history/ItemVersions.h"
#include "history/RowEncoding.h"
#include "history/VersionStore.h"
#include "query/QueryMatch.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <map>
#include <thread>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using kv::GameFiles;
using kv::VersionInfo;
using kv::VersionStore;
using kv::fixtures::makeItem;

namespace {

// One code page 1252 codec, built on first use and shared by every test that names or folds item
// text.
const kv::GameTextCodec &codec()
{
    static const kv::GameTextCodec codec(1252);
    return codec;
}

// Records of different indexes differ in name; variants of one index differ only in price, which
// is 10 times the index plus the variant's distance from 'a'. Item 3 in variant 'b' costs 31.
ItemRecord variantItem(int index, char variant)
{
    ItemRecord record = makeItem(QByteArray("Item ") + QByteArray::number(index), "Ding");
    record.setPrice(quint16(10 * index + (variant - 'a')));
    return record;
}

// Only the product and the first ingredient are set.
CreationRecord recipeFor(int product, int ingredient)
{
    CreationRecord recipe;
    recipe.setProduct(qint16(product));
    recipe.setIngredient1(qint16(ingredient));
    return recipe;
}

// A version written as letters, one per record: the letter picks the
// record's variant, upper case gives the item a recipe. A leading '-' means
// no itemcreations.dat at all, a trailing '+' five bytes after the last record.
GameFiles filesFrom(QString spec)
{
    GameFiles files;
    const bool noCreations = spec.startsWith(QLatin1Char('-'));
    const bool tail = spec.endsWith(QLatin1Char('+'));
    // Both marks are removed wherever they stand, which leaves one letter per record.
    spec.remove(QLatin1Char('-')).remove(QLatin1Char('+'));
    QByteArray creations;
    for (int i = 0; i < spec.size(); ++i) {
        const char letter = spec.at(i).toLatin1();
        const ItemRecord record = variantItem(i, char(std::tolower(letter)));
        files.items.append(record.data(), ItemRecord::Size);
        if (std::isupper(letter)) {
            // The first ingredient is the letter's place in the alphabet: "aB" gives item 1 a
            // recipe with ingredient 2, and "aC" gives it ingredient 3.
            const CreationRecord recipe = recipeFor(i, letter - 'A' + 1);
            creations.append(recipe.data(), CreationRecord::Size);
        }
    }
    // Five bytes, fewer than a record: the bytes of the file differ while its record count stays
    // the same.
    if (tail)
        files.items.append("\x01\x02\x03\x04\x05", 5);
    // With a leading '-' the optional creations stays empty, which stands for no itemcreations.dat
    // and differs from an empty file; an empty spec gives no items and an empty recipes file.
    if (!noCreations)
        files.creations = creations;
    return files;
}

// Every recording uses the same items path and modification time. Versions recorded without a
// label therefore get the same time-based label, and the store tells them apart by number, as
// sequences checks.
kv::RecordResult record(VersionStore &store, qint64 game, const GameFiles &files, const QString &label = QString())
{
    return store.record(game, files, QStringLiteral("/game/items.dat"), label,
                        QDateTime(QDate(2026, 12, 17), QTime(14, 3)));
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// True only when the file opened and every byte was written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestVersionStore : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Counts the stores made so far; newStorePath and changedSince both advance it, so every store
    // and folder name is new.
    int m_stores = 0;

    // Each call names a history.sqlite in a subfolder that no earlier call used.
    QString newStorePath() { return m_dir.filePath(QStringLiteral("store%1/history.sqlite").arg(++m_stores)); }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Each version is recorded in turn: what it counts, and that every one
    // of them rebuilds to the very bytes recorded.
    void sequences_data()
    {
        QTest::addColumn<QStringList>("versions");
        QTest::addColumn<QStringList>("counts"); // added,changed,removed,unchanged; "same": already recorded
        QTest::newRow("added") << QStringList{"aa", "aaa"} << QStringList{"2,0,0,0", "1,0,0,2"};
        QTest::newRow("changed") << QStringList{"aaa", "aba"} << QStringList{"3,0,0,0", "0,1,0,2"};
        QTest::newRow("removed") << QStringList{"aaa", "a"} << QStringList{"3,0,0,0", "0,0,2,1"};
        // Items 1 and 2 come back after being removed and count as added again.
        QTest::newRow("re-added") << QStringList{"aaa", "a", "aab"} << QStringList{"3,0,0,0", "0,0,2,1", "2,0,0,1"};
        QTest::newRow("unchanged") << QStringList{"ab", "ab"} << QStringList{"2,0,0,0", "same"};
        // The third version equals the first but not the newest, so it is a new version, counted
        // against the second.
        QTest::newRow("back to an older state") << QStringList{"ab", "aa", "ab"}
                                                << QStringList{"2,0,0,0", "0,1,0,1", "0,1,0,1"};
        // Giving an item a recipe, changing it or dropping it each count as a change of that item.
        QTest::newRow("recipe added, changed, gone")
            << QStringList{"aa", "aA", "aB", "aa"} << QStringList{"2,0,0,0", "0,1,0,1", "0,1,0,1", "0,1,0,1"};
        // An empty recipes file where there was none changes no item, yet it still makes a new
        // version.
        QTest::newRow("recipes file appears") << QStringList{"-ab", "ab"} << QStringList{"2,0,0,0", "0,0,0,2"};
        // Bytes after the last record change no item, but each time they come or go a new version
        // is recorded.
        QTest::newRow("bytes after the last record")
            << QStringList{"ab+", "ab", "ab+"} << QStringList{"2,0,0,0", "0,0,0,2", "0,0,0,2"};
        // An empty version removes both items, and filling it again adds both.
        QTest::newRow("emptied and filled") << QStringList{"ab", "", "ab"} << QStringList{"2,0,0,0", "0,0,2,0", "2,0,0,0"};
    }
    void sequences()
    {
        QFETCH(QStringList, versions);
        QFETCH(QStringList, counts);
        VersionStore store;
        QVERIFY2(store.open(newStorePath()), qPrintable(store.errorMessage()));
        const std::optional<kv::GameInfo> game = store.gameForRecording(QStringLiteral("/game"), QString());
        QVERIFY(game);
        std::vector<std::pair<VersionInfo, GameFiles>> recorded;
        for (int i = 0; i < versions.size(); ++i) {
            const GameFiles files = filesFrom(versions[i]);
            const kv::RecordResult result = record(store, game->id, files);
            QVERIFY2(result.ok, qPrintable(store.errorMessage()));
            QCOMPARE(result.alreadyRecorded, counts[i] == "same");
            if (result.alreadyRecorded) {
                // When the files are already recorded, nothing new is stored and every record
                // counts as unchanged.
                QCOMPARE(result.counts.unchanged, files.recordCount());
                continue;
            }
            const kv::VersionCounts &c = result.counts;
            QCOMPARE(QStringLiteral("%1,%2,%3,%4").arg(c.added).arg(c.changed).arg(c.removed).arg(c.unchanged), counts[i]);
            // recordCount counts whole records only, so the five tail bytes of a '+' spec don't
            // make a record.
            QCOMPARE(result.version.recordCount, files.recordCount());
            recorded.emplace_back(result.version, files);
        }
        // Labels stay apart: the same modification time gets a number.
        const std::optional<std::vector<VersionInfo>> listed = store.versions(game->id);
        QVERIFY(listed);
        QCOMPARE(listed->size(), recorded.size());
        // Only index 1 is checked: with the fixed time of record(), the second listed version
        // carries the number 2.
        if (recorded.size() > 1)
            QCOMPARE((*listed)[1].label, QStringLiteral("2026-12-17 14:03 (2)"));
        for (const auto &[version, files] : recorded) {
            const std::optional<GameFiles> rebuilt = store.rebuild(version);
            QVERIFY2(rebuilt, qPrintable(store.errorMessage()));
            QCOMPARE(rebuilt->items, files.items);
            // Rebuilding must bring back whether itemcreations.dat existed, not only its bytes.
            QCOMPARE(rebuilt->creations.has_value(), files.creations.has_value());
            if (files.creations)
                QCOMPARE(*rebuilt->creations, *files.creations);
        }
    }

    // Fifty versions, each a random change of the one before: every one
    // rebuilds byte for byte, and the items said to differ between any two
    // are exactly those whose bytes differ.
    void randomSequence()
    {
        // The fixed seed makes the fifty versions the same on every run.
        QRandomGenerator random(2512);
        VersionStore store;
        QVERIFY(store.open(newStorePath()));
        const qint64 game = store.gameForRecording(QStringLiteral("/random"), QString())->id;
        std::vector<std::pair<VersionInfo, GameFiles>> recorded;
        GameFiles files;
        // The recipes file starts present and empty, so appending through the optional here and
        // dereferencing the rebuilt one later always work.
        files.creations = QByteArray();
        for (int i = 0; i < 200; ++i)
            files.items.append(variantItem(i, 'a').data(), ItemRecord::Size);
        // The bytes of the recipe the book finds for an item, or empty bytes when it finds none;
        // comparing these catches recipe changes.
        const auto recipeAt = [](const GameFiles &f, int item) {
            const kv::RecipeBook book = f.recipes();
            const CreationRecord *r = book.find(item);
            return r ? r->toByteArray() : QByteArray();
        };
        for (int v = 0; v < 50; ++v) {
            if (v > 0) {
                const int edits = random.bounded(1, 8);
                for (int e = 0; e < edits; ++e) {
                    const int count = files.recordCount();
                    switch (random.bounded(6)) {
                    case 0: // grow
                        // Truncating to whole records first drops any tail bytes, so the new
                        // record starts at a record boundary.
                        files.items.truncate(qsizetype(count) * ItemRecord::Size);
                        files.items.append(variantItem(count, 'a').data(), ItemRecord::Size);
                        break;
                    case 1: // shrink
                        // Removes one or two records, and any tail with them, only while more than
                        // one record remains.
                        if (count > 1)
                            files.items.truncate(qsizetype(count - random.bounded(1, 3)) * ItemRecord::Size);
                        break;
                    case 2: // a recipe more, sometimes for an item that has one
                        // Products may lie past the last item, up to count + 4, ingredients run up
                        // to 299, and a product may already have a recipe.
                        files.creations->append(
                            recipeFor(random.bounded(count + 5), random.bounded(300)).data(), CreationRecord::Size);
                        break;
                    case 3: // bytes after the last record come and go
                        files.items.truncate(qsizetype(count) * ItemRecord::Size);
                        // Half the time a tail follows, 1 to 699 copies of one random byte.
                        if (random.bounded(2))
                            files.items.append(QByteArray(random.bounded(1, 700), char(random.bounded(256))));
                        break;
                    default: { // a field changes
                        const int item = random.bounded(count);
                        // The chosen byte then gets 1 to 255 added modulo 256, so it always
                        // changes.
                        char *byte = files.items.data() + qsizetype(item) * ItemRecord::Size + random.bounded(ItemRecord::Size);
                        *byte = char(*byte + 1 + random.bounded(255));
                    }
                    }
                }
            }
            const kv::RecordResult result = record(store, game, files, QStringLiteral("v%1").arg(v));
            QVERIFY2(result.ok, qPrintable(store.errorMessage()));
            if (!result.alreadyRecorded) {
                const kv::VersionCounts &c = result.counts;
                // Removed items aren't part of this version, so the other three counts add up to
                // its record count.
                QCOMPARE(c.added + c.changed + c.unchanged, files.recordCount());
                recorded.emplace_back(result.version, files);
            }
        }
        // A version repeats only when the edits leave the files as they were in the newest
        // version, for example a refused shrink; most of the fifty must be new.
        QVERIFY(recorded.size() > 40);
        for (const auto &[version, expected] : recorded) {
            const std::optional<GameFiles> rebuilt = store.rebuild(version);
            QVERIFY2(rebuilt, qPrintable(store.errorMessage()));
            QVERIFY2(rebuilt->items == expected.items, qPrintable(version.label));
            QVERIFY2(*rebuilt->creations == *expected.creations, qPrintable(version.label));
        }
        for (int check = 0; check < 20; ++check) {
            const size_t a = size_t(random.bounded(int(recorded.size())));
            const size_t b = size_t(random.bounded(int(recorded.size())));
            const GameFiles &from = recorded[a].second;
            const GameFiles &to = recorded[b].second;
            std::vector<qint32> differing;
            std::vector<qint32> added;
            // The expected answers come from the bytes themselves. An item present in only one of
            // the two versions, or present in both with different record bytes or recipe, differs;
            // an item present only in to is new. a may come after b or be equal to it.
            for (qint32 item = 0; item < std::max(from.recordCount(), to.recordCount()); ++item) {
                const bool inFrom = item < from.recordCount();
                const bool inTo = item < to.recordCount();
                if (inTo && !inFrom)
                    added.push_back(item);
                if (inFrom != inTo || (inFrom && (from.record(item) != to.record(item) || recipeAt(from, item) != recipeAt(to, item))))
                    differing.push_back(item);
            }
            // changedItems and newItems must return exactly those lists, in ascending order.
            QCOMPARE(*store.changedItems(game, recorded[a].first.id, recorded[b].first.id), differing);
            QCOMPARE(*store.newItems(game, recorded[a].first.id, recorded[b].first.id), added);
        }
    }

    // A store that can't be read is said so, naming the file, and left as
    // it is; an empty file is a store with nothing in it yet.
    void brokenStores_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error"); // empty: the store works
        QTest::newRow("empty file") << "empty" << "";
        QTest::newRow("random bytes") << "random" << "not a history store";
        QTest::newRow("newer schema") << "newer" << "newer version of the viewer (schema 99";
        QTest::newRow("another program's database") << "foreign" << "another program's tables";
        QTest::newRow("cut write-ahead log") << "wal" << "";
#ifdef Q_OS_UNIX
        // Root writes into read-only folders, and so does a folder's owner on
        // Windows, where the read-only mark of a folder means nothing.
        if (::geteuid() != 0)
            QTest::newRow("read-only folder") << "readonly" << "can't be";
#endif
    }
    void brokenStores()
    {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        const QString path = newStorePath();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        if (kind == "empty") {
            QVERIFY(writeFile(path, QByteArray()));
        } else if (kind == "random") {
            // 64 KiB of random bytes from a fixed seed.
            QByteArray noise(64 * 1024, '\0');
            QRandomGenerator random(7);
            for (char &c : noise)
                c = char(random.bounded(256));
            QVERIFY(writeFile(path, noise));
        } else if (kind == "newer" || kind == "foreign") {
            sqlite3 *db = nullptr;
            QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
            // user_version 99 stands for a schema newer than the viewer's; a lone table of another
            // name stands for another program's database.
            const char *sql = kind == "newer" ? "PRAGMA user_version=99" : "CREATE TABLE notes(x)";
            QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        } else if (kind == "wal") {
            // Two versions committed to the log, the second's frames cut off
            // in the copy: the copy holds the first, whole.
            const QString original = newStorePath();
            VersionStore writer;
            QVERIFY(writer.open(original));
            const qint64 game = writer.gameForRecording("/wal", QString())->id;
            QVERIFY(record(writer, game, filesFrom("aaaa"), "first").ok);
            // The size of the log after the first commit; what the second commit adds lies beyond
            // it.
            const qint64 walBefore = QFileInfo(original + "-wal").size();
            QVERIFY(record(writer, game, filesFrom("abab"), "second").ok);
            const QByteArray wal = fileBytes(original + "-wal");
            QVERIFY(wal.size() > walBefore);
            // Copies the main file and, beside it, the log cut halfway through the part the second
            // commit added.
            QVERIFY(QFile::copy(original, path));
            QVERIFY(writeFile(path + "-wal", wal.left(walBefore + (wal.size() - walBefore) / 2)));
        } else if (kind == "readonly") {
            VersionStore writer;
            QVERIFY(writer.open(path));
            writer.close();
            // With the shared-memory file gone and the folder readable only, the store must be
            // refused.
            QFile::remove(path + "-shm");
            QVERIFY(QFile::setPermissions(QFileInfo(path).absolutePath(), QFile::ReadOwner | QFile::ExeOwner));
        }
        // Read before opening, so that any write to the file shows in the comparison at the end.
        const QByteArray before = fileBytes(path);

        VersionStore store;
        bool works = store.open(path);
        if (works) {
            // The /wal game exists only in the wal copy; in every other store this call creates
            // it.
            const std::optional<kv::GameInfo> game = store.gameForRecording("/wal", QString());
            // A store works only if it opens and takes a new version.
            works = game && record(store, game->id, filesFrom("aB"), "new").ok;
            // The cut second commit is gone: the new version follows the whole first one.
            if (works && kind == "wal") {
                const std::optional<std::vector<VersionInfo>> versions = store.versions(game->id);
                QVERIFY(versions);
                QCOMPARE(versions->size(), size_t(2));
                QCOMPARE(versions->front().label, QStringLiteral("first"));
                QCOMPARE(store.rebuild(versions->front())->items, filesFrom("aaaa").items);
            }
        }
        // Write permission comes back before any check can end the test, so the temporary folder
        // can still be removed.
        if (kind == "readonly")
            QFile::setPermissions(QFileInfo(path).absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (error.isEmpty()) {
            QVERIFY2(works, qPrintable(store.errorMessage()));
            return;
        }
        QVERIFY(!works);
        QVERIFY2(store.errorMessage().contains(error), qPrintable(store.errorMessage()));
        // The message must name the file with the platform's separators.
        QVERIFY2(store.errorMessage().contains(QDir::toNativeSeparators(path)), qPrintable(store.errorMessage()));
        QCOMPARE(fileBytes(path), before);
        // Set aside on the user's word, the file keeps its bytes beside.
        QString moveError;
        if (kind != "readonly") {
            // setAside moves the file to a history.sqlite.broken-* name beside it, keeping its
            // bytes, and a fresh store then opens at the old path.
            QVERIFY2(VersionStore::setAside(path, moveError), qPrintable(moveError));
            QVERIFY(!QFileInfo::exists(path));
            const QStringList aside = QDir(QFileInfo(path).absolutePath()).entryList({"history.sqlite.broken-*"});
            QCOMPARE(aside.size(), 1);
            QCOMPARE(fileBytes(QFileInfo(path).absolutePath() + "/" + aside.front()), before);
            QVERIFY(store.open(path));
        }
    }

    // A store of the first schema is carried over when it is opened: its
    // versions rebuild to the files imported, the newest recorded again is
    // no new version, and what changed between them is still known.
    void firstSchemaCarriedOver()
    {
        // A prepared store of the first schema, with a folder per version label holding the files
        // it was imported from.
        const QString source = QStringLiteral(KV_SCHEMA1_DIR);
        const QString path = newStorePath();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QVERIFY(QFile::copy(source + "/history.sqlite", path));
        // QFile::copy keeps the source's permissions, so the copy is made writable before the
        // carry-over.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        VersionStore store;
        QVERIFY2(store.open(path), qPrintable(store.errorMessage()));
        const std::optional<std::vector<kv::GameInfo>> games = store.games();
        QVERIFY(games && games->size() == 1);
        const qint64 game = games->front().id;
        const std::optional<std::vector<VersionInfo>> versions = store.versions(game);
        QVERIFY(versions);
        QCOMPARE(versions->size(), size_t(2));
        for (const VersionInfo &version : *versions) {
            const std::optional<GameFiles> rebuilt = store.rebuild(version);
            QVERIFY2(rebuilt, qPrintable(store.errorMessage()));
            QCOMPARE(rebuilt->items, fileBytes(source + "/" + version.label + "/items.dat"));
            QCOMPARE(rebuilt->creations.value_or("none"), fileBytes(source + "/" + version.label + "/itemcreations.dat"));
        }
        // Items 1, 2 and 3 differ between the two carried-over versions; item 1 has two rows, and
        // item 3 has no record in the newest version.
        QCOMPARE(*store.changedItems(game, versions->front().id, versions->back().id), (std::vector<qint32>{1, 2, 3}));
        QCOMPARE(store.itemRows(game, 1)->size(), size_t(2));
        QVERIFY(!store.rowAt(game, 3, versions->back().id)->record);

        // Recording b's items file again matches the newest version. a's file is older, yet it
        // becomes a third version, counted against b.
        const kv::RecordFileOutcome again = kv::RecordItemsFile(store, game, source + "/b/items.dat", QString());
        QVERIFY2(again.ok, qPrintable(again.errorMessage));
        QVERIFY(again.result.alreadyRecorded);
        const kv::RecordFileOutcome older = kv::RecordItemsFile(store, game, source + "/a/items.dat", "a again");
        QVERIFY2(older.ok, qPrintable(older.errorMessage));
        const kv::VersionCounts &c = older.result.counts;
        QCOMPARE(QStringLiteral("%1,%2,%3,%4").arg(c.added).arg(c.changed).arg(c.removed).arg(c.unchanged),
                 QStringLiteral("1,2,0,1"));
        store.close();
        // Opened again, it is of the current schema and not carried over twice.
        QVERIFY2(store.open(path), qPrintable(store.errorMessage()));
        QCOMPARE(store.versions(game)->size(), size_t(3));
    }

    // Rows without their runs of zeros: every shape comes back byte for
    // byte, and packed bytes that don't make a whole row are refused.
    void packedRows_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("all zeros") << QByteArray(738, '\0');
        QTest::newRow("no zeros") << QByteArray(738, 'x');
        // The length is given because the literal holds zero bytes.
        QTest::newRow("short runs stay") << QByteArray("ab\0c\0\0d\0\0\0e", 12);
        QTest::newRow("runs inside and at the end")
            << QByteArray("Iron Sword").append(QByteArray(40, '\0')).append("\x05\x01").append(QByteArray(300, '\0'));
        QTest::newRow("leading zeros") << QByteArray(17, '\0').append("z");
        QByteArray mixed(738, '\0');
        QRandomGenerator random(3);
        for (char &c : mixed)
            c = random.bounded(3) == 0 ? char(random.bounded(256)) : '\0';
        QTest::newRow("random") << mixed;
    }
    void packedRows()
    {
        QFETCH(QByteArray, row);
        const QByteArray packed = kv::PackRow(row);
        // Packing never makes a row more than 4 bytes longer.
        QVERIFY(packed.size() <= row.size() + 4);
        // UnpackRow takes the length of the row; a failure turns into a text that no row here
        // equals.
        QCOMPARE(kv::UnpackRow(packed, row.size()).value_or("failed"), row);
        if (row.isEmpty())
            return;
        // A wrong length in either direction, or packed bytes one byte short, must be refused; an
        // empty row has no shorter length to try.
        QVERIFY(!kv::UnpackRow(packed, row.size() - 1));
        QVERIFY(!kv::UnpackRow(packed, row.size() + 1));
        QVERIFY(!kv::UnpackRow(packed.left(packed.size() - 1), row.size()));
    }

    // A block whose bytes are damaged is told as a damaged store, never read
    // past its end.
    void damagedBlock()
    {
        const QString path = newStorePath();
        {
            // The writer closes at the end of the block, before the file is edited directly.
            VersionStore writer;
            QVERIFY(writer.open(path));
            const qint64 game = writer.gameForRecording("/damaged", QString())->id;
            QVERIFY(record(writer, game, filesFrom("aaa"), "first").ok);
        }
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        // Cuts three bytes off every stored block of rows.
        QCOMPARE(sqlite3_exec(db, "UPDATE item_blocks SET rows = substr(rows, 1, length(rows) - 3)", nullptr, nullptr,
                              nullptr),
                 SQLITE_OK);
        sqlite3_close(db);
        VersionStore store;
        QVERIFY(store.open(path));
        const qint64 game = store.gameByFolder("/damaged")->id;
        // Rebuilding a version and reading an item's rows must both fail, with a message that
        // calls the store damaged.
        QVERIFY(!store.rebuild(store.versions(game)->front()));
        QVERIFY2(store.errorMessage().contains("damaged"), qPrintable(store.errorMessage()));
        QVERIFY(!store.itemRows(game, 2));
        QVERIFY2(store.errorMessage().contains("damaged"), qPrintable(store.errorMessage()));
    }

    // Two connections recording the same game at once: both succeed, one
    // after the other, and the versions are both there.
    void twoWritersAtOnce()
    {
        const QString path = newStorePath();
        {
            // Creates the store first, so both threads open a file that already exists.
            VersionStore store;
            QVERIFY(store.open(path));
        }
        std::vector<QString> errors(2);
        std::vector<bool> ok(2, false);
        std::vector<std::thread> writers;
        for (int w = 0; w < 2; ++w) {
            // Each thread has its own connection and writes only its own slot in errors and ok.
            writers.emplace_back([&, w] {
                VersionStore store;
                if (!store.open(path)) {
                    errors[size_t(w)] = store.errorMessage();
                    return;
                }
                // Both threads ask for the same game folder and name, so they must get the same
                // game.
                const std::optional<kv::GameInfo> game = store.gameForRecording("/shared", "Shared");
                ok[size_t(w)] = true;
                for (int v = 0; v < 10 && ok[size_t(w)]; ++v) {
                    // 300 records of a or b, then v + 1 records of c: each version is new for its
                    // writer and differs from every version of the other writer.
                    const QString spec = QString(300, QLatin1Char(w == 0 ? 'a' : 'b')) + QString(v + 1, QLatin1Char('c'));
                    ok[size_t(w)] = game && record(store, game->id, filesFrom(spec), QStringLiteral("w%1v%2").arg(w).arg(v)).ok;
                }
                if (!ok[size_t(w)])
                    errors[size_t(w)] = store.errorMessage();
            });
        }
        for (std::thread &writer : writers)
            writer.join();
        QVERIFY2(ok[0], qPrintable(errors[0]));
        QVERIFY2(ok[1], qPrintable(errors[1]));
        VersionStore store;
        QVERIFY(store.open(path));
        // Ten versions from each writer, all in the one game.
        QCOMPARE(store.versions(store.gameByName("Shared")->id)->size(), size_t(20));
    }

    // An item's history: one entry per version it changed in, newest first,
    // each change as the patch notes write it, references named from that
    // version's records.
    void itemHistory()
    {
        VersionStore store;
        QVERIFY(store.open(newStorePath()));
        const qint64 game = store.gameForRecording("/items", "Items")->id;
        std::vector<ItemRecord> items = {makeItem("Ore"), makeItem("Axe"), makeItem("Sword")};
        const auto filesOf = [&](const std::vector<CreationRecord> &recipes) {
            GameFiles files;
            for (const ItemRecord &item : items)
                files.items.append(item.data(), ItemRecord::Size);
            files.creations = QByteArray();
            for (const CreationRecord &recipe : recipes)
                files.creations->append(recipe.data(), CreationRecord::Size);
            return files;
        };
        // Item 2, Sword, costs 120 in 1.0. 1.1 raises it to 150 and gives it a description and a
        // recipe from item 1. 1.2 renames items 0 and 1 and points Sword's TransformsTo at item 1.
        // 1.3 drops Sword and its recipe.
        items[2].setPrice(120);
        QVERIFY(record(store, game, filesOf({}), "1.0").ok);
        items[2].setPrice(150);
        items[2].setDescription("A \"fine\" blade.");
        QVERIFY(record(store, game, filesOf({recipeFor(2, 1)}), "1.1").ok);
        items[0].setName("Iron Ore");
        items[1].setName("Great Axe");
        items[2].setTransformsTo(1);
        QVERIFY(record(store, game, filesOf({recipeFor(2, 1)}), "1.2").ok);
        items.pop_back();
        QVERIFY(record(store, game, filesOf({}), "1.3").ok);

        const std::optional<kv::ItemVersionHistory> history = kv::ItemHistoryOf(store, game, 2, codec());
        QVERIFY2(history, qPrintable(store.errorMessage()));
        QCOMPARE(history->name, QStringLiteral("Sword"));
        QString text = QString::fromUtf8(kv::ItemHistoryAsText(*history));
        // Drops the recorded time from each entry's text.
        text.replace(QRegularExpression(" \\(recorded [^)]*\\)"), QString());
        // References are named from their own version: the axe was renamed in 1.2.
        QString expected = QStringLiteral("2. Sword\n"
                                          "\n1.3\n  removed\n"
                                          "\n1.2\n  TransformsTo: 0 \u2192 1. Great Axe\n"
                                          "\n1.1\n  Description: \"\" \u2192 \"A \\\"fine\\\" blade.\"\n"
                                          "  Price: 120 \u2192 150\n"
                                          "  Recipe.Ingredient1: none \u2192 1. Axe\n");
        // The other recipe fields follow Ingredient1, each going from none to 0.
        for (const char *field : {"Ingredient2", "Ingredient3"})
            expected += QStringLiteral("  Recipe.%1: none \u2192 0\n").arg(QLatin1String(field));
        for (const char *field : {"ReqStrength", "ReqEndurance", "ReqWisdom", "ReqLuck", "ReqMagicPower", "ReqAgility",
                                  "ReqIntellect"})
            expected += QStringLiteral("  Recipe.%1: none \u2192 0\n").arg(QLatin1String(field));
        expected += QStringLiteral("\n1.0\n  added\n");
        // Long texts: the whole of the actual one when they differ.
        QVERIFY2(text == expected, qPrintable(QStringLiteral("\n") + text));

        const std::vector<VersionInfo> versions = *store.versions(game);
        // Field names for one item between two versions: in 1.2 only TransformsTo changed for
        // Sword, across the whole span item 0 changed only its name, and Sword's last step is its
        // removal.
        QCOMPARE(*kv::ChangedFieldNames(store, game, 2, versions[1].id, versions[2].id, codec()),
                 QStringLiteral("TransformsTo"));
        QCOMPARE(*kv::ChangedFieldNames(store, game, 0, versions[0].id, versions[3].id, codec()),
                 QStringLiteral("Name"));
        QCOMPARE(*kv::ChangedFieldNames(store, game, 2, versions[2].id, versions[3].id, codec()),
                 QStringLiteral("removed"));

        // changed: and new: against the game of an items file in its folder.
        const QString folder = m_dir.filePath("terms");
        QVERIFY(QDir().mkpath(folder));
        VersionStore terms;
        const QString termsPath = newStorePath();
        QVERIFY(terms.open(termsPath));
        // The game is keyed by the folder GameFolderOf gives for the items file, which
        // HistoryTermItems finds again from that same file.
        const qint64 termsGame = terms.gameForRecording(kv::GameFolderOf(folder + "/items.dat"), QString())->id;
        QVERIFY(record(terms, termsGame, filesFrom("aaa"), "old").ok);
        QVERIFY(record(terms, termsGame, filesFrom("abaa"), "mid").ok);
        QVERIFY(record(terms, termsGame, filesFrom("abaaa"), "new").ok);
        // Parses a query, resolves its version terms against the store and keeps the items 0 to 4
        // that match; -1 alone marks a term that failed to resolve. Every record passed is variant
        // a, so the answers come from the store and not from those records.
        const auto kept = [&](const QString &text) {
            kv::ItemQuery query = kv::ItemQuery::parse(text);
            const QString error = query.resolveVersionTerms(kv::HistoryTermItems(termsPath, folder + "/items.dat"));
            std::vector<qint32> items;
            const kv::QueryMatcher matcher(query, codec());
            for (qint32 item = 0; item < 5; ++item) {
                if (matcher.matches(item, variantItem(item, 'a'), false))
                    items.push_back(item);
            }
            return error.isEmpty() ? items : std::vector<qint32>{-1};
        };
        // Versions aaa, abaa and abaaa: since old, item 1 changed and items 3 and 4 are new; since
        // mid only item 4 is new; nothing changed after new.
        QCOMPARE(kept("changed:old"), std::vector<qint32>({1, 3, 4}));
        QCOMPARE(kept("new:old"), std::vector<qint32>({3, 4}));
        QCOMPARE(kept("new:mid"), std::vector<qint32>({4}));
        QCOMPARE(kept("changed:new"), std::vector<qint32>());
        QCOMPARE(kept("changed:nonesuch"), std::vector<qint32>({-1}));
    }

    // The "Changed" column's texts: per item, the fields changed between a
    // version (the one labelled, else the one before the newest) and the
    // newest, as "item=text" pairs in ascending items.
    void changedSince_data()
    {
        QTest::addColumn<QStringList>("versions"); // labelled "1", "2", ...
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("expected"); // "error": none, with a message
        QTest::newRow("changed") << QStringList{"aaa", "aba"} << "" << "1=Price";
        QTest::newRow("added") << QStringList{"aa", "aab"} << "" << "2=added";
        QTest::newRow("removed") << QStringList{"aaa", "a"} << "" << "1=removed 2=removed";
        // Variants b and c differ in price, and the recipe's ingredient goes from 2 to 3.
        QTest::newRow("recipe changed") << QStringList{"aB", "aC"} << "" << "1=Price, Recipe.Ingredient1";
        // Without a label the base is the version before the newest, so only item 3 shows.
        QTest::newRow("unchanged since the version before") << QStringList{"aaa", "aba", "abaa"} << "" << "3=added";
        QTest::newRow("since a labelled version") << QStringList{"aaa", "aba", "abaa"} << "1" << "1=Price 3=added";
        // Only the net change counts: once the item is back to its base bytes, nothing shows.
        QTest::newRow("changed and back") << QStringList{"aaa", "aba", "aaa"} << "1" << "";
        QTest::newRow("since the newest") << QStringList{"aaa", "aba"} << "2" << "";
        QTest::newRow("one version") << QStringList{"aaa"} << "" << "";
        QTest::newRow("no version") << QStringList{} << "" << "";
        // An unknown label gives no texts and an error that names it.
        QTest::newRow("no such label") << QStringList{"aaa", "aba"} << "nonesuch" << "error";
    }
    void changedSince()
    {
        QFETCH(QStringList, versions);
        QFETCH(QString, label);
        QFETCH(QString, expected);
        // A fresh folder for each row, named from the same counter as the stores.
        const QString folder = m_dir.filePath(QStringLiteral("changed%1").arg(++m_stores));
        QVERIFY(QDir().mkpath(folder));
        const QString itemsFile = folder + "/items.dat";
        const QString path = newStorePath();
        // With no versions the store file is never made.
        if (!versions.isEmpty()) {
            VersionStore store;
            QVERIFY(store.open(path));
            const qint64 game = store.gameForRecording(kv::GameFolderOf(itemsFile), QString())->id;
            for (int i = 0; i < versions.size(); ++i)
                QVERIFY(record(store, game, filesFrom(versions[i]), QString::number(i + 1)).ok);
        }
        QString error;
        const std::optional<kv::ChangedSinceTexts> changes = kv::ChangedSince(path, itemsFile, label, codec(), error);
        if (expected == "error") {
            QVERIFY(!changes);
            QVERIFY2(error.contains(label), qPrintable(error));
            return;
        }
        QVERIFY2(changes, qPrintable(error));
        // since is empty when there are fewer than two versions to compare.
        QCOMPARE(changes->since.isEmpty(), versions.size() < 2);
        // Copied into a std::map so that the pairs are listed by ascending item.
        std::map<qint32, QByteArray> ordered(changes->texts.begin(), changes->texts.end());
        QStringList pairs;
        for (const auto &[item, text] : ordered)
            pairs.append(QString::number(item) + '=' + QString::fromUtf8(text));
        QCOMPARE(pairs.join(' '), expected);
        QVERIFY(!QFileInfo::exists(path) || !versions.isEmpty()); // a store is never made to answer
    }
};

QTEST_GUILESS_MAIN(TestVersionStore)
#include "tst_versionstore.moc"
