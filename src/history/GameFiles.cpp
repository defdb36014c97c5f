/*
 * Moves whole copies of the game's items file and its recipes file between disk and memory.
 * ReadGameFiles reads the items file, then the recipes file beside it, through readWhole. It
 * reports the first failure in GameFilesRead and sets ok only after both reads succeed. GameFiles
 * hashes the bytes and parses them into a RecipeBook. WriteGameFiles writes a held state back into
 * a folder, and GameFolderOf names the game a file belongs to.
 */
#include "GameFiles.h"

#include "ContentHash.h"
#include "data/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kv {

QByteArray GameFiles::contentHash() const
{
    // hasCreations is passed separately because a missing recipes file gives a null view, which
    // the hash must keep apart from an empty file.
    return GameContentHash(items, creations ? QByteArrayView(*creations) : QByteArrayView(), creations.has_value());
}

RecipeBook GameFiles::recipes() const
{
    return RecipesFrom(creations);
}

RecipeBook RecipesFrom(const std::optional<QByteArray> &creations)
{
    RecipeBook book;
    if (!creations)
        return book;
    CreationRecord record;
    const qint64 count = creations->size() / CreationRecord::Size;
    for (qint64 position = 0; position < count; ++position) {
        std::memcpy(record.data(), creations->constData() + position * CreationRecord::Size, CreationRecord::Size);
        book.add(position, record);
    }
    return book;
}

namespace {

// The whole file; false with the message. `missingIsNone`: a file that isn't
// there gives no bytes and no error.
bool readWhole(const QString &path, std::optional<QByteArray> &bytes, QString &errorMessage, bool missingIsNone)
{
    const std::unique_ptr<QIODevice> device = openGameFile(path);
    // A failed open counts as "no file" only when the path really does not exist; any other
    // failure is reported.
    if (!device) {
        if (missingIsNone && !QFileInfo::exists(path))
            return true;
        errorMessage = cantOpenMessage(path);
        return false;
    }
    // The game's files are tens of megabytes; a file of gigabytes is held
    // whole by nobody.
    if (device->size() > MaxGameFileSize) {
        // Sizes are in whole megabytes, rounded down by the shift.
        errorMessage = QStringLiteral("\"%1\" is too large to keep as a version (%2 MB; at most %3 MB).")
                           .arg(QDir::toNativeSeparators(path))
                           .arg(device->size() >> 20)
                           .arg(MaxGameFileSize >> 20);
        return false;
    }
    QByteArray read = device->readAll();
    // A short read is an error, and `bytes` is set only on success, so callers keep what they
    // passed in.
    if (read.size() != device->size()) {
        errorMessage = cantReadMessage(path, device->errorString());
        return false;
    }
    bytes = std::move(read);
    return true;
}

} // namespace

GameFilesRead ReadGameFiles(const QString &itemsFile)
{
    GameFilesRead read;
    std::optional<QByteArray> items;
    if (!readWhole(itemsFile, items, read.errorMessage, false))
        return read;
    read.files.items = std::move(*items);
    if (!ReadRecipesBeside(itemsFile, read.files.creations, read.errorMessage))
        return read;
    // The modification time is taken only after both files were read.
    read.itemsModified = QFileInfo(itemsFile).lastModified();
    read.ok = true;
    return read;
}

bool ReadRecipesBeside(const QString &itemsFile, std::optional<QByteArray> &creations, QString &errorMessage)
{
    return readWhole(CreationsFileNameFor(itemsFile), creations, errorMessage, true);
}

bool WriteGameFiles(const GameFiles &files, const QString &folder, QString &errorMessage)
{
    const auto write = [&](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size())
            return true;
        errorMessage = QStringLiteral("Can't write file \"%1\": %2.").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    };
    const QString itemsFile = folder + QStringLiteral("/items.dat");
    // The recipes file is written only after the items file succeeds, and only when one is held.
    // When none is held, an itemcreations.dat already in the folder is left as it is.
    return write(itemsFile, files.items) && (!files.creations || write(CreationsFileNameFor(itemsFile), *files.creations));
}

QString GameFolderOf(const QString &itemsFile)
{
    const QFileInfo file(itemsFile);
    // canonicalFilePath is empty when the folder does not exist, which is when the absolute path
    // is used instead.
    const QString canonical = QFileInfo(file.absolutePath()).canonicalFilePath();
    return QDir::toNativeSeparators(canonical.isEmpty() ? file.absolutePath() : canonical);
}

} // namespace kv
