#pragma once

#include "watch/FileChangeSource.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <chrono>

namespace kv {

// What a file looks like from outside, enough to tell a rewrite, a rename over
// it or its removal from no change, without opening it.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    quint64 fileId = 0; // the inode where the platform has one
    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

FileStamp stampOf(const QString &path);

// Tells once that some of a few files changed, after their writes have
// settled: every change restarts the wait, so a burst of writes is told once.
// The files' folders are watched too, as a file replaced by a rename or
// deleted and written anew is a new file that a watch on the old one never
// sees. A change in a folder counts only when one of the files looks different
// afterwards, so the game's other files coming and going tell nothing.
// Nothing here reads the files.
class FileChangeWatcher : public FileChangeSource
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds DefaultSettleTime{300};

    explicit FileChangeWatcher(QObject *parent = nullptr);

    // Watches these files from now on; a change already under way is dropped.
    // The same files again change nothing.
    void setFiles(const QStringList &paths) override;
    QStringList files() const override { return m_files; }

    void setSettleTime(std::chrono::milliseconds time);


private:
    void fileNoticed();
    void folderNoticed();
    void watchWhatExists();
    QList<FileStamp> stamps() const;

    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QStringList m_files;
    QList<FileStamp> m_lastSeen;
};

} // namespace kv
