// The JSON and CSV export over an items file and its recipes from the input,
// each output read back by a reader of its own: every record's numbers must
// come back exactly, and its texts as the code page decodes them.
//
// Byte 0: bits 0-1 the code page (three single-byte ones and Shift-JIS); bit
// 2 CSV, else JSON; bit 3 no recipes file; bit 4 the items are listed past one
// block of the writers (512 items), the file's records over and over with one
// index past its end among them, so that the blocks are encoded on threads.
// Byte 1: with bit 4, how many items past 513 (up to 15: a second block is
// what matters, and a longer export only takes longer to read back). Two bytes (little-endian): the
// recipes' length, then the recipes; the rest is the items file.

#include "FuzzSupport.h"

#include "data/GameText.h"
#include "data/ItemFields.h"
#include "data/RecipeBook.h"
#include "export/ItemExport.h"

#include <nlohmann/json.hpp>

#include <QBuffer>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace kv;
using kv::fuzz::check;

namespace {

const QString ItemsPath = QStringLiteral("/fuzz/items.dat");

struct Expected {
    qint32 itemIndex;
    ItemRecord record;
    const CreationRecord *recipe;
};

std::string text(QByteArrayView raw, const GameTextCodec &codec)
{
    const QByteArray utf8 = codec.decode(raw).toUtf8();
    return std::string(utf8.constData(), size_t(utf8.size()));
}

// A JSON document as the events a reader meets in it, in order. The export
// is read back against the events it must hold, without building the
// document, which took most of this target's time.
struct JsonEvent {
    enum class Kind { StartArray, EndArray, StartObject, EndObject, Key, Integer, String, Null, Other };
    Kind kind;
    qint64 number = 0;
    std::string text;
};

// What the export of `items` must read as: an array of one object per item,
// its ItemIndex, its fields in record order and its recipe or null.
std::vector<JsonEvent> expectedJson(const std::vector<Expected> &items, const GameTextCodec &codec)
{
    using Kind = JsonEvent::Kind;
    std::vector<JsonEvent> events;
    events.reserve(items.size() * (2 * (ItemFields().size() + RecipeFields().size()) + 8) + 2);
    events.push_back({Kind::StartArray});
    for (const Expected &item : items) {
        events.push_back({Kind::StartObject});
        events.push_back({Kind::Key, 0, "ItemIndex"});
        events.push_back({Kind::Integer, item.itemIndex});
        for (const ItemFieldInfo &field : ItemFields()) {
            events.push_back({Kind::Key, 0, field.name});
            if (field.kind == ItemFieldInfo::Kind::Text)
                events.push_back({Kind::String, 0, text(field.text(item.record), codec)});
            else
                events.push_back({Kind::Integer, field.number(item.record)});
        }
        events.push_back({Kind::Key, 0, "Recipe"});
        if (item.recipe) {
            events.push_back({Kind::StartObject});
            for (const RecipeFieldInfo &field : RecipeFields()) {
                events.push_back({Kind::Key, 0, field.name});
                events.push_back({Kind::Integer, field.number(*item.recipe)});
            }
            events.push_back({Kind::EndObject});
        } else {
            events.push_back({Kind::Null});
        }
        events.push_back({Kind::EndObject});
    }
    events.push_back({Kind::EndArray});
    return events;
}

class JsonChecker : public nlohmann::json_sax<nlohmann::json>
{
public:
    explicit JsonChecker(const std::vector<JsonEvent> &expected)
        : m_expected(expected)
    {
    }

    bool ended() const { return m_at == m_expected.size(); }

    bool null() override { return met(JsonEvent::Kind::Null); }
    bool boolean(bool) override { return met(JsonEvent::Kind::Other); }
    bool number_integer(number_integer_t value) override { return met(JsonEvent::Kind::Integer, value); }
    bool number_unsigned(number_unsigned_t value) override
    {
        return value <= number_unsigned_t(std::numeric_limits<qint64>::max()) ? met(JsonEvent::Kind::Integer, qint64(value))
                                                                               : met(JsonEvent::Kind::Other);
    }
    bool number_float(number_float_t, const string_t &) override { return met(JsonEvent::Kind::Other); }
    bool string(string_t &value) override { return met(JsonEvent::Kind::String, 0, &value); }
    bool binary(binary_t &) override { return met(JsonEvent::Kind::Other); }
    bool start_object(std::size_t) override { return met(JsonEvent::Kind::StartObject); }
    bool key(string_t &value) override { return met(JsonEvent::Kind::Key, 0, &value); }
    bool end_object() override { return met(JsonEvent::Kind::EndObject); }
    bool start_array(std::size_t) override { return met(JsonEvent::Kind::StartArray); }
    bool end_array() override { return met(JsonEvent::Kind::EndArray); }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override { return false; }

private:
    bool met(JsonEvent::Kind kind, qint64 number = 0, const std::string *text = nullptr)
    {
        check(m_at < m_expected.size(), "one object per item, and nothing after them");
        const JsonEvent &want = m_expected[m_at++];
        check(kind == want.kind, "the items' objects hold their fields in record order, then the recipe or null");
        if (kind == JsonEvent::Kind::Integer)
            check(number == want.number, "a number comes back exactly");
        if (kind == JsonEvent::Kind::Key)
            check(*text == want.text, "a key names its field");
        if (kind == JsonEvent::Kind::String)
            check(*text == want.text, "a text comes back as the code page decodes it");
        return true;
    }

    const std::vector<JsonEvent> &m_expected;
    size_t m_at = 0;
};

void checkJson(const QByteArray &out, const std::vector<Expected> &items, const GameTextCodec &codec)
{
    const std::vector<JsonEvent> expected = expectedJson(items, codec);
    JsonChecker checker(expected);
    check(nlohmann::json::sax_parse(out.constData(), out.constData() + out.size(), &checker), "the JSON parses");
    check(checker.ended(), "one object per item, each with every field and its recipe");
}

// RFC 4180, strictly: records end with CRLF, fields are apart by commas, a
// field with a comma, a quote, a CR or an LF is quoted with its quotes
// doubled, and nothing else is.
std::vector<std::vector<QByteArray>> readCsv(const QByteArray &in)
{
    std::vector<std::vector<QByteArray>> rows;
    std::vector<QByteArray> row;
    qsizetype at = 0;
    while (at < in.size()) {
        QByteArray field;
        if (in[at] == '"') {
            ++at;
            bool special = false;
            for (;;) {
                check(at < in.size(), "a quoted field is closed");
                if (in[at] == '"') {
                    if (at + 1 < in.size() && in[at + 1] == '"') {
                        field += '"';
                        special = true;
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                special |= in[at] == ',' || in[at] == '\r' || in[at] == '\n';
                field += in[at++];
            }
            check(special, "a field is quoted only when it needs to be");
        } else {
            while (at < in.size() && in[at] != ',' && in[at] != '\r') {
                check(in[at] != '"' && in[at] != '\n', "an unquoted field holds no quote and no line end");
                field += in[at++];
            }
        }
        row.push_back(field);
        check(at < in.size(), "the last record ends with CRLF");
        if (in[at] == ',') {
            ++at;
            continue;
        }
        check(in.mid(at, 2) == "\r\n", "a record ends with CRLF");
        at += 2;
        rows.push_back(std::move(row));
        row.clear();
    }
    check(row.empty(), "the last record ends with CRLF");
    return rows;
}

void checkCsv(const QByteArray &out, const std::vector<Expected> &items, const GameTextCodec &codec)
{
    const std::vector<std::vector<QByteArray>> rows = readCsv(out);
    check(rows.size() == items.size() + 1, "a header and one row per item");
    std::vector<QByteArray> header = {"ItemIndex"};
    for (const ItemFieldInfo &field : ItemFields())
        header.push_back(field.name);
    for (const RecipeFieldInfo &field : RecipeFields())
        header.push_back(QByteArray("Recipe") + field.name);
    check(rows[0] == header, "the header names every column");
    for (size_t i = 0; i < items.size(); ++i) {
        const std::vector<QByteArray> &row = rows[i + 1];
        const Expected &item = items[i];
        check(row.size() == header.size(), "every row has every column");
        size_t column = 0;
        check(row[column++] == QByteArray::number(item.itemIndex), "the ItemIndex comes back");
        for (const ItemFieldInfo &field : ItemFields()) {
            const QByteArray &cell = row[column++];
            if (field.kind == ItemFieldInfo::Kind::Text) {
                const std::string expected = text(field.text(item.record), codec);
                check(cell.toStdString() == expected, "a text comes back as the code page decodes it");
            } else {
                check(cell == QByteArray::number(field.number(item.record)), "a number comes back exactly");
            }
        }
        for (const RecipeFieldInfo &field : RecipeFields()) {
            const QByteArray &cell = row[column++];
            check(item.recipe ? cell == QByteArray::number(field.number(*item.recipe)) : cell.isEmpty(),
                  "a recipe's numbers, empty without one");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::ByteStream input(data, size);
    const std::uint8_t flags = input.byte();
    const std::uint8_t extra = input.byte();
    const GameTextCodec &codec = fuzz::codecFor(flags);
    const bool csv = flags & 4;
    const bool recipesThere = !(flags & 8);
    const bool manyItems = flags & 16;
    const QByteArray recipes = input.bytes(input.u16());
    const QByteArray items = input.bytes(input.remaining());

    std::vector<fuzz::BytesAsFiles::File> files = {{ItemsPath, &items}};
    if (recipesThere)
        files.push_back({CreationsFileNameFor(ItemsPath), &recipes});
    const fuzz::BytesAsFiles game(files);

    RecipeBook book;
    if (recipesThere)
        check(book.load(CreationsFileNameFor(ItemsPath)) == ReadStatus::Ok, "the recipes load");

    ExportRequest request;
    request.itemsFile = ItemsPath;
    request.format = csv ? ExportFormat::Csv : ExportFormat::Json;
    const qint32 records = qint32(items.size() / ItemRecord::Size);
    std::vector<Expected> expected;
    const auto expect = [&](qint32 itemIndex) {
        ItemRecord record;
        std::memcpy(record.data(), items.constData() + qsizetype(itemIndex) * ItemRecord::Size, ItemRecord::Size);
        expected.push_back({itemIndex, record, book.find(itemIndex)});
    };
    if (manyItems) {
        request.itemIndexes.emplace();
        for (int i = 0; i < 513 + (extra & 15); ++i) {
            const qint32 itemIndex = i % (records + 1);
            request.itemIndexes->push_back(itemIndex);
            // The index past the end names no record: left out.
            if (itemIndex < records)
                expect(itemIndex);
        }
    } else {
        for (qint32 itemIndex = 0; itemIndex < records; ++itemIndex)
            expect(itemIndex);
    }

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    const ExportOutcome outcome = ExportItems(request, codec, out, QStringLiteral("standard output"));
    check(outcome.ok && outcome.errorMessage.isEmpty(), "an export to memory succeeds");
    check(outcome.itemCount == qint64(expected.size()), "every item is counted");
    check(outcome.noRecipesFile == !recipesThere, "a missing recipes file is told");
    if (csv)
        checkCsv(out.data(), expected, codec);
    else
        checkJson(out.data(), expected, codec);
    return 0;
}
