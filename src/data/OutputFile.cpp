/*
 * Decides whether a path may be written and opens it in one of two ways. open calls
 * OutputFileRefusal first. It then uses a plain QFile for standard output and for existing
 * non-regular files, and a QSaveFile for anything else. From a successful open until commit or
 * cancel, exactly one of the two pointers is set. The destructor cancels, so an OutputFile dropped
 * without commit leaves a regular file as it was.
 */
#include "OutputFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cstdio>

namespace kv {
namespace {

QString failure(const QString &path, const QString &reason)
{
    return QCoreApplication::translate("OutputFile", "Can't write file \"%1\": %2.").arg(QDir::toNativeSeparators(path), reason);
}

bool isPictureName(const QString &fileName)
{
    // Matches whole names such as 12.bmp000.png in any case; being static, the pattern is compiled
    // once.
    static const QRegularExpression picture(QStringLiteral("^[0-9]+\\.bmp000\\.png$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return picture.match(fileName).hasMatch();
}

bool folderHoldsItemsFile(const QString &folder)
{
    // Name filters match in any case unless told otherwise.
    return !QDir(folder).entryList({QStringLiteral("items.dat")}, QDir::Files | QDir::Hidden | QDir::System).isEmpty();
}

bool isGameFile(const QFileInfo &info)
{
    // A picture name alone is not enough: the file counts as a game file only when it sits beside
    // an items file.
    return IsGameFileName(info.fileName())
        || (isPictureName(info.fileName()) && folderHoldsItemsFile(info.absolutePath()));
}

} // namespace

bool IsStandardOutputName(const QString &path)
{
    return path == QLatin1String("-") || path == QLatin1String("/dev/stdout");
}

bool IsGameFileName(const QString &fileName)
{
    return fileName.compare(QLatin1String("items.dat"), Qt::CaseInsensitive) == 0
        || fileName.compare(QLatin1String("itemcreations.dat"), Qt::CaseInsensitive) == 0;
}

QString OutputFileRefusal(const QString &path)
{
    if (path.isEmpty())
        return QCoreApplication::translate("OutputFile", "Can't write a file: the file name is empty.");
    if (IsStandardOutputName(path))
        return {};
    const QFileInfo info(path);
    // A path that doesn't exist yet passes; only existing paths are checked further.
    if (!info.exists())
        return {};
    if (info.isDir())
        return failure(path, QCoreApplication::translate("OutputFile", "it is a folder"));
    // By the name given and by the name a link leads to.
    const QFileInfo target(info.canonicalFilePath());
    // Both ends of a link are checked: a link named out.txt that leads to items.dat is refused,
    // and so is a link named items.dat.
    if (isGameFile(info) || (info.isSymLink() && isGameFile(target)))
        return failure(path, QCoreApplication::translate("OutputFile", "it is a game file"));
    return {};
}

OutputFile::OutputFile(QString path)
    : m_path(std::move(path))
{
}

OutputFile::~OutputFile()
{
    cancel();
}

bool OutputFile::open()
{
    m_error = OutputFileRefusal(m_path);
    if (!m_error.isEmpty())
        return false;
    const QFileInfo info(m_path);
    if (IsStandardOutputName(m_path) || (info.exists() && !info.isFile())) {
        // Written where it is: a device or a FIFO is no file to replace.
        m_inPlace = std::make_unique<QFile>();
        // Standard output is opened through its descriptor with DontCloseHandle, so closing the
        // QFile leaves the process's stdout open.
        const bool opened = IsStandardOutputName(m_path)
            ? m_inPlace->open(fileno(stdout), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)
            : (m_inPlace->setFileName(m_path), m_inPlace->open(QIODevice::WriteOnly));
        if (!opened) {
            m_error = failure(m_path, m_inPlace->errorString());
            m_inPlace.reset();
            return false;
        }
        return true;
    }
    m_atomic = std::make_unique<QSaveFile>(m_path);
    if (!m_atomic->open(QIODevice::WriteOnly)) {
        m_error = failure(m_path, m_atomic->errorString());
        m_atomic.reset();
        return false;
    }
    return true;
}

QIODevice &OutputFile::device()
{
    Q_ASSERT(m_atomic || m_inPlace);
    if (m_atomic)
        return *m_atomic;
    return *m_inPlace;
}

bool OutputFile::commit()
{
    if (m_atomic) {
        // QSaveFile::commit renames the temporary file over the target; when it returns false the
        // target is untouched.
        const bool done = m_atomic->commit();
        if (!done)
            m_error = failure(m_path, m_atomic->errorString());
        m_atomic.reset();
        return done;
    }
    if (m_inPlace) {
        // A file written in place has nothing to rename, so only the flush result is reported.
        const bool done = m_inPlace->flush();
        if (!done)
            m_error = failure(m_path, m_inPlace->errorString());
        m_inPlace->close();
        m_inPlace.reset();
        return done;
    }
    // Reached when no open succeeded; the error text is whatever open left.
    return false;
}

void OutputFile::cancel()
{
    // cancelWriting makes QSaveFile discard its temporary file. Resetting the in-place QFile
    // closes it and keeps what was already written.
    if (m_atomic)
        m_atomic->cancelWriting();
    m_atomic.reset();
    m_inPlace.reset();
}

} // namespace kv
