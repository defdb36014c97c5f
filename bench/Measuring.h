#pragma once

#include <QObject>
#include <QString>

#include <vector>

namespace kv::bench {

double median(std::vector<double> values);

// The floor: the file read start to end in whole records, nothing done with
// them. Milliseconds.
double timePlainRead(const QString &path, int expectedRecords);

// The peak of the resident memory (VmHWM) in MB, or -1 where it can't be read.
double peakRssMb();

// A control of the window by its object name; the run stops without it.
template<typename T>
T *control(const QObject &window, const char *name)
{
    T *widget = window.findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

} // namespace kv::bench
