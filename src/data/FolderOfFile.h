#pragma once

#include <QString>

#include <algorithm>

namespace kv {

// Where the folder part of a game file's name ends: the index of its last
// directory separator, -1 when it has none. That is '/' everywhere, and '\'
// as well on Windows, where Qt's dialogs and drops give '/' and the command
// line and the registry '\'.
inline qsizetype lastDirectorySeparator(const QString &path)
{
#ifdef Q_OS_WIN
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
#else
    return path.lastIndexOf(u'/');
#endif
}

} // namespace kv
