#pragma once

#include "data/CreationRecord.h"
#include "data/ItemRecord.h"

#include <QLatin1String>
#include <QString>

#include <memory>
#include <span>

class QIODevice;

// The formats items are exported in, one row each: the command line, the
// window's export dialog and the export itself read this table, so a new
// format is a row and its writer.

namespace kv {

class GameTextCodec;

enum class ExportFormat { Json, Csv, Html, Wiki, WikiInfobox };

// Receives the items of an export one by one, in the export's order.
class ItemWriter
{
public:
    virtual ~ItemWriter() = default;
    // `recipe` is null for an item without one. Each call returns false once
    // writing has failed (errorString() says why).
    virtual bool add(qint32 itemIndex, const ItemRecord &record, const CreationRecord *recipe) = 0;
    virtual bool finish() = 0;
    virtual QString errorString() const = 0;
};

// What an export writes: one file, or a folder of files.
enum class ExportOutput { File, Folder };

// Where a writer writes: the open device of a one-file format (a file being
// saved, standard output), or the existing folder of a folder format.
struct ExportRequest;
struct ExportDestination {
    QIODevice *file = nullptr;
    QString folder;
    // The export's request, for what a writer is told beyond the items
    // (the wiki table's columns, the template's name).
    const ExportRequest *request = nullptr;
};

struct ExportFormatInfo {
    ExportFormat format;
    QLatin1String name;         // as --export spells it: "json"
    QLatin1String title;        // in sentences: "JSON"
    QLatin1String suffix;       // of the file written, without the dot; empty for a folder
    QLatin1String dialogFilter; // the export dialog's entry: "JSON files (*.json)"
    ExportOutput output;
    // Null for a format written from the whole game at once (the catalogue).
    std::unique_ptr<ItemWriter> (*makeWriter)(const GameTextCodec &codec, const ExportDestination &destination);
};

// Every format, in the order the command line and the dialog offer them.
std::span<const ExportFormatInfo> ExportFormats();

const ExportFormatInfo &ExportFormatInfoOf(ExportFormat format);
// A format's title and its dialog entry in the viewer's language.
QString ExportFormatTitle(const ExportFormatInfo &info);
QString ExportFormatDialogFilter(const ExportFormatInfo &info);

// The format the command line names ("json"), or null.
const ExportFormatInfo *FindExportFormat(const QString &name);

// The names or titles of every format as a sentence lists them: "json or csv",
// "json, csv or html".
QString ExportFormatNames();
QString ExportFormatTitles();

} // namespace kv
