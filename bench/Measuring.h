#pragma once

#include <QObject>
#include <QString>

#include <vector>

class QLineEdit;
class TFormMain;

namespace kv::bench {

double median(std::vector<double> values);

// The floor: the file read start to end in whole records, nothing done with
// them. Milliseconds.
double timePlainRead(const QString &path, int expectedRecords);

// The peak of the resident memory (VmHWM) in MB, or -1 where it can't be read.
double peakRssMb();

// Every row of `itemsFile` listed in the window, in file order: every
// category but smithing-only, unnamed items shown, the find field empty.
void listEveryRow(TFormMain &form, QLineEdit &field, const QString &itemsFile, int records);

// One text typed into the find field, in milliseconds: first after a fresh
// build with the middle row's card shown (what a build lets go is made again
// then), and once more with the field cleared before.
struct TypedTimes {
    double first = 0;
    double again = 0;
};
TypedTimes timeTyping(TFormMain &form, QLineEdit &field, const QString &text, int records);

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
