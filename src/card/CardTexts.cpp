/*
 * Builds the text of an item card's panels from an item record. Bonuses and requirements become CR
 * LF-joined byte strings, while properties, blacksmithing and the creation recipe go into a
 * PanelText that also carries link roles for the items they name. Each Compose function first
 * clears its output, then appends only the fields that are nonzero (apart from a few every item
 * shows) in a fixed order, with a separator after each group it wrote. Tables of accessor pointers
 * and labels drive the repeated lines. Names of linked items come from a NameLookup callback,
 * which is called before each linked line is started.
 */
#include "CardTexts.h"

#include <iterator>

namespace kv {
namespace {

// The break goes before each line, not after it, so a panel with one Strength bonus of 5 reads
// "\r\n Strength: +5", starting with a break and not ending with one.
const QByteArray LineBreak = QByteArrayLiteral("\r\n");

// One panel line: CR LF, then the line's pieces.
void appendLine(QByteArray &text, QByteArrayView line)
{
    // The caller appends the value right after this, so the line is still open when this returns.
    text += LineBreak;
    text += line;
}

// The empty line between two groups.
void appendSeparator(QByteArray &text)
{
    // A bare break, followed by the next appendLine's own break, leaves one empty line between the
    // groups.
    text += LineBreak;
}

QByteArray number(qint32 value)
{
    return QByteArray::number(value);
}

// Pairs a qint16 accessor of ItemRecord with its label; the loops below read the value through
// (record.*field)().
struct FieldLabel {
    qint16 (ItemRecord::*field)() const;
    const char *label;
};

// These labels end in a colon with no space, because appendBonusLine adds " +" or " " before the
// number.
constexpr FieldLabel StatBonuses[] = {
    {&ItemRecord::BonusStrength, " Strength:"},
    {&ItemRecord::BonusEndurance, " Endurance:"},
    {&ItemRecord::BonusWisdom, " Wisdom:"},
    {&ItemRecord::BonusLuck, " Luck:"},
    {&ItemRecord::BonusMagicPower, " Magic power:"},
    {&ItemRecord::BonusAgility, " Agility:"},
    {&ItemRecord::BonusIntellect, " Intellect:"},
};

constexpr FieldLabel SkillBonuses[] = {
    {&ItemRecord::BonusSword, " Sword:"},
    {&ItemRecord::BonusSpear, " Spear:"},
    {&ItemRecord::BonusAxe, " Axe:"},
    {&ItemRecord::BonusBow, " Bow:"},
    {&ItemRecord::BonusDagger, " Dagger:"},
    {&ItemRecord::BonusShield, " Shield:"},
    {&ItemRecord::BonusSmithing, " Smithing:"},
    {&ItemRecord::BonusPicklocking, " Picklocking:"},
    {&ItemRecord::BonusHealing, " Healing:"},
    {&ItemRecord::BonusMining, " Mining:"},
    {&ItemRecord::BonusMagicResist, " Magic resist:"},
    {&ItemRecord::BonusMagic, " Magic:"},
    {&ItemRecord::BonusRuneMagic, " Rune magic:"},
    {&ItemRecord::BonusFishing, " Fishing:"},
};

// These labels end in a space, because the number is appended directly with no sign.
constexpr FieldLabel Requirements[] = {
    {&ItemRecord::ReqStrength, " Strength: "},
    {&ItemRecord::ReqEndurance, " Endurance: "},
    {&ItemRecord::ReqWisdom, " Wisdom: "},
    {&ItemRecord::ReqLuck, " Luck: "},
    {&ItemRecord::ReqMagicPower, " Magic power: "},
    {&ItemRecord::ReqAgility, " Agility: "},
    {&ItemRecord::ReqIntellect, " Intellect: "},
    {&ItemRecord::ReqLevel, " Level: "},
};

// Shown only when nonzero, at the very end of the properties panel.
constexpr FieldLabel UnassignedFields[] = {
    {&ItemRecord::Unknown01, " Unknown 01: "},
    {&ItemRecord::Unknown02, " Unknown 02: "},
    {&ItemRecord::Unknown03, " Unknown 03: "},
    {&ItemRecord::Unknown04, " Unknown 04: "},
    {&ItemRecord::Unknown05, " Unknown 05: "},
    {&ItemRecord::Unknown06, " Unknown 06: "},
    {&ItemRecord::Unknown07, " Unknown 07: "},
    {&ItemRecord::Unknown08, " Unknown 08: "},
    {&ItemRecord::Unknown09, " Unknown 09: "},
};

// A bonus reads " +5" or " -2": the plus sign is written, the minus sign
// comes with the number.
void appendBonusLine(QByteArray &text, const char *label, qint16 value)
{
    appendLine(text, label);
    // Callers skip zero, so only positive values get the plus. For Luck at -2 this writes " " and
    // then "-2", giving " Luck: -2".
    text += value > 0 ? QByteArrayView(" +") : QByteArrayView(" ");
    text += number(value);
}

QByteArray weaponLine(qint16 weaponType)
{
    static const char *const names[] = {"sword", "spear", "axe", "bow", "dagger", "shield", "other"};
    // Negative or too large types give "unknown"; for example, 6 reads "other" and 7 reads
    // "unknown".
    const char *name = weaponType >= 0 && weaponType < qint16(std::size(names)) ? names[weaponType] : "unknown";
    return QByteArrayLiteral(" Weapon type: ") + name;
}

QByteArray ammoLine(qint16 ammoType)
{
    switch (ammoType) {
    case 1:
        return QByteArrayLiteral(" Ammo type: arrows");
    case 2:
        return QByteArrayLiteral(" Ammo type: bolts");
    default:
        return QByteArrayLiteral(" Ammo type: unknown");
    }
}

QByteArray effectLine(qint16 specialEffect)
{
    switch (specialEffect) {
    case 1:
        return QByteArrayLiteral(" Burning weapon");
    case 2:
        return QByteArrayLiteral(" Invisibility");
    case 3:
        return QByteArrayLiteral(" Blessed amulet behaviour");
    case 4:
        return QByteArrayLiteral(" Tattoo");
    default:
        // An effect with no name shows its raw number, so for example 9 reads " Special effect:
        // 9".
        return QByteArrayLiteral(" Special effect: ") + number(specialEffect);
    }
}

QByteArray categoryLine(qint16 itemType)
{
    return QByteArrayLiteral(" Item type: ") + ItemTypeText(itemType);
}

QByteArray toolLine(qint16 toolType)
{
    // Index 0 is never read, because the check starts at 1; 0 and out-of-range types print their
    // number instead.
    static const char *const names[] = {nullptr,      "pickaxe", "hammer", "fishing net",
                                        "fire stone", "woodaxe", "crystal pickaxe"};
    QByteArray line = QByteArrayLiteral(" Tool type: ");
    if (toolType >= 1 && toolType < qint16(std::size(names)))
        line += names[toolType];
    else
        line += number(toolType);
    return line;
}

} // namespace

void ComposeBonusPanel(const ItemRecord &record, QByteArray &text)
{
    // Clears first, so a record with no bonuses leaves the text empty.
    text.clear();
    // Stat bonuses come first, in table order, and each nonzero one gets its own line.
    for (const FieldLabel &bonus : StatBonuses) {
        const qint16 value = (record.*bonus.field)();
        if (value != 0)
            appendBonusLine(text, bonus.label, value);
    }
    // An empty line after the stat bonuses, whether skill bonuses follow or not.
    if (!text.isEmpty())
        appendSeparator(text);
    // When there are no stat bonuses, the text is still empty here, so the skill bonuses start
    // with no empty line before them.
    for (const FieldLabel &bonus : SkillBonuses) {
        const qint16 value = (record.*bonus.field)();
        if (value != 0)
            appendBonusLine(text, bonus.label, value);
    }
}

void ComposeRequirementPanel(const ItemRecord &record, QByteArray &text)
{
    text.clear();
    // A requirement line is its label followed by the bare number, for example "\r\n Level: 20".
    for (const FieldLabel &requirement : Requirements) {
        const qint16 value = (record.*requirement.field)();
        if (value != 0) {
            appendLine(text, requirement.label);
            text += number(value);
        }
    }
    const qint16 speciality = record.ReqSpeciality();
    // Only speciality 4 has a name; any other nonzero value shows as a number.
    if (speciality == 4) {
        appendLine(text, " Speciality: smith");
    } else if (speciality != 0) {
        appendLine(text, " Speciality: ");
        text += number(speciality);
    }
}

void ComposePropertiesPanel(const ItemRecord &record, const NameLookup &lookup, const CreationLinesSource &creationText,
                            PanelText &panel)
{
    panel.clear();
    // Starts a new line with the label and appends the value as a decimal number.
    const auto valueLine = [&panel](QByteArrayView label, qint32 value) {
        panel.addLine(label);
        panel.appendToLine(number(value));
    };
    // Flag fields hold 0 or 1; any other nonzero value is shown, marked.
    const auto flagLine = [&panel](QByteArrayView line, qint16 value) {
        panel.addLine(line);
        // Only the usual 1 reads plain; a stored 2 shows as " Twohanded!".
        if (value != 1)
            panel.appendToLine("!");
    };

    // Attack and defense: everything but the "other" category, zeros included.
    const qint16 itemType = record.ItemType();
    // 99 is the type that ItemTypeText calls "other"; every other type, including unknown ones,
    // shows attack and defense even when both are 0.
    if (itemType != 99) {
        valueLine(" Attack: ", record.Attack());
        valueLine(" Defense: ", record.Defense());
        panel.addSeparator();
    }

    // Weapon and traits.
    bool groupWritten = false;
    // Type 2 is "weapon" in ItemTypeText; only weapons get the attack length and weapon type
    // lines.
    if (itemType == 2) {
        valueLine(" Attack length: ", record.AttackLength());
        panel.addLine(weaponLine(record.WeaponType()));
        groupWritten = true;
    }
    if (record.AmmoType() != 0) {
        panel.addLine(ammoLine(record.AmmoType()));
        groupWritten = true;
    }
    if (record.Twohanded() != 0) {
        flagLine(" Twohanded", record.Twohanded());
        groupWritten = true;
    }
    if (record.SpecialEffect() != 0) {
        panel.addLine(effectLine(record.SpecialEffect()));
        groupWritten = true;
    }
    if (record.TrainingWeapon() != 0) {
        flagLine(" Training weapon", record.TrainingWeapon());
        groupWritten = true;
    }
    if (record.LessManaCost() != 0) {
        flagLine(" 1/3 less mana cost", record.LessManaCost());
        groupWritten = true;
    }
    if (record.RuneStone() != 0) {
        valueLine(" Rune stone: ", record.RuneStone());
        groupWritten = true;
    }
    // The separator is written only when at least one trait line was added, so no two separators
    // stand back to back.
    if (groupWritten)
        panel.addSeparator();

    // Weight, price and category: every item has them.
    valueLine(" Weight: ", record.Weight());
    panel.addLine(" Price: ");
    // Cast to uint, so the price prints without a sign.
    panel.appendToLine(QByteArray::number(uint(record.Price())));
    panel.addLine(categoryLine(itemType));
    panel.addSeparator();

    // Use and handling. HP and MP always read " +" and the number, so a
    // negative value shows as " +-5": odd data stays visible as it is stored.
    groupWritten = false;
    if (record.HpWhenUse() != 0) {
        // The value line ends with the number, and the suffix is appended to that same line: 50
        // gives " +50 HP when use".
        valueLine(" +", record.HpWhenUse());
        panel.appendToLine(" HP when use");
        groupWritten = true;
    }
    if (record.MpWhenUse() != 0) {
        valueLine(" +", record.MpWhenUse());
        panel.appendToLine(" MP when use");
        groupWritten = true;
    }
    if (record.ToolType() != 0) {
        panel.addLine(toolLine(record.ToolType()));
        groupWritten = true;
    }
    if (record.UseWithoutTarget() != 0) {
        flagLine(" Use without a target", record.UseWithoutTarget());
        groupWritten = true;
    }
    if (record.UseWithTarget() != 0) {
        flagLine(" Use with a target", record.UseWithTarget());
        groupWritten = true;
    }
    if (const qint16 target = record.TransformsTo(); target != 0) {
        // Looked up before the line is started: a look-up that reports a
        // failure does so while the panel holds only the lines before it.
        const QByteArray name = lookup(target);
        // The line carries the TransformsTo role and the target's index, so the name appended next
        // can act as a link to that item.
        panel.addLine(" Transforms to \"", LinkRole::TransformsTo, target);
        panel.appendNameToLine(name);
        panel.appendToLine("\" after use");
        groupWritten = true;
    }
    if (record.Nondropable() != 0) {
        flagLine(" Nondropable item", record.Nondropable());
        groupWritten = true;
    }
    if (record.Unique() != 0) {
        flagLine(" Unique item", record.Unique());
        groupWritten = true;
    }
    if (groupWritten)
        panel.addSeparator();

    // Credits form a group of their own with a separator after it, written only when nonzero.
    if (record.PriceInCredits() != 0) {
        valueLine(" Price in credits: ", record.PriceInCredits());
        panel.addSeparator();
    }

    // The recipe is asked for on every filling, whatever the record holds.
    const PanelText recipe = creationText();
    if (!recipe.isEmpty()) {
        // Appends the block's lines as they are, so any link roles in them stay with their lines.
        panel.addLines(recipe);
        panel.addSeparator();
    }

    // Picture and the fields without an assigned meaning; no separator after.
    if (record.PictureId() != 0)
        valueLine(" Picture ID: ", record.PictureId());
    // These are the last lines of the panel, written only when nonzero and in table order.
    for (const FieldLabel &unassigned : UnassignedFields) {
        const qint16 value = (record.*unassigned.field)();
        if (value != 0)
            valueLine(unassigned.label, value);
    }
}

void ComposeBlacksmithingPanel(const ItemRecord &record, const NameLookup &lookup, PanelText &panel)
{
    // Cleared first, so an item with no smithing data and no DraftOf leaves an empty panel.
    panel.clear();

    // The draft line links to the item this record is a draft of, and the name is looked up before
    // the line is started.
    if (const qint16 draftOf = record.DraftOf(); draftOf != 0) {
        const QByteArray name = lookup(draftOf);
        panel.addLine(" Draft of \"", LinkRole::DraftOf, draftOf);
        panel.appendNameToLine(name);
        panel.appendToLine("\"");
        panel.addSeparator();
    }

    const qint16 components[] = {record.Component1(), record.Component2(), record.Component3(),
                                 record.Component4()};
    const qint16 counts[] = {record.ComponentCount1(), record.ComponentCount2(), record.ComponentCount3(),
                             record.ComponentCount4()};
    // Any smithing field set, including a count with no component, makes the slot lines and the
    // experience line appear.
    bool anySmithing = record.DraftFlag() != 0 || record.SmithExperience() != 0;
    for (int slot = 0; slot < 4; ++slot)
        anySmithing = anySmithing || components[slot] != 0 || counts[slot] != 0;
    // DraftOf alone writes no experience line.
    if (!anySmithing)
        return;

    bool anySlot = false;
    for (int slot = 0; slot < 4; ++slot) {
        // A slot is skipped only when both its component and its count are zero.
        if (components[slot] == 0 && counts[slot] == 0)
            continue;
        // A slot in use names its component even when that is item 0.
        const QByteArray name = lookup(components[slot]);
        // Each slot line links to its component and reads as the name, " - " and the count, for
        // example " Iron bar - 3".
        panel.addLine(" ", LinkRole::Component, components[slot]);
        panel.appendNameToLine(name);
        panel.appendToLine(" - ");
        panel.appendToLine(number(counts[slot]));
        anySlot = true;
    }
    if (anySlot)
        panel.addSeparator();

    // The mark flags a DraftFlag other than the usual 1.
    panel.addLine(record.DraftFlag() == 1 ? " " : " !");
    panel.appendToLine("Experience: ");
    panel.appendToLine(number(record.SmithExperience()));
}

void ComposeCreationText(const CreationRecord &record, const NameLookup &lookup, PanelText &block)
{
    // Always writes at least an ingredients line and a requirements line, even for an empty
    // record.
    block.clear();

    const qint16 ingredients[] = {record.Ingredient1(), record.Ingredient2(), record.Ingredient3()};
    // "none" is written only when all three slots are 0; if the only ingredients are negative, the
    // header stands with no lines under it.
    if (ingredients[0] == 0 && ingredients[1] == 0 && ingredients[2] == 0) {
        block.addLine(" Ingredients: none");
    } else {
        block.addLine(" Ingredients: ");
        // A negative ingredient counts as given but has no name to show.
        for (const qint16 ingredient : ingredients) {
            if (ingredient > 0) {
                // Each positive ingredient is looked up first, then written as an indented line
                // that links to it.
                const QByteArray name = lookup(ingredient);
                block.addLine("  ", LinkRole::Ingredient, ingredient);
                block.appendNameToLine(name);
            }
        }
    }

    struct Requirement {
        qint16 value;
        const char *label;
    };
    // Requirements are listed in this order, and each label is indented two spaces so it sits
    // under its header.
    const Requirement requirements[] = {
        {record.ReqStrength(), "  Strength: "},   {record.ReqEndurance(), "  Endurance: "},
        {record.ReqWisdom(), "  Wisdom: "},       {record.ReqLuck(), "  Luck: "},
        {record.ReqMagicPower(), "  Magic power: "}, {record.ReqAgility(), "  Agility: "},
        {record.ReqIntellect(), "  Intellect: "},
    };
    bool anyRequirement = false;
    // True once any requirement is nonzero, which decides between the "none" line and the list.
    for (const Requirement &requirement : requirements)
        anyRequirement = anyRequirement || requirement.value != 0;
    if (!anyRequirement) {
        block.addLine(" Requirements: none");
        // Returns with the "none" line as the block's last line, so no empty requirements header
        // is written.
        return;
    }
    block.addLine(" Requirements: ");
    for (const Requirement &requirement : requirements) {
        if (requirement.value != 0) {
            block.addLine(requirement.label);
            block.appendToLine(number(requirement.value));
        }
    }
}

// Types 0 to 8 have names and 99 reads "other"; any other value, negative included, prints its
// number.
QByteArray ItemTypeText(qint16 itemType)
{
    static const char *const names[] = {"legs",   "boots", "weapon", "shield", "ring/bracelet",
                                        "gloves", "armor", "helm",   "amulet"};
    if (itemType >= 0 && itemType < qint16(std::size(names)))
        return names[itemType];
    if (itemType == 99)
        return QByteArrayLiteral("other");
    return number(itemType);
}

QByteArray ItemNumberText(qint32 itemIndex)
{
    // The index followed by a full stop and a space, so 12 gives "12. ".
    return number(itemIndex) + QByteArrayLiteral(". ");
}

} // namespace kv
