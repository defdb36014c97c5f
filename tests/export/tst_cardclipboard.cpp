// The card as plain text for the clipboard: blocks, left-out empty texts and
// the line ends.

#include "export/CardClipboard.h"

#include "card/ItemCard.h"
#include "data/GameText.h"
#include "i18n/UiLanguage.h"

#include <QtTest>

// Registers kv::CardContent with Qt's meta-type system, which QTest::addColumn and QFETCH need in
// order to carry whole cards as row data in plainText_data.
Q_DECLARE_METATYPE(kv::CardContent)

namespace {

// Panels as the card composes them: each line after CR LF, so a panel with
// lines starts with an empty one; groups are parted by an empty line.
const QString Bonuses = QStringLiteral("\r\n Strength: +5\r\n\r\n Sword: +2");
// A one-line panel: once its leading CR LF is dropped it gives exactly one block line, " Level:
// 20", under the Requirements title.
const QString Requirements = QStringLiteral("\r\n Level: 20");
// The two trailing CR LFs do not stack up as blank lines. The expected text has one line end after
// " Weight: 3", then only the single empty line that parts it from the next block, or nothing more
// when Properties is the last block.
const QString Properties = QStringLiteral("\r\n Attack: 40\r\n Defense: 0\r\n\r\n Weight: 3\r\n\r\n");
const QString Blacksmithing = QStringLiteral("\r\n Iron Ore - 2\r\n\r\n Experience: 120");

// Every text and panel is filled, so each row below clears only the parts it checks.
kv::CardContent fullCard()
{
    kv::CardContent card;
    card.itemIndex = 57;
    card.name = QStringLiteral("Iron Sword");
    card.otherName = QStringLiteral("Eisenschwert");
    card.description = QStringLiteral("A plain blade.");
    card.otherDescription = QStringLiteral("Eine schlichte Klinge.");
    card.bonuses = Bonuses;
    card.requirements = Requirements;
    card.properties = Properties;
    card.blacksmithing = Blacksmithing;
    return card;
}

} // namespace

class TestCardClipboard : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a card, the line end to use and the expected text, with '|' wherever a line
    // end goes; plainText puts the row's line end in its place.
    void plainText_data()
    {
        QTest::addColumn<kv::CardContent>("card");
        QTest::addColumn<QString>("lineEnd");
        QTest::addColumn<QString>("expected");

        // "index. name", then the other name, then each non-empty text and each panel block under
        // its title, with one empty line between them. The whole text ends with a single line end.
        const QString full = QStringLiteral("57. Iron Sword|Eisenschwert||A plain blade.||Eine schlichte Klinge.||"
                                            "Stat & skill bonuses| Strength: +5|| Sword: +2||"
                                            "Requirements| Level: 20||"
                                            "Properties| Attack: 40| Defense: 0|| Weight: 3||"
                                            "Blacksmithing| Iron Ore - 2|| Experience: 120|");
        QTest::newRow("every block, LF") << fullCard() << "\n" << full;
        // The expected text is the same as for LF, so the panels' own CR LF breaks are rewritten
        // to the chosen line end and not kept as they are.
        QTest::newRow("every block, CR LF") << fullCard() << "\r\n" << full;

        kv::CardContent bare;
        bare.itemIndex = 3;
        // The name line stays even when the name is empty, so "3. " and one line end remain.
        QTest::newRow("nothing but the number") << bare << "\n" << "3. |";

        kv::CardContent unnamed = fullCard();
        unnamed.name.clear();
        unnamed.otherDescription.clear();
        unnamed.bonuses.clear();
        unnamed.blacksmithing.clear();
        // Cleared texts and panels drop out together with their titles and their empty separating
        // lines, but the first line keeps "57. " with nothing after it.
        QTest::newRow("empty name, description and panels")
            << unnamed << "\n"
            << "57. |Eisenschwert||A plain blade.||Requirements| Level: 20||"
               "Properties| Attack: 40| Defense: 0|| Weight: 3|";

        kv::CardContent otherEmpty = fullCard();
        otherEmpty.otherName.clear();
        otherEmpty.description.clear();
        // A panel made only of empty lines is left out entirely, title included.
        otherEmpty.properties = QStringLiteral("\r\n\r\n"); // only empty lines: no block
        otherEmpty.requirements.clear();
        otherEmpty.blacksmithing.clear();
        // The other description still shows when the shown description is empty, and the empty
        // other name leaves no line.
        QTest::newRow("shown description empty, other name empty")
            << otherEmpty << "\n"
            << "57. Iron Sword||Eine schlichte Klinge.||Stat & skill bonuses| Strength: +5|| Sword: +2|";

        // A description's own line breaks become the chosen line end too.
        kv::CardContent broken = bare;
        broken.name = QStringLiteral("Scroll");
        broken.description = QStringLiteral("First line\r\nsecond line\nthird\r\n");
        // CR LF and a bare LF each become one chosen line end. The description's trailing break
        // merges with the line end that closes the text, so no empty line follows "third".
        QTest::newRow("line breaks inside a description")
            << broken << "\r\n" << "3. Scroll||First line|second line|third|";
    }

    void plainText()
    {
        QFETCH(kv::CardContent, card);
        QFETCH(QString, lineEnd);
        QFETCH(QString, expected);
        // Neither a card text nor a line end holds '|', so the replacement touches only the marks
        // in the expected text.
        QCOMPARE(kv::CardPlainText(card, lineEnd), expected.replace(QLatin1Char('|'), lineEnd));
    }

    // Copied from a window in Polish, the card reads as the window shows it:
    // the panels' titles and lines in Polish, the game's texts as they are.
    void inViewerLanguage()
    {
        kv::ItemCard card;
        card.itemIndex = 57;
        card.name = "Iron Sword";
        card.bonuses = "\r\n Strength: +5\r\n\r\n Sword: +2";
        card.properties.addLine(" Weight: 3");
        // Although this line is added in English, the expected text shows it in Polish, with the
        // quoted "Weight: 3" unchanged inside typographic quotes and nothing of the link target 8.
        card.properties.addLine(" Transforms to \"Weight: 3\" after use", kv::LinkRole::TransformsTo, 8);
        // ApplyUiLanguage must return "pl", or the Polish text below could not match.
        QCOMPARE(kv::i18n::ApplyUiLanguage(QStringLiteral("pl")), QStringLiteral("pl"));
        // The guard switches back to English when the function leaves, even after a failed
        // QCOMPARE returns early, so the tests that follow do not run in Polish.
        const auto restore = qScopeGuard([] { kv::i18n::ApplyUiLanguage(QStringLiteral("en")); });
        const kv::CardContent content = kv::CardContentOf(card, kv::GameTextCodec(1252), kv::NameLanguage::Primary);
        QCOMPARE(kv::CardPlainText(content, QStringLiteral("\n")),
                 QStringLiteral("57. Iron Sword\n\nPremie cech i umiej\u0119tno\u015bci\n Si\u0142a: +5\n\n Miecz: +2\n\n"
                                "W\u0142a\u015bciwo\u015bci\n Waga: 3\n Po u\u017cyciu zmienia si\u0119 w \u201eWeight: 3\u201d\n"));
    }

    void platformLineEnd()
    {
#ifdef Q_OS_WIN
        QCOMPARE(kv::PlatformLineEnd(), QStringLiteral("\r\n"));
#else
        QCOMPARE(kv::PlatformLineEnd(), QStringLiteral("\n"));
#endif
        // Called without a line end, CardPlainText uses PlatformLineEnd, so the full card ends
        // with its last Blacksmithing line and that line end.
        QVERIFY(kv::CardPlainText(fullCard()).endsWith(QStringLiteral(" Experience: 120") + kv::PlatformLineEnd()));
    }
};

QTEST_GUILESS_MAIN(TestCardClipboard)
#include "tst_cardclipboard.moc"
