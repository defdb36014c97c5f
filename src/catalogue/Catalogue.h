#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>

// The item database as a static web site that works from disk: an index of
// the items with search and sorting, a page per item with its card, its
// picture and links, the pictures, a stylesheet and scripts. The same game
// files give the same pages byte for byte; only the marker file at the top
// (kv-catalogue.json) says when it was written.

namespace kv {

class GameHistory;

// Create: the file is created (or replaced) with `bytes`; Append: they are
// added to the end of the file created last. Large files come in parts, so
// no whole index is ever held in memory.
enum class CatalogueWrite { Create, Append };

// Writes to one file; empty when done, otherwise why it failed.
using CatalogueFileWriter = std::function<QString(const QString &path, QByteArrayView bytes, CatalogueWrite how)>;

// The plain writer.
QString WriteCatalogueFile(const QString &path, QByteArrayView bytes, CatalogueWrite how);

struct CatalogueRequest {
    QString itemsFile;    // itemcreations.dat and the pictures are read beside it
    QString outputFolder; // created when missing; see CatalogueFolderRefusal
    int codePage = 0;     // of the game's texts; 0: the system's
    // The game's two languages, primary and alternate, as language tags
    // (BCP 47; see IsLanguageTag): the pages mark the game's texts with
    // them, and the marker remembers them. Empty: those the folder's marker
    // remembers; none, and the texts are not marked.
    QStringList languages;
    // Only the items this keeps get a page (a query); every one when unset.
    std::function<bool(qint32 itemIndex, const char *record, bool hasRecipe)> keep = {};
    // The game's recorded versions: with two or more, each item page gets a
    // History section (the versions it changed in, newest first). None: no
    // such section.
    GameHistory *history = nullptr;
    // Tests put a writer that fails part-way here.
    CatalogueFileWriter writeFile = WriteCatalogueFile;
};

struct CatalogueResult {
    enum class Status { Written, Refused, Failed, Cancelled };
    Status status = Status::Failed;
    QString errorMessage; // one line, for Refused and Failed
    QStringList warnings; // bytes left over at the end of a game file
    bool noRecipesFile = false; // no itemcreations.dat could be opened: no recipes
    qint64 itemPages = 0; // pages of items written
    qint64 pictures = 0;  // picture files copied
    qint64 files = 0;     // every file written, the marker too
    qint64 bytes = 0;     // their bytes

    bool ok() const { return status == Status::Written; }
};

// Called after each file with the files done and the files in all; returning
// false cancels: each file is as it was or as this export wrote it, and the
// marker lists the catalogue's files (see CatalogueFolder).
using CatalogueProgress = std::function<bool(qint64 done, qint64 total)>;

// Never throws; everything that goes wrong is in the result.
CatalogueResult writeCatalogue(const CatalogueRequest &request, const CatalogueProgress &progress = {});

} // namespace kv
