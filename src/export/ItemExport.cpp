#include "ItemExport.h"

#include "GameFiles.h"
#include "ItemFields.h"

#include "data/CreationProducts.h"
#include "data/GameText.h"

#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>

#include <nlohmann/json.hpp>

#include <limits>

namespace kv {
namespace {

constexpr qsizetype FlushAt = 1 << 16;

QByteArray utf8(const GameTextCodec &codec, QByteArrayView text)
{
    return codec.decode(text).toUtf8();
}

std::string utf8String(const GameTextCodec &codec, QByteArrayView text)
{
    const QByteArray bytes = utf8(codec, text);
    return std::string(bytes.constData(), size_t(bytes.size()));
}

QString writeFailure(const QString &name, const QIODevice &out)
{
    return QStringLiteral("Can't write file \"%1\": %2.").arg(name, out.errorString());
}

bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo infoA(a);
    const QFileInfo infoB(b);
    return infoA.exists() && infoB.exists() && infoA.canonicalFilePath() == infoB.canonicalFilePath();
}

} // namespace

QByteArray CsvField(QByteArrayView text)
{
    const bool quote = std::any_of(text.begin(), text.end(),
                                   [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
    if (!quote)
        return text.toByteArray();
    QByteArray field;
    field.reserve(text.size() + 2);
    field += '"';
    for (char c : text) {
        if (c == '"')
            field += '"';
        field += c;
    }
    field += '"';
    return field;
}

// One object per item built once with every key; each item only replaces the
// values, so the keys are not made again for every record.
struct ItemExportWriter::Json {
    using Object = nlohmann::ordered_json;

    Object item = Object::object();
    Object recipe = Object::object();

    Json()
    {
        item["ItemIndex"] = 0;
        for (const ItemFieldInfo &field : ItemFields())
            item[field.name] = nullptr;
        item["Recipe"] = nullptr;
        for (const RecipeFieldInfo &field : RecipeFields())
            recipe[field.name] = 0;
    }
};

ItemExportWriter::ItemExportWriter(ExportFormat format, const GameTextCodec &codec, QIODevice &out)
    : m_format(format)
    , m_codec(codec)
    , m_out(out)
{
    if (m_format == ExportFormat::Json) {
        m_json = std::make_unique<Json>();
        return;
    }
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

ItemExportWriter::~ItemExportWriter() = default;

bool ItemExportWriter::add(qint32 itemIndex, const ItemRecord &record, const CreationRecord *recipe)
{
    if (m_failed)
        return false;
    if (m_format == ExportFormat::Json) {
        auto &values = m_json->item.get_ref<Json::Object::object_t &>();
        auto value = values.begin();
        (value++)->second = itemIndex;
        for (const ItemFieldInfo &field : ItemFields()) {
            if (field.kind == ItemFieldInfo::Kind::Text)
                (value++)->second = utf8String(m_codec, field.text(record));
            else
                (value++)->second = field.number(record);
        }
        if (recipe) {
            auto &recipeValues = m_json->recipe.get_ref<Json::Object::object_t &>();
            auto recipeValue = recipeValues.begin();
            for (const RecipeFieldInfo &field : RecipeFields())
                (recipeValue++)->second = field.number(*recipe);
            value->second = m_json->recipe;
        } else {
            value->second = nullptr;
        }
        m_buffer += m_first ? "[\n" : ",\n";
        const std::string text = m_json->item.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        m_buffer.append(text.data(), qsizetype(text.size()));
    } else {
        m_buffer += QByteArray::number(itemIndex);
        for (const ItemFieldInfo &field : ItemFields()) {
            m_buffer += ',';
            if (field.kind == ItemFieldInfo::Kind::Text)
                m_buffer += CsvField(utf8(m_codec, field.text(record)));
            else
                m_buffer += QByteArray::number(field.number(record));
        }
        for (const RecipeFieldInfo &field : RecipeFields()) {
            m_buffer += ',';
            if (recipe)
                m_buffer += QByteArray::number(field.number(*recipe));
        }
        m_buffer += "\r\n";
    }
    m_first = false;
    return flushIfFull();
}

bool ItemExportWriter::finish()
{
    if (m_failed)
        return false;
    if (m_format == ExportFormat::Json)
        m_buffer += m_first ? "[]\n" : "\n]\n";
    return flush();
}

bool ItemExportWriter::flushIfFull()
{
    return m_buffer.size() < FlushAt || flush();
}

bool ItemExportWriter::flush()
{
    if (!m_buffer.isEmpty() && m_out.write(m_buffer) != m_buffer.size())
        m_failed = true;
    m_buffer.clear();
    return !m_failed;
}

ExportOutcome ExportItems(const ExportRequest &request, const GameTextCodec &codec, QIODevice &out,
                          const QString &outputName)
{
    ExportOutcome outcome;
    RecordReader items(request.itemsFile, ItemRecord::Size);
    if (!items.open()) {
        outcome.errorMessage = items.errorMessage();
        return outcome;
    }
    const QString creationsFile = CreationsFileNameFor(request.itemsFile);
    RecipeBook recipes;
    if (!recipes.load(creationsFile)) {
        outcome.errorMessage = recipes.errorMessage();
        return outcome;
    }

    ItemExportWriter writer(request.format, codec, out);
    ItemRecord record;
    const auto write = [&](qint32 itemIndex) {
        if (writer.add(itemIndex, record, recipes.find(itemIndex))) {
            ++outcome.itemCount;
            return true;
        }
        outcome.errorMessage = writeFailure(outputName, out);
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
        if (!outcome.errorMessage.isEmpty())
            return outcome;
        if (items.leftoverBytes() > 0)
            outcome.warnings.append(LeftoverBytesMessage(request.itemsFile, items.leftoverBytes()));
    }
    if (recipes.leftoverBytes() > 0)
        outcome.warnings.append(LeftoverBytesMessage(creationsFile, recipes.leftoverBytes()));
    if (!writer.finish()) {
        outcome.errorMessage = writeFailure(outputName, out);
        return outcome;
    }
    outcome.ok = true;
    return outcome;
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
    QSaveFile file(outputPath);
    if (!file.open(QIODevice::WriteOnly)) {
        outcome.errorMessage = writeFailure(outputPath, file);
        return outcome;
    }
    outcome = ExportItems(request, codec, file, outputPath);
    if (!outcome.ok) {
        file.cancelWriting();
        return outcome;
    }
    if (!file.commit()) {
        outcome.ok = false;
        outcome.errorMessage = writeFailure(outputPath, file);
    }
    return outcome;
}

} // namespace kv
