/*
 * Tests the preferences layer against its settings stores. RegistryIniFile's type rules for
 * reading and writing integers, strings and booleans are checked over an in-memory
 * MemorySettingsStore. LoadPreferences and SavePreferences are then checked against that store and
 * against QSettingsStore INI files: round trips, hand-written files, malformed files, a directory
 * in the file's place, and the platform's native location. The helpers makeValue and describe turn
 * stored QVariants into short text specs and back, so data rows can state stored kinds as plain
 * text. initTestCase must run before anything opens QSettings, because nativeSettingsFile relies
 * on the XDG_CONFIG_HOME it sets.
 */
#include "settings/FilterRows.h"
#include "settings/Preferences.h"
#include "settings/RegistryIniFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace kv {

// Readable failures for QCOMPARE on whole preference sets.
char *toString(const PreferencesState &state)
{
    // Holds one character per filter row, in row order, so a set with rows on, off, on prints as
    // "101".
    QString rows;
    for (bool row : state.filterRows)
        rows += row ? QLatin1Char('1') : QLatin1Char('0');
    // The two-argument arg fills %1 and %2 at once. Each later arg call takes the lowest marker
    // left, so %3 to %8 follow the order of the calls.
    const QString text = QStringLiteral("{file \"%1\", rows %2, unnamed %3, alternate %4, sort %5/%6/%7/%8}")
                             .arg(state.fileName, rows)
                             .arg(int(state.showUnnamed))
                             .arg(int(state.alternateLanguage))
                             .arg(state.sortType)
                             .arg(state.sortByBonus)
                             .arg(state.sortByRequirement)
                             .arg(state.sortByProperty);
    // QTest frees the returned string with delete[], which matches the new[] allocation done by
    // qstrdup.
    return qstrdup(text.toUtf8().constData());
}

} // namespace kv

namespace {

using kv::PreferencesState;

// Section and key names shared by the tests below: Prefs and Sorting are sections, SortType is a
// key in Sorting.
const QString Prefs = QStringLiteral("Preferences");
const QString Sorting = QStringLiteral("Sorting");
const QString SortType = QStringLiteral("Sort type");

// A stored value written as text: "missing", "string <text>", "number <n>",
// "uint <n>", "bytes <text>" or "list <a,b>" (the last two: kinds the registry
// layer doesn't read).
std::optional<QVariant> makeValue(const QString &spec)
{
    // A missing spec returns no value, so callers skip setValue and the key stays absent from the
    // store.
    if (spec == QLatin1String("missing"))
        return std::nullopt;
    // With no space, kind is the whole spec and text stays empty. For "string ", space is 6 and
    // mid(7) of a 7-character spec is empty, so the stored value is an empty string.
    const qsizetype space = spec.indexOf(QLatin1Char(' '));
    const QString kind = spec.left(space);
    const QString text = space < 0 ? QString() : spec.mid(space + 1);
    if (kind == QLatin1String("string"))
        return QVariant(text);
    if (kind == QLatin1String("number"))
        return QVariant(text.toInt());
    if (kind == QLatin1String("uint"))
        return QVariant(text.toUInt());
    if (kind == QLatin1String("bytes"))
        return QVariant(text.toUtf8());
    if (kind == QLatin1String("list"))
        return QVariant(text.split(QLatin1Char(',')));
    // An unknown kind aborts the run rather than silently storing nothing, so a mistyped data row
    // cannot pass by accident.
    qFatal("bad value spec");
}

// The inverse of makeValue for strings and ints. Any other stored type prints as "other" plus its
// meta type name, so an expected "string" or "number" fails for bytes, lists or unsigned values.
QString describe(const std::optional<QVariant> &value)
{
    if (!value)
        return QStringLiteral("missing");
    switch (value->metaType().id()) {
    case QMetaType::QString:
        return QStringLiteral("string ") + value->toString();
    case QMetaType::Int:
        return QStringLiteral("number ") + QString::number(value->toInt());
    default:
        return QStringLiteral("other ") + QString::fromLatin1(value->metaType().name());
    }
}

// The expected result of loading from a store with no entries. File name and sort values keep
// PreferencesState's own defaults, every filter row is on except row 0, and the two check boxes
// keep the values passed in.
PreferencesState firstRunState(bool showUnnamed = false, bool alternateLanguage = false)
{
    PreferencesState state;
    state.filterRows.fill(true);
    // Row 0 is "Show armors", the only filter row that is off by default.
    state.filterRows[0] = false;
    state.showUnnamed = showUnnamed;
    state.alternateLanguage = alternateLanguage;
    return state;
}

// Every value away from its default.
PreferencesState unusualState()
{
    PreferencesState state;
    // Holds a comma, double quotes, @, brackets, a semicolon and a non-ASCII character, all of
    // which INI syntax gives meaning to, so roundTrip through a real file checks that they
    // survive.
    state.fileName = QStringLiteral("/games/Karvellan, \"old\"/@data/items [1]; ÿ.dat");
    // Eleven entries, matching the rows table that saveWritesEveryValueWithItsKind expects after
    // saving this state.
    state.filterRows = {true, false, true, false, false, true, false, true, false, false, false};
    state.showUnnamed = true;
    state.alternateLanguage = true;
    state.sortType = 4;
    state.sortByBonus = 20;
    // A negative value, so that saving and reloading must keep the sign.
    state.sortByRequirement = -1;
    state.sortByProperty = 7;
    return state;
}

// A failing QVERIFY or QCOMPARE here only returns from this helper. The test is still marked
// failed, but the caller goes on to use the file.
void writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Comparing the byte count checks that the whole contents were written; an empty array writes
    // 0 and passes.
    QCOMPARE(file.write(contents), contents.size());
}

} // namespace

// Each private slot is a QTest case; each *_data slot feeds table rows to the slot of the same
// name without the suffix.
class TestPreferences : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every other case.
    void initTestCase();

    // The registry layer's type rules.
    void readInteger_data();
    void readInteger();
    void readString_data();
    void readString();
    void readBool_data();
    void readBool();
    void writeKeepsStringValuesStrings_data();
    void writeKeepsStringValuesStrings();

    // Loading and saving the window's preferences.
    void firstRunGivesDefaults_data();
    void firstRunGivesDefaults();
    void saveWritesEveryValueWithItsKind();
    void roundTrip_data();
    void roundTrip();
    void sortTypeStoredAsStringStaysString();
    void filterStoredAsNumberIsWrittenBackAsString();
    void booleanTextThatIsNoNumberGivesDefault_data();
    void booleanTextThatIsNoNumberGivesDefault();
    void outOfRangeSortTypeLoadsAsStored();

    // Real settings files.
    void iniFileHoldsText();
    void iniFileContents_data();
    void iniFileContents();
    void malformedFileGivesDefaultsAndIsReplacedOnSave_data();
    void malformedFileGivesDefaultsAndIsReplacedOnSave();
    void unreadableSettingsPathGivesDefaults();
    void nativeSettingsFile();

private:
    // Lives as long as the test object and is removed with it. It stands in for the user's
    // configuration directory on Unix systems other than macOS.
    QTemporaryDir m_configHome;
};

void TestPreferences::initTestCase()
{
    QVERIFY(m_configHome.isValid());
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Never the user's own settings, also when run by hand; QSettings takes
    // this in on its first use.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome.path()));
#endif
}

// Every row reads with default 42, so an expected 42 means the stored value was rejected.
void TestPreferences::readInteger_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected"); // default 42

    QTest::newRow("missing") << QStringLiteral("missing") << 42;
    QTest::newRow("number") << QStringLiteral("number 3") << 3;
    QTest::newRow("negative number") << QStringLiteral("number -1") << -1;
    QTest::newRow("number 0") << QStringLiteral("number 0") << 0;
    // The unsigned maximum keeps its bit pattern and reads as a signed -1, not as the default.
    QTest::newRow("uint keeps its 32 bits") << QStringLiteral("uint 4294967295") << -1;
    QTest::newRow("decimal text") << QStringLiteral("string 3") << 3;
    QTest::newRow("negative text") << QStringLiteral("string -1") << -1;
    QTest::newRow("signed text") << QStringLiteral("string +12") << 12;
    // A leading zero does not switch to octal: "010" gives 10, not 8.
    QTest::newRow("leading zero is decimal") << QStringLiteral("string 010") << 10;
    // Written as a subtraction because the literal 2147483648 does not fit in int, so negating it
    // would give a wider type.
    QTest::newRow("lowest") << QStringLiteral("string -2147483648") << -2147483647 - 1;
    QTest::newRow("text 0") << QStringLiteral("string 0") << 0;
    // Empty text is rejected like any other non-number and gives the default.
    QTest::newRow("empty text") << QStringLiteral("string ") << 42;
    QTest::newRow("word") << QStringLiteral("string abc") << 42;
    QTest::newRow("trailing junk") << QStringLiteral("string 3x") << 42;
    QTest::newRow("hex") << QStringLiteral("string 0x10") << 42;
    // One past the int maximum overflows and falls back to the default instead of wrapping.
    QTest::newRow("too big") << QStringLiteral("string 2147483648") << 42;
    QTest::newRow("fraction") << QStringLiteral("string 1.5") << 42;
    // Byte arrays and lists give the default even when their content reads as a number.
    QTest::newRow("bytes") << QStringLiteral("bytes 3") << 42;
    QTest::newRow("list") << QStringLiteral("list 3,4") << 42;
}

void TestPreferences::readInteger()
{
    QFETCH(QString, stored);
    QFETCH(int, expected);
    kv::MemorySettingsStore store;
    if (const auto value = makeValue(stored))
        store.setValue(Sorting, SortType, *value);
    // Built after the store is filled and kept const, so only the read path is exercised.
    const kv::RegistryIniFile ini(store);
    QCOMPARE(ini.ReadInteger(Sorting, SortType, 42), expected);
    // The same name in another section is another value.
    QCOMPARE(ini.ReadInteger(Prefs, SortType, 42), 42);
}

// Strings are read only from string values; the default is "def".
void TestPreferences::readString_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected"); // default "def"

    QTest::newRow("missing") << QStringLiteral("missing") << QStringLiteral("def");
    QTest::newRow("string") << QStringLiteral("string C:\\Games\\items.dat") << QStringLiteral("C:\\Games\\items.dat");
    // An empty stored string is returned as it is instead of the default; QCOMPARE treats null and
    // empty QString as equal.
    QTest::newRow("empty string is a value") << QStringLiteral("string ") << QString();
    // Stored numbers are not turned into text by ReadString.
    QTest::newRow("number is no string") << QStringLiteral("number 5") << QStringLiteral("def");
    QTest::newRow("bytes") << QStringLiteral("bytes x") << QStringLiteral("def");
}

void TestPreferences::readString()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    kv::MemorySettingsStore store;
    if (const auto value = makeValue(stored))
        store.setValue(Prefs, QStringLiteral("Filename"), *value);
    const kv::RegistryIniFile ini(store);
    QCOMPARE(ini.ReadString(Prefs, QStringLiteral("Filename"), QStringLiteral("def")), expected);
}

// Booleans follow integer reading: any parsable nonzero number is true, 0 is false, and words,
// empty text and bytes give the default.
void TestPreferences::readBool_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");

    QTest::newRow("missing, default off") << QStringLiteral("missing") << false << false;
    QTest::newRow("missing, default on") << QStringLiteral("missing") << true << true;
    QTest::newRow("text 0") << QStringLiteral("string 0") << true << false;
    QTest::newRow("text 1") << QStringLiteral("string 1") << false << true;
    QTest::newRow("text 2 is nonzero") << QStringLiteral("string 2") << false << true;
    QTest::newRow("text -1 is nonzero") << QStringLiteral("string -1") << false << true;
    QTest::newRow("number 0") << QStringLiteral("number 0") << true << false;
    QTest::newRow("number 1") << QStringLiteral("number 1") << false << true;
    // The word "true" is not a number, so the default of false wins.
    QTest::newRow("text true, default off") << QStringLiteral("string true") << false << false;
    QTest::newRow("text false, default on") << QStringLiteral("string false") << true << true;
    QTest::newRow("empty text, default on") << QStringLiteral("string ") << true << true;
    QTest::newRow("bytes 1, default off") << QStringLiteral("bytes 1") << false << false;
}

void TestPreferences::readBool()
{
    QFETCH(QString, stored);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);
    // A real filter-row caption, so the ampersand and spaces in key names are part of the test.
    const QString name = QStringLiteral("Show rings & bracelets");
    kv::MemorySettingsStore store;
    if (const auto value = makeValue(stored))
        store.setValue(Prefs, name, *value);
    const kv::RegistryIniFile ini(store);
    QCOMPARE(ini.ReadBool(Prefs, name, defaultValue), expected);
}

// Rows pair an existing stored kind with a write. WriteInteger keeps an existing string a string
// and otherwise stores a number. WriteBool and WriteString always store strings.
void TestPreferences::writeKeepsStringValuesStrings_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("write"); // "integer <n>", "bool <0|1>" or "string <text>"
    QTest::addColumn<QString>("expected");

    QTest::newRow("integer, new") << QStringLiteral("missing") << QStringLiteral("integer 3") << QStringLiteral("number 3");
    QTest::newRow("integer over number") << QStringLiteral("number 1") << QStringLiteral("integer -1") << QStringLiteral("number -1");
    QTest::newRow("integer over string") << QStringLiteral("string 3") << QStringLiteral("integer -1") << QStringLiteral("string -1");
    QTest::newRow("integer over word") << QStringLiteral("string abc") << QStringLiteral("integer 0") << QStringLiteral("string 0");
    // Existing bytes count as a non-string, so the integer replaces them as a number.
    QTest::newRow("integer over bytes") << QStringLiteral("bytes 3") << QStringLiteral("integer 4") << QStringLiteral("number 4");
    QTest::newRow("bool, new") << QStringLiteral("missing") << QStringLiteral("bool 1") << QStringLiteral("string 1");
    QTest::newRow("bool off, new") << QStringLiteral("missing") << QStringLiteral("bool 0") << QStringLiteral("string 0");
    QTest::newRow("bool over number") << QStringLiteral("number 1") << QStringLiteral("bool 1") << QStringLiteral("string 1");
    QTest::newRow("string over number") << QStringLiteral("number 1") << QStringLiteral("string x") << QStringLiteral("string x");
}

void TestPreferences::writeKeepsStringValuesStrings()
{
    QFETCH(QString, existing);
    QFETCH(QString, write);
    QFETCH(QString, expected);
    const QString name = QStringLiteral("Value");
    kv::MemorySettingsStore store;
    if (const auto value = makeValue(existing))
        store.setValue(Sorting, name, *value);
    kv::RegistryIniFile ini(store);
    // Takes the text after the first space: "integer -1" gives "-1".
    const QString argument = write.section(QLatin1Char(' '), 1);
    if (write.startsWith(QLatin1String("integer ")))
        ini.WriteInteger(Sorting, name, argument.toInt());
    else if (write.startsWith(QLatin1String("bool ")))
        ini.WriteBool(Sorting, name, argument == QLatin1String("1"));
    else
        ini.WriteString(Sorting, name, argument);
    QCOMPARE(describe(store.value(Sorting, name)), expected);
    // The write must land only in Sorting; the same key in Preferences stays absent.
    QCOMPARE(describe(store.value(Prefs, name)), QStringLiteral("missing"));
}

// Current check box states before loading, which an empty store must leave untouched.
void TestPreferences::firstRunGivesDefaults_data()
{
    QTest::addColumn<bool>("currentShowUnnamed");
    QTest::addColumn<bool>("currentAlternateLanguage");

    QTest::newRow("boxes unchecked") << false << false;
    QTest::newRow("boxes checked") << true << true;
    QTest::newRow("only unnamed") << true << false;
}

void TestPreferences::firstRunGivesDefaults()
{
    QFETCH(bool, currentShowUnnamed);
    QFETCH(bool, currentAlternateLanguage);
    kv::MemorySettingsStore store;
    const kv::RegistryIniFile ini(store);
    const PreferencesState loaded = kv::LoadPreferences(ini, currentShowUnnamed, currentAlternateLanguage);
    QCOMPARE(loaded, firstRunState(currentShowUnnamed, currentAlternateLanguage));
    QVERIFY(loaded.fileName.isEmpty());
    // Filter rows are checked by index as well as through firstRunState, so a change to that
    // helper cannot hide a changed default.
    QVERIFY(!loaded.filterRows[0]);                     // "Show armors"
    QVERIFY(loaded.filterRows[kv::SmithingOnlyRow]);    // "Smithing items only"
    QCOMPARE(loaded.sortType, 0);
}

// Saving to the memory store must succeed and write every value with a fixed kind.
void TestPreferences::saveWritesEveryValueWithItsKind()
{
    kv::MemorySettingsStore store;
    kv::RegistryIniFile ini(store);
    QVERIFY(kv::SavePreferences(ini, unusualState()));

    QCOMPARE(describe(store.value(Prefs, QStringLiteral("Filename"))),
             QStringLiteral("string ") + unusualState().fileName);
    // Expected stored text per row, in the same order as unusualState's filterRows.
    const char *const rows[] = {"1", "0", "1", "0", "0", "1", "0", "1", "0", "0", "0"};
    const char *const captions[] = {"Show armors", "Show helms", "Show amulets", "Show rings & bracelets",
                                    "Show gloves", "Show weapons", "Show shields", "Show legs",
                                    "Show boots", "Show other items", "Smithing items only"};
    // Also checks that FilterRowCaptions lists the key names in this exact order, since keys are
    // looked up by caption.
    for (int row = 0; row < kv::FilterRowCount; ++row) {
        QCOMPARE(kv::FilterRowCaptions[size_t(row)], QLatin1String(captions[row]));
        QCOMPARE(describe(store.value(Prefs, QLatin1String(captions[row]))),
                 QStringLiteral("string ") + QLatin1String(rows[row]));
    }
    // Check box states are stored as "0"/"1" strings, while the sort values below are stored as
    // numbers.
    QCOMPARE(describe(store.value(Prefs, QStringLiteral("Show unnamed items"))), QStringLiteral("string 1"));
    QCOMPARE(describe(store.value(Prefs, QStringLiteral("Alternate language"))), QStringLiteral("string 1"));
    QCOMPARE(describe(store.value(Sorting, QStringLiteral("Sort type"))), QStringLiteral("number 4"));
    QCOMPARE(describe(store.value(Sorting, QStringLiteral("Sort by bonus type"))), QStringLiteral("number 20"));
    QCOMPARE(describe(store.value(Sorting, QStringLiteral("Sort by requirement type"))), QStringLiteral("number -1"));
    QCOMPARE(describe(store.value(Sorting, QStringLiteral("Sort by property"))), QStringLiteral("number 7"));
}

// Four states: defaults, every value changed, no filter row on with negative sort values, and
// every filter row on.
void TestPreferences::roundTrip_data()
{
    QTest::addColumn<PreferencesState>("state");

    QTest::newRow("first run") << firstRunState();
    QTest::newRow("every value changed") << unusualState();
    PreferencesState none = firstRunState(true, false);
    none.filterRows.fill(false);
    // sortByRequirement stays at its default here, while the other three sort values are -1.
    none.sortType = -1;
    none.sortByBonus = -1;
    none.sortByProperty = -1;
    none.fileName = QStringLiteral("items.dat");
    QTest::newRow("nothing selected") << none;
    PreferencesState all = firstRunState(false, true);
    all.filterRows.fill(true);
    all.sortType = 1;
    all.sortByRequirement = 8;
    QTest::newRow("everything checked") << all;
}

void TestPreferences::roundTrip()
{
    QFETCH(PreferencesState, state);

    // Both check box defaults are the opposite of the saved ones, so a value
    // that is lost shows.
    {
        kv::MemorySettingsStore store;
        kv::RegistryIniFile ini(store);
        QVERIFY(kv::SavePreferences(ini, state));
        QCOMPARE(kv::LoadPreferences(ini, !state.showUnnamed, !state.alternateLanguage), state);
    }

    // The same state then goes through a real INI file at a path containing a space.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("KV Item Viewer.conf"));
    {
        // Kept in its own block so that this store is destroyed before the file is checked and
        // reopened.
        kv::QSettingsStore store(path);
        kv::RegistryIniFile ini(store);
        QVERIFY(kv::SavePreferences(ini, state));
    }
    QVERIFY(QFileInfo::exists(path));
    // A fresh store on the same path, so the loaded state can only come from what reached the
    // file.
    kv::QSettingsStore store(path);
    const kv::RegistryIniFile ini(store);
    QCOMPARE(kv::LoadPreferences(ini, !state.showUnnamed, !state.alternateLanguage), state);
}

// A sort type stored as text loads as its number and, after a save, stays text because
// WriteInteger keeps string values strings.
void TestPreferences::sortTypeStoredAsStringStaysString()
{
    kv::MemorySettingsStore store;
    store.setValue(Sorting, SortType, QStringLiteral("3"));
    kv::RegistryIniFile ini(store);
    const PreferencesState loaded = kv::LoadPreferences(ini, false, false);
    QCOMPARE(loaded.sortType, 3);
    QVERIFY(kv::SavePreferences(ini, loaded));
    QCOMPARE(describe(store.value(Sorting, SortType)), QStringLiteral("string 3"));
    // The other sort values were never strings.
    QCOMPARE(describe(store.value(Sorting, QStringLiteral("Sort by bonus type"))), QStringLiteral("number 0"));
}

// Filters stored as integers load as booleans, but WriteBool stores strings, so a save turns them
// into "1" and "0".
void TestPreferences::filterStoredAsNumberIsWrittenBackAsString()
{
    kv::MemorySettingsStore store;
    store.setValue(Prefs, QStringLiteral("Show armors"), 1);
    store.setValue(Prefs, QStringLiteral("Show helms"), 0);
    kv::RegistryIniFile ini(store);
    const PreferencesState loaded = kv::LoadPreferences(ini, false, false);
    QVERIFY(loaded.filterRows[0]);
    QVERIFY(!loaded.filterRows[1]);
    QVERIFY(kv::SavePreferences(ini, loaded));
    QCOMPARE(describe(store.value(Prefs, QStringLiteral("Show armors"))), QStringLiteral("string 1"));
    QCOMPARE(describe(store.value(Prefs, QStringLiteral("Show helms"))), QStringLiteral("string 0"));
}

// Each row stores a word or junk under one boolean key, so loading must give the same result as no
// entry at all: the filter default, or the current check box state.
void TestPreferences::booleanTextThatIsNoNumberGivesDefault_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("current"); // both check boxes as they are before loading

    QTest::newRow("armors (off)") << QStringLiteral("Show armors") << QStringLiteral("yes") << false;
    QTest::newRow("helms (on)") << QStringLiteral("Show helms") << QStringLiteral("no") << false;
    QTest::newRow("smithing (on)") << QStringLiteral("Smithing items only") << QStringLiteral("") << false;
    QTest::newRow("unnamed, box off") << QStringLiteral("Show unnamed items") << QStringLiteral("true") << false;
    QTest::newRow("unnamed, box on") << QStringLiteral("Show unnamed items") << QStringLiteral("false") << true;
    // "1 ja" starts with a digit but has trailing text, so it is rejected like "3x" in
    // readInteger.
    QTest::newRow("language, box off") << QStringLiteral("Alternate language") << QStringLiteral("1 ja") << false;
    QTest::newRow("language, box on") << QStringLiteral("Alternate language") << QStringLiteral("off") << true;
}

void TestPreferences::booleanTextThatIsNoNumberGivesDefault()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, current);
    kv::MemorySettingsStore store;
    store.setValue(Prefs, name, text);
    const kv::RegistryIniFile ini(store);
    // Both check boxes start at the same current value, so one column is enough.
    QCOMPARE(kv::LoadPreferences(ini, current, current), firstRunState(current, current));
}

// Loading does not clamp sort values: 7 stored as a number and "99" stored as text come back as
// they are.
void TestPreferences::outOfRangeSortTypeLoadsAsStored()
{
    kv::MemorySettingsStore store;
    store.setValue(Sorting, SortType, 7);
    store.setValue(Sorting, QStringLiteral("Sort by property"), QStringLiteral("99"));
    kv::RegistryIniFile ini(store);
    PreferencesState loaded = kv::LoadPreferences(ini, false, false);
    QCOMPARE(loaded.sortType, 7);
    QCOMPARE(loaded.sortByProperty, 99);

    // The boxes had no entry to select, so the window saves -1.
    loaded.sortType = -1;
    loaded.sortByProperty = -1;
    QVERIFY(kv::SavePreferences(ini, loaded));
    // Each key keeps its stored kind on save: Sort type was a number, Sort by property was text.
    QCOMPARE(describe(store.value(Sorting, SortType)), QStringLiteral("number -1"));
    QCOMPARE(describe(store.value(Sorting, QStringLiteral("Sort by property"))), QStringLiteral("string -1"));
    QCOMPARE(kv::LoadPreferences(ini, false, false).sortType, -1);
}

// Over an INI-backed QSettings, a value written as an integer reads back as a string even before
// the file is written.
void TestPreferences::iniFileHoldsText()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    {
        kv::QSettingsStore store(path);
        kv::RegistryIniFile ini(store);
        ini.WriteInteger(Sorting, SortType, 5);
        // Read back before it reaches the file, it is text already.
        QCOMPARE(describe(store.value(Sorting, SortType)), QStringLiteral("string 5"));
        // Because the stored value is text, ReadString returns it, unlike the stored number in
        // readString.
        QCOMPARE(ini.ReadString(Sorting, SortType, QString()), QStringLiteral("5"));
        // Writes the values out; it must report success here for the reopened store to see them.
        QVERIFY(ini.UpdateFile());
    }
    kv::QSettingsStore store(path);
    QCOMPARE(describe(store.value(Sorting, SortType)), QStringLiteral("string 5"));
    QCOMPARE(describe(store.value(Prefs, SortType)), QStringLiteral("missing"));
}

// Each row is raw file contents and the state that loading it with both check boxes off must give.
void TestPreferences::iniFileContents_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<PreferencesState>("expected");

    PreferencesState state = firstRunState();
    // An empty file behaves like no file: first-run defaults.
    QTest::newRow("empty file") << QByteArray() << state;

    state = firstRunState();
    state.fileName = QStringLiteral("D:/Karvellan, old/items.dat");
    state.sortType = 3;
    state.filterRows[0] = true;
    state.filterRows[3] = false;
    // The quoted Filename keeps its comma as one string, "Show armors=2" is nonzero and so on, and
    // keys with plain spaces are read the same as %20-encoded ones.
    QTest::newRow("written by hand")
        << QByteArray("[Preferences]\nFilename=\"D:/Karvellan, old/items.dat\"\nShow armors=2\n"
                      "Show rings & bracelets=0\n[Sorting]\nSort type=3\n")
        << state;

    // Text split at commas, raw bytes and words are not values this program wrote.
    QTest::newRow("values of other kinds")
        << QByteArray("[Preferences]\nFilename=a,b\nShow%20armors=@ByteArray(1)\nShow%20helms=false\n"
                      "Show%20unnamed%20items=true\n[Sorting]\nSort%20type=@ByteArray(3)\n")
        << firstRunState();

    // Keys are read only from their own section, so entries placed in the other section are
    // ignored.
    QTest::newRow("values in the wrong section")
        << QByteArray("[Sorting]\nFilename=x.dat\nShow%20armors=1\n[Preferences]\nSort%20type=2\n")
        << firstRunState();
}

void TestPreferences::iniFileContents()
{
    QFETCH(QByteArray, contents);
    QFETCH(PreferencesState, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    // The file exists before the store opens it, so its contents are what gets loaded.
    writeFile(path, contents);
    kv::QSettingsStore store(path);
    const kv::RegistryIniFile ini(store);
    QCOMPARE(kv::LoadPreferences(ini, false, false), expected);
}

// Loading gives first-run defaults, and saving must then rewrite the whole file so that a fresh
// store reads back exactly unusualState.
void TestPreferences::malformedFileGivesDefaultsAndIsReplacedOnSave_data()
{
    QTest::addColumn<QByteArray>("contents");

    // Qt reads the Filename line below, but from a file it can't parse as a whole
    // nothing is trusted.
    QTest::newRow("unclosed section")
        << QByteArray("[Preferences\nFilename=x.dat\nShow%20armors=1\n[Sorting]\nSort%20type=3\n");
    // The length is given because the bytes contain NULs, where the one-argument constructor would
    // stop at the first one.
    QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff\xfe[\x00]=\n\x9c=\xff\n", 14);
    QTest::newRow("line without a value") << QByteArray("[Preferences]\nFilename\n");
}

void TestPreferences::malformedFileGivesDefaultsAndIsReplacedOnSave()
{
    QFETCH(QByteArray, contents);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    writeFile(path, contents);
    {
        kv::QSettingsStore store(path);
        kv::RegistryIniFile ini(store);
        QCOMPARE(kv::LoadPreferences(ini, false, false), firstRunState());
        QVERIFY(kv::SavePreferences(ini, unusualState()));
    }
    kv::QSettingsStore store(path);
    const kv::RegistryIniFile ini(store);
    QCOMPARE(kv::LoadPreferences(ini, false, false), unusualState());
}

// A directory sits where the settings file should be: loading must give defaults with the current
// check boxes, saving must report failure, and the directory must remain.
void TestPreferences::unreadableSettingsPathGivesDefaults()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("settings.ini")));
    kv::QSettingsStore store(path);
    kv::RegistryIniFile ini(store);
    QCOMPARE(kv::LoadPreferences(ini, true, false), firstRunState(true, false));
    QVERIFY(!kv::SavePreferences(ini, unusualState()));
    QVERIFY(QFileInfo(path).isDir());
}

void TestPreferences::nativeSettingsFile()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // The file that a default-constructed QSettingsStore is expected to create under m_configHome.
    const QString path = m_configHome.filePath(QStringLiteral("Karvellan/KV Item Viewer.conf"));
    {
        // With no path the store uses the native location, which initTestCase redirected into
        // m_configHome.
        kv::QSettingsStore store;
        kv::RegistryIniFile ini(store);
        QCOMPARE(kv::LoadPreferences(ini, false, false), firstRunState());
        QVERIFY(kv::SavePreferences(ini, unusualState()));
    }
    QVERIFY(QFileInfo::exists(path));
    {
        kv::QSettingsStore store;
        const kv::RegistryIniFile ini(store);
        QCOMPARE(kv::LoadPreferences(ini, false, false), unusualState());
    }
    // Someone breaks the file between two runs.
    writeFile(path, QByteArray("[Preferences\nShow%20armors=1\n"));
    kv::QSettingsStore store;
    const kv::RegistryIniFile ini(store);
    // The broken native file must give first-run defaults, the same as a broken explicit file.
    QCOMPARE(kv::LoadPreferences(ini, false, false), firstRunState());
#else
    // On other platforms native settings are not a file under XDG_CONFIG_HOME, so the case is
    // skipped rather than passed.
    QSKIP("The native settings here are not a file under XDG_CONFIG_HOME");
#endif
}

// Runs the cases with a QCoreApplication and no GUI. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
