#pragma once

#include "BenchOptions.h"

#include <QDir>
#include <QString>

#include <map>
#include <vector>

class MainFrame;
class TFormMain;

namespace kv::bench {

// What every benchmark is handed: the window, the options and the generated
// items files.
struct BenchContext {
    MainFrame &frame;
    TFormMain &form;
    const BenchOptions &options;
    // The record counts of this run, smallest first, and the items file
    // written for each (a recipes file beside it).
    std::vector<int> sizes;
    std::map<int, QString> files;
    // Where a benchmark writes files of its own.
    QDir data;

    int repetitions() const { return options.repetitions(); }
};

// A benchmark prints its lines to stdout, says on stderr which of its targets
// it missed and returns how many. It leaves out what the options narrow away.
using Benchmark = int (*)(BenchContext &context);

} // namespace kv::bench
