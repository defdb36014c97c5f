#pragma once

#include "data/CreationRecord.h"
#include "data/ItemRecord.h"
#include "data/RecordFile.h"

#include <QString>

#include <memory>
#include <vector>

// Reading the game files whole, for exports and comparisons. Unlike the
// window, which stays silent about files it can't open, these readers say
// why, in a message naming the file.

namespace kv {

// "Can't open file "<path>": <reason>." with the system's wording of the
// reason ("No such file or directory", "Is a directory", ...).
QString CantOpenMessage(const QString &path);
// "File "<path>" ends with <n> bytes that make no whole record; they were left out."
QString LeftoverBytesMessage(const QString &path, qint64 bytes);

// The records of a game file, one after another.
class RecordReader
{
public:
    RecordReader(QString path, int recordSize);

    // False with errorMessage() when the file can't be opened.
    bool open();
    // Ok: the next whole record is in `buffer`. Absent: the end (a trailing
    // part-record is counted in leftoverBytes()). Failed: see errorMessage().
    ReadStatus next(char *buffer);
    // For random access: the record at `index`, Absent when it isn't there.
    ReadStatus at(qint64 index, char *buffer);

    const QString &path() const { return m_path; }
    qint64 leftoverBytes() const { return m_leftover; }
    QString errorMessage() const { return m_error; }

private:
    ReadStatus finishRead(qint64 got, qint64 status);

    QString m_path;
    int m_recordSize;
    std::unique_ptr<QIODevice> m_device;
    qint64 m_leftover = 0;
    QString m_error;
};

// The recipe the card shows for each item: the first whole record of the
// recipes file whose Product names it.
class RecipeBook
{
public:
    // A recipes file that can't be opened leaves the book empty, as the card
    // then shows no recipe. False only when reading failed (errorMessage).
    bool load(const QString &creationsFileName);

    const CreationRecord *find(qint32 itemIndex) const;

    qint64 leftoverBytes() const { return m_leftover; }
    QString errorMessage() const { return m_error; }

private:
    std::vector<CreationRecord> m_recipes;
    std::vector<qint32> m_slotOfProduct; // by Product, -1 for none
    qint64 m_leftover = 0;
    QString m_error;
};

} // namespace kv
