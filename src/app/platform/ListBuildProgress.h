#pragma once

#include <QElapsedTimer>
#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

// The progress of long work (a list build or an export of a file far larger
// than the game's): after half a second a modal progress dialog shows how far
// it got, and nothing else in the program acts until the work ends; its
// Cancel stops the work. Files of the game's size are done before the dialog
// would show.
class TListBuildProgress
{
public:
    // `label` has %1 for the count done and %2 for the count in all; empty:
    // the items file's records being read.
    explicit TListBuildProgress(QWidget *window, QString label = {});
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
    QString m_label;
    QElapsedTimer m_running;
    QElapsedTimer m_sinceUpdate;
    std::unique_ptr<QProgressDialog> m_dialog;
};
