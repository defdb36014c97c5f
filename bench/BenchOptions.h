#pragma once

#include <QString>
#include <QStringList>

#include <map>

namespace kv::bench {

// The command line: pairs of an option and its value, each option narrowing
// the full run down to the cases with that value.
//
//   --records N --mode M --asc 0|1 --filters default|all --list 0|1
//   --layout classic|workspace (the list rebuild's)
//   --card 0|1 --export 0|1 --diff 0|1 --memory 0|1 --used-in 0|1 --find 0|1
//   --plan 0|1 --catalogue 0|1 --query 0|1 --table-sort 0|1
//   --repetitions R (default 7)   --stages 1 (where the time goes, per case)
class BenchOptions
{
public:
    // `arguments` as QCoreApplication::arguments() gives them, the program first.
    explicit BenchOptions(const QStringList &arguments);

    // Whether the run covers `value` of `option`: every value of an option
    // not given.
    bool wanted(const char *option, const QString &value) const;
    bool given(const char *option) const;
    // The options given that the run doesn't know (a typo narrows nothing).
    QStringList unknown() const;
    // What --help prints.
    static const char *usage();
    int repetitions() const { return m_repetitions; }

private:
    std::map<QString, QString> m_values;
    int m_repetitions = 7;
};

} // namespace kv::bench
