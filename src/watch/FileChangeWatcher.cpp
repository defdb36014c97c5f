/*
 * Watches a list of files and emits changed once a single-shot settle timer runs out after the
 * last change it noticed. Each file's folder is watched as well as the file, so a removal, a
 * rename or a replacement shows up as a folder event even after the file's own watch is gone. A
 * file event always restarts the timer. A folder event restarts it only when the files' stamps
 * differ from the last ones seen, and every event re-adds the watches for whatever exists again. A
 * burst of writes therefore gives one signal.
 */
#include "FileChangeWatcher.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace kv {

// A missing or unreadable file gives a default stamp with exists false. On Unix the stamp carries
// nanosecond times and the inode, so a replacement with equal size and time still differs.
// Elsewhere times are milliseconds scaled to nanoseconds and fileId stays unset.
FileStamp stampOf(const QString &path)
{
    FileStamp stamp;
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.size = qint64(st.st_size);
    // For example tv_sec 2 and tv_nsec 5 give 2000000005.
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    stamp.fileId = quint64(st.st_ino);
#else
    const QFileInfo info(path);
    if (!info.exists())
        return stamp;
    stamp.exists = true;
    stamp.size = info.size();
    stamp.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    stamp.changedNs = info.metadataChangeTime().toMSecsSinceEpoch() * 1000000;
#endif
    return stamp;
}

FileChangeWatcher::FileChangeWatcher(QObject *parent)
    : FileChangeSource(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(DefaultSettleTime);
    // The timer's timeout is the signal itself, so each restart during a burst pushes the signal
    // later.
    connect(&m_settle, &QTimer::timeout, this, &FileChangeWatcher::changed);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FileChangeWatcher::fileNoticed);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileChangeWatcher::folderNoticed);
}

void FileChangeWatcher::setFiles(const QStringList &paths)
{
    // An unchanged list keeps its watches and any change still pending.
    if (paths == m_files)
        return;
    // Stopping the timer drops a change noticed on the old files, so it never fires for the new
    // list.
    m_settle.stop();
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_files = paths;
    watchWhatExists();
    // These become the baseline that folder events compare against.
    m_lastSeen = stamps();
}

void FileChangeWatcher::setSettleTime(std::chrono::milliseconds time)
{
    m_settle.setInterval(time);
}

void FileChangeWatcher::fileNoticed()
{
    // A write to the file itself counts even when it leaves its stamp as it
    // was (the same size within the clock's granularity).
    watchWhatExists();
    m_lastSeen = stamps();
    m_settle.start();
}

void FileChangeWatcher::folderNoticed()
{
    watchWhatExists();
    QList<FileStamp> now = stamps();
    // Another file changing in the same folder leaves these stamps equal, and it is ignored.
    if (now == m_lastSeen)
        return;
    m_lastSeen = std::move(now);
    m_settle.start();
}

// A file removed or renamed away loses its watch; one that has come back, or
// has been replaced, gets it again.
void FileChangeWatcher::watchWhatExists()
{
    const QStringList watchedFiles = m_watcher.files();
    const QStringList watchedFolders = m_watcher.directories();
    QStringList add;
    for (const QString &path : std::as_const(m_files)) {
        const QFileInfo info(path);
        const QString folder = info.absolutePath();
        // Two files may share a folder, so `add` is checked too; a folder is added only if it
        // exists as a directory.
        if (!watchedFolders.contains(folder) && !add.contains(folder) && QFileInfo(folder).isDir())
            add.append(folder);
        if (!watchedFiles.contains(path) && !add.contains(path) && info.isFile())
            add.append(path);
    }
    if (!add.isEmpty())
        m_watcher.addPaths(add);
}

QList<FileStamp> FileChangeWatcher::stamps() const
{
    QList<FileStamp> result;
    // The stamps follow m_files' order, so comparing two lists compares each file with itself.
    result.reserve(m_files.size());
    for (const QString &path : m_files)
        result.append(stampOf(path));
    return result;
}

} // namespace kv
