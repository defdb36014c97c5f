#pragma once

#include <QElapsedTimer>

#include <memory>

class QProgressDialog;
class QWidget;

// The progress of a list build that takes long (a file far larger than the
// game's): after half a second a modal progress dialog shows the records read
// of the file's records, and nothing else in the program acts until the build
// ends; its Cancel stops the build. Files of the game's size are read before
// the dialog would show.
class TListBuildProgress
{
public:
    explicit TListBuildProgress(QWidget *window);
    ~TListBuildProgress();
    TListBuildProgress(const TListBuildProgress &) = delete;
    TListBuildProgress &operator=(const TListBuildProgress &) = delete;

    // The build's progress callback (kv::ListBuildProgress): false once the
    // user has cancelled.
    bool operator()(qint64 recordsRead, qint64 recordsInFile);

    // How long a build runs before the dialog shows; tests shorten it.
    static void setShowDelayForTesting(int milliseconds);

private:
    QWidget *m_window;
    QElapsedTimer m_running;
    QElapsedTimer m_sinceUpdate;
    std::unique_ptr<QProgressDialog> m_dialog;
};
