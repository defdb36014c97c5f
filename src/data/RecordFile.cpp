/*
 * Opens the game's record files and reads fixed-size records from them, and builds the error texts
 * the viewer shows. Every open goes through a replaceable opener, which is openRegularFile unless
 * a ScopedFileOpener has swapped in another. RecordReader holds one open device, reads records one
 * after another or by index, and keeps the leftover byte count and the last read error for the
 * caller. openFailureReason repeats the open only to explain a failure afterwards.
 */
#include "RecordFile.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <limits>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kv {
namespace {

std::unique_ptr<QIODevice> openRegularFile(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
#ifdef Q_OS_UNIX
    // O_NONBLOCK keeps a named pipe without a writer from blocking the open;
    // fstat on the open descriptor then decides, so nothing can be swapped in
    // between the check and the read.
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    // A folder, pipe or device is closed and refused here; openFailureReason gives the reason.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>();
    // AutoCloseHandle hands the descriptor to the QFile; only when that open fails is it closed
    // here.
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    return file;
#else
    auto file = std::make_unique<QFile>(path);
    // Elsewhere the check comes after the open: a sequential device, such as a pipe, is refused.
    if (!file->open(QIODevice::ReadOnly) || file->isSequential())
        return nullptr;
    return file;
#endif
}

QString reasonNotRegular(bool directory)
{
#ifdef Q_OS_UNIX
    if (directory)
        return qt_error_string(EISDIR);
#else
    Q_UNUSED(directory);
#endif
    // A pipe or a device: the system would open it, the viewer does not.
    return QCoreApplication::translate("RecordFile", "Not a regular file");
}

// Reads until `size` bytes arrived, the file ended or the device failed;
// `got` says how many arrived.
ReadStatus readBytes(QIODevice &device, char *buffer, qint64 size, qint64 &got)
{
    got = 0;
    while (got < size) {
        const qint64 n = device.read(buffer + got, size - got);
        // An error at the end of the file is the end of the file.
        if (n < 0)
            return device.atEnd() ? ReadStatus::Absent : ReadStatus::Failed;
        // Zero bytes is the end of the file; if got is already above zero, the record is partial
        // and got says how much of it arrived.
        if (n == 0)
            return ReadStatus::Absent;
        got += n;
    }
    return ReadStatus::Ok;
}

FileOpener &currentOpener()
{
    // A single static opener, so ScopedFileOpener swaps it for the whole program and restores it.
    static FileOpener opener = openRegularFile;
    return opener;
}

} // namespace

std::unique_ptr<QIODevice> openGameFile(const QString &path)
{
    return currentOpener()(path);
}

QString openFailureReason(const QString &path)
{
    if (path.isEmpty())
        return qt_error_string(ENOENT);
#ifdef Q_OS_UNIX
    // The same open as openRegularFile, for its errno.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return qt_error_string(errno);
    struct stat st {};
    const bool statted = ::fstat(fd, &st) == 0;
    ::close(fd);
    if (!statted)
        return qt_error_string(errno);
    // A folder opens read-only, so it gets this far and is reported with EISDIR's text.
    if (!S_ISREG(st.st_mode))
        return reasonNotRegular(S_ISDIR(st.st_mode));
    return {};
#else
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    if (file.isSequential())
        return reasonNotRegular(false);
    return {};
#endif
}

// The previous opener is kept and restored by the destructor, so nested scopes unwind in reverse
// order.
ScopedFileOpener::ScopedFileOpener(FileOpener opener)
    : m_previous(std::exchange(currentOpener(), std::move(opener)))
{
}

ScopedFileOpener::~ScopedFileOpener()
{
    currentOpener() = std::move(m_previous);
}

ReadStatus readNextRecord(QIODevice &device, char *buffer, qint64 size)
{
    qint64 got = 0;
    return readBytes(device, buffer, size, got);
}

ReadStatus readRecordAt(QIODevice &device, qint64 index, char *buffer, qint64 size)
{
    // A position before the start of the file is no record.
    if (index < 0 || index > std::numeric_limits<qint64>::max() / size)
        return ReadStatus::Absent;
    // The index limit above keeps index * size within qint64: with size 738, any index above about
    // 1.25e16 is Absent. A failed seek is Absent too.
    if (!device.seek(index * size))
        return ReadStatus::Absent;
    return readNextRecord(device, buffer, size);
}

ReadStatus readRecordFromFile(const QString &path, qint64 index, char *buffer, qint64 size)
{
    RecordReader reader(path, int(size));
    const ReadStatus opened = reader.open();
    // A file that can't be opened returns the open's status without reading.
    return opened == ReadStatus::Ok ? reader.at(index, buffer) : opened;
}

RecordReader::RecordReader(QString path, int recordSize)
    : m_path(std::move(path))
    , m_recordSize(recordSize)
{
}

ReadStatus RecordReader::open()
{
    m_device = openGameFile(m_path);
    // Opening again resets the leftover count and the error, so each open starts a fresh pass.
    m_leftover = 0;
    m_readError.clear();
    return m_device ? ReadStatus::Ok : ReadStatus::NotOpened;
}

ReadStatus RecordReader::next(char *buffer, qint64 count, qint64 &recordsRead)
{
    recordsRead = 0;
    if (!m_device)
        return ReadStatus::NotOpened;
    qint64 got = 0;
    // count records are read as one block of bytes. With count 3, size 738 and 1,600 bytes left,
    // recordsRead is 2 and the leftover is 124.
    const ReadStatus status = readBytes(*m_device, buffer, count * m_recordSize, got);
    recordsRead = got / m_recordSize;
    if (status == ReadStatus::Failed)
        m_readError = cantReadMessage(m_path, m_device->errorString());
    else if (status == ReadStatus::Absent)
        m_leftover = got % m_recordSize;
    return status;
}

ReadStatus RecordReader::next(char *buffer)
{
    qint64 recordsRead = 0;
    return next(buffer, 1, recordsRead);
}

ReadStatus RecordReader::at(qint64 index, char *buffer)
{
    if (!m_device)
        return ReadStatus::NotOpened;
    const ReadStatus status = readRecordAt(*m_device, index, buffer, m_recordSize);
    if (status == ReadStatus::Failed)
        m_readError = cantReadMessage(m_path, m_device->errorString());
    return status;
}

qint64 RecordReader::size() const
{
    return m_device ? m_device->size() : 0;
}

QString RecordReader::errorMessage() const
{
    // Without an open device the open failure is explained anew; with one, this is the last read
    // error, empty if there was none.
    return m_device ? m_readError : cantOpenMessage(m_path);
}

QString failureMessage(const QString &path)
{
    return QCoreApplication::translate("RecordFile", "Can't process file \"%1\"!").arg(path);
}

namespace {

// Windows' error texts end in a full stop of their own ("File not found.").
QString sentence(const QString &reason)
{
    // "File not found." stays as it is, while "No such file or directory" gains a full stop.
    return reason.endsWith(u'.') ? reason : reason + u'.';
}

} // namespace

QString cantOpenMessage(const QString &path, const QString &reason)
{
    return reason.isEmpty() ? QCoreApplication::translate("RecordFile", "Can't open file \"%1\".").arg(path)
                            : QCoreApplication::translate("RecordFile", "Can't open file \"%1\": %2").arg(path, sentence(reason));
}

QString cantOpenMessage(const QString &path)
{
    const QString reason = openFailureReason(path);
    // openFailureReason is empty when the file would now open, so an unknown error is named
    // instead.
    return cantOpenMessage(path, reason.isEmpty() ? QCoreApplication::translate("RecordFile", "Unknown error") : reason);
}

QString cantReadMessage(const QString &path, const QString &reason)
{
    return QCoreApplication::translate("RecordFile", "Can't read file \"%1\": %2").arg(path, sentence(reason));
}

QString noRecipesFileMessage(const QString &itemsPath)
{
    return QCoreApplication::translate("RecordFile", "no recipes file beside \"%1\": recipes are not shown").arg(itemsPath);
}

QString leftoverBytesMessage(const QString &path, qint64 bytes)
{
    return QCoreApplication::translate("RecordFile", "File \"%1\" ends with %2 bytes that make no whole record; they were left out.")
        .arg(path)
        .arg(bytes);
}

QString notWholeItemRecordsMessage(const QString &path, qint64 bytes)
{
    return QCoreApplication::translate("RecordFile", "\"%1\" is not a whole number of item records (%2 bytes left over).").arg(path).arg(bytes);
}

} // namespace kv
