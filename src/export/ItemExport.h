#pragma once

#include "data/CreationRecord.h"
#include "data/ItemRecord.h"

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

enum class ExportFormat { Json, Csv };

// One CSV field: quoted, its quotes doubled, when it holds a comma, a double
// quote, a CR or an LF; otherwise as it is.
QByteArray CsvField(QByteArrayView text);

// Writes items to a device as they come.
class ItemExportWriter
{
public:
    ItemExportWriter(ExportFormat format, const GameTextCodec &codec, QIODevice &out);
    ~ItemExportWriter();
    ItemExportWriter(const ItemExportWriter &) = delete;
    ItemExportWriter &operator=(const ItemExportWriter &) = delete;

    // `recipe` is null for an item without one. Each call returns false once
    // writing has failed (the device's errorString() says why).
    bool add(qint32 itemIndex, const ItemRecord &record, const CreationRecord *recipe);
    bool finish();

private:
    bool flushIfFull();
    bool flush();

    void addJson(qint32 itemIndex, const ItemRecord &record, const CreationRecord *recipe);
    void addCsv(qint32 itemIndex, const ItemRecord &record, const CreationRecord *recipe);

    struct Encoding;
    ExportFormat m_format;
    QIODevice &m_out;
    QByteArray m_buffer;
    QByteArray m_scratch;
    std::unique_ptr<Encoding> m_encoding;
    bool m_first = true;
    bool m_failed = false;
};

struct ExportOutcome {
    bool ok = false;
    QString errorMessage;  // one line naming the file and the reason
    QStringList warnings;  // bytes left over at the end of a file
    qint64 itemCount = 0;
};

struct ExportRequest {
    QString itemsFile; // native separators; itemcreations.dat is read beside it
    ExportFormat format = ExportFormat::Json;
    // The items to write, in this order; every record in file order when unset.
    std::optional<std::vector<qint32>> itemIndexes;
    // Of those, only the items this keeps (`recipe` null for none); all when unset.
    std::function<bool(qint32 itemIndex, const ItemRecord &record, const CreationRecord *recipe)> keep = {};
};

struct ExportTarget {
    QString path;
    ExportFormat format = ExportFormat::Json;
};

// Where and how a save dialog's answer is written: a ".json" or ".csv" name
// (in any case) decides the format; a name without an extension gets the
// chosen filter's, both the format and the extension; another extension
// keeps the name and takes the chosen filter's format.
ExportTarget ExportTargetFor(const QString &chosenPath, ExportFormat chosenFormat);

// Writes to an open device named `outputName` in messages ("standard output").
ExportOutcome ExportItems(const ExportRequest &request, const GameTextCodec &codec, QIODevice &out,
                          const QString &outputName);

// Writes to a temporary file beside `outputPath` and renames it over that at
// the end: a failure leaves no half file and an existing file untouched.
ExportOutcome ExportItemsToFile(const ExportRequest &request, const GameTextCodec &codec, const QString &outputPath);

} // namespace kv
