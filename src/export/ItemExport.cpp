#include "ItemExport.h"

#include "data/GameText.h"
#include "data/ItemFields.h"
#include "data/OutputFile.h"
#include "data/RecipeBook.h"
#include "data/RecordFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cstring>
#include <deque>
#include <future>
#include <limits>
#include <optional>
#include <string_view>

namespace kv {
namespace {

// Items are encoded a block at a time on threads of their own while the
// blocks before are written: formatting would otherwise wait for the disk,
// and the disk for formatting.
constexpr size_t BlockItems = 512;
// Blocks encoded or being encoded ahead of the one written: enough to keep
// both cores busy, few enough to bound the memory.
constexpr size_t BlocksAhead = 3;

QString writeFailure(const QString &name, const QString &reason)
{
    return QCoreApplication::translate("ItemExport", "Can't write file \"%1\": %2.").arg(name, reason);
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
    void number(qint32 value)
    {
        // Most of a record's numbers are one digit (zeros above all).
        if (value >= 0 && value < 10) {
            *m_at++ = char('0' + value);
            return;
        }
        m_at = std::to_chars(m_at, m_at + 12, value).ptr;
    }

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
        bool needsQuotes = false; // in a CSV field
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
            fill(csv[size_t(byte)], c, decoded);
            // Stopped at, so that the walk that writes a text also says
            // whether it needs quotes.
            if (c == ',' || c == '"' || c == '\r' || c == '\n') {
                csv[size_t(byte)].unchanged = false;
                csv[size_t(byte)].needsQuotes = true;
            }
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

    // As putUtf8, for a CSV field: whether the text written holds a
    // character that needs quotes.
    bool putCsvUtf8(QByteArrayView text, Cursor &out) const
    {
        if (!codec.isSingleByte()) {
            char *const start = out.mark();
            out.put(codec.decode(text).toUtf8());
            return needsCsvQuotes(out.since(start));
        }
        // Single-byte pages keep ASCII as it is: the game's bytes need
        // quotes where their encoding does.
        bool special = false;
        qsizetype runStart = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const Piece &piece = csv[static_cast<unsigned char>(text[i])];
            if (piece.unchanged)
                continue;
            out.put(text.data() + runStart, i - runStart);
            out.put(piece.bytes.data(), piece.size);
            special = special || piece.needsQuotes;
            runStart = i + 1;
        }
        out.put(text.data() + runStart, text.size() - runStart);
        return special;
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
    Table csv; // utf8, stopping at the characters that need quotes
    Table json;
};

// The one-file formats: items are gathered into blocks, each block encoded
// into bytes on a thread of its own, and the bytes written to the device in
// the items' order on the thread that adds them.
class BufferedItemWriter : public ItemWriter
{
public:
    BufferedItemWriter(const GameTextCodec &codec, QIODevice &out)
        : m_encoding(codec)
        , m_out(out)
    {
    }
    // Waits for the blocks still being encoded: they read this writer.
    ~BufferedItemWriter() override { m_encoded.clear(); }

    bool add(qint32 itemIndex, const ItemRecord &record, const CreationRecord *recipe) final
    {
        if (m_failed)
            return false;
        m_block.push_back({itemIndex, record, recipe ? std::optional<CreationRecord>(*recipe) : std::nullopt});
        ++m_itemsAdded;
        if (m_block.size() < BlockItems)
            return true;
        startEncoding();
        // Whatever is ready goes out now; the writer waits only when too far ahead.
        while (!m_encoded.empty()
               && (m_encoded.size() > BlocksAhead
                   || m_encoded.front().wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
            if (!writeFirstEncoded())
                return false;
        }
        return true;
    }

    bool finish() final
    {
        if (m_failed)
            return false;
        if (m_blocksStarted == 0) {
            // A small export: no thread for one block.
            if (!write(std::exchange(m_head, {})) || !write(encodeBlock(std::move(m_block), {}, true).bytes))
                return false;
            m_block.clear();
        } else {
            if (!m_block.empty())
                startEncoding();
            while (!m_encoded.empty()) {
                if (!writeFirstEncoded())
                    return false;
            }
        }
        return write(ending(m_itemsAdded == 0).toByteArray());
    }

    QString errorString() const final { return m_out.errorString(); }

protected:
    struct Item {
        qint32 itemIndex;
        ItemRecord record;
        std::optional<CreationRecord> recipe;
    };
    using Block = std::vector<Item>;

    // Appends the item's encoding to `out`; `first`: no item before it in
    // the export. `scratch` is the block's own. Called on several threads at
    // once: reads the writer only.
    virtual void encode(const Item &item, bool first, QByteArray &out, QByteArray &scratch) const = 0;
    // What ends the export; `empty`: no item was written.
    virtual QByteArrayView ending(bool empty) const = 0;

    Encoding m_encoding;
    // Written before the first item (the CSV header).
    QByteArray m_head;

private:
    // A block's items and the bytes they were encoded into; both kept, once
    // written, for a later block (fresh memory for each block costs more
    // than encoding it).
    struct Encoded {
        Block block;
        QByteArray bytes;
    };

    Encoded encodeBlock(Block block, QByteArray out, bool firstBlock) const
    {
        QByteArray scratch;
        bool first = firstBlock;
        for (const Item &item : block) {
            // Room for the widest item, grown by doubling.
            if (out.capacity() - out.size() < Cursor::RecordRoom)
                out.reserve(std::max(2 * out.capacity(), out.size() + Cursor::RecordRoom));
            encode(item, first, out, scratch);
            first = false;
        }
        return {std::move(block), std::move(out)};
    }

    void startEncoding()
    {
        const bool firstBlock = m_blocksStarted++ == 0;
        QByteArray out;
        if (!m_spareBytes.empty()) {
            out = std::move(m_spareBytes.back());
            m_spareBytes.pop_back();
        }
        m_encoded.push_back(std::async(std::launch::async,
                                       [this, firstBlock, block = std::move(m_block), out = std::move(out)]() mutable {
                                           return encodeBlock(std::move(block), std::move(out), firstBlock);
                                       }));
        m_block = Block();
        if (!m_spareBlocks.empty()) {
            m_block = std::move(m_spareBlocks.back());
            m_spareBlocks.pop_back();
        }
        m_block.reserve(BlockItems);
    }

    bool writeFirstEncoded()
    {
        Encoded encoded = m_encoded.front().get();
        m_encoded.pop_front();
        const bool written = write(std::exchange(m_head, {})) && write(encoded.bytes);
        if (!written) {
            // The blocks still being encoded are waited for, and dropped.
            m_encoded.clear();
            return false;
        }
        encoded.block.clear();
        m_spareBlocks.push_back(std::move(encoded.block));
        encoded.bytes.resize(0);
        m_spareBytes.push_back(std::move(encoded.bytes));
        return true;
    }

    bool write(const QByteArray &bytes)
    {
        if (!bytes.isEmpty() && m_out.write(bytes) != bytes.size())
            m_failed = true;
        return !m_failed;
    }

    QIODevice &m_out;
    bool m_failed = false;
    Block m_block;
    int m_blocksStarted = 0;
    qint64 m_itemsAdded = 0;
    std::vector<Block> m_spareBlocks;
    std::vector<QByteArray> m_spareBytes;
    // Last: destroyed first, so that no encoding outlives what it reads.
    std::deque<std::future<Encoded>> m_encoded;
};

class JsonItemWriter final : public BufferedItemWriter
{
public:
    using BufferedItemWriter::BufferedItemWriter;

private:
    void encode(const Item &item, bool first, QByteArray &buffer, QByteArray &) const override
    {
        const ItemRecord &record = item.record;
        const CreationRecord *recipe = item.recipe ? &*item.recipe : nullptr;
        Cursor out(buffer);
        out.put(first ? QByteArrayView("[\n{\"ItemIndex\":") : QByteArrayView(",\n{\"ItemIndex\":"));
        out.number(item.itemIndex);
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

    QByteArrayView ending(bool empty) const override { return empty ? QByteArrayView("[]\n") : QByteArrayView("\n]\n"); }
};

class CsvItemWriter final : public BufferedItemWriter
{
public:
    CsvItemWriter(const GameTextCodec &codec, QIODevice &out)
        : BufferedItemWriter(codec, out)
    {
        m_head += "ItemIndex";
        for (const ItemFieldInfo &field : ItemFields()) {
            m_head += ',';
            m_head += field.name;
        }
        for (const RecipeFieldInfo &field : RecipeFields()) {
            m_head += ",Recipe";
            m_head += field.name;
        }
        m_head += "\r\n";
    }

private:
    void encode(const Item &item, bool, QByteArray &buffer, QByteArray &scratch) const override
    {
        const ItemRecord &record = item.record;
        const CreationRecord *recipe = item.recipe ? &*item.recipe : nullptr;
        Cursor out(buffer);
        out.number(item.itemIndex);
        for (const ItemFieldInfo &field : ItemFields()) {
            out.put(',');
            if (field.kind != ItemFieldInfo::Kind::Text) {
                out.number(field.number(record));
                continue;
            }
            // Written as it is; the rare text that needs quotes is written again.
            char *const start = out.mark();
            if (!m_encoding.putCsvUtf8(field.text(record), out))
                continue;
            scratch = out.since(start).toByteArray();
            out.rewind(start);
            putCsvQuoted(scratch, out);
        }
        for (const RecipeFieldInfo &field : RecipeFields()) {
            out.put(',');
            if (recipe)
                out.number(field.number(*recipe));
        }
        out.put("\r\n", 2);
    }

    QByteArrayView ending(bool) const override { return {}; }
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
                QCoreApplication::translate("ItemExport", "Can't write file \"%1\": it is a game file being read.").arg(outputPath);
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
            outcome.errorMessage = QCoreApplication::translate("ItemExport", "Can't make folder \"%1\".").arg(outputPath);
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
