// The export of every record, JSON and CSV, to a file, against a plain read.

#include "Benchmark.h"
#include "Measuring.h"

#include "data/GameText.h"
#include "export/ItemExport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSaveFile>

#include <cstdio>
#include <optional>
#include <vector>

namespace kv::bench {
namespace {

// The export's two parts: writing the temporary file, and the commit that
// makes it durable (QSaveFile syncs it to disk) and renames it over the target.
void printExportStages(const kv::ExportRequest &request, int records, const QString &output, int repetitions)
{
    // Writing into a QSaveFile by hand keeps the formatting and the commit apart, which the single
    // call timed in benchExport doesn't.
    std::vector<double> writes;
    std::vector<double> commits;
    for (int i = 0; i < repetitions; ++i) {
        QSaveFile file(output);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("can't write %s", qPrintable(output));
        QElapsedTimer timer;
        timer.start();
        const kv::ExportOutcome outcome = kv::ExportItems(request, kv::GameTextCodec::system(), file, output);
        writes.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        // The short-circuit commits only an export that succeeded, and either failure ends the
        // run.
        if (!outcome.ok || !file.commit())
            qFatal("export failed: %s", qPrintable(outcome.errorMessage));
        commits.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("export-stages records=%d format=%s write_ms=%.2f commit_ms=%.2f\n", records,
                kv::ExportFormatInfoOf(request.format).name.data(), median(writes), median(commits));
}

// Returns whether the target was missed.
bool benchExport(const QString &items, int records, kv::ExportFormat format, const QString &folder, bool stages,
                 int repetitions)
{
    // Every repetition overwrites the same output, named with the format's suffix.
    const QString output = folder + QStringLiteral("/export.") + kv::ExportFormatInfoOf(format).suffix;
    // Only the Wiki format is given a column list below.
    kv::ExportRequest request{QDir::toNativeSeparators(items), format, std::nullopt};
    // The wiki table with the columns a wiki's item list would have.
    if (format == kv::ExportFormat::Wiki)
        request.columns = {QStringLiteral("ItemType"), QStringLiteral("Price"), QStringLiteral("ReqLevel"),
                           QStringLiteral("Description")};
    std::vector<double> exports;
    std::vector<double> reads;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        const kv::ExportOutcome outcome = kv::ExportItemsToFile(request, kv::GameTextCodec::system(), output);
        exports.push_back(double(timer.nsecsElapsed()) / 1e6);
        // The export must account for every record, so a partial export can't pass as a fast one.
        if (!outcome.ok || outcome.itemCount != records)
            qFatal("export failed: %s", qPrintable(outcome.errorMessage));
        // A plain read follows each export, so both are timed alternately under similar cache
        // conditions.
        reads.push_back(timePlainRead(items, records));
    }
    const double exportMs = median(exports);
    const double read = median(reads);
    std::printf("export records=%d format=%s export_ms=%.2f read_ms=%.2f ratio=%.2f\n", records,
                kv::ExportFormatInfoOf(format).name.data(), exportMs, read, exportMs / read);
    std::fflush(stdout);
    // The stage breakdown runs its own repetitions after the main line and is left out of the
    // target.
    if (stages)
        printExportStages(request, records, output, repetitions);
    if (exportMs / read > 20) {
        std::fprintf(stderr, "target missed: export ratio %.2f > 20\n", exportMs / read);
        return true;
    }
    return false;
}

} // namespace

int exportItems(BenchContext &context)
{
    int missed = 0;
    if (context.files.count(32768) && context.options.wanted("--export", QStringLiteral("1"))) {
        // Each of the three formats runs on the 32,768-record file and can miss one target.
        for (kv::ExportFormat format : {kv::ExportFormat::Json, kv::ExportFormat::Csv, kv::ExportFormat::Wiki})
            missed += int(benchExport(context.files[32768], 32768, format, context.data.path(),
                                      context.options.given("--stages"), context.repetitions()));
    }
    return missed;
}

} // namespace kv::bench
