/*
 * Tests the main window's preferences by running TFormMain over an INI settings file in a
 * temporary directory. Each test seeds the file or changes widgets, closes the form, and then
 * reads back what the close wrote or starts a second form to see what comes back. initTestCase
 * writes one items file that every test shares. init gives each test function its own empty conf
 * file and drains earlier message boxes, and cleanup fails the test if a message box was shown
 * that the test did not take itself.
 */
#include "ListBoxRows.h"
#include "FailingDevice.h"
#include "form/ListBoxes.h"
#include "platform/MessageBox.h"
#include "form/TFormMain.h"
#include "fixtures/RecordFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using kv::fixtures::makeItem;

// The window's preferences through a real settings file: what a close writes
// is what the next start shows.
class TestFormPreferences : public QObject
{
    Q_OBJECT

private:
    // Lives for the whole test case, so the items file and every conf file share one directory
    // that is removed with it.
    QTemporaryDir m_dir;
    QString m_items;
    // Reset per test by init; unwritableSettingsAreReported points it at a path that cannot be
    // written.
    QString m_conf;

    std::unique_ptr<TFormMain> start(const QString &argument = {})
    {
        // Every form in a test gets a settings store over the same m_conf, so a second start sees
        // what the first close wrote.
        return std::make_unique<TFormMain>(argument, std::make_unique<kv::QSettingsStore>(m_conf));
    }

    // Opens a new QSettings on the file for each read, so it sees what the form wrote to disk at
    // close.
    QVariant stored(const QString &key) const { return QSettings(m_conf, QSettings::IniFormat).value(key); }

    void store(std::initializer_list<std::pair<const char *, QVariant>> values)
    {
        // The QSettings destructor at the end of this scope writes the values out, so a form
        // started afterwards reads them.
        QSettings settings(m_conf, QSettings::IniFormat);
        for (const auto &[key, value] : values)
            settings.setValue(QString::fromLatin1(key), value);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        MessageBox::setAnswerAllForTesting(true);
        // Native separators, so the path compares equal to the stored "Filename" value and to the
        // text of the save error.
        m_items = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("items.dat")));
        ItemRecord armor = makeItem("Mail", "Panzer", 6);
        armor.setSmithExperience(1);
        ItemRecord ring = makeItem("Ring", "Ring", 4);
        ring.setBonusLuck(3);
        ItemRecord sword = makeItem("Blade", "Klinge", 2);
        sword.setBonusLuck(7);
        sword.setDraftFlag(1);
        // The fourth record has empty names and only shows up when unnamed items are shown, as "-"
        // in the list.
        QVERIFY(kv::fixtures::writeItemsFile(m_items, {armor, ring, sword, makeItem("", "", 99)}));
    }

    void init()
    {
        // For example "firstRunDefaults.conf"; removing it makes a rerun start with no settings.
        m_conf = m_dir.filePath(QStringLiteral("%1.conf").arg(QString::fromLatin1(QTest::currentTestFunction())));
        QFile::remove(m_conf);
        // Discards messages left by earlier tests so that cleanup checks only this one.
        MessageBox::takeShown();
    }

    void cleanup() { QVERIFY(MessageBox::takeShown().isEmpty()); }

    void firstRunDefaults()
    {
        auto form = start();
        QVERIFY(form->itemsFileName().isEmpty());
        QCOMPARE(form->listedCount(), 0);
        // By default every filter row is checked except row 0, which the close stores as "Show
        // armors" = 0.
        for (int row = 0; row < kv::FilterRowCount; ++row)
            QCOMPARE(form->CheckListBoxFilter->checked(row), row != 0);
        QCOMPARE(form->ComboBoxItemSort->currentText(), QStringLiteral("Unsorted"));
        QCOMPARE(form->ComboBoxItemSubSortByBonus->currentText(), QStringLiteral("Strength"));
        QCOMPARE(form->ComboBoxItemSubSortByRequirement->currentText(), QStringLiteral("Strength"));
        QCOMPARE(form->ComboBoxItemSubSortByProperty->currentText(), QStringLiteral("Attack"));
        QVERIFY(!form->CheckBoxFilterUnnamedItems->isChecked());
        QVERIFY(!form->CheckBoxLanguage->isChecked());

        // Opening a file now lists only smithing items, armors left out.
        form->setItemsFileName(m_items);
        form->ReloadItemList();
        // Only the sword has the draft flag set, so "Smithing items only" leaves just Blade.
        QCOMPARE(rows(form->ListBoxItems), QStringList{"Blade"});

        // Closing writes the preferences; check marks and indices come back as the strings "0" and
        // "1".
        form->close();
        QCOMPARE(stored("Preferences/Filename").toString(), m_items);
        QCOMPARE(stored("Preferences/Show armors").toString(), QStringLiteral("0"));
        QCOMPARE(stored("Preferences/Show rings & bracelets").toString(), QStringLiteral("1"));
        QCOMPARE(stored("Preferences/Smithing items only").toString(), QStringLiteral("1"));
        QCOMPARE(stored("Sorting/Sort type").toString(), QStringLiteral("0"));
        QCOMPARE(stored("Sorting/Sort by property").toString(), QStringLiteral("0"));
    }

    void restartShowsTheSameWindow()
    {
        {
            auto form = start(m_items);
            form->CheckListBoxFilter->setChecked(0, true);
            form->CheckListBoxFilter->setChecked(10, false);
            form->CheckBoxFilterUnnamedItems->setChecked(true);
            form->ComboBoxItemSort->setCurrentIndex(2);
            form->ComboBoxItemSubSortByBonus->setCurrentIndex(3); // Luck
            form->ComboBoxItemSubSortByProperty->setCurrentIndex(5);
            form->CheckBoxAscendingOrder->setChecked(true);
            form->CheckBoxLanguage->setChecked(true);
            // Ascending by bonus luck: the armor and the unnamed record have none, Ring has 3,
            // Klinge 7.
            QCOMPARE(rows(form->ListBoxItemsAlternate), (QStringList{"Panzer", "-", "Ring", "Klinge"}));
            form->close();
        }
        // A second form on the same conf file, with no file argument.
        auto form = start();
        QCOMPARE(form->itemsFileName(), m_items);
        QVERIFY(form->CheckListBoxFilter->checked(0));
        QVERIFY(!form->CheckListBoxFilter->checked(10));
        QVERIFY(form->CheckBoxFilterUnnamedItems->isChecked());
        QVERIFY(form->CheckBoxLanguage->isChecked());
        // With the alternate language checked, the other list is the one shown.
        QVERIFY(form->ListBoxItems->isHidden());
        QCOMPARE(form->ComboBoxItemSort->currentIndex(), 2);
        QCOMPARE(form->ComboBoxItemSubSortByBonus->currentIndex(), 3);
        QCOMPARE(form->ComboBoxItemSubSortByProperty->currentIndex(), 5);
        QVERIFY(!form->ComboBoxItemSubSortByBonus->isHidden());
        // With a sort chosen, the sub-sort combo is shown and the ASC box sits at x 374; with no
        // valid sort it sits at 200.
        QCOMPARE(form->CheckBoxAscendingOrder->x(), 374);
        // The ASC box is not among the preferences: the keys come largest first again.
        QVERIFY(!form->CheckBoxAscendingOrder->isChecked());
        // Same luck sub-sort, now descending: 7, 3, then the two records with none.
        QCOMPARE(rows(form->ListBoxItemsAlternate), (QStringList{"Klinge", "Ring", "Panzer", "-"}));
    }

    void storedTypesAndRangesSurviveAClose()
    {
        // "Sort type" as the string "3", a filter row as the text "x", an
        // index beyond the entries.
        store({{"Preferences/Filename", m_items},
               {"Sorting/Sort type", QStringLiteral("3")},
               {"Sorting/Sort by requirement type", 42},
               {"Preferences/Show helms", QStringLiteral("x")},
               {"Preferences/Show armors", QStringLiteral("x")}});
        // The string "3" still selects index 3, 42 is past the entries so that combo shows
        // nothing, and the unreadable "x" values fall back to each row's default.
        auto form = start();
        QCOMPARE(form->ComboBoxItemSort->currentText(), QStringLiteral("Sort by requirement"));
        QCOMPARE(form->ComboBoxItemSubSortByRequirement->currentIndex(), -1);
        QVERIFY(form->CheckListBoxFilter->checked(1));  // default of "Show helms"
        QVERIFY(!form->CheckListBoxFilter->checked(0)); // default of "Show armors"
        form->close();
        QCOMPARE(stored("Sorting/Sort type").toString(), QStringLiteral("3"));
        // What is written back is the -1 the combo shows, not the stored 42.
        QCOMPARE(stored("Sorting/Sort by requirement type").toString(), QStringLiteral("-1"));
    }

    void sortTypeOutOfRangeBuildsInReverseFileOrder()
    {
        store({{"Preferences/Filename", m_items}, {"Preferences/Smithing items only", QStringLiteral("0")},
               {"Preferences/Show armors", QStringLiteral("1")}, {"Sorting/Sort type", QStringLiteral("7")}});
        auto form = start();
        // Sort type 7 selects no entry, which hides the sub-sort combo and moves the ASC box.
        QCOMPARE(form->ComboBoxItemSort->currentIndex(), -1);
        QVERIFY(form->ComboBoxItemSubSortByBonus->isHidden());
        QCOMPARE(form->CheckBoxAscendingOrder->x(), 200);
        // With no sort the three named records come in reverse file order; the unnamed record
        // stays out because unnamed items are hidden by default.
        QCOMPARE(rows(form->ListBoxItems), (QStringList{"Blade", "Ring", "Mail"}));
        form->close();
        // The -1 of the combo replaces the stored 7.
        QCOMPARE(stored("Sorting/Sort type").toString(), QStringLiteral("-1"));
    }

    void argumentReplacesTheRememberedFile()
    {
        // A remembered path that does not exist, which must not be opened or reported.
        store({{"Preferences/Filename", QStringLiteral("/nowhere/items.dat")}});
        auto form = start(m_items);
        QCOMPARE(form->itemsFileName(), m_items);
        // Opened from the argument, with the default filter leaving only Blade.
        QCOMPARE(form->listedCount(), 1);
        form->close();
        QCOMPARE(stored("Preferences/Filename").toString(), m_items);
    }

    void failingFileAtStartIsReportedOnce()
    {
        // Stored check marks that used to rebuild the list on their own.
        store({{"Preferences/Filename", m_items},
               {"Preferences/Show unnamed items", QStringLiteral("1")},
               {"Preferences/Alternate language", QStringLiteral("1")}});
        // While this object lives, opening m_items fails.
        FailingFileOpener failing(m_items, 100);
        auto form = start();
        // Exactly one message, even though the stored unnamed and language check marks are applied
        // during start.
        QCOMPARE(MessageBox::takeShown().size(), 1);
        form->close();
        // A file that failed is remembered as it is.
        QCOMPARE(stored("Preferences/Filename").toString(), m_items);
    }

    // Settings that can't be written at close are reported once, naming the
    // settings file; nothing is said at start.
    void unwritableSettingsAreReported_data()
    {
        QTest::addColumn<QString>("blocked");
        QTest::newRow("settings folder is a file") << "folder";
        QTest::newRow("settings file is a directory") << "file";
    }

    void unwritableSettingsAreReported()
    {
        QFETCH(QString, blocked);
        // One folder per data row, so the two cases do not interfere.
        const QString folder = m_dir.filePath(QStringLiteral("blocked-") + blocked);
        m_conf = folder + QStringLiteral("/KV Item Viewer.conf");
        // Either a plain file sits where the settings folder should be, or a directory sits at the
        // settings file's own path.
        if (blocked == QStringLiteral("folder"))
            QVERIFY(kv::fixtures::writeBytes(folder, "not a folder"));
        else
            QVERIFY(QDir().mkpath(m_conf));
        auto form = start(m_items);
        // The items file still loads and nothing is reported while the form starts.
        QCOMPARE(form->listedCount(), 1);
        QVERIFY(MessageBox::takeShown().isEmpty());
        form->close();
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QStringLiteral("Error"));
        QCOMPARE(shown[0].text,
                 QStringLiteral("Can't save the settings to file \"%1\".").arg(QDir::toNativeSeparators(m_conf)));
        // Closed again (the frame closes the form too): no second message.
        form->close();
        QVERIFY(MessageBox::takeShown().isEmpty());
    }

    void malformedSettingsGiveDefaults()
    {
        QFile file(m_conf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Broken section headers, control and non-text bytes, and an unterminated quote.
        file.write("[Preferences\n\x01\x02=\xff\xfe\n[[[Sorting]\nSort type=\"unterminated\n");
        file.close();
        auto form = start();
        QVERIFY(form->itemsFileName().isEmpty());
        // The same values as a first run: row 0 off, row 10 on, no file, first sort entry.
        QVERIFY(!form->CheckListBoxFilter->checked(0));
        QVERIFY(form->CheckListBoxFilter->checked(10));
        QCOMPARE(form->ComboBoxItemSort->currentIndex(), 0);
    }
};

// Runs each private slot as a test function, with init and cleanup around each one.
QTEST_MAIN(TestFormPreferences)
#include "tst_formpreferences.moc"
