/*
 * For JSON and CSV, renders the export once into memory to get its bytes, then alternates timed
 * real exports to a file with timed durable writes of those same bytes. Afterwards the exported
 * file is checked byte for byte against the memory copy. The medians are compared with Target, and
 * both files are removed before the next format.
 */
#include "ExportDurable.h"

#include "data/GameText.h"
#include "export/ItemExport.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double Target = 1.5;
// The export's writer hands its buffer over in pieces of about this size.
constexpr qsizetype Piece = 1 << 16;

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The timer covers opening and the commit's sync and rename, as the export's own timing does. For
// example, 150,000 bytes go out as 65536, 65536 and 18928.
double timeDurableWrite(const QByteArray &bytes, const QString &output)
{
    QElapsedTimer timer;
    timer.start();
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("can't write %s", qPrintable(output));
    for (qsizetype at = 0; at < bytes.size(); at += Piece) {
        // The last piece is whatever is left, so it may be shorter than Piece.
        const QByteArrayView piece = QByteArrayView(bytes).sliced(at, std::min(Piece, bytes.size() - at));
        if (file.write(piece.data(), piece.size()) != piece.size())
            qFatal("can't write %s", qPrintable(output));
    }
    if (!file.commit())
        qFatal("can't commit %s", qPrintable(output));
    return elapsedMs(timer);
}

} // namespace

int benchExportDurable(const QString &itemsFile, int records, const QString &folder, int repetitions)
{
    int missed = 0;
    for (const kv::ExportFormat format : {kv::ExportFormat::Json, kv::ExportFormat::Csv}) {
        const char *name = format == kv::ExportFormat::Json ? "json" : "csv";
        const kv::ExportRequest request{QDir::toNativeSeparators(itemsFile), format, std::nullopt};
        const kv::GameTextCodec codec = kv::GameTextCodec::system();

        // The bytes the export writes, made once in memory.
        QBuffer memory;
        memory.open(QIODevice::WriteOnly);
        // The in-memory render happens once, before any timing, and only supplies the floor's
        // bytes.
        if (!kv::ExportItems(request, codec, memory, QStringLiteral("memory")).ok)
            qFatal("export failed");
        const QByteArray bytes = memory.data();

        const QString exported = folder + QStringLiteral("/durable-export.") + QLatin1String(name);
        const QString floorFile = folder + QStringLiteral("/durable-floor.") + QLatin1String(name);
        std::vector<double> exports;
        std::vector<double> floors;
        // Taken in turns, so that both see the disk in the same state.
        for (int i = 0; i < repetitions; ++i) {
            QElapsedTimer timer;
            timer.start();
            const kv::ExportOutcome outcome = kv::ExportItemsToFile(request, codec, exported);
            exports.push_back(elapsedMs(timer));
            if (!outcome.ok || outcome.itemCount != records)
                qFatal("export failed: %s", qPrintable(outcome.errorMessage));
            floors.push_back(timeDurableWrite(bytes, floorFile));
        }
        QFile written(exported);
        // Equal bytes mean the export and the floor wrote the same amount, so the ratio measures
        // only the formatting overhead.
        if (!written.open(QIODevice::ReadOnly) || written.readAll() != bytes)
            qFatal("the export wrote other bytes than the floor");

        const double exportMs = medianOf(exports);
        const double floorMs = medianOf(floors);
        const double ratio = exportMs / floorMs;
        std::printf("export-durable records=%d format=%s export_ms=%.2f floor_ms=%.2f ratio=%.2f\n", records, name,
                    exportMs, floorMs, ratio);
        std::fflush(stdout);
        // For example, 30 ms against 18 ms gives 1.67, which is over 1.5 and counts as a missed
        // target.
        if (ratio > Target) {
            std::fprintf(stderr, "target missed: export-durable ratio %.2f > %.1f\n", ratio, Target);
            ++missed;
        }
        QFile::remove(exported);
        QFile::remove(floorFile);
    }
    return missed;
}
