#include "Measuring.h"

#include "data/ItemRecord.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>

namespace kv::bench {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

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

} // namespace kv::bench
