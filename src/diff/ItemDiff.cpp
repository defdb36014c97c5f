/*
 * Compares two items files record by record and renders the result as text or JSON.
 * CompareItemFiles opens a Side for each file, made of a RecordReader and the RecipeBook beside
 * it, and reads both in step by index. An index found only in the new file is added, one found
 * only in the old file is removed, and one in both whose bytes or recipe differ goes through
 * CompareItemStates for its field changes. Numbers that may be item indices are marked as
 * references during the walk and are named only at the end, once each side's names are all known.
 */
#include "ItemDiff.h"

#include "data/GameText.h"
#include "data/ItemFields.h"
#include "data/ItemNames.h"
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

// Whether a field's value is the ItemIndex of another item, when it is one:
// as the card links it, 0 is no item except in a component slot in use.
bool mayReferToItem(int offset, qint32 value, const ItemRecord &record)
{
    switch (ItemField(offset)) {
    case ItemField::TransformsTo:
    case ItemField::DraftOf:
        return value > 0;
    case ItemField::Component1:
    case ItemField::Component2:
    case ItemField::Component3:
    case ItemField::Component4: {
        // The count is read at ComponentCount1 plus the slot's distance from Component1, so
        // Component1 reads ComponentCount1.
        const int countOffset = offset - int(ItemField::Component1) + int(ItemField::ComponentCount1);
        // A zero is item 0 only when that slot's count isn't zero. A negative value never refers
        // to an item.
        return value > 0 || (value == 0 && readS16(record.data(), countOffset) != 0);
    }
    default:
        return false;
    }
}

bool isIngredient(const RecipeFieldInfo &field)
{
    // Any recipe field whose name begins with the ten letters "Ingredient" counts as one.
    return std::strncmp(field.name, "Ingredient", 10) == 0;
}

// A number to be named once the side's records are all known.
DiffValue referenceValue(qint32 number)
{
    DiffValue value = numberValue(number);
    // An engaged but empty optional is the mark that nameReference looks for.
    value.referenceName = QString();
    return value;
}

bool sameRecipe(const CreationRecord *a, const CreationRecord *b)
{
    // Two missing recipes are the same; one missing and one present differ.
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
            // Texts are compared as raw bytes, before decoding. A byte change that the code page
            // shows the same way still counts.
            const QByteArrayView oldText = field.text(oldRecord);
            const QByteArrayView newText = field.text(newRecord);
            if (oldText != newText)
                changes.push_back({QString::fromLatin1(field.name), textValue(codec.decode(oldText)),
                                   textValue(codec.decode(newText))});
        } else {
            const qint32 oldNumber = field.number(oldRecord);
            const qint32 newNumber = field.number(newRecord);
            if (oldNumber == newNumber)
                continue;
            // Each side is judged by its own record, because the component count on that side
            // decides whether its 0 is an item.
            const auto value = [&](qint32 number, const ItemRecord &record) {
                return mayReferToItem(field.offset, number, record) ? referenceValue(number) : numberValue(number);
            };
            changes.push_back({QString::fromLatin1(field.name), value(oldNumber, oldRecord), value(newNumber, newRecord)});
        }
    }
}

void compareRecipes(const CreationRecord *oldRecipe, const CreationRecord *newRecipe, std::vector<FieldChange> &changes)
{
    for (const RecipeFieldInfo &field : RecipeFields()) {
        const auto value = [&](const CreationRecord *recipe) {
            // A missing recipe gives a default value on that side.
            if (!recipe)
                return DiffValue();
            const qint16 number = field.number(*recipe);
            // Only an ingredient above 0 becomes a reference; 0 and negative ingredients stay
            // plain numbers.
            return isIngredient(field) && number > 0 ? referenceValue(number) : numberValue(number);
        };
        const DiffValue oldValue = value(oldRecipe);
        const DiffValue newValue = value(newRecipe);
        // A recipe that appears or goes lists every field, null on one side.
        if (oldValue.kind != newValue.kind || oldValue.number != newValue.number)
            changes.push_back({QStringLiteral("Recipe.") + QString::fromLatin1(field.name), oldValue, newValue});
    }
}

// Holds one file's state for the walk: its reader, its recipes, the last record read, and the
// names gathered so far.
struct Side {
    Side(const QString &itemsFile)
        : items(itemsFile, ItemRecord::Size)
        , creationsFile(CreationsFileNameFor(itemsFile))
    {
    }

    RecordReader items;
    QString creationsFile;
    RecipeBook recipes;
    bool withoutRecipes = false; // no recipes file beside the items file
    ItemRecord record;
    // This is set the first time the reader gives anything but Ok, and it stays set.
    bool ended = false;
    // Every record's primary name, or for an item without one its alternate
    // name marked as such, for the references.
    struct Name {
        QByteArray text;
        bool alternate = false;
    };
    // The names are pushed in read order from record 0, so a reference's number is its index here.
    std::vector<Name> names;
};

// Opens the items file and loads the recipes; false with the message.
bool open(Side &side, QString &errorMessage)
{
    // NotOpened ends the comparison, with the reader's message naming the file.
    if (side.items.open() != ReadStatus::Ok) {
        errorMessage = side.items.errorMessage();
        return false;
    }
    // A recipes file that can't be opened gives no recipes, as on the card.
    const ReadStatus recipesRead = side.recipes.load(side.creationsFile);
    // Only a read failure in the recipes ends the comparison. A recipes file that can't be opened
    // just marks the side as having none.
    if (recipesRead == ReadStatus::Failed) {
        errorMessage = side.recipes.errorMessage();
        return false;
    }
    side.withoutRecipes = recipesRead == ReadStatus::NotOpened;
    return true;
}

// Reads the side's next record; false on a read failure.
bool advance(Side &side, QString &errorMessage)
{
    // An ended side isn't read again, so the shorter file stays ended while the longer one goes
    // on.
    if (side.ended)
        return true;
    const ReadStatus status = side.items.next(side.record.data());
    if (status == ReadStatus::Failed) {
        errorMessage = side.items.errorMessage();
        return false;
    }
    // Absent ends the side. A trailing part-record is counted by the reader as leftover bytes.
    side.ended = status != ReadStatus::Ok;
    if (!side.ended) {
        const QByteArrayView name = side.record.Name();
        // An item with no primary name is kept under its alternate name, flagged as such.
        if (name.isEmpty())
            side.names.push_back({side.record.NameAlternate().toByteArray(), true});
        else
            side.names.push_back({name.toByteArray(), false});
    }
    return true;
}

// Names the side's references; one to no record of its file stays a number.
void nameReference(DiffValue &value, const Side &side, const GameTextCodec &codec)
{
    // A value not marked as a reference is left alone.
    if (!value.referenceName)
        return;
    // An index within this side's names is named. One beyond them, such as 5 in a file of three
    // records, loses its mark and shows as the number 5.
    if (value.number >= 0 && size_t(value.number) < side.names.size())
    {
        const Side::Name &name = side.names[size_t(value.number)];
        // A reference is shown as a heading is, the decoded name kept as it is.
        value.referenceName = name.alternate ? QString() : codec.decode(name.text);
        value.referenceAlternateName = name.alternate ? codec.decode(name.text) : QString();
    }
    else
        value.referenceName.reset();
}

void warnLeftovers(const Side &side, QStringList &warnings)
{
    if (side.items.leftoverBytes() > 0)
        warnings.append(leftoverBytesMessage(side.items.path(), side.items.leftoverBytes()));
    if (side.recipes.leftoverBytes() > 0)
        warnings.append(leftoverBytesMessage(side.creationsFile, side.recipes.leftoverBytes()));
}

// A text as the patch notes show it: in double quotes, escaped as C would
// have it there, so that every character can be told and each change stays
// on its line.
QString quoted(const QString &text)
{
    return QLatin1Char('"') + EscapedText(text, true) + QLatin1Char('"');
}

QString shownItem(qint32 itemIndex, const QString &name, const QString &alternateName = {})
{
    // Item 12 with the name "Sword" reads "12. Sword" here, after ShownItemName.
    return QString::number(itemIndex) + QStringLiteral(". ") + ShownItemName(name, alternateName);
}

QString shownValue(const DiffValue &value)
{
    switch (value.kind) {
    case DiffValue::Kind::Number:
        // A named reference shows as its index and name. An unnamed number shows as its digits
        // alone.
        return value.referenceName ? shownItem(value.number, *value.referenceName, value.referenceAlternateName)
                                   : QString::number(value.number);
    case DiffValue::Kind::Text:
        return quoted(value.text);
    case DiffValue::Kind::None:
        break;
    }
    // None, as on the missing side of a recipe, shows as "none".
    return QStringLiteral("none");
}

std::string utf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // The explicit size keeps any NUL characters in the bytes.
    return std::string(bytes.constData(), size_t(bytes.size()));
}

nlohmann::ordered_json jsonValue(const DiffValue &value)
{
    switch (value.kind) {
    case DiffValue::Kind::Number:
        // JSON carries only the number; reference names are left out of it.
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
    // The old file is opened first, and the new file isn't tried when that fails. errorMessage
    // holds the first failure, and ok is set only at the end.
    if (!open(oldSide, outcome.errorMessage) || !open(newSide, outcome.errorMessage))
        return outcome;

    // Without one side's recipes, no recipe is compared: each would show as
    // added or removed.
    for (const Side *side : {&oldSide, &newSide}) {
        if (side->withoutRecipes)
            outcome.warnings.append(noRecipesFileMessage(side->items.path()));
    }
    // One missing recipes file turns recipe comparison off for both sides.
    const bool withRecipes = !oldSide.withoutRecipes && !newSide.withoutRecipes;
    ItemDiff &diff = outcome.diff;
    // Each step reads one record from each side, so itemIndex is the index of both records.
    for (qint32 itemIndex = 0;; ++itemIndex) {
        // A read failure returns the entries gathered so far, with the message and without ok.
        if (!advance(oldSide, outcome.errorMessage) || !advance(newSide, outcome.errorMessage))
            return outcome;
        if (oldSide.ended && newSide.ended)
            break;
        if (oldSide.ended) {
            // Added and removed entries carry no field changes, only the name from the side that
            // has the record.
            diff.added.push_back({itemIndex, codec.decode(newSide.record.Name()), {},
                                  codec.decode(newSide.record.NameAlternate())});
        } else if (newSide.ended) {
            diff.removed.push_back({itemIndex, codec.decode(oldSide.record.Name()), {},
                                    codec.decode(oldSide.record.NameAlternate())});
        } else {
            // Recipes are looked up by item index in each side's own book.
            const CreationRecord *oldRecipe = withRecipes ? oldSide.recipes.find(itemIndex) : nullptr;
            const CreationRecord *newRecipe = withRecipes ? newSide.recipes.find(itemIndex) : nullptr;
            // A recipe that changes while the record bytes stay the same still leads to a
            // comparison.
            const bool sameBytes = std::memcmp(oldSide.record.data(), newSide.record.data(), ItemRecord::Size) == 0;
            if (!sameBytes || !sameRecipe(oldRecipe, newRecipe)) {
                DiffEntry entry{itemIndex, codec.decode(newSide.record.Name()),
                                CompareItemStates(oldSide.record, oldRecipe, newSide.record, newRecipe, codec),
                                codec.decode(newSide.record.NameAlternate())};
                // Bytes after a text's end may differ without any field differing.
                if (!entry.fields.empty())
                    diff.changed.push_back(std::move(entry));
            }
        }
        // The last index a qint32 holds ends both files.
        if (itemIndex == std::numeric_limits<qint32>::max())
            break;
    }
    // Naming waits until both files have been read, because a reference may point to a later
    // record. Old values are named from the old file and new values from the new one.
    for (DiffEntry &entry : diff.changed) {
        for (FieldChange &change : entry.fields) {
            nameReference(change.oldValue, oldSide, codec);
            nameReference(change.newValue, newSide, codec);
        }
    }
    // Leftover warnings come after the missing-recipe warnings, old file first.
    warnLeftovers(oldSide, outcome.warnings);
    warnLeftovers(newSide, outcome.warnings);
    outcome.ok = true;
    return outcome;
}

std::vector<FieldChange> CompareItemStates(const ItemRecord &oldRecord, const CreationRecord *oldRecipe,
                                           const ItemRecord &newRecord, const CreationRecord *newRecipe,
                                           const GameTextCodec &codec)
{
    std::vector<FieldChange> changes;
    // Equal bytes skip the field walk. Recipes are compared either way.
    if (std::memcmp(oldRecord.data(), newRecord.data(), ItemRecord::Size) != 0)
        compareFields(oldRecord, newRecord, codec, changes);
    compareRecipes(oldRecipe, newRecipe, changes);
    return changes;
}

QString FieldChangeText(const FieldChange &change)
{
    // Reads like "Price: 10 → 12", with an arrow between the old and the new value.
    return change.field + QStringLiteral(": ") + shownValue(change.oldValue) + QStringLiteral(" \u2192 ")
        + shownValue(change.newValue);
}

QByteArray DiffAsText(const ItemDiff &diff)
{
    QString text;
    const auto section = [&](const char *title, const std::vector<DiffEntry> &entries) {
        // An empty section prints nothing, not even its title; a blank line separates the sections
        // that are printed.
        if (entries.empty())
            return;
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QString::fromLatin1(title) + QLatin1Char('\n');
        for (const DiffEntry &entry : entries) {
            text += shownItem(entry.itemIndex, entry.name, entry.alternateName) + QLatin1Char('\n');
            for (const FieldChange &change : entry.fields) {
                // Changes are indented by two spaces under their item. Added and removed items
                // have none.
                text += QStringLiteral("  ") + FieldChangeText(change) + QLatin1Char('\n');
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
    // Added and removed items get no "fields" key. The alternate name is not written.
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
    // The document is indented by two spaces and not escaped to ASCII. Invalid UTF-8 is replaced
    // rather than thrown on, and a final newline ends it.
    const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    return QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace kv
