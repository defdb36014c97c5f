// The resident memory of repeated list rebuilds.

#include "Benchmark.h"
#include "Measuring.h"

#include "form/TFormMain.h"
#include "list/ItemList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QListView>

#include <cstdio>

namespace kv::bench {
namespace {

// Starts a new peak of the resident memory from what is resident now (Linux:
// /proc/self/clear_refs); false where that can't be done.
bool resetPeakRss()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// A rebuild holds one list at a time: the peak after ten rebuilds with every
// row of the file shown, sorted by name, against the peak of the first build.
bool benchRebuildMemory(TFormMain &form, const QString &path, int records)
{
    // The controls first, on no file.
    form.setItemsFileName(QString());
    auto *filter = control<QListView>(form, "CheckListBoxFilter");
    for (int row = 0; row < kv::FilterRowCount; ++row)
        filter->model()->setData(filter->model()->index(row, 0),
                                 row != kv::SmithingOnlyRow ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    control<QCheckBox>(form, "CheckBoxFilterUnnamedItems")->setChecked(true);
    control<QComboBox>(form, "ComboBoxItemSort")->setCurrentIndex(1);
    QCoreApplication::processEvents();

    const bool reset = resetPeakRss();
    form.setItemsFileName(path);
    form.ReloadItemList();
    QCoreApplication::processEvents();
    const double start = peakRssMb();
    for (int i = 0; i < 10; ++i) {
        form.ReloadItemList();
        QCoreApplication::processEvents();
    }
    const double after = peakRssMb();
    if (form.listedCount() != records)
        qFatal("%d rows shown of %d", form.listedCount(), records);
    std::printf("rebuild-memory records=%d start_mb=%.1f after_mb=%.1f ratio=%.2f%s\n", records, start, after,
                after / start, reset ? "" : " (peak not reset: the process's whole peak)");
    std::fflush(stdout);
    if (after / start > 1.15) {
        std::fprintf(stderr, "target missed: rebuild memory ratio %.2f > 1.15\n", after / start);
        return false;
    }
    return true;
}

} // namespace

int rebuildMemory(BenchContext &context)
{
    if (context.files.count(131072) && context.options.wanted("--memory", QStringLiteral("1"))
        && !benchRebuildMemory(context.form, context.files[131072], 131072))
        return 1;
    return 0;
}

} // namespace kv::bench
