#pragma once

#include <QString>

#include <memory>

class QIODevice;
class QSaveFile;
class QFile;

// The one way every writer (the command line and the window) writes a file
// it is told to write. The rules, in order:
// - "-" and "/dev/stdout" are standard output;
// - a folder is refused;
// - an existing file named like a game file (items.dat, itemcreations.dat, in
//   any case) is refused, and so is an existing "<digits>.bmp000.png" in a
//   folder that holds an items file: the viewer never writes the game's files;
// - an existing file that is not a regular file (a device, a FIFO, a socket)
//   is opened and written in place, never renamed over or removed;
// - a regular file, or a new name, is written under a temporary name beside
//   it and renamed over it at the end, so a failure leaves it as it was.

namespace kv {

// Whether `path` names standard output.
bool IsStandardOutputName(const QString &path);

// Whether `fileName` (a name, no folder) is named like one of the game's
// record files, in any case.
bool IsGameFileName(const QString &fileName);

// Empty when `path` may be written; otherwise the one-line reason
// ("Can't write file "<path>": it is a folder.").
QString OutputFileRefusal(const QString &path);

class OutputFile
{
public:
    explicit OutputFile(QString path);
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // False with errorMessage() when it is refused or can't be opened;
    // nothing is touched then.
    bool open();
    QIODevice &device();

    // Ends a write that went well: flushed and checked, renamed into place
    // for a regular file. False with errorMessage(): a regular file is as it
    // was.
    bool commit();
    // Ends a write that failed or was cancelled: a regular file is as it was.
    void cancel();

    const QString &errorMessage() const { return m_error; }
    // Standard output, a device, a FIFO or a socket: written as it goes.
    bool isInPlace() const { return m_inPlace != nullptr; }

private:
    QString m_path;
    QString m_error;
    std::unique_ptr<QSaveFile> m_atomic;
    std::unique_ptr<QFile> m_inPlace;
};

} // namespace kv
