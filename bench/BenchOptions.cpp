#include "BenchOptions.h"

#include <algorithm>

namespace kv::bench {

BenchOptions::BenchOptions(const QStringList &arguments)
{
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2)
        m_values[arguments[i]] = arguments[i + 1];
    const auto repetitions = m_values.find(QStringLiteral("--repetitions"));
    if (repetitions != m_values.end())
        m_repetitions = std::max(1, repetitions->second.toInt());
}

bool BenchOptions::wanted(const char *option, const QString &value) const
{
    const auto it = m_values.find(QString::fromLatin1(option));
    return it == m_values.end() || it->second == value;
}

bool BenchOptions::given(const char *option) const
{
    return m_values.count(QString::fromLatin1(option)) > 0;
}

} // namespace kv::bench
