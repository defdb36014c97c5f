// The comparison of two versions of an items file, against plain reads of
// both.

#include "Benchmark.h"
#include "Measuring.h"

#include "data/GameText.h"
#include "data/ItemRecord.h"
#include "diff/ItemDiff.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <vector>

namespace kv::bench {
namespace {

// A copy of the items file with `changed` records changed, spread over the
// file: the price of each, the name of every other one.
bool writeChangedCopy(const QString &items, const QString &folder, int changed)
{
    QFile source(items);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = source.readAll();
    const qsizetype records = bytes.size() / ItemRecord::Size;
    // Record k is records*k/changed: with 32768 records and 10 changes, k=3 gives 9830. Indices
    // stay distinct only while changed is at most records, and the count check in benchDiff needs
    // that.
    for (int k = 0; k < changed; ++k) {
        char *record = bytes.data() + (records * k / changed) * ItemRecord::Size;
        // Every chosen record's price changes, even 65535, which wraps to 0, so each one counts as
        // changed.
        kv::writeU16(record, int(kv::ItemField::Price), quint16(kv::readU16(record, int(kv::ItemField::Price)) + 1));
        // Only even k are renamed, so 10 changes rename 5 items.
        if (k % 2 == 0)
            kv::writeText(record, ItemRecord::NameOffset, ItemRecord::NameWidth, "Renamed item");
    }
    const QString creations = QFileInfo(items).absolutePath() + QStringLiteral("/itemcreations.dat");
    QFile target(folder + QStringLiteral("/items.dat"));
    // QFile::copy doesn't overwrite an existing file, so a copy left by an earlier run is removed
    // first. The recipes file is copied so that both versions have the same recipes.
    QFile::remove(folder + QStringLiteral("/itemcreations.dat"));
    return target.open(QIODevice::WriteOnly | QIODevice::Truncate) && target.write(bytes) == bytes.size()
        && QFile::copy(creations, folder + QStringLiteral("/itemcreations.dat"));
}

// Returns whether the target was missed.
bool benchDiff(const QString &items, int records, int changed, const QString &folder, int repetitions)
{
    if (!QDir().mkpath(folder) || !writeChangedCopy(items, folder, changed))
        qFatal("can't write the changed copy in %s", qPrintable(folder));
    const QString oldFile = QDir::toNativeSeparators(items);
    const QString newFile = QDir::toNativeSeparators(folder + QStringLiteral("/items.dat"));
    std::vector<double> diffs;
    std::vector<double> reads;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        // The timing covers the comparison and its rendering as text.
        const kv::DiffOutcome outcome = kv::CompareItemFiles(oldFile, newFile, kv::GameTextCodec::system());
        const QByteArray text = kv::DiffAsText(outcome.diff);
        diffs.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!outcome.ok || outcome.diff.changed.size() != size_t(changed) || text.isEmpty())
            qFatal("the comparison found %zu changed items of %d", outcome.diff.changed.size(), changed);
        reads.push_back(timePlainRead(items, records));
    }
    const double diffMs = median(diffs);
    const double read = median(reads);
    // The floor is twice one plain read because the comparison reads both files. For example, a
    // diff of 6 ms against a read of 1 ms gives 3.0, which is not over the target.
    const double ratio = diffMs / (2 * read);
    std::printf("diff records=%d changed=%d diff_ms=%.2f read_ms=%.2f ratio=%.2f\n", records, changed, diffMs, read,
                ratio);
    std::fflush(stdout);
    if (ratio > 3) {
        std::fprintf(stderr, "target missed: diff ratio %.2f > 3\n", ratio);
        return true;
    }
    return false;
}

} // namespace

int compareFiles(BenchContext &context)
{
    int missed = 0;
    if (context.files.count(32768) && context.options.wanted("--diff", QStringLiteral("1"))) {
        // A small and a large set of changes, each with its own folder and one possible missed
        // target.
        for (int changed : {10, 3000})
            missed += int(benchDiff(context.files[32768], 32768, changed,
                                    context.data.filePath(QStringLiteral("diff-%1").arg(changed)),
                                    context.repetitions()));
    }
    return missed;
}

} // namespace kv::bench
