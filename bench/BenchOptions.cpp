/*
 * Turns the command line into a map of option to value, which the benchmarks then ask whether a
 * case is wanted or an option was given. The repetition count is read once, at construction. The
 * unknown options are found against a fixed list of names, and the help text is a constant.
 */
#include "BenchOptions.h"

#include <algorithm>

namespace kv::bench {

BenchOptions::BenchOptions(const QStringList &arguments)
{
    // Pairs start after the program name, and an odd last argument is dropped: "kv-bench --mode x
    // --asc" keeps only --mode. A repeated option keeps its later value, because the map entry is
    // overwritten.
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2)
        m_values[arguments[i]] = arguments[i + 1];
    const auto repetitions = m_values.find(QStringLiteral("--repetitions"));
    if (repetitions != m_values.end())
        m_repetitions = std::max(1, repetitions->second.toInt());
}

bool BenchOptions::wanted(const char *option, const QString &value) const
{
    const auto it = m_values.find(QString::fromLatin1(option));
    // An option that wasn't given covers every value. Otherwise the match is an exact string
    // comparison, so "--asc 01" doesn't select "1".
    return it == m_values.end() || it->second == value;
}

bool BenchOptions::given(const char *option) const
{
    return m_values.count(QString::fromLatin1(option)) > 0;
}

QStringList BenchOptions::unknown() const
{
    static const char *const known[] = {"--records", "--mode",     "--asc",        "--filters",     "--list",
                                        "--layout",  "--card",     "--export",     "--diff",        "--memory",
                                        "--used-in", "--find",     "--plan",       "--catalogue",   "--query",
                                        "--table-sort", "--repetitions", "--stages", "--history"};
    QStringList names;
    for (const auto &[name, value] : m_values) {
        // Matching is exact and case-sensitive, and the names come back in the map's sorted order.
        if (std::none_of(std::begin(known), std::end(known), [&](const char *option) { return name == QLatin1String(option); }))
            names.append(name);
    }
    return names;
}

const char *BenchOptions::usage()
{
    return "Usage: kv-bench [--OPTION VALUE]...\n"
           "Times the viewer's work against plain reads of generated items files of 32,768\n"
           "and 131,072 records and prints one line per case; a target missed is said on\n"
           "standard error. Each option narrows the full run to the cases with that value:\n"
           "  --records 32768|131072   --mode M   --asc 0|1   --filters default|all\n"
           "  --list 0|1   --layout classic|workspace (the list rebuild's)\n"
           "  --card 0|1   --export 0|1   --diff 0|1   --memory 0|1   --used-in 0|1\n"
           "  --find 0|1   --plan 0|1   --catalogue 0|1   --query 0|1   --table-sort 0|1\n"
           "  --history 0|1\n"
           "  --repetitions R (default 7)   --stages 1 (where the time goes, per case)\n";
}

} // namespace kv::bench
