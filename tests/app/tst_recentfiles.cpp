/*
 * Tests kv::RecentFiles: the order that paths() gives after a run of add calls, what clear does,
 * and saving and loading through a RegistryIniFile that also holds the preferences written by
 * SavePreferences. The helpers build the inputs: opened adds paths oldest first, numbered makes
 * distinct paths and reversed flips a list. Each *_data slot fills the columns that its test reads
 * back with QFETCH.
 */
#include "settings/Preferences.h"
#include "settings/RecentFiles.h"
#include "settings/RegistryIniFile.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using kv::RecentFiles;

namespace {

// Adds the paths in the order given, so the last one is the newest and comes first in paths().
RecentFiles opened(const QStringList &paths)
{
    RecentFiles recent;
    for (const QString &path : paths)
        recent.add(path);
    return recent;
}

// Distinct paths from "/games/1/items.dat" up to count; numbered(0) is empty.
QStringList numbered(int count)
{
    QStringList paths;
    for (int i = 1; i <= count; ++i)
        paths.append(QStringLiteral("/games/%1/items.dat").arg(i));
    return paths;
}

// Takes its list by value, so the caller's list stays as it was.
QStringList reversed(QStringList paths)
{
    std::reverse(paths.begin(), paths.end());
    return paths;
}

} // namespace

// The list of recent items files: its order and limit, and how it is kept
// beside the window's preferences.
class TestRecentFiles : public QObject
{
    Q_OBJECT

private slots:
    void order_data()
    {
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("newest first") << QStringList{"/a/items.dat", "/b/items.dat", "/c/items.dat"}
                                      << QStringList{"/c/items.dat", "/b/items.dat", "/a/items.dat"};
        QTest::newRow("opened again moves to the top")
            << QStringList{"/a/items.dat", "/b/items.dat", "/c/items.dat", "/a/items.dat"}
            << QStringList{"/a/items.dat", "/c/items.dat", "/b/items.dat"};
        QTest::newRow("the top opened again") << QStringList{"/a/items.dat", "/b/items.dat", "/b/items.dat"}
                                              << QStringList{"/b/items.dat", "/a/items.dat"};
        // Ten opened and eight kept: numbered(10).mid(2) is files 3 to 10, reversed so that file
        // 10 comes first.
        QTest::newRow("eight at most, the oldest falls off")
            << numbered(10) << reversed(numbered(10).mid(2));
        // Eight paths fill the list. Reopening file 1 moves it to the top with nothing dropped,
        // then the new path pushes out file 2, the oldest left, so files 8 down to 3 follow.
        QTest::newRow("one moving up, one falling off")
            << numbered(8) + QStringList{numbered(8).first(), "/new/items.dat"}
            << QStringList{"/new/items.dat", numbered(8).first()} + reversed(numbered(8).mid(2));
        // The two spellings must count as one path, listed once under the first spelling.
        QTest::newRow("the same file by another spelling")
            << QStringList{"/a/items.dat", "/b/../a//items.dat"} << QStringList{"/a/items.dat"};
        // Paths are compared with case, so both spellings stay, the newer first.
        QTest::newRow("different case is another file here")
            << QStringList{"/a/items.dat", "/a/Items.dat"} << QStringList{"/a/Items.dat", "/a/items.dat"};
        // An empty name is not added, and the list is left as it was.
        QTest::newRow("no name") << QStringList{"/a/items.dat", ""} << QStringList{"/a/items.dat"};
    }

    void order()
    {
        QFETCH(QStringList, opened);
        QFETCH(QStringList, listed);
        // The leading :: picks the helper, which the local QStringList named opened hides.
        QCOMPARE(::opened(opened).paths(), listed);
    }

    void clearEmpties()
    {
        RecentFiles recent = opened(numbered(3));
        // After clear the list must take new entries as if it had never held any.
        recent.clear();
        QVERIFY(recent.isEmpty());
        recent.add(QStringLiteral("/a/items.dat"));
        QCOMPARE(recent.paths(), QStringList{QStringLiteral("/a/items.dat")});
    }

    void keptBetweenRuns_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("first list") << QStringList() << numbered(3);
        // Twelve are saved, but load is compared with opened(after), which keeps the same eight at
        // most.
        QTest::newRow("full list") << QStringList() << numbered(12);
        // A shorter list leaves none of the longer one's entries behind.
        QTest::newRow("shorter list") << numbered(8) << numbered(2);
        QTest::newRow("cleared") << numbered(5) << QStringList();
        QTest::newRow("path with '&', '=' and non-ASCII")
            << QStringList() << QStringList{"/home/zoë/Salt & Pepper/items=1.dat"};
    }

    // Through the user's settings file, beside the window's own values,
    // which stay exactly as they were.
    void keptBetweenRuns()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("viewer.conf"));

        kv::PreferencesState preferences;
        preferences.fileName = QStringLiteral("/games/items.dat");
        preferences.filterRows.fill(true);
        preferences.sortType = 2;
        preferences.sortByBonus = 5;
        {
            kv::QSettingsStore store(path);
            kv::RegistryIniFile ini(store);
            // Preferences and recent files share one ini, which reaches the file only on
            // UpdateFile.
            QVERIFY(kv::SavePreferences(ini, preferences));
            opened(before).save(ini);
            QVERIFY(ini.UpdateFile());
        }
        QSettings file(path, QSettings::IniFormat);
        // Every key outside the "Recent files" group, with its value, so that later saves can be
        // shown to leave them alone.
        QStringList specifiedKeys;
        for (const QString &key : file.allKeys()) {
            if (!key.startsWith(u"Recent files/"))
                specifiedKeys.append(key + u'=' + file.value(key).toString());
        }
        {
            kv::QSettingsStore store(path);
            kv::RegistryIniFile ini(store);
            // The second run must first read back the list that the first run saved, and only then
            // replace it.
            QCOMPARE(RecentFiles::load(ini).paths(), opened(before).paths());
            opened(after).save(ini);
            QVERIFY(ini.UpdateFile());
        }
        kv::QSettingsStore store(path);
        const kv::RegistryIniFile ini(store);
        QCOMPARE(RecentFiles::load(ini).paths(), opened(after).paths());
        // The preferences saved before both runs of the list must come back unchanged.
        QCOMPARE(kv::LoadPreferences(ini, false, false), preferences);
        QSettings reread(path, QSettings::IniFormat);
        QStringList keysNow;
        for (const QString &key : reread.allKeys()) {
            if (!key.startsWith(u"Recent files/"))
                keysNow.append(key + u'=' + reread.value(key).toString());
        }
        QCOMPARE(keysNow, specifiedKeys);
    }

    // Values edited by hand: empty, repeated, of another kind, out of order.
    void oddStoredValues()
    {
        kv::MemorySettingsStore store;
        const QString section = QStringLiteral("Recent files");
        // File2 is empty, File3 is not text and File5 repeats File1. None of these is listed, nor
        // is File9, though File8 after the gap is.
        store.setValue(section, QStringLiteral("File1"), QStringLiteral("/a/items.dat"));
        store.setValue(section, QStringLiteral("File2"), QString());
        store.setValue(section, QStringLiteral("File3"), 42);
        store.setValue(section, QStringLiteral("File4"), QStringLiteral("/b/items.dat"));
        store.setValue(section, QStringLiteral("File5"), QStringLiteral("/a/items.dat"));
        store.setValue(section, QStringLiteral("File8"), QStringLiteral("/c/items.dat"));
        store.setValue(section, QStringLiteral("File9"), QStringLiteral("/d/items.dat"));
        const kv::RegistryIniFile ini(store);
        QCOMPARE(RecentFiles::load(ini).paths(),
                 (QStringList{QStringLiteral("/a/items.dat"), QStringLiteral("/b/items.dat"),
                              QStringLiteral("/c/items.dat")}));
    }
};

// No widgets are built, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
