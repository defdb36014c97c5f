#pragma once

#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>

// The one way the game's record files are read: a fresh read-only stream per
// operation, an absolute seek, one whole record, the stream closed again.
// Errors are values: a file that can't be opened and a record that isn't there
// are silent outcomes; an I/O error while the file is open is a failure the
// caller reports with failureMessage().

namespace kv {

enum class ReadStatus {
    Ok,        // the whole record arrived
    NotOpened, // missing, not a regular file, no permission, empty path
    Absent,    // fewer bytes than a record: end of file, or a negative position
    Failed,    // the device reported an error while reading
};

using FileOpener = std::function<std::unique_ptr<QIODevice>(const QString &path)>;

// Opens a game file for reading only. Only regular files are opened: a
// directory, a named pipe or a device gives nullptr without blocking.
std::unique_ptr<QIODevice> openGameFile(const QString &path);

// Why `path` can't be opened by openGameFile, in the operating system's own
// words ("No such file or directory", "Is a directory", ...); the empty text
// when it can be opened now.
QString openFailureReason(const QString &path);

// Tests and fuzzers put their own opener in place (a device that fails part-way,
// say) for the lifetime of this object.
class ScopedFileOpener
{
public:
    explicit ScopedFileOpener(FileOpener opener);
    ~ScopedFileOpener();
    ScopedFileOpener(const ScopedFileOpener &) = delete;
    ScopedFileOpener &operator=(const ScopedFileOpener &) = delete;

private:
    FileOpener m_previous;
};

// Reads `size` bytes at index * size into `buffer`. The bytes that did arrive
// stay in the buffer even when the record is absent.
ReadStatus readRecordAt(QIODevice &device, qint64 index, char *buffer, qint64 size);

// Reads the next `size` bytes from the current position.
ReadStatus readNextRecord(QIODevice &device, char *buffer, qint64 size);

// Opens `path`, reads the record at `index` and closes it again.
ReadStatus readRecordFromFile(const QString &path, qint64 index, char *buffer, qint64 size);

// "Can't process file "<path>"!"
QString failureMessage(const QString &path);

// "Can't open file "<path>": <reason>.", the reason in the system's words
// (openFailureReason); without a reason, "Can't open file "<path>"."
QString cantOpenMessage(const QString &path, const QString &reason);

inline const QString &errorCaption()
{
    static const QString caption = QStringLiteral("Error");
    return caption;
}

} // namespace kv
