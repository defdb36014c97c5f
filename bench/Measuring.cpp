/*
 * Measuring helpers shared by the benchmarks: the median of timing samples, a plain sequential
 * read of an items file that serves as the baseline for every ratio, the peak resident memory, and
 * helpers that drive the main form to list every row and to time typing into a find field. The
 * form helpers set the controls, then call ReloadItemList and processEvents, so the window has
 * caught up before anything is counted or timed.
 */
#include "Measuring.h"

#include "form/TFormMain.h"

#include "data/ItemRecord.h"
#include "settings/FilterRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>

#include <algorithm>

namespace kv::bench {

// Takes the vector by value, so sorting leaves the caller's samples as they were; with an even
// count it returns the upper middle value, index 2 of 4.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Times the open plus record-sized reads until a short read. A trailing partial record isn't
// counted, and a count other than expected stops the program, so a baseline taken from the wrong
// file is never reported.
double timePlainRead(const QString &path, int expectedRecords)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("can't open %s", qPrintable(path));
    char record[ItemRecord::Size];
    int records = 0;
    while (file.read(record, ItemRecord::Size) == ItemRecord::Size)
        ++records;
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (records != expectedRecords)
        qFatal("read %d records of %d", records, expectedRecords);
    return ms;
}

// Reads VmHWM, given in kB, from the Linux status file: 204800 kB becomes 200 MB. Returns -1 when
// the file or the line is missing.
double peakRssMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// Every row of `itemsFile` listed in the window, in file order: every
// category but smithing-only, unnamed items shown, the find field empty.
void listEveryRow(TFormMain &form, QLineEdit &field, const QString &itemsFile, int records)
{
    auto *filter = control<QListView>(form, "CheckListBoxFilter");
    for (int row = 0; row < kv::FilterRowCount; ++row)
        filter->model()->setData(filter->model()->index(row, 0),
                                 row != kv::SmithingOnlyRow ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    {
        // The blockers keep these two changes from each starting a rebuild; the single
        // ReloadItemList below does the work, and both blockers end at the closing brace.
        const QSignalBlocker quiet(control<QCheckBox>(form, "CheckBoxFilterUnnamedItems"));
        control<QCheckBox>(form, "CheckBoxFilterUnnamedItems")->setChecked(true);
        const QSignalBlocker quietSort(control<QComboBox>(form, "ComboBoxItemSort"));
        control<QComboBox>(form, "ComboBoxItemSort")->setCurrentIndex(0); // file order
    }
    field.clear();
    form.setItemsFileName(itemsFile);
    form.ReloadItemList();
    QCoreApplication::processEvents();
    if (form.listedCount() != records)
        qFatal("%d rows listed of %d", form.listedCount(), records);
}

namespace {

// The keystroke after the first, apart so that a profiler can be pointed
// at it alone (valgrind --toggle-collect='*typeAgain*').
Q_NEVER_INLINE void typeAgain(QLineEdit &field, const QString &text)
{
    field.setText(text);
    QCoreApplication::processEvents();
}

} // namespace

TypedTimes timeTyping(TFormMain &form, QLineEdit &field, const QString &text, int records)
{
    TypedTimes times;
    field.clear();
    form.ReloadItemList();
    // Selects and shows the middle listed item first, so the timed typing also updates a shown
    // card.
    const qint32 shown = form.listedItem(records / 2);
    form.selectListedItem(shown);
    form.ShowItem(shown);
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    field.setText(text);
    QCoreApplication::processEvents();
    times.first = double(timer.nsecsElapsed()) / 1e6;

    // Clears and lets events settle before timing, so `again` measures only the repeated typing.
    field.clear();
    QCoreApplication::processEvents();
    timer.restart();
    typeAgain(field, text);
    times.again = double(timer.nsecsElapsed()) / 1e6;
    return times;
}

} // namespace kv::bench
