/*
 * Times the web catalogue export of an items file against plain writes of files with the same
 * sizes, and compares the export's peak memory with the viewer's resident size while the same file
 * is open. The pictures are written first, then the viewer loads the file to set the memory
 * baseline. Each of the Runs rounds resets the peak, exports, reads the peak, notes the output's
 * file sizes and deletes the output, then times the plain writes. Medians are checked against the
 * ratio targets 3 and 2. Last, the demo game's catalogue is written once for its size only.
 */
#include "CatalogueBench.h"

#include "form/TFormMain.h"
#include "catalogue/Catalogue.h"
#include "data/ItemRecord.h"
#include "fixtures/DemoData.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

namespace {

constexpr int Runs = 3;

// Lines read like "VmRSS:   12345 kB", so the first word after the field is kilobytes: 12345 /
// 1024 = 12.06 MB. It returns -1 when the file can't be opened or the field is absent.
double memoryMb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// The vector must hold at least one value. With an even count this takes the upper middle value,
// and with Runs = 3 it takes index 1.
double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Only the sizes matter, so the order the iterator walks subfolders in is irrelevant.
std::vector<qint64> fileSizes(const QString &folder)
{
    std::vector<qint64> sizes;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        sizes.push_back(it.fileInfo().size());
    }
    return sizes;
}

// The pictures the items name, as small PNGs beside the items file, so the
// catalogue copies pictures as it would for a real game.
void writePictures(const QString &itemsFile)
{
    QFile file(itemsFile);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("can't read %s", qPrintable(itemsFile));
    std::set<qint16> ids;
    ItemRecord record;
    // Reading stops at the first short read, so a trailing partial record is ignored. The set
    // keeps each picture id once, however many items share it.
    while (file.read(record.data(), ItemRecord::Size) == ItemRecord::Size)
        ids.insert(record.PictureId());
    const QString folder = QFileInfo(itemsFile).absolutePath();
    QImage image(32, 32, QImage::Format_RGB32);
    for (const qint16 id : ids) {
        // The colour is derived from the id, so the pictures of different ids generally differ.
        image.fill(QColor::fromRgb(quint32(id) * 2654435761u));
        image.save(QStringLiteral("%1/%2.bmp000.png").arg(folder).arg(id), "PNG");
    }
}

// The floor: as many files of the same sizes written with plain writes into
// a fresh folder.
double timePlainWrites(const std::vector<qint64> &sizes, const QString &folder)
{
    // One buffer of the largest size is reused, and file i writes its first sizes[i] bytes. The
    // timer also covers creating the folder, since the export creates its own.
    const qint64 largest = sizes.empty() ? 0 : *std::max_element(sizes.begin(), sizes.end());
    const QByteArray bytes(largest, 'x');
    QElapsedTimer timer;
    timer.start();
    if (!QDir().mkpath(folder))
        qFatal("can't create %s", qPrintable(folder));
    for (size_t i = 0; i < sizes.size(); ++i) {
        QFile file(QStringLiteral("%1/%2").arg(folder).arg(i));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes.constData(), sizes[i]) != sizes[i])
            qFatal("can't write in %s", qPrintable(folder));
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

// Any failure ends the run through qFatal, so a returned result is always ok.
kv::CatalogueResult writeOnce(const QString &itemsFile, const QString &folder, double *ms = nullptr)
{
    kv::CatalogueRequest request;
    request.itemsFile = itemsFile;
    request.outputFolder = folder;
    request.codePage = 1252;
    QElapsedTimer timer;
    timer.start();
    const kv::CatalogueResult result = kv::writeCatalogue(request);
    if (ms)
        *ms = double(timer.nsecsElapsed()) / 1e6;
    if (!result.ok())
        qFatal("catalogue: %s", qPrintable(result.errorMessage));
    return result;
}

} // namespace

int benchCatalogue(TFormMain &form, const QString &itemsFile, int records, const QString &scratch)
{
    int missed = 0;
    writePictures(itemsFile);

    // The viewer with the same file open, then the export's peak from there.
    form.setItemsFileName(itemsFile);
    form.ReloadItemList();
    QCoreApplication::processEvents();
    // The baseline is taken after the load and its queued events, so it is what the viewer holds
    // with the file open.
    const double viewerMb = memoryMb("VmRSS:");

    std::vector<double> exports;
    std::vector<double> floors;
    kv::CatalogueResult result;
    double peakMb = 0;
    bool reset = true;
    for (int run = 0; run < Runs; ++run) {
        const QString folder = QStringLiteral("%1/catalogue-%2").arg(scratch).arg(run);
        // The peak of the export alone, from what the viewer holds.
        QFile refs(QStringLiteral("/proc/self/clear_refs"));
        // Writing "5" to clear_refs resets the kernel's peak resident size on Linux. After one
        // failure the short-circuit skips further attempts, and the printed line then says the
        // peak covers the whole process.
        reset = reset && refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
        refs.close();
        double ms = 0;
        result = writeOnce(itemsFile, folder, &ms);
        peakMb = std::max(peakMb, memoryMb("VmHWM:"));
        exports.push_back(ms);
        const std::vector<qint64> sizes = fileSizes(folder);
        // Each round's output is deleted before the plain writes, so both write into a disk
        // without the other's files.
        QDir(folder).removeRecursively();
        const QString plain = QStringLiteral("%1/plain-%2").arg(scratch).arg(run);
        floors.push_back(timePlainWrites(sizes, plain));
        QDir(plain).removeRecursively();
    }
    const double exportMs = medianOf(exports);
    const double floorMs = medianOf(floors);
    // The count of item pages plus one for the index page.
    const qint64 pages = result.itemPages + 1; // and the index
    std::printf("catalogue records=%d pages=%lld export_ms=%.2f floor_ms=%.2f ratio=%.2f\n", records,
                static_cast<long long>(pages), exportMs, floorMs, exportMs / floorMs);
    std::printf("catalogue-size game=%d pages=%lld files=%lld pictures=%lld mb=%.1f\n", records,
                static_cast<long long>(pages), static_cast<long long>(result.files),
                static_cast<long long>(result.pictures), double(result.bytes) / 1048576.0);
    std::printf("catalogue-memory records=%d viewer_mb=%.1f export_peak_mb=%.1f ratio=%.2f%s\n", records, viewerMb,
                peakMb, peakMb / viewerMb, reset ? "" : " (peak not reset: the process's whole peak)");
    if (exportMs / floorMs > 3) {
        std::fprintf(stderr, "target missed: catalogue ratio %.2f > 3\n", exportMs / floorMs);
        ++missed;
    }
    if (peakMb / viewerMb > 2) {
        std::fprintf(stderr, "target missed: catalogue memory ratio %.2f > 2\n", peakMb / viewerMb);
        ++missed;
    }

    // The demo game's catalogue, for its size.
    const QString demo = scratch + QStringLiteral("/catalogue-demo-game");
    // The demo game's catalogue goes to its own folder and is not timed.
    if (!QDir().mkpath(demo) || !kv::fixtures::writeDemoSet(demo).ok)
        qFatal("can't write the demo game");
    const kv::CatalogueResult demoResult = writeOnce(demo + QStringLiteral("/items.dat"), scratch + QStringLiteral("/catalogue-demo"));
    std::printf("catalogue-size game=demo pages=%lld files=%lld pictures=%lld mb=%.2f\n",
                static_cast<long long>(demoResult.itemPages + 1), static_cast<long long>(demoResult.files),
                static_cast<long long>(demoResult.pictures), double(demoResult.bytes) / 1048576.0);
    std::fflush(stdout);
    return missed;
}
