/*
 * Qt Test cases that pin down the text the kv composers write for an item card: the bonus and
 * requirement panels, the properties panel with its recipe block, the blacksmithing panel, the
 * creation text, the item number and the lines that name other items. Each case starts from the
 * text or lines of a previous item. It compares the whole result with text built by panel() or
 * recipe(), so anything left over or any missing separator fails. Names come from the fixed
 * fakeName table. Recorder logs each name look-up and recipe request, with the text visible at
 * that moment, so the tests can check the order in which composers ask.
 */
#include "card/CardTexts.h"

#include <QtTest>

#include <initializer_list>

// Registering both record types lets them sit in QTest data columns and be read back by QFETCH;
// addColumn<ItemRecord> needs this to compile.
Q_DECLARE_METATYPE(ItemRecord)
Q_DECLARE_METATYPE(CreationRecord)

using kv::ItemField;

namespace {

// One field assignment for item(). Rows list only the fields they care about.
struct FieldValue {
    ItemField field;
    qint16 value;
};

// Sets the fields in list order, so a field given twice keeps its last value; the rows rely on
// unlisted fields reading as zero, as the " Weight: 0" expectations show.
ItemRecord item(std::initializer_list<FieldValue> values)
{
    ItemRecord record;
    for (const FieldValue &v : values)
        record.setField(v.field, v.value);
    return record;
}

// The text a panel holds for these lines: each one after a CR LF, so an empty
// entry is an empty line between groups.
QByteArray panel(std::initializer_list<QByteArrayView> lines)
{
    // Example: panel({"a", "", "b"}) gives "\r\na\r\n\r\nb"; an empty list gives an empty array,
    // which is what an empty panel must render as.
    QByteArray text;
    for (const QByteArrayView line : lines) {
        text += "\r\n";
        text += line;
    }
    return text;
}

// Splits on CR LF and keeps empty pieces, so "\r\n A\r\n B" gives {"", " A", " B"} and empty text
// gives {""}; only whole-line matches are then found by contains().
QList<QByteArray> splitLines(const QByteArray &text)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    // Each search resumes after the two separator bytes just consumed, so adjacent separators
    // yield an empty piece rather than being skipped.
    for (qsizetype at = text.indexOf("\r\n"); at >= 0; at = text.indexOf("\r\n", start)) {
        lines.append(text.mid(start, at - start));
        start = at + 2;
    }
    // The tail after the last separator is always added, even when empty.
    lines.append(text.mid(start));
    return lines;
}

// Only these indexes have names. Index 0 is named so the tests can show a slot holding item 0 is
// still looked up and shown.
QByteArray fakeName(qint32 itemIndex)
{
    switch (itemIndex) {
    case 0:
        return QByteArrayLiteral("Rusty nail");
    case 15:
        return QByteArrayLiteral("Hammer");
    case 35:
        return QByteArrayLiteral("Iron bar");
    case 36:
        return QByteArrayLiteral("Coal");
    case 57:
        return QByteArrayLiteral("Long bow");
    case 120:
        return QByteArrayLiteral("Empty flask");
    case 200:
        return QByteArrayLiteral("Steel sword");
    default:
        // An empty name is expected to show as empty quotes, e.g. Draft of "", or as an empty name
        // before " - 2".
        return {}; // as a look-up that can't name the item
    }
}

// The look-up used where calls need not be recorded; it returns the same names as Recorder's
// look-up, so expectations hold for both.
const kv::NameLookup Names = fakeName;

// Look-ups and recipe requests in the order they were made, each with the text
// the panel (or the recipe block) held at that moment.
struct Recorder {
    // Keeps a pointer to the panel being composed so it can read it from inside the callbacks; the
    // panel must outlive the Recorder and every callback it hands out. block selects renderBlock()
    // for creation text, which has no leading CR LF.
    explicit Recorder(const kv::PanelText &lines, bool block = false) : lines(&lines), block(block) {}

    const kv::PanelText *lines;
    bool block;
    // calls and textAtCall grow together, so index i of each describes the same call.
    QList<QByteArray> calls;
    QList<QByteArray> textAtCall;

    // The callback captures this, so the Recorder must stay alive while the composer may call it;
    // the name it returns is fakeName's, keeping panel text identical to runs with Names.
    kv::NameLookup lookup()
    {
        return [this](qint32 itemIndex) {
            calls.append("name " + QByteArray::number(itemIndex));
            textAtCall.append(shown());
            return fakeName(itemIndex);
        };
    }
    // result is captured by value, so the block handed back does not depend on the caller's array
    // staying alive.
    kv::CreationLinesSource recipe(const QByteArray &result)
    {
        return [this, result] {
            calls.append("recipe");
            textAtCall.append(shown());
            return kv::PanelText::fromBlock(result);
        };
    }
    // Renders the panel as it stands mid-composition, which is how the tests see what was written
    // before each request.
    QByteArray shown() const { return block ? lines->renderBlock() : lines->render(); }
};

// The text and the lines of the item shown before: every panel starts afresh.
const QByteArray Stale = QByteArrayLiteral("\r\n text of the item shown before");

// The PanelText counterpart of Stale; no expected text contains its line, so a composer that
// appends instead of starting afresh fails.
kv::PanelText stale()
{
    kv::PanelText lines;
    lines.addLine(" text of the item shown before");
    return lines;
}

} // namespace

// Every slot with a _data twin is run once per row that the twin adds; the other slots run once.
class TestCardTexts : public QObject
{
    Q_OBJECT

private slots:
    void bonusPanel_data();
    void bonusPanel();
    void requirementPanel_data();
    void requirementPanel();
    void propertiesPanel_data();
    void propertiesPanel();
    void propertyLines_data();
    void propertyLines();
    void propertiesLookUpBeforeRecipe();
    void propertiesAskForRecipeOnce_data();
    void propertiesAskForRecipeOnce();
    void blacksmithingPanel_data();
    void blacksmithingPanel();
    void blacksmithingLookUpOrder_data();
    void blacksmithingLookUpOrder();
    void creationText_data();
    void creationText();
    void creationTextLooksUpPositiveIngredients();
    void itemNumber_data();
    void itemNumber();
    void namingLines_data();
    void namingLines();
};

// Expected bonus layout: one line per nonzero field with its sign always shown, the seven stats
// first, then an empty line, then the skills. The empty line follows the stats even when no skill
// follows, and is absent when no stat is set.
void TestCardTexts::bonusPanel_data()
{
    QTest::addColumn<ItemRecord>("record");
    QTest::addColumn<QByteArray>("expected");

    // An empty record must leave the text empty, not just drop the stale line.
    QTest::newRow("no bonus") << item({}) << QByteArray();
    QTest::newRow("stat and skill groups")
        << item({{ItemField::BonusStrength, 5}, {ItemField::BonusAgility, -2}, {ItemField::BonusSword, 3}})
        << panel({" Strength: +5", " Agility: -2", "", " Sword: +3"});
    QTest::newRow("skill only, no separator") << item({{ItemField::BonusSword, 3}}) << panel({" Sword: +3"});
    QTest::newRow("stat only keeps its separator")
        << item({{ItemField::BonusStrength, 5}}) << panel({" Strength: +5", ""});
    // 32767 and -32768 are the qint16 limits, so the sign and digits must come out right at both
    // ends.
    QTest::newRow("extremes")
        << item({{ItemField::BonusStrength, 32767}, {ItemField::BonusEndurance, -32768}})
        << panel({" Strength: +32767", " Endurance: -32768", ""});
    // Fishing is set first and with the smaller value, yet Sword comes first: lines follow the
    // fixed field order, never insertion order or value.
    QTest::newRow("field order, not value order")
        << item({{ItemField::BonusFishing, 1}, {ItemField::BonusSword, 9}})
        << panel({" Sword: +9", " Fishing: +1"});

    // Every label once, each field with its own value.
    ItemRecord all;
    const ItemField fields[] = {
        ItemField::BonusStrength,    ItemField::BonusEndurance, ItemField::BonusWisdom,
        ItemField::BonusLuck,        ItemField::BonusMagicPower, ItemField::BonusAgility,
        ItemField::BonusIntellect,   ItemField::BonusSword,     ItemField::BonusSpear,
        ItemField::BonusAxe,         ItemField::BonusBow,       ItemField::BonusDagger,
        ItemField::BonusShield,      ItemField::BonusSmithing,  ItemField::BonusPicklocking,
        ItemField::BonusHealing,     ItemField::BonusMining,    ItemField::BonusMagicResist,
        ItemField::BonusMagic,       ItemField::BonusRuneMagic, ItemField::BonusFishing,
    };
    // Values 1 to 21 in list order give each label its own number, so a label tied to the wrong
    // field shows the wrong value; the empty line falls after the seventh, Intellect.
    qint16 value = 1;
    for (const ItemField field : fields)
        all.setField(field, value++);
    QTest::newRow("every bonus")
        << all
        << panel({" Strength: +1", " Endurance: +2", " Wisdom: +3", " Luck: +4", " Magic power: +5",
                  " Agility: +6", " Intellect: +7", "", " Sword: +8", " Spear: +9", " Axe: +10", " Bow: +11",
                  " Dagger: +12", " Shield: +13", " Smithing: +14", " Picklocking: +15", " Healing: +16",
                  " Mining: +17", " Magic resist: +18", " Magic: +19", " Rune magic: +20", " Fishing: +21"});
}

void TestCardTexts::bonusPanel()
{
    QFETCH(ItemRecord, record);
    QFETCH(QByteArray, expected);

    // The composer takes the text by reference; starting from Stale proves it replaces the text
    // rather than appending to it.
    QByteArray text = Stale;
    kv::ComposeBonusPanel(record, text);
    QCOMPARE(text, expected);
}

// Requirements print without a plus sign, form one group with no empty line, and speciality 4
// alone is shown as a word; 1 and -1 stay numbers.
void TestCardTexts::requirementPanel_data()
{
    QTest::addColumn<ItemRecord>("record");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("no requirement") << item({}) << QByteArray();
    QTest::newRow("every requirement")
        << item({{ItemField::ReqStrength, 1},
                 {ItemField::ReqEndurance, 2},
                 {ItemField::ReqWisdom, 3},
                 {ItemField::ReqLuck, 4},
                 {ItemField::ReqMagicPower, 5},
                 {ItemField::ReqAgility, 6},
                 {ItemField::ReqIntellect, 7},
                 {ItemField::ReqLevel, 12},
                 {ItemField::ReqSpeciality, 2}})
        << panel({" Strength: 1", " Endurance: 2", " Wisdom: 3", " Luck: 4", " Magic power: 5", " Agility: 6",
                  " Intellect: 7", " Level: 12", " Speciality: 2"});
    QTest::newRow("negative without plus")
        << item({{ItemField::ReqAgility, -3}, {ItemField::ReqLevel, -5}})
        << panel({" Agility: -3", " Level: -5"});
    QTest::newRow("smith speciality") << item({{ItemField::ReqSpeciality, 4}}) << panel({" Speciality: smith"});
    QTest::newRow("speciality 1") << item({{ItemField::ReqSpeciality, 1}}) << panel({" Speciality: 1"});
    QTest::newRow("speciality -1") << item({{ItemField::ReqSpeciality, -1}}) << panel({" Speciality: -1"});
    // A bonus field sets no requirement line, so the two composers read disjoint fields.
    QTest::newRow("bonuses are not requirements") << item({{ItemField::BonusStrength, 5}}) << QByteArray();
}

void TestCardTexts::requirementPanel()
{
    QFETCH(ItemRecord, record);
    QFETCH(QByteArray, expected);

    QByteArray text = Stale;
    kv::ComposeRequirementPanel(record, text);
    QCOMPARE(text, expected);
}

// Expected properties layout, by group with an empty line after each group that has lines: attack
// and defense, weapon traits, weight, price and item type, use effects, price in credits, then the
// recipe block, then picture ID and the unknown fields. The weight, price and type group always
// shows, even at zero.
void TestCardTexts::propertiesPanel_data()
{
    QTest::addColumn<ItemRecord>("record");
    QTest::addColumn<QByteArray>("recipe");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("two-handed axe")
        << item({{ItemField::ItemType, 2},
                 {ItemField::Attack, 15},
                 {ItemField::Defense, 2},
                 {ItemField::AttackLength, 1},
                 {ItemField::WeaponType, 2},
                 {ItemField::Twohanded, 1},
                 {ItemField::Weight, 80},
                 {ItemField::Price, 500},
                 {ItemField::PictureId, 31}})
        << QByteArray()
        << panel({" Attack: 15", " Defense: 2", "", " Attack length: 1", " Weapon type: axe", " Twohanded", "",
                  " Weight: 80", " Price: 500", " Item type: weapon", "", " Picture ID: 31"});
    // Type 99 shows no attack or defense; Unique 3 is marked with '!', and the transform target is
    // named through the look-up (120 is "Empty flask").
    QTest::newRow("potion")
        << item({{ItemField::ItemType, 99},
                 {ItemField::Weight, 1},
                 {ItemField::Price, 20},
                 {ItemField::HpWhenUse, 50},
                 {ItemField::UseWithoutTarget, 1},
                 {ItemField::TransformsTo, 120},
                 {ItemField::Unique, 3},
                 {ItemField::PriceInCredits, 5},
                 {ItemField::Unknown03, 7}})
        << QByteArray()
        << panel({" Weight: 1", " Price: 20", " Item type: other", "", " +50 HP when use", " Use without a target",
                  " Transforms to \"Empty flask\" after use", " Unique item!", "", " Price in credits: 5", "",
                  " Unknown 03: 7"});
    QTest::newRow("other, nothing else") << item({{ItemField::ItemType, 99}}) << QByteArray()
                                         << panel({" Weight: 0", " Price: 0", " Item type: other", ""});
    // Attack and defense show at 0 for armor, while attack length and weapon type are left out
    // because the type is not the weapon one.
    QTest::newRow("armor shows zero attack, never weapon data")
        << item({{ItemField::ItemType, 6}, {ItemField::AttackLength, 5}, {ItemField::WeaponType, 3}})
        << QByteArray()
        << panel({" Attack: 0", " Defense: 0", "", " Weight: 0", " Price: 0", " Item type: armor", ""});
    // A type without a name shows as its number and still gets the attack and defense lines.
    QTest::newRow("unnamed category")
        << item({{ItemField::ItemType, 12}}) << QByteArray()
        << panel({" Attack: 0", " Defense: 0", "", " Weight: 0", " Price: 0", " Item type: 12", ""});
    // A single rune stone line forms a group of its own between empty lines.
    QTest::newRow("trait alone on an amulet")
        << item({{ItemField::ItemType, 8}, {ItemField::RuneStone, 4}}) << QByteArray()
        << panel({" Attack: 0", " Defense: 0", "", " Rune stone: 4", "", " Weight: 0", " Price: 0",
                  " Item type: amulet", ""});
    // A target the look-up cannot name still gets its line, with empty quotes.
    QTest::newRow("target beyond the file")
        << item({{ItemField::ItemType, 99}, {ItemField::TransformsTo, 4000}}) << QByteArray()
        << panel({" Weight: 0", " Price: 0", " Item type: other", "", " Transforms to \"\" after use", ""});
    // The recipe block is copied line by line and closed by an empty line even when nothing
    // follows.
    QTest::newRow("recipe last")
        << item({{ItemField::ItemType, 99}}) << QByteArray(" Ingredients: none\r\n Requirements: none")
        << panel({" Weight: 0", " Price: 0", " Item type: other", "", " Ingredients: none", " Requirements: none",
                  ""});
    // The recipe comes after the credits group and before the picture line, with an empty line
    // between them.
    QTest::newRow("recipe before picture")
        << item({{ItemField::ItemType, 99}, {ItemField::PriceInCredits, 9}, {ItemField::PictureId, 4}})
        << QByteArray(" Ingredients: \r\n  Coal\r\n Requirements: \r\n  Luck: 2")
        << panel({" Weight: 0", " Price: 0", " Item type: other", "", " Price in credits: 9", "",
                  " Ingredients: ", "  Coal", " Requirements: ", "  Luck: 2", "", " Picture ID: 4"});
    // Shows several formats at once: price -1 prints as 65535 while credits -1 stays -1, use
    // effects always carry '+' so -5 reads "+-5", and flag values 2, -1 and 256 gain '!'.
    QTest::newRow("every group")
        << item({{ItemField::ItemType, 2},
                 {ItemField::Attack, -4},
                 {ItemField::Defense, 7},
                 {ItemField::AttackLength, 3},
                 {ItemField::WeaponType, 3},
                 {ItemField::AmmoType, 1},
                 {ItemField::Twohanded, 2},
                 {ItemField::SpecialEffect, 1},
                 {ItemField::TrainingWeapon, 1},
                 {ItemField::LessManaCost, -1},
                 {ItemField::RuneStone, 4},
                 {ItemField::Weight, 12},
                 {ItemField::Price, -1},
                 {ItemField::HpWhenUse, 10},
                 {ItemField::MpWhenUse, -5},
                 {ItemField::ToolType, 2},
                 {ItemField::UseWithoutTarget, 256},
                 {ItemField::UseWithTarget, 1},
                 {ItemField::TransformsTo, 999},
                 {ItemField::Nondropable, 1},
                 {ItemField::Unique, 1},
                 {ItemField::PriceInCredits, -1},
                 {ItemField::PictureId, -3},
                 {ItemField::Unknown01, 1},
                 {ItemField::Unknown02, 2},
                 {ItemField::Unknown03, 3},
                 {ItemField::Unknown04, 4},
                 {ItemField::Unknown05, 5},
                 {ItemField::Unknown06, 6},
                 {ItemField::Unknown07, 7},
                 {ItemField::Unknown08, 8},
                 {ItemField::Unknown09, -9}})
        << QByteArray(" Ingredients: none\r\n Requirements: none")
        << panel({" Attack: -4", " Defense: 7", "",
                  " Attack length: 3", " Weapon type: bow", " Ammo type: arrows", " Twohanded!", " Burning weapon",
                  " Training weapon", " 1/3 less mana cost!", " Rune stone: 4", "",
                  " Weight: 12", " Price: 65535", " Item type: weapon", "",
                  " +10 HP when use", " +-5 MP when use", " Tool type: hammer", " Use without a target!",
                  " Use with a target", " Transforms to \"\" after use", " Nondropable item", " Unique item", "",
                  " Price in credits: -1", "",
                  " Ingredients: none", " Requirements: none", "",
                  " Picture ID: -3", " Unknown 01: 1", " Unknown 02: 2", " Unknown 03: 3", " Unknown 04: 4",
                  " Unknown 05: 5", " Unknown 06: 6", " Unknown 07: 7", " Unknown 08: 8", " Unknown 09: -9"});
}

// The recipe callback wraps this row's text with fromBlock; stale lines at the start prove the
// panel is rebuilt rather than extended.
void TestCardTexts::propertiesPanel()
{
    QFETCH(ItemRecord, record);
    QFETCH(QByteArray, recipe);
    QFETCH(QByteArray, expected);

    kv::PanelText lines = stale();
    kv::ComposePropertiesPanel(record, Names, [&] { return kv::PanelText::fromBlock(recipe); }, lines);
    QCOMPARE(lines.render(), expected);
}

// Each row only checks whether one line is present or absent, so a row can set a single field and
// ignore the rest of the panel.
void TestCardTexts::propertyLines_data()
{
    QTest::addColumn<ItemRecord>("record");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("present");

    const auto weapon = [](qint16 weaponType) {
        return item({{ItemField::ItemType, 2}, {ItemField::WeaponType, weaponType}});
    };
    // Weapon types 0 to 6 have names, and any other value, negative included, shows as "unknown".
    QTest::newRow("weapon 0") << weapon(0) << QByteArray(" Weapon type: sword") << true;
    QTest::newRow("weapon 1") << weapon(1) << QByteArray(" Weapon type: spear") << true;
    QTest::newRow("weapon 2") << weapon(2) << QByteArray(" Weapon type: axe") << true;
    QTest::newRow("weapon 3") << weapon(3) << QByteArray(" Weapon type: bow") << true;
    QTest::newRow("weapon 4") << weapon(4) << QByteArray(" Weapon type: dagger") << true;
    QTest::newRow("weapon 5") << weapon(5) << QByteArray(" Weapon type: shield") << true;
    QTest::newRow("weapon 6") << weapon(6) << QByteArray(" Weapon type: other") << true;
    QTest::newRow("weapon 7") << weapon(7) << QByteArray(" Weapon type: unknown") << true;
    QTest::newRow("weapon 9") << weapon(9) << QByteArray(" Weapon type: unknown") << true;
    QTest::newRow("weapon -1") << weapon(-1) << QByteArray(" Weapon type: unknown") << true;
    // A weapon shows its attack length even when it is zero.
    QTest::newRow("weapon zero length") << weapon(0) << QByteArray(" Attack length: 0") << true;
    // Type 3 with weapon type 5 shows no weapon type line: weapon data belongs to item type 2
    // only.
    QTest::newRow("weapon type on a shield")
        << item({{ItemField::ItemType, 3}, {ItemField::WeaponType, 5}}) << QByteArray(" Weapon type: shield")
        << false;

    // No item type is set here, yet the ammo line shows, so ammo is not tied to the weapon type.
    QTest::newRow("ammo 1") << item({{ItemField::AmmoType, 1}}) << QByteArray(" Ammo type: arrows") << true;
    QTest::newRow("ammo 2") << item({{ItemField::AmmoType, 2}}) << QByteArray(" Ammo type: bolts") << true;
    QTest::newRow("ammo 3") << item({{ItemField::AmmoType, 3}}) << QByteArray(" Ammo type: unknown") << true;
    QTest::newRow("ammo -1") << item({{ItemField::AmmoType, -1}}) << QByteArray(" Ammo type: unknown") << true;

    QTest::newRow("effect 1") << item({{ItemField::SpecialEffect, 1}}) << QByteArray(" Burning weapon") << true;
    QTest::newRow("effect 2") << item({{ItemField::SpecialEffect, 2}}) << QByteArray(" Invisibility") << true;
    QTest::newRow("effect 3") << item({{ItemField::SpecialEffect, 3}}) << QByteArray(" Blessed amulet behaviour")
                              << true;
    QTest::newRow("effect 4") << item({{ItemField::SpecialEffect, 4}}) << QByteArray(" Tattoo") << true;
    // Effects 1 to 4 have their own wording; others fall back to the number.
    QTest::newRow("effect 5") << item({{ItemField::SpecialEffect, 5}}) << QByteArray(" Special effect: 5") << true;
    QTest::newRow("effect -2") << item({{ItemField::SpecialEffect, -2}}) << QByteArray(" Special effect: -2")
                               << true;

    // Indexed by type 0 to 8; addRow formats the row name, e.g. "category 2".
    const char *const categories[] = {"legs", "boots", "weapon", "shield", "ring/bracelet",
                                      "gloves", "armor", "helm", "amulet"};
    for (qint16 type = 0; type < 9; ++type) {
        QTest::addRow("category %d", type) << item({{ItemField::ItemType, type}})
                                           << QByteArray(" Item type: ") + categories[type] << true;
    }
    QTest::newRow("category 9") << item({{ItemField::ItemType, 9}}) << QByteArray(" Item type: 9") << true;
    QTest::newRow("category -1") << item({{ItemField::ItemType, -1}}) << QByteArray(" Item type: -1") << true;

    // Tool n sits at index n - 1, since tool numbers start at 1; 7 and -1 fall back to the number.
    const char *const tools[] = {"pickaxe", "hammer", "fishing net", "fire stone", "woodaxe", "crystal pickaxe"};
    for (qint16 tool = 1; tool <= 6; ++tool) {
        QTest::addRow("tool %d", tool) << item({{ItemField::ToolType, tool}})
                                       << QByteArray(" Tool type: ") + tools[tool - 1] << true;
    }
    QTest::newRow("tool 7") << item({{ItemField::ToolType, 7}}) << QByteArray(" Tool type: 7") << true;
    QTest::newRow("tool -1") << item({{ItemField::ToolType, -1}}) << QByteArray(" Tool type: -1") << true;

    // Flags: 1 plain, any other nonzero value marked.
    struct Flag {
        ItemField field;
        const char *line;
    };
    const Flag flags[] = {
        {ItemField::Twohanded, " Twohanded"},
        {ItemField::TrainingWeapon, " Training weapon"},
        {ItemField::LessManaCost, " 1/3 less mana cost"},
        {ItemField::UseWithoutTarget, " Use without a target"},
        {ItemField::UseWithTarget, " Use with a target"},
        {ItemField::Nondropable, " Nondropable item"},
        {ItemField::Unique, " Unique item"},
    };
    for (const Flag &flag : flags) {
        // Five rows per flag: 1 plain, 1 without '!', then 2, -1 and 256 marked. 256 has a zero
        // low byte, so it shows the whole 16-bit value is tested.
        QTest::addRow("%s 1", flag.line) << item({{flag.field, 1}}) << QByteArray(flag.line) << true;
        QTest::addRow("%s 1 unmarked", flag.line)
            << item({{flag.field, 1}}) << QByteArray(flag.line) + '!' << false;
        QTest::addRow("%s 2", flag.line) << item({{flag.field, 2}}) << QByteArray(flag.line) + '!' << true;
        QTest::addRow("%s -1", flag.line) << item({{flag.field, -1}}) << QByteArray(flag.line) + '!' << true;
        QTest::addRow("%s 256", flag.line) << item({{flag.field, 256}}) << QByteArray(flag.line) + '!' << true;
    }

    // Price is read as unsigned 16-bit: -1 gives 65535 and -32768 gives 32768, while credits keep
    // the signed value.
    QTest::newRow("price 0xFFFF") << item({{ItemField::Price, -1}}) << QByteArray(" Price: 65535") << true;
    QTest::newRow("price 32768") << item({{ItemField::Price, -32768}}) << QByteArray(" Price: 32768") << true;
    QTest::newRow("credits 0xFFFF") << item({{ItemField::PriceInCredits, -1}})
                                    << QByteArray(" Price in credits: -1") << true;
    QTest::newRow("weight negative") << item({{ItemField::Weight, -7}}) << QByteArray(" Weight: -7") << true;
    // The '+' is fixed text before the signed value, so -5 reads "+-5".
    QTest::newRow("negative HP") << item({{ItemField::HpWhenUse, -5}}) << QByteArray(" +-5 HP when use") << true;
    QTest::newRow("MP") << item({{ItemField::MpWhenUse, 30}}) << QByteArray(" +30 MP when use") << true;
    QTest::newRow("rune stone -2") << item({{ItemField::RuneStone, -2}}) << QByteArray(" Rune stone: -2") << true;
    // Picture ID 0 is hidden while -3 shows: only zero suppresses the line.
    QTest::newRow("picture 0") << item({}) << QByteArray(" Picture ID: 0") << false;
    QTest::newRow("picture -3") << item({{ItemField::PictureId, -3}}) << QByteArray(" Picture ID: -3") << true;
    QTest::newRow("unknown 05") << item({{ItemField::Unknown05, 1}}) << QByteArray(" Unknown 05: 1") << true;
    QTest::newRow("unknown 09") << item({{ItemField::Unknown09, -1}}) << QByteArray(" Unknown 09: -1") << true;
}

void TestCardTexts::propertyLines()
{
    QFETCH(ItemRecord, record);
    QFETCH(QByteArray, line);
    QFETCH(bool, present);

    kv::PanelText lines;
    // The recipe callback returns no lines, so only the record's own fields reach the panel.
    kv::ComposePropertiesPanel(record, Names, [] { return kv::PanelText(); }, lines);
    const QByteArray text = lines.render();
    // On failure the whole rendered panel is printed, not just the line looked for.
    QVERIFY2(splitLines(text).contains(line) == present, text.constData());
}

// Checks the order of calls: the transform name is looked up after the lines before it are
// written, and the recipe is asked for after the credits group and before the picture line.
void TestCardTexts::propertiesLookUpBeforeRecipe()
{
    const ItemRecord record = item({{ItemField::ItemType, 99},
                                    {ItemField::UseWithTarget, 1},
                                    {ItemField::TransformsTo, 120},
                                    {ItemField::Unique, 1},
                                    {ItemField::PriceInCredits, 5},
                                    {ItemField::PictureId, 8}});
    kv::PanelText lines = stale();
    Recorder recorder(lines);
    kv::ComposePropertiesPanel(record, recorder.lookup(), recorder.recipe(" Ingredients: none"), lines);

    // Exactly two calls: no look-up for fields that hold no item index.
    QCOMPARE(recorder.calls, (QList<QByteArray>{"name 120", "recipe"}));
    // A look-up that reports a failure shows the lines written before it,
    // never the previous item's text nor a half line.
    QCOMPARE(recorder.textAtCall[0],
             panel({" Weight: 0", " Price: 0", " Item type: other", "", " Use with a target"}));
    QCOMPARE(recorder.textAtCall[1],
             panel({" Weight: 0", " Price: 0", " Item type: other", "", " Use with a target",
                    " Transforms to \"Empty flask\" after use", " Unique item", "", " Price in credits: 5", ""}));
    // The final panel is the text seen at the recipe request plus the recipe line, its closing
    // empty line and the picture line, so nothing is rewritten after the request.
    QCOMPARE(lines.render(), recorder.textAtCall[1] + panel({" Ingredients: none", "", " Picture ID: 8"}));
}

// Rows where nothing else calls out, including an empty record, to show the recipe is requested
// regardless.
void TestCardTexts::propertiesAskForRecipeOnce_data()
{
    QTest::addColumn<ItemRecord>("record");

    QTest::newRow("empty record") << ItemRecord();
    QTest::newRow("other item") << item({{ItemField::ItemType, 99}});
    QTest::newRow("weapon") << item({{ItemField::ItemType, 2}, {ItemField::PictureId, 3}});
}

void TestCardTexts::propertiesAskForRecipeOnce()
{
    QFETCH(ItemRecord, record);

    kv::PanelText lines;
    Recorder recorder(lines);
    kv::ComposePropertiesPanel(record, recorder.lookup(), recorder.recipe({}), lines);
    // Exactly one request and no name look-up: a transform target of 0 is not looked up.
    QCOMPARE(recorder.calls, QList<QByteArray>{"recipe"});
}

// Expected blacksmithing layout: a Draft of line and an empty line, one "name - count" line per
// slot whose component or count is nonzero followed by an empty line, then the experience line.
// The experience line is prefixed '!' unless the draft flag is exactly 1, and appears when a slot
// is in use, the flag is set or experience is nonzero, but not for a draft alone.
void TestCardTexts::blacksmithingPanel_data()
{
    QTest::addColumn<ItemRecord>("record");
    QTest::addColumn<QByteArray>("expected");

    // Slots 1 and 3 in use and 2 and 4 left empty, so lines must skip unused slots.
    const std::initializer_list<FieldValue> draft = {
        {ItemField::DraftOf, 200},         {ItemField::DraftFlag, 1},       {ItemField::SmithExperience, 40},
        {ItemField::Component1, 35},       {ItemField::ComponentCount1, 2}, {ItemField::Component3, 36},
        {ItemField::ComponentCount3, 1},
    };
    // Same draft with the flag cleared, so only the '!' before Experience differs.
    ItemRecord unflagged = item(draft);
    unflagged.setDraftFlag(0);

    QTest::newRow("nothing") << ItemRecord() << QByteArray();
    QTest::newRow("draft") << item(draft)
                           << panel({" Draft of \"Steel sword\"", "", " Iron bar - 2", " Coal - 1", "",
                                     " Experience: 40"});
    QTest::newRow("draft flag 0")
        << unflagged
        << panel({" Draft of \"Steel sword\"", "", " Iron bar - 2", " Coal - 1", "", " !Experience: 40"});
    QTest::newRow("draft of only") << item({{ItemField::DraftOf, 57}}) << panel({" Draft of \"Long bow\"", ""});
    // A flag of 1 alone gives an unmarked experience line at 0 with nothing before it.
    QTest::newRow("draft flag only") << item({{ItemField::DraftFlag, 1}}) << panel({" Experience: 0"});
    QTest::newRow("experience only") << item({{ItemField::SmithExperience, 15}}) << panel({" !Experience: 15"});
    QTest::newRow("draft flag 2") << item({{ItemField::DraftFlag, 2}}) << panel({" !Experience: 0"});
    QTest::newRow("draft flag -1")
        << item({{ItemField::DraftFlag, -1}, {ItemField::SmithExperience, -8}}) << panel({" !Experience: -8"});
    QTest::newRow("slot 3 only")
        << item({{ItemField::DraftFlag, 1}, {ItemField::Component3, 36}, {ItemField::ComponentCount3, 4}})
        << panel({" Coal - 4", "", " Experience: 0"});
    // A count alone puts slot 2 in use, so index 0 is looked up and named.
    QTest::newRow("component 0 with a count")
        << item({{ItemField::ComponentCount2, 2}}) << panel({" Rusty nail - 2", "", " !Experience: 0"});
    // A component with count 0 is still listed, as "- 0".
    QTest::newRow("component with count 0")
        << item({{ItemField::Component4, 15}}) << panel({" Hammer - 0", "", " !Experience: 0"});
    QTest::newRow("negative count")
        << item({{ItemField::Component1, 35}, {ItemField::ComponentCount1, -3}})
        << panel({" Iron bar - -3", "", " !Experience: 0"});
    QTest::newRow("draft and experience, no components")
        << item({{ItemField::DraftOf, 200}, {ItemField::SmithExperience, 9}})
        << panel({" Draft of \"Steel sword\"", "", " !Experience: 9"});
    // Unnamed indexes give empty quotes and a line of a space, no name and " - 2".
    QTest::newRow("names not found")
        << item({{ItemField::DraftOf, 999}, {ItemField::Component1, 998}, {ItemField::ComponentCount1, 2},
                 {ItemField::DraftFlag, 1}})
        << panel({" Draft of \"\"", "", "  - 2", "", " Experience: 0"});
    QTest::newRow("all four slots")
        << item({{ItemField::Component1, 35}, {ItemField::ComponentCount1, 1},
                 {ItemField::Component2, 36}, {ItemField::ComponentCount2, 2},
                 {ItemField::Component3, 15}, {ItemField::ComponentCount3, 3},
                 {ItemField::Component4, 57}, {ItemField::ComponentCount4, 4}, {ItemField::DraftFlag, 1}})
        << panel({" Iron bar - 1", " Coal - 2", " Hammer - 3", " Long bow - 4", "", " Experience: 0"});
}

void TestCardTexts::blacksmithingPanel()
{
    QFETCH(ItemRecord, record);
    QFETCH(QByteArray, expected);

    kv::PanelText lines = stale();
    // Stale lines at the start prove the panel is rebuilt for each item.
    kv::ComposeBlacksmithingPanel(record, Names, lines);
    QCOMPARE(lines.render(), expected);
}

// Look-ups go draft first, then slots 1 to 4, only for slots in use; each snapshot is the panel
// just before that look-up, so the first is empty and each later one ends with the line of the
// previous look-up.
void TestCardTexts::blacksmithingLookUpOrder_data()
{
    QTest::addColumn<ItemRecord>("record");
    QTest::addColumn<QList<QByteArray>>("calls");
    QTest::addColumn<QList<QByteArray>>("textAtCall");

    QTest::newRow("nothing") << ItemRecord() << QList<QByteArray>() << QList<QByteArray>();
    QTest::newRow("draft, then slots in use, slot 1 first")
        << item({{ItemField::DraftOf, 200},
                 {ItemField::Component1, 35}, {ItemField::ComponentCount1, 2},
                 {ItemField::ComponentCount3, 2},
                 {ItemField::Component4, 15}})
        << QList<QByteArray>{"name 200", "name 35", "name 0", "name 15"}
        << QList<QByteArray>{QByteArray(), panel({" Draft of \"Steel sword\"", ""}),
                             panel({" Draft of \"Steel sword\"", "", " Iron bar - 2"}),
                             panel({" Draft of \"Steel sword\"", "", " Iron bar - 2", " Rusty nail - 2"})};
    // -7 counts as in use because it is nonzero, and both indexes reach the look-up unchanged.
    QTest::newRow("negative indexes are looked up as they are")
        << item({{ItemField::DraftOf, -2}, {ItemField::Component2, -7}})
        << QList<QByteArray>{"name -2", "name -7"}
        << QList<QByteArray>{QByteArray(), panel({" Draft of \"\"", ""})};
}

void TestCardTexts::blacksmithingLookUpOrder()
{
    QFETCH(ItemRecord, record);
    QFETCH(QList<QByteArray>, calls);
    QFETCH(QList<QByteArray>, textAtCall);

    kv::PanelText lines = stale();
    Recorder recorder(lines);
    kv::ComposeBlacksmithingPanel(record, recorder.lookup(), lines);
    QCOMPARE(recorder.calls, calls);
    QCOMPARE(recorder.textAtCall, textAtCall);
}

namespace {

// Requirements in the order creation() assigns them: strength, endurance, wisdom, luck, magic
// power, agility, intellect.
struct CreationValues {
    qint16 ingredients[3];
    qint16 requirements[7];
};

// The product is fixed at 500 and appears in no expected creation text.
CreationRecord creation(CreationValues v)
{
    CreationRecord record;
    record.setIngredient1(v.ingredients[0]);
    record.setIngredient2(v.ingredients[1]);
    record.setIngredient3(v.ingredients[2]);
    record.setProduct(500);
    record.setReqStrength(v.requirements[0]);
    record.setReqEndurance(v.requirements[1]);
    record.setReqWisdom(v.requirements[2]);
    record.setReqLuck(v.requirements[3]);
    record.setReqMagicPower(v.requirements[4]);
    record.setReqAgility(v.requirements[5]);
    record.setReqIntellect(v.requirements[6]);
    return record;
}

// Recipe text: lines joined by CR LF, none before the first.
QByteArray recipe(std::initializer_list<QByteArrayView> lines)
{
    // Drops the leading CR LF panel() adds: recipe({"a", "b"}) gives "a\r\nb".
    return panel(lines).mid(2);
}

} // namespace

// Expected creation text: the ingredients header reads "none" only when all three are zero, and
// only positive ingredients get an indented name line; requirements read "none" when all are zero,
// otherwise each nonzero one is listed without a plus sign.
void TestCardTexts::creationText_data()
{
    QTest::addColumn<CreationRecord>("record");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("nothing given") << creation({{0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}})
                                   << QByteArray(" Ingredients: none\r\n Requirements: none");
    // A lone -4 removes "none" yet adds no line, leaving the header bare.
    QTest::newRow("only a negative ingredient")
        << creation({{-4, 0, 0}, {0, 0, 0, 0, 0, 0, 0}}) << recipe({" Ingredients: ", " Requirements: none"});
    QTest::newRow("first and third ingredient")
        << creation({{35, 0, 36}, {0, 0, 0, 0, 0, 0, 0}})
        << recipe({" Ingredients: ", "  Iron bar", "  Coal", " Requirements: none"});
    // 999 has no name but is positive, so its line is just the two-space indent.
    QTest::newRow("ingredient without a name")
        << creation({{999, 15, 0}, {0, 0, 0, 0, 0, 0, 0}})
        << recipe({" Ingredients: ", "  ", "  Hammer", " Requirements: none"});
    QTest::newRow("magic power only")
        << creation({{0, 0, 0}, {0, 0, 0, 0, 30, 0, 0}})
        << recipe({" Ingredients: none", " Requirements: ", "  Magic power: 30"});
    // The -1 ingredient is skipped while 57 and 120 are named; -4 and 32767 print as they are.
    QTest::newRow("every requirement")
        << creation({{57, -1, 120}, {1, 2, 3, -4, 5, 6, 32767}})
        << recipe({" Ingredients: ", "  Long bow", "  Empty flask", " Requirements: ", "  Strength: 1",
                   "  Endurance: 2", "  Wisdom: 3", "  Luck: -4", "  Magic power: 5", "  Agility: 6",
                   "  Intellect: 32767"});
}

void TestCardTexts::creationText()
{
    QFETCH(CreationRecord, record);
    QFETCH(QByteArray, expected);

    kv::PanelText block = stale();
    kv::ComposeCreationText(record, Names, block);
    // renderBlock has no CR LF before the first line, matching recipe(); the stale start proves
    // the block is rebuilt.
    QCOMPARE(block.renderBlock(), expected);
}

// -5 is never looked up; the snapshots show the header is written before the first look-up and "
// Coal" before the second.
void TestCardTexts::creationTextLooksUpPositiveIngredients()
{
    kv::PanelText block = stale();
    Recorder recorder(block, true);
    kv::ComposeCreationText(creation({{36, -5, 35}, {0, 0, 0, 0, 0, 0, 0}}), recorder.lookup(), block);
    QCOMPARE(recorder.calls, (QList<QByteArray>{"name 36", "name 35"}));
    // In block mode the first snapshot has no leading CR LF, unlike panel text.
    QCOMPARE(recorder.textAtCall, (QList<QByteArray>{" Ingredients: ", recipe({" Ingredients: ", "  Coal"})}));
}

void TestCardTexts::itemNumber_data()
{
    QTest::addColumn<qint32>("itemIndex");
    QTest::addColumn<QByteArray>("expected");

    // The index is followed by a full stop and a space; 32767 is the largest qint16.
    QTest::newRow("first record") << 0 << QByteArray("0. ");
    QTest::newRow("57") << 57 << QByteArray("57. ");
    QTest::newRow("last possible") << 32767 << QByteArray("32767. ");
}

void TestCardTexts::itemNumber()
{
    QFETCH(qint32, itemIndex);
    QFETCH(QByteArray, expected);
    QCOMPARE(kv::ItemNumberText(itemIndex), expected);
}

// Each expected entry is "role target | text", with the line's own text after the bar; only lines
// naming an item appear.
void TestCardTexts::namingLines_data()
{
    QTest::addColumn<ItemRecord>("record");
    QTest::addColumn<bool>("hasRecipe");
    QTest::addColumn<CreationRecord>("recipe");
    QTest::addColumn<QStringList>("expected");

    const CreationRecord noRecipe;
    QTest::newRow("nothing named") << item({{ItemField::ItemType, 2}, {ItemField::PictureId, 4}}) << false << noRecipe
                                   << QStringList();
    QTest::newRow("transformation")
        << item({{ItemField::ItemType, 99}, {ItemField::TransformsTo, 120}}) << false << noRecipe
        << QStringList{"transforms 120 | Transforms to \"Empty flask\" after use"};
    // Whether a record of that number exists is not the panel's business.
    QTest::newRow("negative transformation")
        << item({{ItemField::TransformsTo, -5}}) << false << noRecipe
        << QStringList{"transforms -5 | Transforms to \"\" after use"};
    // Only positive ingredients carry a target; the magic power requirement line names nothing.
    QTest::newRow("recipe ingredients above 0")
        << item({}) << true << creation({{36, -5, 35}, {0, 0, 0, 0, 2, 0, 0}})
        << QStringList{"ingredient 36 |  Coal", "ingredient 35 |  Iron bar"};
    QTest::newRow("recipe without ingredients") << item({}) << true << creation({{0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}})
                                                << QStringList();
    // Slot 3 with a count only names item 0, and slot 4 with count 0 still names 15.
    QTest::newRow("draft and every slot in use, item 0 included")
        << item({{ItemField::DraftOf, 200},
                 {ItemField::Component1, 35},
                 {ItemField::ComponentCount1, 2},
                 {ItemField::ComponentCount3, 2},
                 {ItemField::Component4, 15}})
        << false << noRecipe
        << QStringList{"draft 200 | Draft of \"Steel sword\"", "component 35 | Iron bar - 2",
                       "component 0 | Rusty nail - 2", "component 15 | Hammer - 0"};
    // Properties lines come first, so the transform and the recipe's ingredient precede the draft
    // from the blacksmithing panel.
    QTest::newRow("card order: properties, then blacksmithing")
        << item({{ItemField::DraftOf, 57}, {ItemField::TransformsTo, 57}, {ItemField::DraftFlag, 1}}) << true
        << creation({{0, 57, 0}, {0, 0, 0, 0, 0, 0, 0}})
        << QStringList{"transforms 57 | Transforms to \"Long bow\" after use", "ingredient 57 |  Long bow",
                       "draft 57 | Draft of \"Long bow\""};
}

// The lines that name an item carry it, on the very line where its name
// stands; the other lines carry nothing.
void TestCardTexts::namingLines()
{
    QFETCH(ItemRecord, record);
    QFETCH(bool, hasRecipe);
    QFETCH(CreationRecord, recipe);
    QFETCH(QStringList, expected);

    kv::PanelText properties;
    // The recipe callback composes real creation text only when the row has a recipe; otherwise it
    // returns an empty block, so nothing is inserted.
    kv::ComposePropertiesPanel(
        record, Names,
        [&] {
            kv::PanelText block;
            if (hasRecipe)
                kv::ComposeCreationText(recipe, Names, block);
            return block;
        },
        properties);
    kv::PanelText blacksmithing;
    kv::ComposeBlacksmithingPanel(record, Names, blacksmithing);

    // The role's integer value picks the string, so this table must follow the role values in
    // order; role is only dereferenced for lines that name an item.
    static const char *const roles[] = {"transforms", "ingredient", "draft", "component"};
    QStringList named;
    // Properties before blacksmithing, the order the card shows them.
    for (const kv::PanelText *panel : {&properties, &blacksmithing}) {
        for (const kv::PanelLine &line : panel->lines()) {
            if (line.namesItem())
                named.append(QStringLiteral("%1 %2 |%3")
                                 .arg(QLatin1String(roles[int(*line.role)]))
                                 .arg(line.target)
                                 .arg(QString::fromLatin1(line.text)));
        }
    }
    QCOMPARE(named, expected);
}

// Runs the tests without creating an application object; the .moc include supplies the meta-object
// code for the Q_OBJECT class defined in this file.
QTEST_APPLESS_MAIN(TestCardTexts)
#include "tst_cardtexts.moc"
