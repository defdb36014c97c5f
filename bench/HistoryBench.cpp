// The history store: recording a version of the game (the first one, every
// row; then one with 1 % of the records changed), one item's history over
// 100 versions, changed: between the first and the last, the store's size
// and rebuilding a version's files into a folder, each against a plain read.

#include "Benchmark.h"
#include "Measuring.h"

#include "data/GameText.h"
#include "data/ItemRecord.h"
#include "history/GameFiles.h"
#include "history/ItemVersions.h"
#include "history/VersionStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>
#include <vector>

namespace kv::bench {
namespace {

// Counts the first recording as well: v0 plus 99 versions with changes.
constexpr int Versions = 100;

double msSince(const QElapsedTimer &timer)
{
    // Uses the nanosecond count so that sub-millisecond steps such as one item's history still
    // show up.
    return double(timer.nsecsElapsed()) / 1e6;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Prints to stderr and returns true only when the ratio exceeds the target; a ratio equal to the
// target passes. The results are summed into the count of misses.
bool missed(const char *what, double ratio, double target)
{
    if (ratio <= target)
        return false;
    std::fprintf(stderr, "target missed: %s ratio %.3f > %g\n", what, ratio, target);
    return true;
}

} // namespace

int historyStore(BenchContext &context)
{
    // Runs only when a 32768-record items file was generated and the --history option allows it.
    if (!context.files.count(32768) || !context.options.wanted("--history", QStringLiteral("1")))
        return 0;
    constexpr int records = 32768;
    const QString source = context.files[32768];
    const QString folder = context.data.filePath(QStringLiteral("history-game"));
    const QString items = folder + QStringLiteral("/items.dat");
    const QString storePath = context.data.filePath(QStringLiteral("history/history.sqlite"));
    // Removing the store starts every run from an empty history, which is why the first recording
    // must add every record.
    QFile::remove(storePath);
    QDir().mkpath(folder);
    // Copies the source game into its own folder, because the loop below rewrites items.dat there;
    // a missing recipes file is written out as an empty one.
    const GameFilesRead original = ReadGameFiles(source);
    if (!original.ok || !writeBytes(items, original.files.items)
        || !writeBytes(folder + QStringLiteral("/itemcreations.dat"), original.files.creations.value_or(QByteArray())))
        qFatal("can't write the game in %s", qPrintable(folder));

    VersionStore store;
    if (!store.open(storePath))
        qFatal("%s", qPrintable(store.errorMessage()));
    // Id of the game that every later recording and query uses.
    const qint64 game = store.gameForRecording(GameFolderOf(items), QString())->id;

    QElapsedTimer timer;
    timer.start();
    RecordFileOutcome first = RecordItemsFile(store, game, items, QStringLiteral("v0"));
    const double firstMs = msSince(timer);
    // Anything other than all 32768 records added means the store didn't start empty or the file
    // was misread.
    if (!first.ok || first.result.counts.added != records)
        qFatal("the first recording failed: %s", qPrintable(first.errorMessage));

    // 99 versions more, each with 1 % of the records' prices changed.
    QByteArray bytes = original.files.items;
    QRandomGenerator random(25);
    std::vector<double> recordings;
    std::vector<double> reads;
    // 32768 / 100 = 327 price edits per version.
    const int changed = records / 100;
    for (int v = 1; v < Versions; ++v) {
        for (int k = 0; k < changed; ++k) {
            // A record can be picked twice, so up to 327 distinct records change in each version.
            char *record = bytes.data() + qsizetype(random.bounded(records)) * ItemRecord::Size;
            // The price is incremented as an unsigned 16-bit value, so 65535 wraps to 0, which is
            // still a change.
            kv::writeU16(record, int(ItemField::Price), quint16(kv::readU16(record, int(ItemField::Price)) + 1));
        }
        if (!writeBytes(items, bytes))
            qFatal("can't write %s", qPrintable(items));
        timer.restart();
        const RecordFileOutcome outcome = RecordItemsFile(store, game, items, QStringLiteral("v%1").arg(v));
        recordings.push_back(msSince(timer));
        // An alreadyRecorded result would mean the store saw no new version, so the timing would
        // not measure a recording.
        if (!outcome.ok || outcome.result.alreadyRecorded)
            qFatal("recording version %d failed: %s", v, qPrintable(outcome.errorMessage));
        // A plain read at v = 10, 20 … 90 gives nine baseline samples, taken between the
        // recordings.
        if (v % 10 == 0)
            reads.push_back(timePlainRead(items, records));
    }
    const double read = median(reads);
    const double recordMs = median(recordings);
    int misses = 0;
    std::printf("history-record records=%d changed=1%% ms=%.2f first_ms=%.2f read_ms=%.2f ratio=%.2f first_ratio=%.2f\n",
                records, recordMs, firstMs, read, recordMs / read, firstMs / read);
    // Targets: a changed version may take at most 2 plain reads, and the first full recording at
    // most 5.
    misses += int(missed("history-record", recordMs / read, 2));
    misses += int(missed("history-record (first)", firstMs / read, 5));

    const std::vector<VersionInfo> versions = *store.versions(game);
    std::vector<double> histories;
    // Five times the repetitions, each for a random item; every item must have at least one
    // history entry.
    for (int i = 0; i < context.repetitions() * 5; ++i) {
        const qint32 item = qint32(random.bounded(records));
        timer.restart();
        const std::optional<ItemVersionHistory> history = ItemHistoryOf(store, game, item, GameTextCodec::system());
        histories.push_back(msSince(timer));
        if (!history || history->entries.empty())
            qFatal("no history of item %d", item);
    }
    const double itemMs = median(histories);
    std::printf("history-item versions=%d ms=%.3f read_ms=%.2f ratio=%.4f\n", Versions, itemMs, read, itemMs / read);
    misses += int(missed("history-item", itemMs / read, 0.05));

    std::vector<double> changes;
    size_t found = 0;
    for (int i = 0; i < context.repetitions(); ++i) {
        timer.restart();
        // Items that differ between the first and the last version; `found` keeps the count from
        // the last repetition.
        const std::optional<std::vector<qint32>> items = store.changedItems(game, versions.front().id, versions.back().id);
        changes.push_back(msSince(timer));
        found = items ? items->size() : 0;
    }
    const double changesMs = median(changes);
    std::printf("history-changes versions=%d items=%zu ms=%.2f read_ms=%.2f ratio=%.2f\n", Versions, found, changesMs,
                read, changesMs / read);
    misses += int(missed("history-changes", changesMs / read, 1));

    // Rebuilding the newest version's files into a folder, as the window and
    // the comparison do.
    const QString rebuiltFolder = context.data.filePath(QStringLiteral("history-rebuilt"));
    QDir().mkpath(rebuiltFolder);
    std::vector<double> rebuilds;
    for (int i = 0; i < context.repetitions(); ++i) {
        timer.restart();
        // Rebuilds the newest version's files; the check afterwards requires its items file to
        // match, byte for byte, what was written last.
        const bool rebuilt = store.writeVersionFiles(versions.back(), rebuiltFolder);
        rebuilds.push_back(msSince(timer));
        if (!rebuilt)
            qFatal("the newest version does not rebuild: %s", qPrintable(store.errorMessage()));
    }
    const GameFilesRead rebuilt = ReadGameFiles(rebuiltFolder + QStringLiteral("/items.dat"));
    if (!rebuilt.ok || rebuilt.files.items != bytes)
        qFatal("the newest version's items file is not the one recorded");
    const double rebuildMs = median(rebuilds);
    std::printf("history-rebuild versions=%d ms=%.2f read_ms=%.2f ratio=%.2f\n", Versions, rebuildMs, read,
                rebuildMs / read);
    misses += int(missed("history-rebuild", rebuildMs / read, 3));

    // Closing the last connection folds the write-ahead log into the file.
    store.close();
    // Adds the -wal file's size too, so the figure counts the whole store whether or not the log
    // was folded.
    const double mb = double(QFileInfo(storePath).size() + QFileInfo(storePath + QStringLiteral("-wal")).size()) / 1e6;
    // One raw version is 32768 × ItemRecord::Size bytes; the target allows the whole 100-version
    // history at most twice that.
    const double oneVersion = double(records) * ItemRecord::Size / 1e6;
    std::printf("history-size versions=%d mb=%.1f one_version_mb=%.1f ratio=%.2f\n", Versions, mb, oneVersion,
                mb / oneVersion);
    misses += int(missed("history-size", mb / oneVersion, 2));
    std::fflush(stdout);
    // Number of targets missed, from 0 to 6.
    return misses;
}

} // namespace kv::bench
