#pragma once

#include <QObject>
#include <QStringList>

namespace kv {

// Tells that some of a few files changed, once their writes have settled.
// The watcher on the file system is one; tests drive another by hand.
class FileChangeSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Watches these files from now on; a change already under way is dropped.
    virtual void setFiles(const QStringList &paths) = 0;
    virtual QStringList files() const = 0;

signals:
    void changed();
};

} // namespace kv
