// kv-bench: how long the user waits for the item list to be rebuilt, against
// a plain read of the same items file.
//
// It writes its own items files (the same seed gives the same files), opens
// the real window on them and times TFormMain::ReloadItemList up to the point
// where both list boxes hold their rows, for every sort mode, both ASC states
// and two filter settings. The window runs on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise.
//
// It also times the export of every record (JSON and CSV, to a file) and the
// comparison of two versions of the file, against plain reads.
//
// The list rebuild is timed in the workspace layout too, its table showing
// the rows.
//
// For profiling one case the options narrow the full run (BenchOptions.h);
// --stages 1 adds a line per case with the core's share of the time.
//
// The rebuilds run in the whole window, so they include gathering the
// references between items; the used-in line times that gathering on its
// own, fed the records from memory, as it runs inside the rebuild's read.
// The find lines time one keystroke in the window's find field, the query
// lines a property query typed there; the table-sort lines a click on a
// column header of the workspace's item table.

#include "BenchOptions.h"
#include "features/history/VersionRecorder.h"
#include "Benchmark.h"
#include "GameData.h"
#include "Measuring.h"

#include "frame/MainFrame.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

// The benchmarks in the order they run, each a file of its own defining
// int kv::bench::<name>(BenchContext &). The memory comes first, while the
// process holds nothing else; the workspace comes last, as once made it
// stays and follows every change of the list.
#define KV_BENCHMARKS(X)    \
    X(rebuildMemory)        \
    X(listRebuild)          \
    X(usedIn)               \
    X(itemCard)             \
    X(exportItems)          \
    X(exportDurable)        \
    X(compareFiles)         \
    X(planItems)            \
    X(findItems)            \
    X(writeCatalogue)       \
    X(queryItems)           \
    X(historyStore)         \
    X(listRebuildWorkspace) \
    X(tableSort)

namespace kv::bench {
#define KV_DECLARE_BENCHMARK(name) int name(BenchContext &context);
KV_BENCHMARKS(KV_DECLARE_BENCHMARK)
#undef KV_DECLARE_BENCHMARK
} // namespace kv::bench

int main(int argc, char **argv)
{
    using namespace kv::bench;

    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--help") == 0 || qstrcmp(argv[i], "-h") == 0) {
            std::fputs(BenchOptions::usage(), stdout);
            return 0;
        }
    }

    // The window loads and saves its settings; keep them away from the user's.
    QTemporaryDir config;
    if (!config.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    // The window records the versions it builds from: not into the user's history.
    qputenv("XDG_DATA_HOME", QFile::encodeName(config.filePath(QStringLiteral("data"))));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QTemporaryDir data;
    if (!data.isValid())
        return 1;

    const BenchOptions options(QCoreApplication::arguments());
    if (const QStringList unknown = options.unknown(); !unknown.isEmpty()) {
        std::fprintf(stderr, "kv-bench: unknown option %s (--help lists them)\n", qPrintable(unknown.join(u' ')));
        return 2;
    }
    std::vector<int> sizes;
    for (int records : {32768, 131072}) {
        if (options.wanted("--records", QString::number(records)))
            sizes.push_back(records);
    }
    std::map<int, QString> files;
    for (int records : sizes) {
        const QString folder = data.filePath(QString::number(records));
        if (!QDir().mkpath(folder) || !writeGameFolder(folder, records))
            qFatal("can't write the items files in %s", qPrintable(data.path()));
        files[records] = folder + QStringLiteral("/items.dat");
    }

    MainFrame frame;
    // Recording versions runs beside the window's work: it would blur the
    // window's figures. The history benchmark times it on its own.
    frame.versionRecorder()->recordAction()->setChecked(false);
    frame.show();
    QCoreApplication::processEvents();
    BenchContext context{frame, *frame.form(), options, sizes, files, QDir(data.path())};

    static constexpr Benchmark benchmarks[] = {
#define KV_BENCHMARK_ENTRY(name) &name,
        KV_BENCHMARKS(KV_BENCHMARK_ENTRY)
#undef KV_BENCHMARK_ENTRY
    };
    int missed = 0;
    for (const Benchmark benchmark : benchmarks)
        missed += benchmark(context);

    std::printf("peak_rss_mb=%.1f\n", peakRssMb());
    std::fprintf(stderr, "%d target(s) missed\n", missed);
    return 0;
}
