/*
 * Checks the viewer's translated interface: the language chosen from the environment at start, the
 * live switch through the View language actions, Qt's own translated buttons, plural item counts,
 * the card's text and the default QLocale after each choice, and access keys that stay unique
 * within each menu. expectedFor supplies each language's strings, which checkTexts and
 * checkAboutBox compare against the running window. initTestCase writes three item files holding
 * 1, 2 and 5 items; the index into m_items matches the index into Expected::counts. Each window
 * gets a QMap through SharedSettingsStore, and the tests read the stored language back from that
 * map after the window closes. accessKeysUniquePerMenu changes the language for the whole
 * application, so cleanupTestCase puts the system's language back.
 */
#include "SharedSettingsStore.h"
#include "fixtures/RecordFiles.h"
#include "form/CardText.h"
#include "frame/MainFrame.h"
#include "i18n/UiLanguage.h"
#include "platform/MessageBox.h"

#include "database/ItemDatabase.h"
#include "database/ShownItem.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using kv::fixtures::makeItem;

namespace {

// A menu's access keys: the letter after each single "&" of its entries.
QStringList accessKeys(const QList<QAction *> &entries)
{
    // Separators and hidden entries are skipped. The loop stops one short of the end, so a
    // trailing "&" yields nothing. "&&" is an escaped literal ampersand and is passed over without
    // a key. For "Stat && &skill", the "&&" is skipped by the ++i, and "&s" records "s".
    QStringList keys;
    for (const QAction *entry : entries) {
        if (entry->isSeparator() || !entry->isVisible())
            continue;
        const QString text = entry->text();
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != u'&')
                continue;
            if (text[i + 1] != u'&')
                keys.append(text[i + 1].toLower());
            ++i;
        }
    }
    return keys;
}

// Returns the first key that occurs again later in the list. An empty result means every key is
// unique. For {"f", "v", "f"} it returns "f" when i is 0.
QString duplicateIn(const QStringList &keys)
{
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // indexOf returns -1 when the key has no later copy, so only a real repeat passes the ">
        // i" test.
        if (keys.indexOf(keys[i], i + 1) > i)
            return keys[i];
    }
    return {};
}

// What the window says in each language, for the checks below.
struct Expected {
    QString fileMenu;
    QString viewMenu;
    QString aboutCaption;
    QString aboutStart;
    QString cancel; // a button of Qt's own dialogs
    // Index 0, 1 and 2 line up with m_items[0..2] and with the count argument of checkTexts.
    QStringList counts; // 1, 2 and 5 items
    QString alternateLanguage;
    // The raw group box title, so the escaped "&&" and the surrounding spaces are part of the
    // expected text.
    QString bonusesBox;
};

// Any code other than "de" or "pl" gets the English strings, so "en" and unknown codes compare
// alike.
Expected expectedFor(const QString &language)
{
    if (language == u"de")
        return {QStringLiteral("&Datei"), QStringLiteral("&Ansicht"), QStringLiteral("Über KV Item Viewer"),
                QStringLiteral("KV Item Viewer 1.0.0\n\nEin Betrachter für die Gegenstandsdatenbank"),
                QStringLiteral("Abbrechen"),
                {QStringLiteral("1 Gegenstand"), QStringLiteral("2 Gegenstände"), QStringLiteral("5 Gegenstände")},
                QStringLiteral("Zweitsprache"), QStringLiteral(" Werte- && Fertigkeitsboni ")};
    if (language == u"pl")
        return {QStringLiteral("&Plik"), QStringLiteral("&Widok"), QStringLiteral("O programie KV Item Viewer"),
                QStringLiteral("KV Item Viewer 1.0.0\n\nPrzeglądarka bazy przedmiotów"), QStringLiteral("Anuluj"),
                {QStringLiteral("1 przedmiot"), QStringLiteral("2 przedmioty"), QStringLiteral("5 przedmiotów")},
                QStringLiteral("Drugi język"), QStringLiteral(" Premie cech && umiejętności ")};
    // The item viewer's own English, byte for byte.
    return {QStringLiteral("&File"), QStringLiteral("&View"), QStringLiteral("About KV Item Viewer"),
            QStringLiteral("KV Item Viewer 1.0.0\n\nA viewer for the item database"), QStringLiteral("Cancel"),
            {QStringLiteral("1 item"), QStringLiteral("2 items"), QStringLiteral("5 items")},
            QStringLiteral("Alternate language"), QStringLiteral(" Stat && skill bonuses ")};
}

} // namespace

// The viewer in the players' languages: the system's language at start, the
// live switch of View ▸ Language, Qt's own texts beside ours, plural forms,
// and menus whose access keys stay unique in every language.
class TestTranslations : public QObject
{
    Q_OBJECT

private:
    // Holds every fixture file the tests write; QTemporaryDir removes it on destruction.
    QTemporaryDir m_dir;
    QString m_items[3];

    static QString countText(const MainFrame &frame)
    {
        // A missing label gives an empty string, so the comparison fails instead of dereferencing
        // null.
        const QLabel *label = frame.findChild<QLabel *>(QStringLiteral("LabelFindStatus"));
        return label ? label->text() : QString();
    }

    // count is an index into expected.counts (0 means 1 item, 2 means 5 items), not a number of
    // items.
    static void checkTexts(const MainFrame &frame, const Expected &expected, int count)
    {
        const QMenu *file = frame.findChild<QMenu *>(QStringLiteral("MenuFile"));
        const QMenu *view = frame.findChild<QMenu *>(QStringLiteral("MenuView"));
        QVERIFY(file && view);
        QCOMPARE(file->title(), expected.fileMenu);
        QCOMPARE(view->title(), expected.viewMenu);
        QCOMPARE(frame.findChild<QCheckBox *>(QStringLiteral("CheckBoxLanguage"))->text(), expected.alternateLanguage);
        QCOMPARE(frame.findChild<QGroupBox *>(QStringLiteral("GroupBoxStatAndSkillBonuses"))->title(),
                 expected.bonusesBox);
        QCOMPARE(countText(frame), expected.counts[count]);
    }

    // Help ▸ About in a real message box: its caption, text and button.
    static void checkAboutBox(MainFrame &frame, const Expected &expected)
    {
        QString caption, text, button;
        // With a zero delay, the callback runs from the event loop that the modal About box
        // starts, while trigger() below is still inside it.
        QTimer::singleShot(0, &frame, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // With no modal box open, the strings stay empty and the comparisons below fail.
            if (!box)
                return;
            caption = box->windowTitle();
            text = box->text();
            button = box->button(QMessageBox::Ok)->text();
            // Accepting the box ends its event loop, so trigger() can return and the comparisons
            // run.
            box->accept();
        });
        frame.findChild<QAction *>(QStringLiteral("ActionAbout"))->trigger();
        QCOMPARE(caption, expected.aboutCaption);
        QVERIFY2(text.startsWith(expected.aboutStart), qPrintable(text));
        // Qt's own translation of the button, whichever word it is.
        QCOMPARE(button, QCoreApplication::translate("QPlatformTheme", "OK"));
        // Confirms that Qt's own translations are loaded for the language: "Cancel" must read as
        // expected.cancel.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), expected.cancel);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // 1, 2 and 5 listed items: the plural forms of the counts.
        const int counts[3] = {1, 2, 5};
        // File i gets counts[i] items named "Item 0", "Item 1" and so on, written to items0.dat,
        // items1.dat and items2.dat.
        for (int i = 0; i < 3; ++i) {
            std::vector<ItemRecord> items;
            for (int n = 0; n < counts[i]; ++n)
                items.push_back(makeItem(QByteArray("Item ") + QByteArray::number(n)));
            m_items[i] = m_dir.filePath(QStringLiteral("items%1.dat").arg(i));
            QVERIFY(kv::fixtures::writeItemsFile(m_items[i], items));
        }
    }

    void cleanup()
    {
        // Runs after every test function, so a message box mode or pending shown messages from one
        // test cannot reach the next.
        MessageBox::setAnswerAllForTesting(false);
        MessageBox::takeShown();
    }

    // The language LANG names, without the system's locales installed: the
    // ctest runs this under C, de_DE.UTF-8 and pl_PL.UTF-8.
    void windowFollowsSystemLanguage()
    {
        const QString system = kv::i18n::SystemUiLanguage();
        const QString lang = qEnvironmentVariable("LANG");
        // LANG "de_DE.UTF-8" gives "de" and "pl_PL.UTF-8" gives "pl". Anything else, C included,
        // gives "en".
        QCOMPARE(system, lang.startsWith(u"de") ? QStringLiteral("de")
                                                : lang.startsWith(u"pl") ? QStringLiteral("pl") : QStringLiteral("en"));
        // Qt reads LANG itself: numbers and dates follow it with no locale
        // of the C library.
        if (system != u"en")
            QCOMPARE(QLocale::system().name().left(2), system);

        QMap<QString, QVariant> stored;
        // Every item of the fixtures listed.
        stored.insert(QStringLiteral("Preferences/Smithing items only"), 0);
        {
            // Starts on the one-item file, so the count text is counts[0].
            MainFrame frame(m_items[0], std::make_unique<SharedSettingsStore>(stored));
            frame.show();
            QVERIFY(QTest::qWaitForWindowExposed(&frame));
            const Expected expected = expectedFor(system);
            checkTexts(frame, expected, 0);
            for (int count : {1, 2}) {
                frame.database().openItemsFile(m_items[count]);
                // QTRY_COMPARE retries until it times out, because the count label may update only
                // after events are processed.
                QTRY_COMPARE(countText(frame), expected.counts[count]);
            }
            checkAboutBox(frame, expected);
            // The map holds no Display/Language, so the System default entry is the checked one.
            QCOMPARE(frame.findChild<QAction *>(QStringLiteral("ActionLanguageSystem"))->isChecked(), true);

            // Live to English and back: every text follows at once, and the
            // list and its filters stay as they were.
            frame.findChild<QAction *>(QStringLiteral("ActionLanguage_en"))->trigger();
            // The five-item file is open now, so the count is counts[2] in English.
            checkTexts(frame, expectedFor(QStringLiteral("en")), 2);
            checkAboutBox(frame, expectedFor(QStringLiteral("en")));
            frame.findChild<QAction *>(QStringLiteral("ActionLanguage_") + system)->trigger();
            checkTexts(frame, expected, 2);
            // Switching language twice must not have rebuilt or refiltered the list of five items.
            QCOMPARE(frame.database().listedCount(), 5);
            // The other language too, in a window opened after it.
            const QString other = system == u"pl" ? QStringLiteral("de") : QStringLiteral("pl");
            frame.findChild<QAction *>(QStringLiteral("ActionLanguage_") + other)->trigger();
            frame.close();
        }
        // The frame is destroyed by now, and its choice must have reached the shared map.
        QCOMPARE(stored.value(QStringLiteral("Display/Language")).toString(),
                 system == u"pl" ? QStringLiteral("de") : QStringLiteral("pl"));
        {
            // This window is never shown; its texts must already be in the stored language once it
            // is constructed.
            MainFrame frame(m_items[2], std::make_unique<SharedSettingsStore>(stored));
            checkTexts(frame, expectedFor(system == u"pl" ? QStringLiteral("de") : QStringLiteral("pl")), 2);
            // System default again: the system's language.
            frame.findChild<QAction *>(QStringLiteral("ActionLanguageSystem"))->trigger();
            checkTexts(frame, expectedFor(system), 2);
            frame.close();
        }
        // Choosing System default stores an empty string, not a language code.
        QCOMPARE(stored.value(QStringLiteral("Display/Language")).toString(), QString());
    }

    // A change of language shows the card's lines in it at once, the game's
    // names as they are; numbers and dates take the chosen language's locale
    // when it is not the system's, and the system's again on System default.
    void cardAndLocaleFollowTheChoice()
    {
        ItemRecord sword = makeItem("Sword of Strength: 5", "Miecz", 2);
        sword.setBonusStrength(5);
        sword.setWeaponType(0);
        sword.setTransformsTo(1); // itself: a name that reads like a label stays as it is
        const QString items = m_dir.filePath(QStringLiteral("card.dat"));
        // Ore is item 0 and the sword item 1; the card below shows the sword.
        QVERIFY(kv::fixtures::writeItemsFile(items, {makeItem("Ore"), sword}));
        QMap<QString, QVariant> stored;
        MainFrame frame(items, std::make_unique<SharedSettingsStore>(stored));
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // After this the card panels hold the sword's lines, which the steps read through panel().
        frame.shown().show(1);
        const auto panel = [&](const char *name) {
            return frame.findChild<TCardText *>(QLatin1String(name))->text();
        };
        // Captured before any switch, for the expected languages and for the full comparison at
        // the end.
        const QLocale system = QLocale::system();
        const struct {
            const char *action;
            QString bonus;
            QString weapon;
            QString transform;
            QLocale::Language locale; // AnyLanguage: the system's
        } steps[] = {
            {"ActionLanguage_de", QStringLiteral("\r\n Stärke: +5\r\n"), QStringLiteral(" Waffenart: Schwert"),
             QStringLiteral(" Wird nach Gebrauch zu „Sword of Strength: 5“"), QLocale::German},
            {"ActionLanguage_pl", QStringLiteral("\r\n Siła: +5\r\n"), QStringLiteral(" Typ broni: miecz"),
             QStringLiteral(" Po użyciu zmienia się w „Sword of Strength: 5”"), QLocale::Polish},
            {"ActionLanguage_en", QStringLiteral("\r\n Strength: +5\r\n"), QStringLiteral(" Weapon type: sword"),
             QStringLiteral(" Transforms to \"Sword of Strength: 5\" after use"), QLocale::English},
            {"ActionLanguageSystem", QString(), QString(), QString(), QLocale::AnyLanguage},
        };
        for (const auto &step : steps) {
            frame.findChild<QAction *>(QLatin1String(step.action))->trigger();
            // The system's own language, or System default, keeps the system's locale. Under
            // pl_PL, for example, the steps expect German, Polish, English and then Polish again.
            const QLocale::Language expected = step.locale == QLocale::AnyLanguage || step.locale == system.language()
                                                   ? system.language()
                                                   : step.locale;
            QCOMPARE(QLocale().language(), expected);
            // The System default step has no texts to compare; only its locale is checked.
            if (step.bonus.isEmpty())
                continue;
            QCOMPARE(panel("LabelItemStatAndSkillBonuses"), step.bonus);
            QVERIFY2(panel("LabelItemProperties").contains(step.weapon), qPrintable(panel("LabelItemProperties")));
            QVERIFY2(panel("LabelItemProperties").contains(step.transform), qPrintable(panel("LabelItemProperties")));
        }
        // Compares the whole locale, country included, not only its language.
        QCOMPARE(QLocale(), system);
        frame.close();
    }

    void systemLanguageFromEnvironment_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcMessages");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("expected");
        // Empty columns set the variable to an empty value, which these rows expect to count as
        // unset. LANGUAGE is read first, taking its first known entry; then LC_ALL, LC_MESSAGES
        // and LANG. A C locale disables LANGUAGE, and unknown languages fall back to "en".
        QTest::newRow("LANG") << "" << "" << "" << "pl_PL.UTF-8" << "pl";
        QTest::newRow("LC_MESSAGES over LANG") << "" << "" << "de_AT.UTF-8" << "pl_PL.UTF-8" << "de";
        QTest::newRow("LC_ALL over both") << "" << "pl_PL" << "de_DE.UTF-8" << "en_US.UTF-8" << "pl";
        QTest::newRow("LANGUAGE first") << "fr:de:pl" << "" << "" << "pl_PL.UTF-8" << "de";
        QTest::newRow("LANGUAGE of none known") << "fr:it" << "" << "" << "pl_PL.UTF-8" << "pl";
        QTest::newRow("C ignores LANGUAGE") << "de" << "C.UTF-8" << "" << "pl_PL.UTF-8" << "en";
        QTest::newRow("unknown language") << "" << "" << "" << "fr_FR.UTF-8" << "en";
        QTest::newRow("nothing set") << "" << "" << "" << "" << "en";
        QTest::newRow("with modifier") << "" << "" << "" << "de_DE@euro" << "de";
    }

    void systemLanguageFromEnvironment()
    {
        QFETCH(QString, language);
        QFETCH(QString, lcAll);
        QFETCH(QString, lcMessages);
        QFETCH(QString, lang);
        QFETCH(QString, expected);
        const char *names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
        QByteArray saved[4];
        for (int i = 0; i < 4; ++i)
            saved[i] = qgetenv(names[i]);
        const QString values[] = {language, lcAll, lcMessages, lang};
        for (int i = 0; i < 4; ++i)
            qputenv(names[i], values[i].toUtf8());
        const QString found = kv::i18n::SystemUiLanguage();
        // The environment is restored before QCOMPARE, so a failing row, which returns at once,
        // still leaves the variables as they were.
        for (int i = 0; i < 4; ++i)
            qputenv(names[i], saved[i]);
        QCOMPARE(found, expected);
    }

    // In every language, no two entries of a menu (or two menus of the bar)
    // share an access key.
    void accessKeysUniquePerMenu_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("menu");
        // One row per language and menu, named for example "de MenuFile".
        for (const kv::i18n::UiLanguageInfo &language : kv::i18n::UiLanguages()) {
            for (const char *menu : {"MenuBar", "MenuFile", "MenuOpenRecent", "MenuEdit", "MenuGo", "MenuView",
                                     "MenuLayout", "MenuLanguage", "MenuHistory", "MenuHelp", "CardMenu"})
                QTest::addRow("%s %s", qPrintable(language.code), menu) << language.code << QString::fromLatin1(menu);
        }
    }

    void accessKeysUniquePerMenu()
    {
        QFETCH(QString, language);
        QFETCH(QString, menu);
        // Applied to the whole application before the window is built, and stored as well so the
        // window keeps the same language.
        kv::i18n::ApplyUiLanguage(language);
        QMap<QString, QVariant> stored;
        stored.insert(QStringLiteral("Display/Language"), language);
        MainFrame frame(m_items[2], std::make_unique<SharedSettingsStore>(stored));
        QList<QAction *> entries;
        if (menu == u"MenuBar") {
            // The bar's actions carry the top-level menu titles, so this row checks the keys of
            // the menus against each other.
            entries = frame.findChild<QMenuBar *>(QStringLiteral("MenuBar"))->actions();
        } else if (menu == u"CardMenu") {
            // The card's context menu: the features' card actions and the text's own.
            frame.show();
            QVERIFY(QTest::qWaitForWindowExposed(&frame));
            frame.shown().show(0);
            auto *under = frame.findChild<QWidget *>(QStringLiteral("LabelItemProperties"));
            QVERIFY(under && under->isVisible());
            auto *scroll = qobject_cast<QAbstractScrollArea *>(under);
            // For a scroll area the event goes to the viewport, the widget that receives the mouse
            // events of such an area.
            QWidget *target = scroll ? scroll->viewport() : under;
            const QPoint at(4, 4);
            // A mouse context event at (4, 4), inside the label, with its global position mapped
            // from the target.
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
            QApplication::sendEvent(target, &event);
            QMenu *shown = nullptr;
            // The menu may appear only after pending events are handled, so the lookup is retried;
            // the double parentheses mark the assignment as intended.
            QTRY_VERIFY((shown = frame.findChild<QMenu *>(QStringLiteral("CardMenu"))));
            entries = shown->actions();
            // The action pointers are copied before the menu closes, so later tests do not find a
            // menu left open.
            shown->close();
        } else {
            const QMenu *found = frame.findChild<QMenu *>(menu);
            QVERIFY2(found, qPrintable(menu));
            entries = found->actions();
        }
        // A menu with no entries would pass the key check trivially, so an empty list fails here.
        QVERIFY(!entries.isEmpty());
        const QStringList keys = accessKeys(entries);
        QVERIFY2(duplicateIn(keys).isEmpty(),
                 qPrintable(QStringLiteral("\"%1\" twice in %2").arg(duplicateIn(keys), keys.join(u' '))));
        frame.close();
    }

    // Undoes the global language applied by accessKeysUniquePerMenu, leaving the application in
    // the system's language.
    void cleanupTestCase() { kv::i18n::ApplyUiLanguage(kv::i18n::SystemUiLanguage()); }
};

// Creates the QApplication that the windows and message boxes need, then runs each private slot as
// a test.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
