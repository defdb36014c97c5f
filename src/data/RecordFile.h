#pragma once

#include <QCoreApplication>
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>

// The one way the game's record files are read: a fresh read-only stream per
// operation, an absolute seek, one whole record, the stream closed again.
// Errors are values: a file that can't be opened and a record that isn't there
// are silent outcomes for the window; an I/O error while the file is open is a
// failure the caller reports with failureMessage(). Exports and comparisons
// name every trouble, with the messages below.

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

// The records of one game file, in order or by index, through openGameFile
// and the reads above. It keeps what the messages about the file need: why it
// can't be opened, the device's error, the bytes after the last whole record.
class RecordReader
{
public:
    RecordReader(QString path, int recordSize);

    // Ok, or NotOpened (see errorMessage()).
    ReadStatus open();
    bool isOpen() const { return m_device != nullptr; }

    // Up to `count` records from the current position into `buffer`;
    // `recordsRead` says how many whole ones arrived. Ok: all of them. Absent:
    // the file ended first, a trailing part-record counted in leftoverBytes().
    // Failed: see errorMessage(); the records before the failure are there.
    ReadStatus next(char *buffer, qint64 count, qint64 &recordsRead);
    ReadStatus next(char *buffer);
    // The record at `index`; Absent when it isn't there (a part-record at
    // the end is not counted as left over here).
    ReadStatus at(qint64 index, char *buffer);

    const QString &path() const { return m_path; }
    // The file's size when it was opened.
    qint64 size() const;
    qint64 leftoverBytes() const { return m_leftover; }
    // One line naming the file: why it isn't open, asking the system only
    // now (the silent callers never ask), or why reading failed.
    QString errorMessage() const;

private:
    QString m_path;
    qint64 m_recordSize;
    std::unique_ptr<QIODevice> m_device;
    qint64 m_leftover = 0;
    QString m_readError;
};

// "Can't process file "<path>"!"
QString failureMessage(const QString &path);

// "Can't open file "<path>": <reason>.", or without a reason
// "Can't open file "<path>"."
QString cantOpenMessage(const QString &path, const QString &reason);
// The same with the reason the system gives now (openFailureReason), and
// "Unknown error" when the file can be opened now, though it could not before.
QString cantOpenMessage(const QString &path);
// "Can't read file "<path>": <reason>."
QString cantReadMessage(const QString &path, const QString &reason);
// "File "<path>" ends with <n> bytes that make no whole record; they were left out."
QString leftoverBytesMessage(const QString &path, qint64 bytes);
// "no recipes file beside "<items path>": recipes are not shown", for an
// itemcreations.dat that is missing or can't be opened.
QString noRecipesFileMessage(const QString &itemsPath);
// ""<path>" is not a whole number of item records (<n> bytes left over)."
QString notWholeItemRecordsMessage(const QString &path, qint64 bytes);

inline QString errorCaption()
{
    return QCoreApplication::translate("RecordFile", "Error");
}

} // namespace kv
