#pragma once

#include "data/CreationRecord.h"
#include "data/ItemRecord.h"
#include "data/RecipeBook.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// One state of the game's files held whole in memory: what is recorded as a
// version of the game, and what a recorded version is rebuilt into.

namespace kv {

struct GameFiles {
    QByteArray items;                    // the items file, every byte
    std::optional<QByteArray> creations; // itemcreations.dat; none when there is no such file

    qint32 recordCount() const { return qint32(items.size() / ItemRecord::Size); }
    QByteArrayView record(qint32 itemIndex) const
    {
        return QByteArrayView(items.constData() + qsizetype(itemIndex) * ItemRecord::Size, ItemRecord::Size);
    }
    // The bytes after the last whole record.
    QByteArrayView tail() const
    {
        return QByteArrayView(items).sliced(qsizetype(recordCount()) * ItemRecord::Size);
    }
    QByteArray contentHash() const;
    // The recipes the cards show, from the bytes of itemcreations.dat.
    RecipeBook recipes() const;
};

struct GameFilesRead {
    bool ok = false;
    QString errorMessage; // one line naming the file
    GameFiles files;
    QDateTime itemsModified;
};

// The largest file read whole as a version of the game.
inline constexpr qint64 MaxGameFileSize = qint64(512) << 20;

// Reads the items file and the itemcreations.dat beside it, whole. A missing
// recipes file is no error (no recipes), as on the card.
GameFilesRead ReadGameFiles(const QString &itemsFile);

// The itemcreations.dat beside the items file, whole; none when there is no
// such file. False with the message.
bool ReadRecipesBeside(const QString &itemsFile, std::optional<QByteArray> &creations, QString &errorMessage);
// The recipes the cards show, from the bytes of itemcreations.dat.
RecipeBook RecipesFrom(const std::optional<QByteArray> &creations);

// Writes `files` into `folder` as items.dat and, when there is one,
// itemcreations.dat: for what reads files (the comparison, the card).
// False with the message.
bool WriteGameFiles(const GameFiles &files, const QString &folder, QString &errorMessage);

// The game a file belongs to: the canonical folder of its items file (links
// resolved), native separators; the absolute folder when it doesn't exist.
QString GameFolderOf(const QString &itemsFile);

} // namespace kv
