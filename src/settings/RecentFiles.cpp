#include "settings/RecentFiles.h"

#include <QDir>

namespace kv {
namespace {

const QString &section()
{
    static const QString name = QStringLiteral("Recent files");
    return name;
}

QString slotName(int slot)
{
    return QStringLiteral("File%1").arg(slot + 1);
}

// Windows file names ignore case, so "C:\Game\Items.dat" is the same file.
constexpr Qt::CaseSensitivity PathCase =
#ifdef Q_OS_WIN
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

} // namespace

void RecentFiles::add(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString clean = QDir::toNativeSeparators(QDir::cleanPath(path));
    m_paths.removeIf([&](const QString &listed) { return listed.compare(clean, PathCase) == 0; });
    m_paths.prepend(clean);
    while (m_paths.size() > MaxCount)
        m_paths.removeLast();
}

RecentFiles RecentFiles::load(const RegistryIniFile &ini)
{
    RecentFiles recent;
    // Read oldest first, so that adding puts the newest on top.
    for (int slot = MaxCount - 1; slot >= 0; --slot)
        recent.add(ini.ReadString(section(), slotName(slot), QString()));
    return recent;
}

void RecentFiles::save(RegistryIniFile &ini) const
{
    for (int slot = 0; slot < MaxCount; ++slot)
        ini.WriteString(section(), slotName(slot), slot < m_paths.size() ? m_paths.at(slot) : QString());
}

} // namespace kv
