#pragma once

#include "ExportFormats.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;

// Items written out for other tools: JSON (an array of one object per item)
// or CSV (RFC 4180, UTF-8 without a byte-order mark, a header row). Both hold
// ItemIndex, every field of the record by name in record order, texts decoded
// with the game's code page, and the recipe the item's card shows.

namespace kv {

class GameTextCodec;

// One CSV field: quoted, its quotes doubled, when it holds a comma, a double
// quote, a CR or an LF; otherwise as it is.
QByteArray CsvField(QByteArrayView text);

// The writers of the two one-file formats, to destination.file, as items come.
std::unique_ptr<ItemWriter> MakeJsonWriter(const GameTextCodec &codec, const ExportDestination &destination);
std::unique_ptr<ItemWriter> MakeCsvWriter(const GameTextCodec &codec, const ExportDestination &destination);

// "Item": the template wiki infoboxes call unless told another.
inline QString DefaultWikiTemplate()
{
    return QStringLiteral("Item");
}

// Whether `name` can name a template in a call: not empty, no markup of a
// call in it ('|', '{', '}').
inline bool IsWikiTemplateName(const QString &name)
{
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('|')) && !name.contains(QLatin1Char('{'))
           && !name.contains(QLatin1Char('}'));
}

struct ExportOutcome {
    bool ok = false;
    // Stopped by the progress callback: nothing is written (no message).
    bool cancelled = false;
    QString errorMessage;  // one line naming the file and the reason
    QString writeError;    // the output's own reason, when writing it failed
    QStringList warnings;  // bytes left over at the end of a file
    bool noRecipesFile = false; // no itemcreations.dat could be opened: no recipes
    qint64 itemCount = 0;
};

struct ExportRequest {
    QString itemsFile; // native separators; itemcreations.dat is read beside it
    ExportFormat format = ExportFormat::Json;
    // The items to write, in this order; every record in file order when unset.
    std::optional<std::vector<qint32>> itemIndexes;
    // Told every few hundred items how many were written of how many there
    // are; false stops the export.
    std::function<bool(qint64 done, qint64 total)> progress = {};
    // Of those, only the items this keeps (`recipe` null for none); all when unset.
    std::function<bool(qint32 itemIndex, const ItemRecord &record, const CreationRecord *recipe)> keep = {};
    // The wiki table's columns after the number and the names: record
    // fields by export name, or "Recipe".
    QStringList columns = {};
    // The template a wiki infobox calls.
    QString wikiTemplate = DefaultWikiTemplate();
};

struct ExportTarget {
    QString path;
    ExportFormat format = ExportFormat::Json;
};

// Where and how a save dialog's answer is written: a name with the suffix of
// a one-file format (".json", ".csv", in any case) takes that format; a name
// without an extension gets the chosen filter's, both the format and the
// extension; another extension keeps the name and takes the chosen filter's
// format.
ExportTarget ExportTargetFor(const QString &chosenPath, ExportFormat chosenFormat);

// Writes a one-file format to an open device named `outputName` in messages
// ("standard output").
ExportOutcome ExportItems(const ExportRequest &request, const GameTextCodec &codec, QIODevice &out,
                          const QString &outputName);

// A one-file format is written by the rules of OutputFile (a regular file
// through a temporary file renamed over it at the end, so a failure leaves no
// half file and an existing file untouched; a device or FIFO in place; a
// folder or a game file refused). A folder format writes into the folder `outputPath`, made
// when it is missing.
ExportOutcome ExportItemsToFile(const ExportRequest &request, const GameTextCodec &codec, const QString &outputPath);

} // namespace kv
