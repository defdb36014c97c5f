// The card's lines in the viewer's language: its own words translated, the
// game's texts (a name, even one that reads like a label) untouched, and in
// English every line exactly as composed.

#include "card/CardTexts.h"
#include "card/CardWords.h"
#include "data/GameText.h"
#include "data/ItemFields.h"
#include "i18n/UiLanguage.h"

#include <QtTest>

#include <optional>

using namespace kv;

// Registers std::optional<LinkRole> with Qt's meta-type system, which QTest::addColumn and QFETCH
// need before the role column below can carry it.
Q_DECLARE_METATYPE(std::optional<kv::LinkRole>)

namespace {

// Skips the first two bytes of a composed byte block, then splits the rest into a PanelText so it
// can be walked line by line like the panels composed directly as PanelText.
PanelText lines(const QByteArray &block)
{
    return PanelText::fromBlock(block.mid(2));
}

} // namespace

class TestCardWords : public QObject
{
    Q_OBJECT

private slots:
    // Qt calls cleanup after each test function and each data row, so resetting to English here
    // keeps one row's language from leaking into the next row or test.
    void cleanup() { i18n::ApplyUiLanguage(QStringLiteral("en")); }

    // Each row gives a language, an optional link role, the composed bytes and the expected shown
    // text. A line with no role is the card's own words and is translated. A line with a role
    // carries a game text, which stays as stored. The Magic rows check that "Magic power" wins
    // over the shorter "Magic", which would otherwise leave " Magie power: 3".
    void shownLine_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<std::optional<LinkRole>>("role");
        QTest::addColumn<QByteArray>("composed");
        QTest::addColumn<QString>("shown");
        // An empty optional means the line is added without a role.
        const std::optional<LinkRole> none;
        QTest::newRow("bonus") << "de" << none << QByteArray(" Strength: +5") << " Stärke: +5";
        QTest::newRow("the longer label first") << "de" << none << QByteArray(" Magic power: 3") << " Magiekraft: 3";
        QTest::newRow("the shorter label") << "de" << none << QByteArray(" Magic: -2") << " Magie: -2";
        QTest::newRow("price in credits") << "de" << none << QByteArray(" Price in credits: 7") << " Preis in Credits: 7";
        QTest::newRow("recipe requirement") << "pl" << none << QByteArray("  Strength: 5") << "  Siła: 5";
        QTest::newRow("a label's word") << "pl" << none << QByteArray(" Weapon type: other") << " Typ broni: inny";
        QTest::newRow("a word with a slash") << "pl" << none << QByteArray(" Item type: ring/bracelet")
                                             << " Rodzaj przedmiotu: pierścień/bransoleta";
        QTest::newRow("two words") << "de" << none << QByteArray(" Tool type: crystal pickaxe")
                                   << " Werkzeugart: Kristallspitzhacke";
        QTest::newRow("a number for a word") << "pl" << none << QByteArray(" Tool type: 9") << " Typ narzędzia: 9";
        QTest::newRow("none") << "de" << none << QByteArray(" Ingredients: none") << " Zutaten: keine";
        QTest::newRow("a label alone") << "pl" << none << QByteArray(" Requirements: ") << " Wymagania: ";
        QTest::newRow("flag") << "pl" << none << QByteArray(" Twohanded") << " Dwuręczny";
        QTest::newRow("flag, marked") << "pl" << none << QByteArray(" Unique item!") << " Przedmiot unikatowy!";
        QTest::newRow("experience, marked") << "pl" << none << QByteArray(" !Experience: 40") << " !Doświadczenie: 40";
        QTest::newRow("HP, odd as stored") << "de" << none << QByteArray(" +-5 HP when use") << " +-5 LP bei Benutzung";
        QTest::newRow("unassigned field") << "pl" << none << QByteArray(" Unknown 03: 9") << " Nieznane 03: 9";
        // Only the framing words change here: the quoted product keeps its label-like name
        // "Strength: 5", and the plain quotes become the language's own quotation marks.
        QTest::newRow("transformation") << "pl" << std::optional(LinkRole::TransformsTo)
                                        << QByteArray(" Transforms to \"Strength: 5\" after use")
                                        << " Po użyciu zmienia się w „Strength: 5”";
        QTest::newRow("draft") << "de" << std::optional(LinkRole::DraftOf) << QByteArray(" Draft of \"\xc9p\xe9\x65\"")
                               << " Bauplan für „Épée“";
        // With the Ingredient role the same "  Strength: 5" that the recipe requirement row
        // translates stays untouched, because the role marks it as a name.
        QTest::newRow("ingredient named like a label") << "pl" << std::optional(LinkRole::Ingredient)
                                                       << QByteArray("  Strength: 5") << "  Strength: 5";
        QTest::newRow("component") << "de" << std::optional(LinkRole::Component) << QByteArray(" Twohanded - 3")
                                   << " Twohanded - 3";
        QTest::newRow("English as composed") << "en" << none << QByteArray(" Weapon type: other") << " Weapon type: other";
        QTest::newRow("English name") << "en" << std::optional(LinkRole::TransformsTo)
                                      << QByteArray(" Transforms to \"\xc9p\xe9\x65\" after use")
                                      << " Transforms to \"Épée\" after use";
    }

    // Checks each row three ways: the single line through ShowLine, the whole panel through
    // ShowPanel (expected with a leading "\r\n"), and, for role-less rows only, a raw byte block
    // through ShowPanelBlock, which takes no role.
    void shownLine()
    {
        QFETCH(QString, language);
        QFETCH(std::optional<LinkRole>, role);
        QFETCH(QByteArray, composed);
        QFETCH(QString, shown);
        // ApplyUiLanguage must return the requested code, so a row fails here, instead of
        // comparing against English, when the language is not applied.
        QCOMPARE(i18n::ApplyUiLanguage(language), language);
        PanelText panel;
        if (role)
            panel.addLine(composed, *role, 7);
        else
            panel.addLine(composed);
        const GameTextCodec codec(1252);
        QCOMPARE(ShowLine(panel.lines().front(), codec), shown);
        QCOMPARE(ShowPanel(panel, codec), QStringLiteral("\r\n") + shown);
        if (!role)
            QCOMPARE(ShowPanelBlock("\r\n" + composed + "\r\n", codec), "\r\n" + shown + "\r\n");
    }

    // Every line the card composes, over every value its words stand for,
    // is shown in the language's words: none is left in English.
    void everyLineTranslated_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("de") << "de";
        QTest::newRow("pl") << "pl";
    }

    // Composes the four panels for eleven item records and checks every line that does not carry a
    // game name. A line whose shown text still equals its composed bytes, read as Latin-1, is
    // untranslated. The closing count of more than 300 keeps the test from passing when the loops
    // produce almost no lines.
    void everyLineTranslated()
    {
        QFETCH(QString, language);
        QCOMPARE(i18n::ApplyUiLanguage(language), language);
        // Every index gets the name "Name", so name lines are composed without an items file.
        const NameLookup lookup = [](qint32) { return QByteArray("Name"); };
        // One recipe with an ingredient and a wisdom requirement and one empty recipe. Odd values
        // use the first and even values use the second, so both the filled lines and the "none"
        // lines get composed.
        CreationRecord recipe;
        recipe.setIngredient1(3);
        recipe.setReqWisdom(4);
        CreationRecord emptyRecipe;
        int checked = 0;
        // Each value of the coded fields once, up to one past the known ones.
        for (qint16 value = 0; value <= 10; ++value) {
            ItemRecord record;
            for (const ItemFieldInfo &field : ItemFields()) {
                // Value + 1 keeps every numeric field nonzero, even on the first pass where value
                // is 0.
                if (field.kind != ItemFieldInfo::Kind::Text)
                    record.setField(ItemField(field.offset), qint16(value + 1));
            }
            // The last pass sets item type 99 instead of 10. The modulo settings cycle ammo type
            // through 0–3 and the special effect through 0–5, and alternate speciality, two-handed
            // and draft flags between two values each.
            record.setItemType(value == 10 ? 99 : value);
            record.setWeaponType(value);
            record.setAmmoType(value % 4);
            record.setSpecialEffect(value % 6);
            record.setToolType(value);
            record.setReqSpeciality(value % 2 ? 4 : 5);
            record.setTwohanded(value % 2 + 1);
            record.setDraftFlag(value % 2 + 1);
            QByteArray bonuses, requirements;
            ComposeBonusPanel(record, bonuses);
            ComposeRequirementPanel(record, requirements);
            PanelText properties, blacksmithing;
            ComposePropertiesPanel(
                record, lookup,
                [&] {
                    PanelText block;
                    ComposeCreationText(value % 2 ? recipe : emptyRecipe, lookup, block);
                    return block;
                },
                properties);
            ComposeBlacksmithingPanel(record, lookup, blacksmithing);
            // Bonuses and requirements come out as byte blocks and go through lines(). Properties
            // and blacksmithing are already PanelText.
            for (const PanelText &panel : {lines(bonuses), lines(requirements), properties, blacksmithing}) {
                for (const PanelLine &line : panel.lines()) {
                    if (line.text.isEmpty() || line.role == LinkRole::Ingredient || line.role == LinkRole::Component)
                        continue;
                    const QString shown = ShowLine(line, GameTextCodec(1252));
                    // On failure, the message prints the untranslated composed line.
                    QVERIFY2(shown != QString::fromLatin1(line.text), line.text.constData());
                    ++checked;
                }
            }
        }
        QVERIFY(checked > 300);
    }
};

QTEST_GUILESS_MAIN(TestCardWords)
#include "tst_cardwords.moc"
