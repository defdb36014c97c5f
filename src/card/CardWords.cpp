/*
 * Turns the card's lines, which are composed in English, into the viewer's UI language, while
 * leaving the game's own texts as raw bytes for the caller's codec. Three tables of program words
 * (labels, values and phrases that stand alone) and a table of item-naming line shapes are
 * registered for translation. translatedLine tries a line against them in a fixed order (label,
 * unknown field, on-use effect, phrase) and returns a line it can't match untouched. ShowCardLine
 * splits an item-naming line into translated words around the raw name, and the panel functions
 * put CR LF before each shown line. When the UI language is English, every function hands back the
 * composed bytes decoded as they stand.
 */
#include "CardWords.h"

#include "data/GameText.h"
#include "i18n/UiLanguage.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace kv {
namespace {

// The translation context of every look-up here; it must equal the context string in each
// QT_TRANSLATE_NOOP below, or translate finds none of the extracted entries.
const char Context[] = "kv::CardWords";

// The labels a line starts with, before its value.
const char *const Labels[] = {
    QT_TRANSLATE_NOOP("kv::CardWords", "Strength:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Endurance:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Wisdom:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Luck:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Magic power:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Agility:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Intellect:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Sword:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Spear:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Axe:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Bow:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Dagger:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Shield:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Smithing:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Picklocking:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Healing:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Mining:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Magic resist:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Magic:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Rune magic:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Fishing:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Level:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Speciality:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Attack:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Defense:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Attack length:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Weapon type:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Ammo type:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Special effect:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Rune stone:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Weight:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Price:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Item type:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Tool type:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Price in credits:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Picture ID:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Ingredients:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Requirements:"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Experience:"),
};

// The words that stand as a label's value.
const char *const Words[] = {
    QT_TRANSLATE_NOOP("kv::CardWords", "sword"),
    QT_TRANSLATE_NOOP("kv::CardWords", "spear"),
    QT_TRANSLATE_NOOP("kv::CardWords", "axe"),
    QT_TRANSLATE_NOOP("kv::CardWords", "bow"),
    QT_TRANSLATE_NOOP("kv::CardWords", "dagger"),
    QT_TRANSLATE_NOOP("kv::CardWords", "shield"),
    QT_TRANSLATE_NOOP("kv::CardWords", "other"),
    QT_TRANSLATE_NOOP("kv::CardWords", "unknown"),
    QT_TRANSLATE_NOOP("kv::CardWords", "arrows"),
    QT_TRANSLATE_NOOP("kv::CardWords", "bolts"),
    QT_TRANSLATE_NOOP("kv::CardWords", "smith"),
    QT_TRANSLATE_NOOP("kv::CardWords", "none"),
    QT_TRANSLATE_NOOP("kv::CardWords", "legs"),
    QT_TRANSLATE_NOOP("kv::CardWords", "boots"),
    QT_TRANSLATE_NOOP("kv::CardWords", "weapon"),
    QT_TRANSLATE_NOOP("kv::CardWords", "ring/bracelet"),
    QT_TRANSLATE_NOOP("kv::CardWords", "gloves"),
    QT_TRANSLATE_NOOP("kv::CardWords", "armor"),
    QT_TRANSLATE_NOOP("kv::CardWords", "helm"),
    QT_TRANSLATE_NOOP("kv::CardWords", "amulet"),
    QT_TRANSLATE_NOOP("kv::CardWords", "pickaxe"),
    QT_TRANSLATE_NOOP("kv::CardWords", "hammer"),
    QT_TRANSLATE_NOOP("kv::CardWords", "fishing net"),
    QT_TRANSLATE_NOOP("kv::CardWords", "fire stone"),
    QT_TRANSLATE_NOOP("kv::CardWords", "woodaxe"),
    QT_TRANSLATE_NOOP("kv::CardWords", "crystal pickaxe"),
};

// Lines that are a phrase of their own (a flag's may end in its mark, "!").
const char *const Phrases[] = {
    QT_TRANSLATE_NOOP("kv::CardWords", "Twohanded"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Training weapon"),
    QT_TRANSLATE_NOOP("kv::CardWords", "1/3 less mana cost"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Burning weapon"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Invisibility"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Blessed amulet behaviour"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Tattoo"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Use without a target"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Use with a target"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Nondropable item"),
    QT_TRANSLATE_NOOP("kv::CardWords", "Unique item"),
};

// Looks the English source up under Context; when the loaded catalogues have no entry,
// QCoreApplication::translate returns the source, so an untranslated word shows in English.
QString translated(const char *english)
{
    return QCoreApplication::translate(Context, english);
}

bool inEnglish()
{
    // Compared with the exact tag "en"; any other tag, a regional English one included, goes
    // through the translating path.
    return i18n::CurrentUiLanguage() == QLatin1String("en");
}

// A line that names an item: the words around the name, as composed and
// as shown ("%1" the name).
struct NamingLine {
    // The role a PanelLine must carry for this shape to apply to it.
    LinkRole role;
    // before and after are matched as bytes against the composed line; whatever lies between them
    // is the item's raw name.
    QByteArrayView before;
    QByteArrayView after;
    // The translatable pattern; its %1 marks where the decoded name goes.
    const char *shown;
};
// The before and after texts must match the composed wording byte for byte, or ShowCardLine shows
// the line as it stands.
const NamingLine NamingLines[] = {
    {LinkRole::TransformsTo, " Transforms to \"", "\" after use",
     QT_TRANSLATE_NOOP("kv::CardWords", " Transforms to \"%1\" after use")},
    {LinkRole::DraftOf, " Draft of \"", "\"", QT_TRANSLATE_NOOP("kv::CardWords", " Draft of \"%1\"")},
};

// A line without game text, its words translated; a line it does not know
// stays as it is.
QString translatedLine(QByteArrayView line)
{
    // Latin-1 maps each byte to one character, so the positions in text are the composed line's
    // byte positions.
    const QString text = QString::fromLatin1(line);
    qsizetype start = 0;
    // Leading spaces and one '!' are kept aside as lead and put back unchanged in front of the
    // translated body; " !Experience: 40" gives the lead " !" and the body "Experience: 40".
    while (start < text.size() && text[start] == u' ')
        ++start;
    // The experience line's mark comes before its label.
    if (start < text.size() && text[start] == u'!')
        ++start;
    const QString lead = text.left(start);
    const QString body = text.mid(start);

    // Built once, on first use: a copy of Labels ordered longest first, so that "Magic power:" is
    // tried before "Magic:"; stable_sort keeps the table order among labels of equal length.
    static const std::vector<const char *> labels = [] {
        std::vector<const char *> sorted(std::begin(Labels), std::end(Labels));
        // The longest first: "Magic power:" before "Magic:".
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const char *a, const char *b) { return qstrlen(a) > qstrlen(b); });
        return sorted;
    }();
    for (const char *label : labels) {
        if (!body.startsWith(QLatin1String(label)))
            continue;
        // For the body "Weapon type: sword", rest is " sword" and value is "sword"; the spaces
        // before the value are kept and the word after them is translated.
        const QString rest = body.mid(qstrlen(label));
        const QString value = rest.trimmed();
        // A value is translated only when it is a whole Words entry; a number or any other value
        // keeps rest as it stands after the translated label.
        for (const char *word : Words) {
            if (value == QLatin1String(word))
                return lead + translated(label) + rest.left(rest.indexOf(value)) + translated(word);
        }
        return lead + translated(label) + rest;
    }
    // "Unknown 07: 3" becomes the translated "Unknown %1:" filled with 07, followed by " 3"
    // unchanged; exactly two digits are matched.
    static const QRegularExpression unknown(QStringLiteral("^Unknown (\\d\\d):(.*)$"));
    if (const QRegularExpressionMatch match = unknown.match(body); match.hasMatch())
        return lead + translated(QT_TRANSLATE_NOOP("kv::CardWords", "Unknown %1:")).arg(match.captured(1)) + match.captured(2);
    // The sign is captured with the digits, so "+-5 MP when use" fills %1 with "-5" and the
    // template's own '+' stays in front.
    static const QRegularExpression onUse(QStringLiteral("^\\+(-?\\d+) (HP|MP) when use$"));
    if (const QRegularExpressionMatch match = onUse.match(body); match.hasMatch()) {
        // HP and MP have separate source strings, so each sentence is translated whole.
        const char *source = match.captured(2) == QLatin1String("HP") ? QT_TRANSLATE_NOOP("kv::CardWords", "+%1 HP when use")
                                                                      : QT_TRANSLATE_NOOP("kv::CardWords", "+%1 MP when use");
        return lead + translated(source).arg(match.captured(1));
    }
    // A trailing '!' is stripped before matching and put back after the translated phrase, so
    // "Unique item!" and "Unique item" share one entry.
    const bool marked = body.endsWith(u'!');
    const QString phrase = marked ? body.chopped(1) : body;
    for (const char *known : Phrases) {
        if (phrase == QLatin1String(known))
            return lead + translated(known) + (marked ? QStringLiteral("!") : QString());
    }
    // Nothing matched: the whole line, lead included, is returned as composed.
    return text;
}

} // namespace

ShownCardLine ShowCardLine(const PanelLine &line)
{
    // In English the whole line travels as game text with no words around it, so decoding it gives
    // back the composed bytes.
    if (inEnglish())
        return {QString(), line.text, QString()};
    // A line that names no item goes entirely through translatedLine, and gameText stays empty.
    if (!line.namesItem())
        return {translatedLine(line.text), QByteArray(), QString()};
    for (const NamingLine &naming : NamingLines) {
        const QByteArrayView text = line.text;
        // *line.role is read only after namesItem() has passed. The size check stops before and
        // after from overlapping: a line that is just " Draft of \"" passes both the start and the
        // end test, yet it holds no bytes for a name, and the slice below would get a negative
        // length.
        if (naming.role != *line.role || !text.startsWith(naming.before) || !text.endsWith(naming.after)
            || text.size() < naming.before.size() + naming.after.size())
            continue;
        const QString shown = translated(naming.shown);
        // For " Transforms to \"%1\" after use", at is 16: before takes " Transforms to \"" and
        // after takes "\" after use", the part past the two characters of %1.
        const qsizetype at = shown.indexOf(QLatin1String("%1"));
        return {shown.left(at), text.sliced(naming.before.size(), text.size() - naming.before.size() - naming.after.size()).toByteArray(),
                shown.mid(at + 2)};
    }
    // An ingredient's or a component's line: the name and a count.
    return {QString(), line.text, QString()};
}

QString ShowLine(const PanelLine &line, const GameTextCodec &codec)
{
    const ShownCardLine shown = ShowCardLine(line);
    // Only the game text goes through the codec; the program's words are already a QString.
    return shown.before + codec.decode(shown.gameText) + shown.after;
}

QString CardWord(QByteArrayView english)
{
    // The English word must match a Words entry exactly; anything else, a number included, is
    // widened from Latin-1 as it is, untranslated.
    for (const char *word : Words) {
        if (english == QByteArrayView(word))
            return translated(word);
    }
    return QString::fromLatin1(english);
}

QString ShowPanel(const PanelText &panel, const GameTextCodec &codec)
{
    // Rendered and decoded whole, so the English output equals the composed panel.
    if (inEnglish())
        return codec.decode(panel.render());
    QString text;
    // Each line is shown on its own with CR LF in front, which rebuilds the panel's layout; a
    // panel with no lines gives the empty string.
    for (const PanelLine &line : panel.lines())
        text += QStringLiteral("\r\n") + ShowLine(line, codec);
    return text;
}

QString ShowPanelBlock(const QByteArray &block, const GameTextCodec &codec)
{
    if (inEnglish())
        return codec.decode(block);
    QString text;
    // Drops the CR LF the block starts with, so the lines begin with the first real line; the loop
    // puts CR LF back before each of them.
    const PanelText lines = PanelText::fromBlock(block.mid(2));
    for (const PanelLine &line : lines.lines())
        text += QStringLiteral("\r\n") + translatedLine(line.text);
    return text;
}

} // namespace kv
