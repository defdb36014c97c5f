// The comparison of two versions of a game over files cut from the input, and
// its text and JSON forms.
//
// Byte 0: bits 0-1 the code page; bit 2 the old side has no recipes file, bit
// 3 the new side has none; bit 4 the new items file is the old one patched,
// bit 5 the new recipes are the old ones. Then three lengths (two bytes each,
// little-endian) and the parts they measure: the old items file, the old
// recipes, the new recipes. The rest is the new items file, or with bit 4 the
// patches made to a copy of the old one: an offset (two bytes), a length (one
// byte) and the bytes written there, the file growing with zeros when they
// reach past its end; a length of 0 cuts the file at the offset. Patches keep
// most records equal, which independent files would almost never be.

#include "FuzzSupport.h"

#include "data/GameText.h"
#include "data/ItemFields.h"
#include "data/RecipeBook.h"
#include "diff/ItemDiff.h"

#include <nlohmann/json.hpp>

#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

using namespace kv;
using kv::fuzz::check;

namespace {

const QString OldItems = QStringLiteral("/fuzz/old/items.dat");
const QString NewItems = QStringLiteral("/fuzz/new/items.dat");

QByteArray patched(QByteArray file, fuzz::ByteStream &patches)
{
    while (patches.remaining() >= 3) {
        // Anywhere in the file or one record past it.
        const qsizetype at = patches.u16() % (file.size() + ItemRecord::Size + 1);
        const QByteArray bytes = patches.bytes(patches.byte());
        if (bytes.isEmpty()) {
            file.truncate(at);
            continue;
        }
        if (file.size() < at + bytes.size())
            file.resize(at + bytes.size(), '\0');
        std::memcpy(file.data() + at, bytes.constData(), size_t(bytes.size()));
    }
    return file;
}

ItemRecord recordAt(const QByteArray &file, qint32 itemIndex)
{
    ItemRecord record;
    std::memcpy(record.data(), file.constData() + qsizetype(itemIndex) * ItemRecord::Size, ItemRecord::Size);
    return record;
}

// The fields that differ between two states of an item, by the table of
// fields: texts by their bytes, numbers by value, a recipe that appears or
// goes with every field.
std::vector<QString> differingFields(const ItemRecord &oldRecord, const CreationRecord *oldRecipe,
                                     const ItemRecord &newRecord, const CreationRecord *newRecipe)
{
    std::vector<QString> fields;
    for (const ItemFieldInfo &field : ItemFields()) {
        const bool differs = field.kind == ItemFieldInfo::Kind::Text
            ? field.text(oldRecord) != field.text(newRecord)
            : field.number(oldRecord) != field.number(newRecord);
        if (differs)
            fields.push_back(QString::fromLatin1(field.name));
    }
    for (const RecipeFieldInfo &field : RecipeFields()) {
        const bool differs = (oldRecipe == nullptr) != (newRecipe == nullptr)
            || (oldRecipe && field.number(*oldRecipe) != field.number(*newRecipe));
        if (differs)
            fields.push_back(QStringLiteral("Recipe.") + QString::fromLatin1(field.name));
    }
    return fields;
}

void checkValue(const DiffValue &value, const QString &field, const ItemRecord &record, const CreationRecord *recipe,
                qint64 records, const GameTextCodec &codec)
{
    if (field.startsWith(QLatin1String("Recipe."))) {
        if (!recipe) {
            check(value.kind == DiffValue::Kind::None, "a side without the recipe shows none");
            return;
        }
        const QByteArray name = field.mid(7).toLatin1();
        for (const RecipeFieldInfo &info : RecipeFields()) {
            if (name == info.name)
                check(value.kind == DiffValue::Kind::Number && value.number == info.number(*recipe),
                      "a recipe's value is the side's recipe's number");
        }
    } else {
        const QByteArray name = field.toLatin1();
        for (const ItemFieldInfo &info : ItemFields()) {
            if (name != info.name)
                continue;
            if (info.kind == ItemFieldInfo::Kind::Text)
                check(value.kind == DiffValue::Kind::Text && value.text == codec.decode(info.text(record)),
                      "a text's value is the side's text, decoded");
            else
                check(value.kind == DiffValue::Kind::Number && value.number == info.number(record),
                      "a number's value is the side's number");
        }
    }
    if (value.referenceName)
        check(value.number >= 0 && value.number < records, "a named reference names a record of its side");
}

bool validUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

// The patch notes, line by line: the sections in order, each entry's heading
// and one line per field; no text of the game can start a line of its own.
void checkText(const ItemDiff &diff, const QByteArray &text)
{
    check(validUtf8(text), "the patch notes are UTF-8");
    check(diff.isEmpty() == text.isEmpty(), "no differences, no notes");
    if (text.isEmpty())
        return;
    check(text.endsWith('\n'), "the notes end with a line end");
    check(std::none_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x20 && c != '\n'; }),
          "control characters are escaped");
    const QList<QByteArray> lines = text.chopped(1).split('\n');
    qsizetype at = 0;
    const auto line = [&]() -> QByteArray {
        check(at < lines.size(), "no line is missing");
        return lines[at++];
    };
    bool first = true;
    const auto section = [&](const char *title, const std::vector<DiffEntry> &entries) {
        if (entries.empty())
            return;
        if (!first)
            check(line().isEmpty(), "sections are apart by a blank line");
        first = false;
        check(line() == title, "a section starts with its title");
        for (const DiffEntry &entry : entries) {
            check(line().startsWith(QByteArray::number(entry.itemIndex) + ". "), "an entry's heading is its line");
            for (const FieldChange &change : entry.fields)
                check(line().startsWith("  " + change.field.toUtf8() + ": "), "a field's change is its line");
        }
    };
    section("Added", diff.added);
    section("Removed", diff.removed);
    section("Changed", diff.changed);
    check(at == lines.size(), "no line more");
}

std::string utf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

void checkJsonValue(const nlohmann::json &json, const DiffValue &value)
{
    switch (value.kind) {
    case DiffValue::Kind::None:
        check(json.is_null(), "no recipe is null");
        break;
    case DiffValue::Kind::Number:
        check(json.is_number_integer() && json.get<qint64>() == value.number, "a number is the number");
        break;
    case DiffValue::Kind::Text:
        check(json.is_string() && json.get<std::string>() == utf8(value.text), "a text is the text");
        break;
    }
}

void checkJson(const ItemDiff &diff, const QByteArray &text)
{
    const nlohmann::json document = nlohmann::json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
    check(!document.is_discarded(), "the JSON parses");
    check(document.is_object() && document.size() == 3, "added, removed and changed");
    const auto list = [&](const char *key, const std::vector<DiffEntry> &entries, bool withFields) {
        const auto found = document.find(key);
        check(found != document.end() && found->is_array() && found->size() == entries.size(),
              "one object per entry");
        for (size_t i = 0; i < entries.size(); ++i) {
            const nlohmann::json &item = (*found)[i];
            const DiffEntry &entry = entries[i];
            check(item.value("ItemIndex", qint64(-1)) == entry.itemIndex, "an entry's ItemIndex");
            check(item.value("Name", std::string("\x01")) == utf8(entry.name), "an entry's name");
            if (!withFields)
                continue;
            const auto fields = item.find("fields");
            check(fields != item.end() && fields->is_array() && fields->size() == entry.fields.size(),
                  "one object per field");
            for (size_t f = 0; f < entry.fields.size(); ++f) {
                const nlohmann::json &field = (*fields)[f];
                check(field.value("field", std::string()) == utf8(entry.fields[f].field), "a field's name");
                check(field.contains("old") && field.contains("new"), "both values");
                checkJsonValue(field["old"], entry.fields[f].oldValue);
                checkJsonValue(field["new"], entry.fields[f].newValue);
            }
        }
    };
    list("added", diff.added, false);
    list("removed", diff.removed, false);
    list("changed", diff.changed, true);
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
    const GameTextCodec &codec = fuzz::codecFor(flags);
    const bool oldRecipesThere = !(flags & 4);
    const bool newRecipesThere = !(flags & 8);
    const std::uint16_t oldItemsSize = input.u16();
    const std::uint16_t oldRecipesSize = input.u16();
    const std::uint16_t newRecipesSize = input.u16();
    const QByteArray oldItems = input.bytes(oldItemsSize);
    const QByteArray oldRecipes = input.bytes(oldRecipesSize);
    const QByteArray newRecipes = flags & 32 ? oldRecipes : input.bytes(newRecipesSize);
    const QByteArray newItems = flags & 16 ? patched(oldItems, input) : input.bytes(input.remaining());

    std::vector<fuzz::BytesAsFiles::File> files = {{OldItems, &oldItems}, {NewItems, &newItems}};
    if (oldRecipesThere)
        files.push_back({CreationsFileNameFor(OldItems), &oldRecipes});
    if (newRecipesThere)
        files.push_back({CreationsFileNameFor(NewItems), &newRecipes});
    const fuzz::BytesAsFiles game(files);

    const DiffOutcome outcome = CompareItemFiles(OldItems, NewItems, codec);
    check(outcome.ok, "files read to their ends compare without failure");
    const ItemDiff &diff = outcome.diff;

    // One warning for each side without recipes and for each file with a
    // part-record at its end.
    const auto leftover = [](const QByteArray &file, int recordSize) { return file.size() % recordSize != 0; };
    const qsizetype warnings = !oldRecipesThere + !newRecipesThere + leftover(oldItems, ItemRecord::Size)
        + leftover(newItems, ItemRecord::Size) + (oldRecipesThere && leftover(oldRecipes, CreationRecord::Size))
        + (newRecipesThere && leftover(newRecipes, CreationRecord::Size));
    check(outcome.warnings.size() == warnings, "one warning per missing recipes file and per part-record");

    const qint32 oldCount = qint32(oldItems.size() / ItemRecord::Size);
    const qint32 newCount = qint32(newItems.size() / ItemRecord::Size);

    // Added and removed: the records one file has beyond the other's end,
    // in order, with their names in that file.
    const auto checkBeyond = [&](const std::vector<DiffEntry> &entries, qint32 from, qint32 to, const QByteArray &file) {
        check(entries.size() == size_t(std::max(0, to - from)), "the records past the other file's end are listed");
        for (size_t i = 0; i < entries.size(); ++i) {
            const DiffEntry &entry = entries[i];
            check(entry.itemIndex == from + qint32(i), "in order, past the other file's end");
            check(entry.fields.empty(), "an added or removed item lists no fields");
            const ItemRecord record = recordAt(file, entry.itemIndex);
            check(entry.name == codec.decode(record.Name()) && entry.alternateName == codec.decode(record.NameAlternate()),
                  "an added or removed item has its names in the file that holds it");
        }
    };
    checkBeyond(diff.added, oldCount, newCount, newItems);
    checkBeyond(diff.removed, newCount, oldCount, oldItems);

    // Changed: each item both files hold is listed once, in order, exactly
    // when one of its fields or its recipe's differs, with just those fields.
    RecipeBook oldBook;
    RecipeBook newBook;
    const bool withRecipes = oldRecipesThere && newRecipesThere;
    if (withRecipes) {
        check(oldBook.load(CreationsFileNameFor(OldItems)) == ReadStatus::Ok, "the old recipes load");
        check(newBook.load(CreationsFileNameFor(NewItems)) == ReadStatus::Ok, "the new recipes load");
    }
    std::map<qint32, const DiffEntry *> changed;
    for (const DiffEntry &entry : diff.changed) {
        check(entry.itemIndex >= 0 && entry.itemIndex < std::min(oldCount, newCount),
              "a changed item is in both files");
        check(changed.empty() || changed.rbegin()->first < entry.itemIndex, "changed items in order, each once");
        changed[entry.itemIndex] = &entry;
    }
    for (qint32 itemIndex = 0; itemIndex < std::min(oldCount, newCount); ++itemIndex) {
        const ItemRecord oldRecord = recordAt(oldItems, itemIndex);
        const ItemRecord newRecord = recordAt(newItems, itemIndex);
        const CreationRecord *oldRecipe = withRecipes ? oldBook.find(itemIndex) : nullptr;
        const CreationRecord *newRecipe = withRecipes ? newBook.find(itemIndex) : nullptr;
        const std::vector<QString> differing = differingFields(oldRecord, oldRecipe, newRecord, newRecipe);
        const auto found = changed.find(itemIndex);
        if (differing.empty()) {
            check(found == changed.end(), "an item whose fields and recipe are equal is not listed");
            continue;
        }
        check(found != changed.end(), "an item with a field that differs is listed");
        const DiffEntry &entry = *found->second;
        check(entry.name == codec.decode(newRecord.Name()) && entry.alternateName == codec.decode(newRecord.NameAlternate()),
              "a changed item has its new names");
        check(entry.fields.size() == differing.size(), "every differing field, and only those");
        for (size_t i = 0; i < entry.fields.size() && i < differing.size(); ++i) {
            const FieldChange &change = entry.fields[i];
            check(change.field == differing[i], "the fields in record order, then the recipe's");
            checkValue(change.oldValue, change.field, oldRecord, oldRecipe, oldCount, codec);
            checkValue(change.newValue, change.field, newRecord, newRecipe, newCount, codec);
        }
        // The state-level comparison the history uses gives the same fields.
        const std::vector<FieldChange> states = CompareItemStates(oldRecord, oldRecipe, newRecord, newRecipe, codec);
        check(states.size() == entry.fields.size(), "the states compare as the files do");
    }

    checkText(diff, DiffAsText(diff));
    checkJson(diff, DiffAsJson(diff));
    return 0;
}
