#include "ItemExport.h"

#include "data/GameText.h"
#include "data/ItemFields.h"
#include "data/OutputFile.h"
#include "data/RecipeBook.h"
#include "data/RecordFile.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <string_view>

namespace kv {
namespace {

constexpr qsizetype FlushAt = 1 << 16;

QString writeFailure(const QString &name, const QString &reason)
{
    return QStringLiteral("Can't write file \"%1\": %2.").arg(name, reason);
}

bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo infoA(a);
    const QFileInfo infoB(b);
    return infoA.exists() && infoB.exists() && infoA.canonicalFilePath() == infoB.canonicalFilePath();
}

// Appends to the end of a byte array through a plain pointer into space
// reserved up front; the array is cut to what was written at the end.
class Cursor
{
public:
    // Room for one whole record of any export: at most four texts of 592
    // bytes in all, each byte at most six bytes written, and the names and
    // numbers of the fields.
    static constexpr qsizetype RecordRoom = 1 << 15;

    explicit Cursor(QByteArray &out, qsizetype room = RecordRoom)
        : m_out(out)
        , m_start(out.size())
        , m_room(room)
    {
        m_out.resize(m_start + room);
        m_at = m_out.data() + m_start;
    }
    ~Cursor()
    {
        Q_ASSERT(m_at <= m_out.constData() + m_start + m_room);
        m_out.truncate(m_at - m_out.constData());
    }
    Cursor(const Cursor &) = delete;
    Cursor &operator=(const Cursor &) = delete;

    void put(char c) { *m_at++ = c; }
    void put(const char *bytes, qsizetype size)
    {
        // An empty text may have no data at all, and memcpy must not see a null pointer.
        if (size <= 0)
            return;
        std::memcpy(m_at, bytes, size_t(size));
        m_at += size;
    }
    void put(QByteArrayView bytes) { put(bytes.data(), bytes.size()); }
    void number(qint32 value) { m_at = std::to_chars(m_at, m_at + 12, value).ptr; }

    // What was written since `mark`, for a second look.
    char *mark() const { return m_at; }
    QByteArrayView since(const char *mark) const { return QByteArrayView(mark, m_at - mark); }
    void rewind(char *mark) { m_at = mark; }

private:
    QByteArray &m_out;
    qsizetype m_start;
    qsizetype m_room;
    char *m_at;
};

bool needsCsvQuotes(QByteArrayView text)
{
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
}

// Quoted, each quote doubled.
void putCsvQuoted(QByteArrayView text, Cursor &out)
{
    out.put('"');
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            out.put(text.data() + runStart, i + 1 - runStart);
            runStart = i; // the quote starts the next run too: written twice
        }
    }
    out.put(text.data() + runStart, text.size() - runStart);
    out.put('"');
}

// How texts and keys are written. JSON escaping is left to nlohmann-json
// throughout: each key is serialized once, and for a single-byte code page
// each of the 256 bytes once, decoded and escaped on its own (JSON escapes
// character by character, so a text's escaped form is the escaped forms of its
// characters one after another). Multi-byte pages go through the decoder and
// the serializer text by text.
struct Encoding {
    struct Piece {
        std::array<char, 8> bytes{};
        quint8 size = 0;
        bool unchanged = false; // the byte itself
    };
    using Table = std::array<Piece, 256>;

    explicit Encoding(const GameTextCodec &codec)
        : codec(codec)
    {
        for (const ItemFieldInfo &field : ItemFields())
            itemKeys.push_back(serialized(field.name) + ':');
        for (const RecipeFieldInfo &field : RecipeFields())
            recipeKeys.push_back(serialized(field.name) + ':');
        if (!codec.isSingleByte())
            return;
        for (int byte = 0; byte < 256; ++byte) {
            const char c = char(byte);
            const QByteArray decoded = codec.decode(QByteArrayView(&c, 1)).toUtf8();
            const QByteArray quoted = serialized(decoded);
            fill(utf8[size_t(byte)], c, decoded);
            fill(json[size_t(byte)], c, QByteArrayView(quoted).sliced(1, quoted.size() - 2));
        }
    }

    static QByteArray serialized(QByteArrayView text)
    {
        const std::string json = nlohmann::ordered_json(std::string(text.data(), size_t(text.size())))
                                     .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return QByteArray(json.data(), qsizetype(json.size()));
    }

    static void fill(Piece &piece, char byte, QByteArrayView text)
    {
        if (text.size() > qsizetype(piece.bytes.size()))
            qFatal("an encoded character longer than expected");
        std::copy(text.begin(), text.end(), piece.bytes.begin());
        piece.size = quint8(text.size());
        piece.unchanged = text.size() == 1 && text[0] == byte;
    }

    // Runs of bytes that stay as they are are copied at once.
    static void put(const Table &table, QByteArrayView text, Cursor &out)
    {
        qsizetype runStart = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const Piece &piece = table[static_cast<unsigned char>(text[i])];
            if (piece.unchanged)
                continue;
            out.put(text.data() + runStart, i - runStart);
            out.put(piece.bytes.data(), piece.size);
            runStart = i + 1;
        }
        out.put(text.data() + runStart, text.size() - runStart);
    }

    void putUtf8(QByteArrayView text, Cursor &out) const
    {
        if (codec.isSingleByte())
            put(utf8, text, out);
        else
            out.put(codec.decode(text).toUtf8());
    }

    void putJsonString(QByteArrayView text, Cursor &out) const
    {
        if (!codec.isSingleByte()) {
            out.put(serialized(codec.decode(text).toUtf8()));
            return;
        }
        out.put('"');
        put(json, text, out);
        out.put('"');
    }

    const GameTextCodec &codec;
    std::vector<QByteArray> itemKeys;   // "\"Name\":", in record order
    std::vector<QByteArray> recipeKeys; // "\"Ingredient1\":", ...
    Table utf8;
    Table json;
};

// The one-file formats: each item is encoded into a buffer, which goes to
// the device in large pieces.
class BufferedItemWriter : public ItemWriter
{
public:
    BufferedItemWriter(const GameTextCodec &codec, QIODevice &out)
        : m_encoding(codec)
        , m_out(out)
    {
        m_buffer.reserve(FlushAt + Cursor::RecordRoom);
    }

    bool add(qint32 itemIndex, const ItemRecord &record, const CreationRecord *recipe) final
    {
        if (m_failed)
            return false;
        encode(itemIndex, record, recipe);
        m_first = false;
        return m_buffer.size() < FlushAt || flush();
    }

    bool finish() final
    {
        if (m_failed)
            return false;
        m_buffer += ending();
        return flush();
    }

    QString errorString() const final { return m_out.errorString(); }

protected:
    virtual void encode(qint32 itemIndex, const ItemRecord &record, const CreationRecord *recipe) = 0;
    virtual QByteArrayView ending() const = 0;

    Encoding m_encoding;
    QByteArray m_buffer;
    bool m_first = true; // no item added yet

private:
    bool flush()
    {
        if (!m_buffer.isEmpty() && m_out.write(m_buffer) != m_buffer.size())
            m_failed = true;
        // Emptied, not released: the next records reuse the room.
        m_buffer.resize(0);
        return !m_failed;
    }

    QIODevice &m_out;
    bool m_failed = false;
};

class JsonItemWriter final : public BufferedItemWriter
{
public:
    using BufferedItemWriter::BufferedItemWriter;

private:
    void encode(qint32 itemIndex, const ItemRecord &record, const CreationRecord *recipe) override
    {
        Cursor out(m_buffer);
        out.put(m_first ? QByteArrayView("[\n{\"ItemIndex\":") : QByteArrayView(",\n{\"ItemIndex\":"));
        out.number(itemIndex);
        const auto fields = ItemFields();
        for (size_t i = 0; i < fields.size(); ++i) {
            out.put(',');
            out.put(m_encoding.itemKeys[i]);
            if (fields[i].kind == ItemFieldInfo::Kind::Text)
                m_encoding.putJsonString(fields[i].text(record), out);
            else
                out.number(fields[i].number(record));
        }
        if (!recipe) {
            out.put(QByteArrayView(",\"Recipe\":null}"));
            return;
        }
        out.put(QByteArrayView(",\"Recipe\":{"));
        const auto recipeFields = RecipeFields();
        for (size_t i = 0; i < recipeFields.size(); ++i) {
            if (i > 0)
                out.put(',');
            out.put(m_encoding.recipeKeys[i]);
            out.number(recipeFields[i].number(*recipe));
        }
        out.put(QByteArrayView("}}"));
    }

    QByteArrayView ending() const override { return m_first ? QByteArrayView("[]\n") : QByteArrayView("\n]\n"); }
};

class CsvItemWriter final : public BufferedItemWriter
{
public:
    CsvItemWriter(const GameTextCodec &codec, QIODevice &out)
        : BufferedItemWriter(codec, out)
    {
        m_buffer += "ItemIndex";
        for (const ItemFieldInfo &field : ItemFields()) {
            m_buffer += ',';
            m_buffer += field.name;
        }
        for (const RecipeFieldInfo &field : RecipeFields()) {
            m_buffer += ",Recipe";
            m_buffer += field.name;
        }
        m_buffer += "\r\n";
    }

private:
    void encode(qint32 itemIndex, const ItemRecord &record, const CreationRecord *recipe) override
    {
        Cursor out(m_buffer);
        out.number(itemIndex);
        for (const ItemFieldInfo &field : ItemFields()) {
            out.put(',');
            if (field.kind != ItemFieldInfo::Kind::Text) {
                out.number(field.number(record));
                continue;
            }
            // Written as it is; the rare text that needs quotes is written again.
            char *const start = out.mark();
            m_encoding.putUtf8(field.text(record), out);
            if (!needsCsvQuotes(out.since(start)))
                continue;
            m_scratch = out.since(start).toByteArray();
            out.rewind(start);
            putCsvQuoted(m_scratch, out);
        }
        for (const RecipeFieldInfo &field : RecipeFields()) {
            out.put(',');
            if (recipe)
                out.number(field.number(*recipe));
        }
        out.put("\r\n", 2);
    }

    QByteArrayView ending() const override { return {}; }

    QByteArray m_scratch;
};

// Reads the items of `request` with their recipes and hands them to the
// writer `makeWriter` gives once both game files are open.
template<typename MakeWriter>
ExportOutcome writeItems(const ExportRequest &request, MakeWriter &&makeWriter, const QString &outputName)
{
    ExportOutcome outcome;
    RecordReader items(request.itemsFile, ItemRecord::Size);
    if (items.open() != ReadStatus::Ok) {
        outcome.errorMessage = items.errorMessage();
        return outcome;
    }
    const QString creationsFile = CreationsFileNameFor(request.itemsFile);
    RecipeBook recipes;
    // A recipes file that can't be opened gives no recipes, as on the card.
    const ReadStatus recipesRead = recipes.load(creationsFile);
    if (recipesRead == ReadStatus::Failed) {
        outcome.errorMessage = recipes.errorMessage();
        return outcome;
    }
    outcome.noRecipesFile = recipesRead == ReadStatus::NotOpened;

    const std::unique_ptr<ItemWriter> writer = makeWriter();
    ItemRecord record;
    const qint64 total = request.itemIndexes ? qint64(request.itemIndexes->size())
                                             : QFileInfo(request.itemsFile).size() / ItemRecord::Size;
    constexpr qint64 ProgressEvery = 256;
    const auto write = [&](qint32 itemIndex) {
        if (request.progress && outcome.itemCount % ProgressEvery == 0
            && !request.progress(outcome.itemCount, std::max(total, outcome.itemCount))) {
            outcome.cancelled = true;
            return false;
        }
        const CreationRecord *recipe = recipes.find(itemIndex);
        if (request.keep && !request.keep(itemIndex, record, recipe))
            return true;
        if (writer->add(itemIndex, record, recipe)) {
            ++outcome.itemCount;
            return true;
        }
        outcome.writeError = writer->errorString();
        outcome.errorMessage = writeFailure(outputName, outcome.writeError);
        return false;
    };
    if (request.itemIndexes) {
        for (const qint32 itemIndex : *request.itemIndexes) {
            const ReadStatus status = items.at(itemIndex, record.data());
            if (status == ReadStatus::Failed) {
                outcome.errorMessage = items.errorMessage();
                return outcome;
            }
            // A listed item whose record has gone since is left out.
            if (status == ReadStatus::Ok && !write(itemIndex))
                return outcome;
        }
    } else {
        // The last index a qint32 holds ends the file, as it ends the list.
        for (qint32 itemIndex = 0;; ++itemIndex) {
            const ReadStatus status = items.next(record.data());
            if (status == ReadStatus::Failed) {
                outcome.errorMessage = items.errorMessage();
                return outcome;
            }
            if (status != ReadStatus::Ok || !write(itemIndex) || itemIndex == std::numeric_limits<qint32>::max())
                break;
        }
        if (!outcome.errorMessage.isEmpty() || outcome.cancelled)
            return outcome;
        if (items.leftoverBytes() > 0)
            outcome.warnings.append(leftoverBytesMessage(request.itemsFile, items.leftoverBytes()));
    }
    if (recipes.leftoverBytes() > 0)
        outcome.warnings.append(leftoverBytesMessage(creationsFile, recipes.leftoverBytes()));
    if (!writer->finish()) {
        outcome.writeError = writer->errorString();
        outcome.errorMessage = writeFailure(outputName, outcome.writeError);
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}

} // namespace

QByteArray CsvField(QByteArrayView text)
{
    QByteArray field;
    {
        Cursor out(field, 2 * text.size() + 2);
        if (needsCsvQuotes(text))
            putCsvQuoted(text, out);
        else
            out.put(text);
    }
    return field;
}

std::unique_ptr<ItemWriter> MakeJsonWriter(const GameTextCodec &codec, const ExportDestination &destination)
{
    return std::make_unique<JsonItemWriter>(codec, *destination.file);
}

std::unique_ptr<ItemWriter> MakeCsvWriter(const GameTextCodec &codec, const ExportDestination &destination)
{
    return std::make_unique<CsvItemWriter>(codec, *destination.file);
}

ExportTarget ExportTargetFor(const QString &chosenPath, ExportFormat chosenFormat)
{
    const QString suffix = QFileInfo(chosenPath).suffix();
    for (const ExportFormatInfo &format : ExportFormats()) {
        if (format.output == ExportOutput::File && suffix.compare(format.suffix, Qt::CaseInsensitive) == 0)
            return {chosenPath, format.format};
    }
    const ExportFormatInfo &chosen = ExportFormatInfoOf(chosenFormat);
    if (!suffix.isEmpty() || chosen.suffix.isEmpty())
        return {chosenPath, chosenFormat};
    return {chosenPath + QLatin1Char('.') + chosen.suffix, chosenFormat};
}

ExportOutcome ExportItems(const ExportRequest &request, const GameTextCodec &codec, QIODevice &out,
                          const QString &outputName)
{
    const ExportFormatInfo &format = ExportFormatInfoOf(request.format);
    if (format.output != ExportOutput::File) {
        ExportOutcome outcome;
        outcome.errorMessage =
            QCoreApplication::translate("ItemExport", "Can't write %1 to %2: it is written as a folder.").arg(ExportFormatTitle(format), outputName);
        return outcome;
    }
    return writeItems(
        request, [&] { return format.makeWriter(codec, {&out, QString(), &request}); }, outputName);
}

ExportOutcome ExportItemsToFile(const ExportRequest &request, const GameTextCodec &codec, const QString &outputPath)
{
    ExportOutcome outcome;
    for (const QString &gameFile : {request.itemsFile, CreationsFileNameFor(request.itemsFile)}) {
        if (sameFile(outputPath, gameFile)) {
            outcome.errorMessage =
                QStringLiteral("Can't write file \"%1\": it is a game file being read.").arg(outputPath);
            return outcome;
        }
    }
    const ExportFormatInfo &format = ExportFormatInfoOf(request.format);
    if (format.output == ExportOutput::Folder) {
        if (!format.makeWriter) {
            outcome.errorMessage =
                QCoreApplication::translate("ItemExport", "Can't write %1 item by item to \"%2\".").arg(ExportFormatTitle(format), outputPath);
            return outcome;
        }
        if (!QDir().mkpath(outputPath)) {
            outcome.errorMessage = QStringLiteral("Can't make folder \"%1\".").arg(outputPath);
            return outcome;
        }
        return writeItems(
            request, [&] { return format.makeWriter(codec, {nullptr, outputPath, &request}); }, outputPath);
    }
    OutputFile file(outputPath);
    if (!file.open()) {
        outcome.errorMessage = file.errorMessage();
        return outcome;
    }
    outcome = ExportItems(request, codec, file.device(), outputPath);
    if (!outcome.ok) {
        file.cancel();
        return outcome;
    }
    if (!file.commit()) {
        outcome.ok = false;
        outcome.errorMessage = file.errorMessage();
    }
    return outcome;
}

} // namespace kv
