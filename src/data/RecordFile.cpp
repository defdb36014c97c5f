#include "RecordFile.h"

#include <QFile>

#include <cerrno>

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
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    return file;
#else
    auto file = std::make_unique<QFile>(path);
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
    return QStringLiteral("Not a regular file");
}

FileOpener &currentOpener()
{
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
    while (got < size) {
        const qint64 n = device.read(buffer + got, size - got);
        if (n < 0)
            return device.atEnd() ? ReadStatus::Absent : ReadStatus::Failed;
        if (n == 0)
            return ReadStatus::Absent;
        got += n;
    }
    return ReadStatus::Ok;
}

ReadStatus readRecordAt(QIODevice &device, qint64 index, char *buffer, qint64 size)
{
    // A position before the start of the file is no record.
    if (index < 0 || index > std::numeric_limits<qint64>::max() / size)
        return ReadStatus::Absent;
    if (!device.seek(index * size))
        return ReadStatus::Absent;
    return readNextRecord(device, buffer, size);
}

ReadStatus readRecordFromFile(const QString &path, qint64 index, char *buffer, qint64 size)
{
    const auto device = openGameFile(path);
    if (!device)
        return ReadStatus::NotOpened;
    return readRecordAt(*device, index, buffer, size);
}

QString failureMessage(const QString &path)
{
    return QStringLiteral("Can't process file \"") + path + QStringLiteral("\"!");
}

QString cantOpenMessage(const QString &path, const QString &reason)
{
    return reason.isEmpty() ? QStringLiteral("Can't open file \"%1\".").arg(path)
                            : QStringLiteral("Can't open file \"%1\": %2.").arg(path, reason);
}

} // namespace kv
