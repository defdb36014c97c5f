#include "ItemDiff.h"

#include "data/GameText.h"
#include "data/ItemFields.h"
#include "data/RecipeBook.h"
#include "data/RecordFile.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <limits>

namespace kv {
namespace {

DiffValue numberValue(qint32 number)
{
    DiffValue value;
    value.kind = DiffValue::Kind::Number;
    value.number = number;
    return value;
}

DiffValue textValue(QString text)
{
    DiffValue value;
    value.kind = DiffValue::Kind::Text;
    value.text = std::move(text);
    return value;
}

bool sameRecipe(const CreationRecord *a, const CreationRecord *b)
{
    if (!a || !b)
        return a == b;
    for (const RecipeFieldInfo &field : RecipeFields()) {
        if (field.number(*a) != field.number(*b))
            return false;
    }
    return true;
}

void compareFields(const ItemRecord &oldRecord, const ItemRecord &newRecord, const GameTextCodec &codec,
                   std::vector<FieldChange> &changes)
{
    for (const ItemFieldInfo &field : ItemFields()) {
        if (field.kind == ItemFieldInfo::Kind::Text) {
            const QByteArrayView oldText = field.text(oldRecord);
            const QByteArrayView newText = field.text(newRecord);
            if (oldText != newText)
                changes.push_back({QString::fromLatin1(field.name), textValue(codec.decode(oldText)),
                                   textValue(codec.decode(newText))});
        } else {
            const qint32 oldNumber = field.number(oldRecord);
            const qint32 newNumber = field.number(newRecord);
            if (oldNumber != newNumber)
                changes.push_back({QString::fromLatin1(field.name), numberValue(oldNumber), numberValue(newNumber)});
        }
    }
}

void compareRecipes(const CreationRecord *oldRecipe, const CreationRecord *newRecipe, std::vector<FieldChange> &changes)
{
    for (const RecipeFieldInfo &field : RecipeFields()) {
        const DiffValue oldValue = oldRecipe ? numberValue(field.number(*oldRecipe)) : DiffValue();
        const DiffValue newValue = newRecipe ? numberValue(field.number(*newRecipe)) : DiffValue();
        // A recipe that appears or goes lists every field, null on one side.
        if (oldValue.kind != newValue.kind || oldValue.number != newValue.number)
            changes.push_back({QStringLiteral("Recipe.") + QString::fromLatin1(field.name), oldValue, newValue});
    }
}

struct Side {
    Side(const QString &itemsFile)
        : items(itemsFile, ItemRecord::Size)
        , creationsFile(CreationsFileNameFor(itemsFile))
    {
    }

    RecordReader items;
    QString creationsFile;
    RecipeBook recipes;
    ItemRecord record;
    bool ended = false;
};

// Opens the items file and loads the recipes; false with the message.
bool open(Side &side, QString &errorMessage)
{
    if (side.items.open() != ReadStatus::Ok) {
        errorMessage = side.items.errorMessage();
        return false;
    }
    // A recipes file that can't be opened gives no recipes, as on the card.
    if (side.recipes.load(side.creationsFile) == ReadStatus::Failed) {
        errorMessage = side.recipes.errorMessage();
        return false;
    }
    return true;
}

// Reads the side's next record; false on a read failure.
bool advance(Side &side, QString &errorMessage)
{
    if (side.ended)
        return true;
    const ReadStatus status = side.items.next(side.record.data());
    if (status == ReadStatus::Failed) {
        errorMessage = side.items.errorMessage();
        return false;
    }
    side.ended = status != ReadStatus::Ok;
    return true;
}

void warnLeftovers(const Side &side, QStringList &warnings)
{
    if (side.items.leftoverBytes() > 0)
        warnings.append(leftoverBytesMessage(side.items.path(), side.items.leftoverBytes()));
    if (side.recipes.leftoverBytes() > 0)
        warnings.append(leftoverBytesMessage(side.creationsFile, side.recipes.leftoverBytes()));
}

// A text as the patch notes show it: in double quotes, line breaks as \n.
QString quoted(const QString &text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    shown.replace(QLatin1Char('\r'), QStringLiteral("\\n"));
    shown.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

QString shownValue(const DiffValue &value)
{
    switch (value.kind) {
    case DiffValue::Kind::Number:
        return QString::number(value.number);
    case DiffValue::Kind::Text:
        return quoted(value.text);
    case DiffValue::Kind::None:
        break;
    }
    return QStringLiteral("none");
}

std::string utf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

nlohmann::ordered_json jsonValue(const DiffValue &value)
{
    switch (value.kind) {
    case DiffValue::Kind::Number:
        return value.number;
    case DiffValue::Kind::Text:
        return utf8(value.text);
    case DiffValue::Kind::None:
        break;
    }
    return nullptr;
}

} // namespace

DiffOutcome CompareItemFiles(const QString &oldItemsFile, const QString &newItemsFile, const GameTextCodec &codec)
{
    DiffOutcome outcome;
    Side oldSide(oldItemsFile);
    Side newSide(newItemsFile);
    if (!open(oldSide, outcome.errorMessage) || !open(newSide, outcome.errorMessage))
        return outcome;

    ItemDiff &diff = outcome.diff;
    for (qint32 itemIndex = 0;; ++itemIndex) {
        if (!advance(oldSide, outcome.errorMessage) || !advance(newSide, outcome.errorMessage))
            return outcome;
        if (oldSide.ended && newSide.ended)
            break;
        if (oldSide.ended) {
            diff.added.push_back({itemIndex, codec.decode(newSide.record.Name()), {}});
        } else if (newSide.ended) {
            diff.removed.push_back({itemIndex, codec.decode(oldSide.record.Name()), {}});
        } else {
            const CreationRecord *oldRecipe = oldSide.recipes.find(itemIndex);
            const CreationRecord *newRecipe = newSide.recipes.find(itemIndex);
            const bool sameBytes = std::memcmp(oldSide.record.data(), newSide.record.data(), ItemRecord::Size) == 0;
            if (!sameBytes || !sameRecipe(oldRecipe, newRecipe)) {
                DiffEntry entry{itemIndex, codec.decode(newSide.record.Name()), {}};
                if (!sameBytes)
                    compareFields(oldSide.record, newSide.record, codec, entry.fields);
                compareRecipes(oldRecipe, newRecipe, entry.fields);
                // Bytes after a text's end may differ without any field differing.
                if (!entry.fields.empty())
                    diff.changed.push_back(std::move(entry));
            }
        }
        // The last index a qint32 holds ends both files.
        if (itemIndex == std::numeric_limits<qint32>::max())
            break;
    }
    warnLeftovers(oldSide, outcome.warnings);
    warnLeftovers(newSide, outcome.warnings);
    outcome.ok = true;
    return outcome;
}

QByteArray DiffAsText(const ItemDiff &diff)
{
    QString text;
    const auto section = [&](const char *title, const std::vector<DiffEntry> &entries) {
        if (entries.empty())
            return;
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QString::fromLatin1(title) + QLatin1Char('\n');
        for (const DiffEntry &entry : entries) {
            text += QString::number(entry.itemIndex) + QStringLiteral(". ") + entry.name + QLatin1Char('\n');
            for (const FieldChange &change : entry.fields) {
                text += QStringLiteral("  ") + change.field + QStringLiteral(": ") + shownValue(change.oldValue)
                    + QStringLiteral(" \u2192 ") + shownValue(change.newValue) + QLatin1Char('\n');
            }
        }
    };
    section("Added", diff.added);
    section("Removed", diff.removed);
    section("Changed", diff.changed);
    return text.toUtf8();
}

QByteArray DiffAsJson(const ItemDiff &diff)
{
    using Json = nlohmann::ordered_json;
    const auto list = [](const std::vector<DiffEntry> &entries, bool withFields) {
        Json array = Json::array();
        for (const DiffEntry &entry : entries) {
            Json item = Json::object();
            item["ItemIndex"] = entry.itemIndex;
            item["Name"] = utf8(entry.name);
            if (withFields) {
                Json fields = Json::array();
                for (const FieldChange &change : entry.fields) {
                    Json field = Json::object();
                    field["field"] = utf8(change.field);
                    field["old"] = jsonValue(change.oldValue);
                    field["new"] = jsonValue(change.newValue);
                    fields.push_back(std::move(field));
                }
                item["fields"] = std::move(fields);
            }
            array.push_back(std::move(item));
        }
        return array;
    };
    Json document = Json::object();
    document["added"] = list(diff.added, false);
    document["removed"] = list(diff.removed, false);
    document["changed"] = list(diff.changed, true);
    const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    return QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace kv
