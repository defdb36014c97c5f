#pragma once

#include "settings/RegistryIniFile.h"

#include <QStringList>

namespace kv {

// The items files opened lately, newest first, each once, at most MaxCount.
// Kept in a section of their own ("Recent files", values "File1" to "File8"),
// beside the window's preferences and never among them.
class RecentFiles
{
public:
    static constexpr int MaxCount = 8;

    const QStringList &paths() const { return m_paths; }
    bool isEmpty() const { return m_paths.isEmpty(); }

    // Puts `path` at the top; a file listed already moves there, the oldest
    // falls off past MaxCount.
    void add(const QString &path);
    void clear() { m_paths.clear(); }

    // Empty, repeated and surplus values are passed over.
    static RecentFiles load(const RegistryIniFile &ini);
    // Writes every slot, the unused ones empty, so a shorter list leaves no
    // old entry behind; flushing is the caller's.
    void save(RegistryIniFile &ini) const;

    friend bool operator==(const RecentFiles &, const RecentFiles &) = default;

private:
    QStringList m_paths;
};

} // namespace kv
