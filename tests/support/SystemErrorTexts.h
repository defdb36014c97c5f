#pragma once

#include <QString>

// The system's own reasons in the file messages, as Qt reports them: POSIX's
// texts, or Windows' (which end in a full stop of their own).
namespace kv::testing {

inline QString missingFileReason()
{
#ifdef Q_OS_WIN
    return QStringLiteral("File not found.");
#else
    return QStringLiteral("No such file or directory.");
#endif
}

inline QString folderAsFileReason()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Access denied.");
#else
    return QStringLiteral("Is a directory.");
#endif
}

} // namespace kv::testing
