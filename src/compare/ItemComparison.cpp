/*
 * Builds a ComparisonTable for a list of items from one items table. There is a row for each field
 * in ItemFields that holds a non-zero number or a non-empty text for some item, then a recipe row
 * and four "used in" count rows, each kept only when some item has something. A row's kind decides
 * how its cells compare: measures are judged better or worse by direction, while codes, texts and
 * recipes are only equal or different. Column 0 is the reference: finishRow sets each other
 * column's difference to it, and clears allEqual when the present cells disagree. Tooltips come
 * from the card wordings, translated under one context.
 */
#include "ItemComparison.h"

#include "data/ItemTable.h"
#include "data/RecipeBook.h"
#include "data/RecordFile.h"
#include "export/ItemFields.h"
#include "links/ReferenceIndex.h"

#include <QCoreApplication>
#include <QHash>

#include <array>
#include <cstring>

namespace kv {
namespace {

// A field name paired with its untranslated wording. QT_TRANSLATE_NOOP only marks the text for
// translation; cardWords translates it when asked.
struct FieldWords {
    const char *field;
    const char *words;
};

// The card's wording for each field, with the card's panel where it has one.
constexpr FieldWords CardWords[] = {
    {"Name", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Name")},
    {"NameAlternate", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Name in the alternate language")},
    {"Description", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Description")},
    {"DescriptionAlternate", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Description in the alternate language")},
    {"UseWithoutTarget", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Use without a target")},
    {"TransformsTo", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Transforms to \u2026 after use")},
    {"AmmoType", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Ammo type")},
    {"PictureId", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Picture ID")},
    {"Price", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Price")},
    {"AttackLength", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Attack length")},
    {"ItemType", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Item type")},
    {"Weight", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Weight")},
    {"WeaponType", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Weapon type")},
    {"TrainingWeapon", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Training weapon")},
    {"ToolType", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Tool type")},
    {"UseWithTarget", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Use with a target")},
    {"Nondropable", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Nondropable item")},
    {"LessManaCost", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: 1/3 less mana cost")},
    {"HpWhenUse", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: HP when use")},
    {"MpWhenUse", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: MP when use")},
    {"Attack", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Attack")},
    {"Defense", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Defense")},
    {"Twohanded", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Twohanded")},
    {"RuneStone", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Rune stone")},
    {"ReqStrength", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Requirements: Strength")},
    {"ReqEndurance", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Requirements: Endurance")},
    {"ReqWisdom", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Requirements: Wisdom")},
    {"ReqLuck", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Requirements: Luck")},
    {"ReqMagicPower", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Requirements: Magic power")},
    {"ReqAgility", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Requirements: Agility")},
    {"ReqIntellect", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Requirements: Intellect")},
    {"BonusStrength", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Bonuses: Strength")},
    {"BonusEndurance", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Bonuses: Endurance")},
    {"BonusWisdom", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Bonuses: Wisdom")},
    {"BonusLuck", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Bonuses: Luck")},
    {"BonusMagicPower", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Bonuses: Magic power")},
    {"BonusAgility", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Bonuses: Agility")},
    {"BonusIntellect", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Bonuses: Intellect")},
    {"BonusSword", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Bonuses: Sword")},
    {"BonusSpear", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Bonuses: Spear")},
    {"BonusAxe", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Bonuses: Axe")},
    {"BonusBow", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Bonuses: Bow")},
    {"BonusDagger", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Bonuses: Dagger")},
    {"BonusShield", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Bonuses: Shield")},
    {"BonusSmithing", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Bonuses: Smithing")},
    {"BonusPicklocking", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Bonuses: Picklocking")},
    {"BonusHealing", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Bonuses: Healing")},
    {"BonusMining", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Bonuses: Mining")},
    {"BonusMagicResist", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Bonuses: Magic resist")},
    {"BonusMagic", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Bonuses: Magic")},
    {"BonusRuneMagic", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Bonuses: Rune magic")},
    {"BonusFishing", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Bonuses: Fishing")},
    {"Unknown01", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Unknown 01")},
    {"Unknown02", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Unknown 02")},
    {"Unknown03", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Unknown 03")},
    {"Unknown04", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Unknown 04")},
    {"DraftOf", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Blacksmithing: Draft of")},
    {"DraftFlag", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Blacksmithing: the mark before Experience (\"!\" when not 1)")},
    {"SmithExperience", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Blacksmithing: Experience")},
    {"Component1", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Blacksmithing: component, slot 1")},
    {"Component2", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Blacksmithing: component, slot 2")},
    {"Component3", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Blacksmithing: component, slot 3")},
    {"Component4", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Blacksmithing: component, slot 4")},
    {"ComponentCount1", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Blacksmithing: components needed, slot 1")},
    {"ComponentCount2", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Blacksmithing: components needed, slot 2")},
    {"ComponentCount3", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Blacksmithing: components needed, slot 3")},
    {"ComponentCount4", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Blacksmithing: components needed, slot 4")},
    {"Unknown05", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Unknown 05")},
    {"SpecialEffect", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Special effect")},
    {"ReqLevel", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Requirements: Level")},
    {"ReqSpeciality", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Requirements: Speciality")},
    {"Unique", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Unique item")},
    {"PriceInCredits", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Price in credits")},
    {"Unknown06", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Unknown 06")},
    {"Unknown07", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Unknown 07")},
    {"Unknown08", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Unknown 08")},
    {"Unknown09", QT_TRANSLATE_NOOP("kv::ComparisonWords", "Properties: Unknown 09")},
};

QString cardWords(const char *field)
{
    // A linear search by strcmp; a field missing from the table gets its own name as its tooltip.
    for (const FieldWords &entry : CardWords) {
        if (std::strcmp(entry.field, field) == 0)
            return QCoreApplication::translate("kv::ComparisonWords", entry.words);
    }
    return QString::fromLatin1(field);
}

bool startsWith(const char *text, const char *prefix)
{
    // Only the prefix's length is compared, so an empty prefix matches every text.
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

QByteArray rawName(const ItemTable &table, qint32 item, NameLanguage language)
{
    // An item not in the table has an empty name. Otherwise the name is read from the record at
    // the chosen language's fixed offset and width.
    if (!table.contains(item))
        return {};
    const char *record = table.recordData(item);
    return language == NameLanguage::Alternate
        ? readText(record, ItemRecord::NameAlternateOffset, ItemRecord::NameAlternateWidth).toByteArray()
        : readText(record, ItemRecord::NameOffset, ItemRecord::NameWidth).toByteArray();
}

// "<n>. <name>" (the other language's name in brackets, else "-", as every
// heading names an item), or "#<n> (not in the file)".
QByteArray itemLabel(const ItemTable &table, qint32 item, NameLanguage language)
{
    if (!table.contains(item))
        return '#' + QByteArray::number(item) + " (not in the file)";
    // Examples: item 7 with no name in this language but "Sword" in the other is shown as "7.
    // [Sword]"; with neither name it is "7. -".
    QByteArray name = rawName(table, item, language);
    if (name.isEmpty()) {
        const QByteArray other = rawName(
            table, item, language == NameLanguage::Primary ? NameLanguage::Alternate : NameLanguage::Primary);
        name = other.isEmpty() ? QByteArray("-") : '[' + other + ']';
    }
    return QByteArray::number(item) + ". " + name;
}

// Better, worse or equal for a measure, where `delta` is the cell less the reference.
CellDifference judge(ComparisonRowKind kind, qint64 delta)
{
    // A zero delta is Equal for every kind. For a non-zero delta, +3 is Better in a HigherBetter
    // row and Worse in a LowerBetter row, and any other kind is just Differs.
    if (delta == 0)
        return CellDifference::Equal;
    switch (kind) {
    case ComparisonRowKind::HigherBetter:
        return delta > 0 ? CellDifference::Better : CellDifference::Worse;
    case ComparisonRowKind::LowerBetter:
        return delta < 0 ? CellDifference::Better : CellDifference::Worse;
    default:
        return CellDifference::Differs;
    }
}

bool sameValue(const ComparisonRow &row, const ComparisonCell &a, const ComparisonCell &b)
{
    // Recipes compare both whether there is a recipe and the list of ingredients. Codes, measures
    // and counts compare the number only.
    switch (row.kind) {
    case ComparisonRowKind::Text:
        return a.text == b.text;
    case ComparisonRowKind::Recipe:
        return a.hasRecipe == b.hasRecipe && a.ingredients == b.ingredients;
    default:
        return a.number == b.number;
    }
}

// Differences to the reference column and whether the row is all one value.
void finishRow(ComparisonRow &row)
{
    // The reference exists only when column 0 exists and its item is in the file; without it, no
    // cell gets a delta or a difference here.
    const ComparisonCell *reference = row.cells.empty() || !row.cells.front().inFile ? nullptr : &row.cells.front();
    // allEqual is checked against the first cell that is present, not against the reference, so
    // items not in the file never make a row unequal. This function only ever clears allEqual.
    const ComparisonCell *first = nullptr;
    for (size_t column = 0; column < row.cells.size(); ++column) {
        ComparisonCell &cell = row.cells[column];
        if (!cell.inFile)
            continue;
        if (!first)
            first = &cell;
        else if (!sameValue(row, *first, cell))
            row.allEqual = false;
        // Column 0 is the reference itself and gets no difference.
        if (column == 0 || !reference)
            continue;
        if (row.showsDelta() || row.kind == ComparisonRowKind::Code) {
            // The delta is taken in 64 bits. Example: Weight (LowerBetter) of 30 against a
            // reference of 28 gives +2, judged Worse. Code rows also get a delta, but only Equal
            // or Differs.
            cell.delta = qint64(cell.number) - reference->number;
            cell.difference = row.showsDelta() ? judge(row.kind, cell.delta)
                                               : (cell.delta == 0 ? CellDifference::Equal : CellDifference::Differs);
        } else {
            // Text and recipe cells are compared by value to the reference.
            cell.difference = sameValue(row, *reference, cell) ? CellDifference::Equal : CellDifference::Differs;
        }
    }
}

QString usedInField(ReferenceKind kind)
{
    // Each of the four kinds maps to a fixed field name; any other value gives empty text.
    switch (kind) {
    case ReferenceKind::Ingredient:
        return QStringLiteral("UsedIn.IngredientOf");
    case ReferenceKind::Component:
        return QStringLiteral("UsedIn.ComponentOf");
    case ReferenceKind::Draft:
        return QStringLiteral("UsedIn.Drafts");
    case ReferenceKind::Transform:
        return QStringLiteral("UsedIn.TransformedFrom");
    }
    return {};
}

QString usedInWords(ReferenceKind kind)
{
    switch (kind) {
    case ReferenceKind::Ingredient:
        return QCoreApplication::translate("kv::ComparisonWords", "Used in: Ingredient of (recipes)");
    case ReferenceKind::Component:
        return QCoreApplication::translate("kv::ComparisonWords", "Used in: Component of");
    case ReferenceKind::Draft:
        return QCoreApplication::translate("kv::ComparisonWords", "Used in: Draft (the items that are drafts of it)");
    case ReferenceKind::Transform:
        return QCoreApplication::translate("kv::ComparisonWords", "Used in: Transformed from");
    }
    return {};
}

} // namespace

ComparisonRowKind FieldComparisonKind(const char *field)
{
    // The map is built once, on the first call. Text fields are checked first. Then come the
    // lower-is-better amounts (requirements, component counts, weight and prices), then the
    // higher-is-better ones. Every other field is a Code.
    static const QHash<QByteArray, ComparisonRowKind> kinds = [] {
        QHash<QByteArray, ComparisonRowKind> map;
        for (const ItemFieldInfo &info : ItemFields()) {
            const char *name = info.name;
            ComparisonRowKind kind = ComparisonRowKind::Code;
            if (info.kind == ItemFieldInfo::Kind::Text)
                kind = ComparisonRowKind::Text;
            // ReqSpeciality names a speciality: a code, not an amount.
            else if ((startsWith(name, "Req") && std::strcmp(name, "ReqSpeciality") != 0)
                     || startsWith(name, "ComponentCount") || std::strcmp(name, "Weight") == 0
                     || std::strcmp(name, "Price") == 0 || std::strcmp(name, "PriceInCredits") == 0)
                kind = ComparisonRowKind::LowerBetter;
            else if (startsWith(name, "Bonus") || std::strcmp(name, "Attack") == 0
                     || std::strcmp(name, "Defense") == 0 || std::strcmp(name, "AttackLength") == 0
                     || std::strcmp(name, "HpWhenUse") == 0 || std::strcmp(name, "MpWhenUse") == 0
                     || std::strcmp(name, "SmithExperience") == 0)
                kind = ComparisonRowKind::HigherBetter;
            map.insert(QByteArray(name), kind);
        }
        return map;
    }();
    // A name that isn't in ItemFields is also treated as a Code.
    return kinds.value(QByteArray(field), ComparisonRowKind::Code);
}

std::vector<const ComparisonRow *> ComparisonTable::shownRows(bool onlyDifferences) const
{
    // The pointers point into `rows` and stay valid only while that vector is unchanged.
    std::vector<const ComparisonRow *> shown;
    for (const ComparisonRow &row : rows) {
        if (!onlyDifferences || !row.allEqual)
            shown.push_back(&row);
    }
    return shown;
}

ComparisonTable BuildComparison(const ItemTable &table, const RecipeBook &recipes, const ReferenceIndex &references,
                                const std::vector<qint32> &items, NameLanguage language)
{
    ComparisonTable result;
    result.items = items;
    // Both names are kept for every column as raw bytes, and are empty for an item that isn't in
    // the table.
    for (const qint32 item : items) {
        result.inFile.push_back(table.contains(item));
        result.names.push_back(rawName(table, item, language));
        result.otherNames.push_back(
            rawName(table, item, language == NameLanguage::Primary ? NameLanguage::Alternate : NameLanguage::Primary));
    }
    // Each new row's cells copy their column's inFile, so an absent item stays blank in every row.
    const auto emptyCells = [&] {
        std::vector<ComparisonCell> cells(items.size());
        for (size_t column = 0; column < items.size(); ++column)
            cells[column].inFile = result.inFile[column];
        return cells;
    };

    for (const ItemFieldInfo &field : ItemFields()) {
        ComparisonRow row;
        row.field = QString::fromLatin1(field.name);
        row.kind = FieldComparisonKind(field.name);
        row.cells = emptyCells();
        bool anySet = false;
        for (size_t column = 0; column < items.size(); ++column) {
            ComparisonCell &cell = row.cells[column];
            if (!cell.inFile)
                continue;
            const char *record = table.recordData(items[column]);
            if (field.kind == ItemFieldInfo::Kind::Text) {
                cell.text = readText(record, field.offset, field.width).toByteArray();
                anySet = anySet || !cell.text.isEmpty();
            } else {
                // Unsigned fields are read as u16 and the others as s16, both widened to qint32,
                // so the bytes FF FF are 65535 in one and −1 in the other.
                cell.number = field.kind == ItemFieldInfo::Kind::Unsigned ? qint32(readU16(record, field.offset))
                                                                          : qint32(readS16(record, field.offset));
                anySet = anySet || cell.number != 0;
            }
        }
        // A field that is zero or empty for every present item is dropped; when no item is in the
        // file, no field row is kept.
        if (!anySet)
            continue;
        row.tooltip = cardWords(field.name);
        finishRow(row);
        result.rows.push_back(std::move(row));
    }

    ComparisonRow recipeRow;
    recipeRow.field = QStringLiteral("Recipe");
    recipeRow.tooltip = QCoreApplication::translate("kv::ComparisonWords", "Properties: the recipe's ingredients");
    recipeRow.kind = ComparisonRowKind::Recipe;
    recipeRow.cells = emptyCells();
    bool anyRecipe = false;
    for (size_t column = 0; column < items.size(); ++column) {
        ComparisonCell &cell = recipeRow.cells[column];
        // Only an item that is present and found in the recipe book gets a recipe.
        const CreationRecord *recipe = cell.inFile ? recipes.find(items[column]) : nullptr;
        if (!recipe)
            continue;
        anyRecipe = true;
        cell.hasRecipe = true;
        // As the card: only an ingredient above 0 is named.
        for (const qint16 ingredient : {recipe->Ingredient1(), recipe->Ingredient2(), recipe->Ingredient3()}) {
            if (ingredient <= 0)
                continue;
            // The numbers are kept for comparing and for JSON; the text joins their labels with ",
            // ". Example: ingredients 12, 0 and 40 give {12, 40} and "12. <name>, 40. <name>".
            cell.ingredients.push_back(ingredient);
            if (!cell.text.isEmpty())
                cell.text += ", ";
            // An ingredient missing from the table is labelled "#<n> (not in the file)".
            cell.text += itemLabel(table, ingredient, language);
        }
    }
    // The row is kept once any present item has a recipe, even a recipe with no ingredient above
    // 0.
    if (anyRecipe) {
        finishRow(recipeRow);
        result.rows.push_back(std::move(recipeRow));
    }

    constexpr std::array usedInKinds = {ReferenceKind::Ingredient, ReferenceKind::Component, ReferenceKind::Draft,
                                        ReferenceKind::Transform};
    // A referrer's kind is used directly as the index, so the four kinds must have the values 0 to
    // 3, in the order of usedInKinds, for each count to land in its own row.
    std::vector<std::array<qint32, usedInKinds.size()>> counts(items.size());
    for (size_t column = 0; column < items.size(); ++column) {
        counts[column].fill(0);
        if (!result.inFile[column])
            continue;
        // Items not in the file are skipped and keep counts of zero.
        for (const Referrer &referrer : references.usedIn(items[column]))
            ++counts[column][size_t(referrer.kind)];
    }
    for (size_t group = 0; group < usedInKinds.size(); ++group) {
        ComparisonRow row;
        row.field = usedInField(usedInKinds[group]);
        row.tooltip = usedInWords(usedInKinds[group]);
        // Count rows get deltas in finishRow; judge gives them no direction, so a non-zero delta
        // is only Differs.
        row.kind = ComparisonRowKind::Count;
        row.cells = emptyCells();
        bool anySet = false;
        for (size_t column = 0; column < items.size(); ++column) {
            if (!row.cells[column].inFile)
                continue;
            row.cells[column].number = counts[column][group];
            anySet = anySet || counts[column][group] != 0;
        }
        // A count row is kept only when some present item has a non-zero count. Rows come out in
        // ItemFields order, then the recipe row, then the used-in rows.
        if (!anySet)
            continue;
        finishRow(row);
        result.rows.push_back(std::move(row));
    }
    return result;
}

} // namespace kv
