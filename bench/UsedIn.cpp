// Gathering the references between items on its own, fed the records from
// memory as it runs inside the rebuild's read, against a plain read.

#include "Benchmark.h"
#include "Measuring.h"

#include "database/ItemDatabase.h"
#include "frame/MainFrame.h"
#include "form/TFormMain.h"
#include "data/RecipeBook.h"
#include "data/ItemRecord.h"
#include "links/ReferenceIndex.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace kv::bench {
namespace {

// The references gathered from every record and the recipes turned into the
// index: the work a rebuild adds to its read of the file. The records are
// handed over as the rebuild hands them, a block of 64 at a time just copied
// in; the same copying without the index is timed too and taken off.
bool benchUsedIn(const MainFrame &frame, const QString &path, int records, int repetitions)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("can't open %s", qPrintable(path));
    const QByteArray bytes = file.readAll();
    kv::RecipeBook products;
    if (products.load(kv::CreationsFileNameFor(path)) != kv::ReadStatus::Ok)
        qFatal("can't read the recipes beside %s", qPrintable(path));

    constexpr qint64 BlockRecords = 64;
    std::vector<ItemRecord> block(BlockRecords);
    const qint64 total = bytes.size() / ItemRecord::Size;
    // Copies the file block by block, handing each record to `collector`
    // when there is one.
    const auto pass = [&](kv::ReferenceCollector *collector) {
        for (qint64 first = 0; first < total; first += BlockRecords) {
            const qint64 count = std::min(BlockRecords, total - first);
            std::memcpy(static_cast<void *>(block.data()), bytes.constData() + first * ItemRecord::Size,
                        size_t(count * ItemRecord::Size));
            if (!collector)
                continue;
            for (qint64 i = 0; i < count; ++i)
                collector->recordRead(qint32(first + i), block[size_t(i)]);
        }
    };

    // Each repetition times both passes one after the other; the median of
    // their differences stands up to a busy machine better than a difference
    // of two medians. The passes are short, so there are more of them.
    std::vector<double> extra;
    std::vector<double> reads;
    kv::ReferenceIndex index;
    for (int i = 0; i < 3 * repetitions; ++i) {
        kv::ReferenceCollector collector;
        QElapsedTimer timer;
        timer.start();
        collector.startRecords();
        pass(&collector);
        index = collector.finish(products);
        const double withIndex = double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        pass(nullptr);
        extra.push_back(withIndex - double(timer.nsecsElapsed()) / 1e6);
        reads.push_back(timePlainRead(path, records));
    }

    // The window's own index, built in its last rebuild of this file, must be
    // the same; otherwise the figures are for something else.
    const kv::ReferenceIndex &shown = frame.database().references();
    if (index.recordCount() != records || shown.recordCount() != records)
        qFatal("the index holds %d records, the window's %d, of %d", index.recordCount(), shown.recordCount(), records);
    size_t referrers = 0;
    for (qint32 item = 0; item < std::min(records, 32768); ++item) {
        const auto used = index.usedIn(item);
        if (used != shown.usedIn(item))
            qFatal("item %d: the window's index differs", item);
        referrers += used.size();
    }
    if (referrers == 0)
        qFatal("no item is used by another");

    const double built = std::max(0.0, median(extra));
    const double read = median(reads);
    std::printf("used-in records=%d index_ms=%.2f read_ms=%.2f ratio=%.2f\n", records, built, read, built / read);
    std::fflush(stdout);
    if (built / read > 1) {
        std::fprintf(stderr, "target missed: used-in ratio %.2f > 1\n", built / read);
        return false;
    }
    return true;
}

} // namespace

int usedIn(BenchContext &context)
{
    int missed = 0;
    for (int records : context.sizes) {
        if (!context.options.wanted("--used-in", QStringLiteral("1")))
            break;
        context.form.setItemsFileName(context.files[records]);
        context.form.ReloadItemList();
        QCoreApplication::processEvents();
        if (!benchUsedIn(context.frame, context.files[records], records, context.repetitions()))
            ++missed;
    }
    return missed;
}

} // namespace kv::bench
