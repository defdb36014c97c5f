#include "ItemComparison.h"

#include "data/ItemTable.h"
#include "data/RecipeBook.h"
#include "data/RecordFile.h"
#include "export/ItemFields.h"
#include "links/ReferenceIndex.h"

#include <QHash>

#include <array>
#include <cstring>

namespace kv {
namespace {

struct FieldWords {
    const char *field;
    const char *words;
};

// The card's wording for each field, with the card's panel where it has one.
constexpr FieldWords CardWords[] = {
    {"Name", "Name"},
    {"NameAlternate", "Name in the alternate language"},
    {"Description", "Description"},
    {"DescriptionAlternate", "Description in the alternate language"},
    {"UseWithoutTarget", "Properties: Use without a target"},
    {"TransformsTo", "Properties: Transforms to \u2026 after use"},
    {"AmmoType", "Properties: Ammo type"},
    {"PictureId", "Properties: Picture ID"},
    {"Price", "Properties: Price"},
    {"AttackLength", "Properties: Attack length"},
    {"ItemType", "Properties: Item type"},
    {"Weight", "Properties: Weight"},
    {"WeaponType", "Properties: Weapon type"},
    {"TrainingWeapon", "Properties: Training weapon"},
    {"ToolType", "Properties: Tool type"},
    {"UseWithTarget", "Properties: Use with a target"},
    {"Nondropable", "Properties: Nondropable item"},
    {"LessManaCost", "Properties: 1/3 less mana cost"},
    {"HpWhenUse", "Properties: HP when use"},
    {"MpWhenUse", "Properties: MP when use"},
    {"Attack", "Properties: Attack"},
    {"Defense", "Properties: Defense"},
    {"Twohanded", "Properties: Twohanded"},
    {"RuneStone", "Properties: Rune stone"},
    {"ReqStrength", "Requirements: Strength"},
    {"ReqEndurance", "Requirements: Endurance"},
    {"ReqWisdom", "Requirements: Wisdom"},
    {"ReqLuck", "Requirements: Luck"},
    {"ReqMagicPower", "Requirements: Magic power"},
    {"ReqAgility", "Requirements: Agility"},
    {"ReqIntellect", "Requirements: Intellect"},
    {"BonusStrength", "Bonuses: Strength"},
    {"BonusEndurance", "Bonuses: Endurance"},
    {"BonusWisdom", "Bonuses: Wisdom"},
    {"BonusLuck", "Bonuses: Luck"},
    {"BonusMagicPower", "Bonuses: Magic power"},
    {"BonusAgility", "Bonuses: Agility"},
    {"BonusIntellect", "Bonuses: Intellect"},
    {"BonusSword", "Bonuses: Sword"},
    {"BonusSpear", "Bonuses: Spear"},
    {"BonusAxe", "Bonuses: Axe"},
    {"BonusBow", "Bonuses: Bow"},
    {"BonusDagger", "Bonuses: Dagger"},
    {"BonusShield", "Bonuses: Shield"},
    {"BonusSmithing", "Bonuses: Smithing"},
    {"BonusPicklocking", "Bonuses: Picklocking"},
    {"BonusHealing", "Bonuses: Healing"},
    {"BonusMining", "Bonuses: Mining"},
    {"BonusMagicResist", "Bonuses: Magic resist"},
    {"BonusMagic", "Bonuses: Magic"},
    {"BonusRuneMagic", "Bonuses: Rune magic"},
    {"BonusFishing", "Bonuses: Fishing"},
    {"Unknown01", "Properties: Unknown 01"},
    {"Unknown02", "Properties: Unknown 02"},
    {"Unknown03", "Properties: Unknown 03"},
    {"Unknown04", "Properties: Unknown 04"},
    {"DraftOf", "Blacksmithing: Draft of"},
    {"DraftFlag", "Blacksmithing: the mark before Experience (\"!\" when not 1)"},
    {"SmithExperience", "Blacksmithing: Experience"},
    {"Component1", "Blacksmithing: component, slot 1"},
    {"Component2", "Blacksmithing: component, slot 2"},
    {"Component3", "Blacksmithing: component, slot 3"},
    {"Component4", "Blacksmithing: component, slot 4"},
    {"ComponentCount1", "Blacksmithing: components needed, slot 1"},
    {"ComponentCount2", "Blacksmithing: components needed, slot 2"},
    {"ComponentCount3", "Blacksmithing: components needed, slot 3"},
    {"ComponentCount4", "Blacksmithing: components needed, slot 4"},
    {"Unknown05", "Properties: Unknown 05"},
    {"SpecialEffect", "Properties: Special effect"},
    {"ReqLevel", "Requirements: Level"},
    {"ReqSpeciality", "Requirements: Speciality"},
    {"Unique", "Properties: Unique item"},
    {"PriceInCredits", "Properties: Price in credits"},
    {"Unknown06", "Properties: Unknown 06"},
    {"Unknown07", "Properties: Unknown 07"},
    {"Unknown08", "Properties: Unknown 08"},
    {"Unknown09", "Properties: Unknown 09"},
};

QString cardWords(const char *field)
{
    for (const FieldWords &entry : CardWords) {
        if (std::strcmp(entry.field, field) == 0)
            return QString::fromUtf8(entry.words);
    }
    return QString::fromLatin1(field);
}

bool startsWith(const char *text, const char *prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

QByteArray rawName(const ItemTable &table, qint32 item, NameLanguage language)
{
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
    const ComparisonCell *reference = row.cells.empty() || !row.cells.front().inFile ? nullptr : &row.cells.front();
    const ComparisonCell *first = nullptr;
    for (size_t column = 0; column < row.cells.size(); ++column) {
        ComparisonCell &cell = row.cells[column];
        if (!cell.inFile)
            continue;
        if (!first)
            first = &cell;
        else if (!sameValue(row, *first, cell))
            row.allEqual = false;
        if (column == 0 || !reference)
            continue;
        if (row.showsDelta() || row.kind == ComparisonRowKind::Code) {
            cell.delta = qint64(cell.number) - reference->number;
            cell.difference = row.showsDelta() ? judge(row.kind, cell.delta)
                                               : (cell.delta == 0 ? CellDifference::Equal : CellDifference::Differs);
        } else {
            cell.difference = sameValue(row, *reference, cell) ? CellDifference::Equal : CellDifference::Differs;
        }
    }
}

QString usedInField(ReferenceKind kind)
{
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
        return QStringLiteral("Used in: Ingredient of (recipes)");
    case ReferenceKind::Component:
        return QStringLiteral("Used in: Component of");
    case ReferenceKind::Draft:
        return QStringLiteral("Used in: Draft (the items that are drafts of it)");
    case ReferenceKind::Transform:
        return QStringLiteral("Used in: Transformed from");
    }
    return {};
}

} // namespace

ComparisonRowKind FieldComparisonKind(const char *field)
{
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
    return kinds.value(QByteArray(field), ComparisonRowKind::Code);
}

std::vector<const ComparisonRow *> ComparisonTable::shownRows(bool onlyDifferences) const
{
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
    for (const qint32 item : items) {
        result.inFile.push_back(table.contains(item));
        result.names.push_back(rawName(table, item, language));
        result.otherNames.push_back(
            rawName(table, item, language == NameLanguage::Primary ? NameLanguage::Alternate : NameLanguage::Primary));
    }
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
                cell.number = field.kind == ItemFieldInfo::Kind::Unsigned ? qint32(readU16(record, field.offset))
                                                                          : qint32(readS16(record, field.offset));
                anySet = anySet || cell.number != 0;
            }
        }
        if (!anySet)
            continue;
        row.tooltip = cardWords(field.name);
        finishRow(row);
        result.rows.push_back(std::move(row));
    }

    ComparisonRow recipeRow;
    recipeRow.field = QStringLiteral("Recipe");
    recipeRow.tooltip = QStringLiteral("Properties: the recipe's ingredients");
    recipeRow.kind = ComparisonRowKind::Recipe;
    recipeRow.cells = emptyCells();
    bool anyRecipe = false;
    for (size_t column = 0; column < items.size(); ++column) {
        ComparisonCell &cell = recipeRow.cells[column];
        const CreationRecord *recipe = cell.inFile ? recipes.find(items[column]) : nullptr;
        if (!recipe)
            continue;
        anyRecipe = true;
        cell.hasRecipe = true;
        // As the card: only an ingredient above 0 is named.
        for (const qint16 ingredient : {recipe->Ingredient1(), recipe->Ingredient2(), recipe->Ingredient3()}) {
            if (ingredient <= 0)
                continue;
            cell.ingredients.push_back(ingredient);
            if (!cell.text.isEmpty())
                cell.text += ", ";
            cell.text += itemLabel(table, ingredient, language);
        }
    }
    if (anyRecipe) {
        finishRow(recipeRow);
        result.rows.push_back(std::move(recipeRow));
    }

    constexpr std::array usedInKinds = {ReferenceKind::Ingredient, ReferenceKind::Component, ReferenceKind::Draft,
                                        ReferenceKind::Transform};
    std::vector<std::array<qint32, usedInKinds.size()>> counts(items.size());
    for (size_t column = 0; column < items.size(); ++column) {
        counts[column].fill(0);
        if (!result.inFile[column])
            continue;
        for (const Referrer &referrer : references.usedIn(items[column]))
            ++counts[column][size_t(referrer.kind)];
    }
    for (size_t group = 0; group < usedInKinds.size(); ++group) {
        ComparisonRow row;
        row.field = usedInField(usedInKinds[group]);
        row.tooltip = usedInWords(usedInKinds[group]);
        row.kind = ComparisonRowKind::Count;
        row.cells = emptyCells();
        bool anySet = false;
        for (size_t column = 0; column < items.size(); ++column) {
            if (!row.cells[column].inFile)
                continue;
            row.cells[column].number = counts[column][group];
            anySet = anySet || counts[column][group] != 0;
        }
        if (!anySet)
            continue;
        finishRow(row);
        result.rows.push_back(std::move(row));
    }
    return result;
}

} // namespace kv
