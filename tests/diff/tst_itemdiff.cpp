// The comparison of two versions of the game's files: what it finds (added,
// removed, changed texts, numbers and recipes), what it leaves out (bytes
// after a text's end), its text and JSON forms, cut-short files and errors.

#include "FailingDevice.h"
#include "data/GameText.h"
#include "diff/ItemDiff.h"
#include "fixtures/RecordFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "SystemErrorTexts.h"

#include <nlohmann/json.hpp>

using kv::fixtures::makeItem;

namespace {

// Sets only product, first ingredient and strength requirement; every other field keeps the
// default of a new CreationRecord, which is why wholeRecipeLines prints "0" for them.
CreationRecord recipe(qint16 product, qint16 ingredient1, qint16 reqStrength = 0)
{
    CreationRecord record;
    record.setProduct(product);
    record.setIngredient1(ingredient1);
    record.setReqStrength(reqStrength);
    return record;
}

// A name whose bytes after its end differ from a plain setName().
ItemRecord withTrailingBytes(ItemRecord record)
{
    // Fills 20 bytes from offset 10 with 'x'. changedItems expects no entry for item 4 (Helm), so
    // these bytes must not count as a change even though the record's bytes differ.
    std::memset(record.data() + 10, 'x', 20);
    return record;
}

std::vector<ItemRecord> oldItems()
{
    // Five items at indices 0 to 4; Sword's price and attack and Bow's CR LF description are the
    // values that newItems changes.
    ItemRecord sword = makeItem("Sword", "Schwert", 2);
    sword.setPrice(10);
    sword.setAttack(5);
    ItemRecord bow = makeItem("Bow", "Bogen", 2);
    bow.setDescription("Old\r\nline");
    return {sword, makeItem("Shield", "Schild", 3), bow, makeItem("Ring", "Ring", 4), makeItem("Helm", "Helm", 7)};
}

std::vector<ItemRecord> newItems()
{
    // Starts from a copy of the old list, so only the edits below differ, and each edit has its
    // own line in changedItems' expectation.
    std::vector<ItemRecord> items = oldItems();
    items[0].setName("Sword \"fine\"");
    // The expectations show price 65535 and attack -3, so the diff must keep each field's
    // signedness rather than read both the same way.
    items[0].setPrice(65535);
    items[0].setAttack(-3);
    // 0xF6 is decoded through the 1252 codec, and the expected text shows it as U+00F6.
    items[2].setNameAlternate("B\xf6gen");
    items[2].setDescription("New\r\nline");
    items[4] = withTrailingBytes(items[4]);
    return items;
}

// Old: recipes for Shield (1) and Ring (3). New: Shield's is gone, Bow (2)
// has one, Ring's first ingredient changed; a later record for Ring and one
// for product 0 are not what the card shows.
std::vector<CreationRecord> oldRecipes() { return {recipe(1, 4), recipe(3, 1, 5)}; }
// Traced: Ring's first record gives ingredient 1 → 2 while its ReqStrength stays 5 and is not
// listed, and recipe(3, 8) and recipe(0, 9) add nothing to the expected text.
std::vector<CreationRecord> newRecipes() { return {recipe(0, 9), recipe(2, 7), recipe(3, 2, 5), recipe(3, 8)}; }

// Ends every line with '\n', the last one too, as DiffAsText does; an empty list gives an empty
// string.
QString lines(std::initializer_list<const char *> list)
{
    QString text;
    for (const char *line : list)
        text += QString::fromUtf8(line) + QLatin1Char('\n');
    return text;
}

// A recipe that appears or goes: every field, "none" on the side without it.
QString wholeRecipeLines(bool appears, const QString &ingredient1, int reqStrength)
{
    // The order must match the order DiffAsText prints recipe fields in; only Ingredient1 and
    // ReqStrength can differ from "0" because recipe() sets nothing else.
    const std::pair<const char *, QString> fields[] = {
        {"Ingredient1", ingredient1}, {"Ingredient2", "0"},   {"Ingredient3", "0"},
        {"ReqStrength", QString::number(reqStrength)},       {"ReqEndurance", "0"},
        {"ReqWisdom", "0"},           {"ReqLuck", "0"},       {"ReqMagicPower", "0"},
        {"ReqAgility", "0"},          {"ReqIntellect", "0"}};
    QString text;
    for (const auto &[name, value] : fields) {
        const QString none = QStringLiteral("none");
        // For Shield's vanished recipe, wholeRecipeLines(false, "4. Helm", 0) yields "
        // Recipe.Ingredient1: 4. Helm → none" first.
        text += QStringLiteral("  Recipe.%1: %2 \u2192 %3\n")
                    .arg(QLatin1String(name), appears ? none : value, appears ? value : none);
    }
    return text;
}

QByteArray compact(const QByteArray &json)
{
    // Parsing and dumping with ordered_json keeps key order but drops all whitespace, so jsonForm
    // compares bytes whatever indentation DiffAsJson uses; invalid JSON makes parse throw.
    const std::string text = nlohmann::ordered_json::parse(json.toStdString()).dump();
    return QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace

class TestItemDiff : public QObject
{
    Q_OBJECT

private:
    // One temporary folder for the whole run; every test writes under its own folder names so
    // fixtures never meet.
    QTemporaryDir m_dir;
    const kv::GameTextCodec m_codec{1252};

    // Writes items.dat and itemcreations.dat side by side and returns only the items path; the
    // comparison gets just that path, and errors() shows it reads the recipes beside it.
    // trailingItemBytes adds bytes after the last whole record.
    QString writeGame(const QString &folder, const std::vector<ItemRecord> &items,
                      const std::vector<CreationRecord> &recipes, int trailingItemBytes = 0)
    {
        if (!QDir(m_dir.path()).mkpath(folder))
            qFatal("cannot make a folder");
        // The same string is passed to the comparison and put into the expected warnings and
        // errors, so both sides agree on its form.
        const QString path = QDir::toNativeSeparators(m_dir.filePath(folder + QStringLiteral("/items.dat")));
        if (!kv::fixtures::writeItemsFile(path, items, trailingItemBytes)
            || !kv::fixtures::writeCreationsFile(
                QDir::toNativeSeparators(m_dir.filePath(folder + QStringLiteral("/itemcreations.dat"))), recipes))
            qFatal("cannot write fixture");
        return path;
    }

    // Logs the error before returning so a failing QVERIFY(outcome.ok) shows the reason; errors()
    // calls CompareItemFiles directly, where failures are expected.
    kv::DiffOutcome compare(const QString &oldFile, const QString &newFile)
    {
        kv::DiffOutcome outcome = kv::CompareItemFiles(oldFile, newFile, m_codec);
        if (!outcome.ok)
            qWarning("%s", qPrintable(outcome.errorMessage));
        return outcome;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Texts and numbers in record order, then the recipe; a recipe that
    // appears or goes lists every field with nothing on one side.
    void changedItems()
    {
        const kv::DiffOutcome outcome = compare(writeGame(QStringLiteral("changed-old"), oldItems(), oldRecipes()),
                                                writeGame(QStringLiteral("changed-new"), newItems(), newRecipes()));
        QVERIFY(outcome.ok);
        QCOMPARE(outcome.warnings, QStringList());
        // Both sides have five records, so only the changed list can have entries.
        QVERIFY(outcome.diff.added.empty() && outcome.diff.removed.empty());

        // Ingredients are named from each side's file; 7 is no record of it.
        const QString expected = lines({"Changed", "0. Sword \"fine\"", "  Name: \"Sword\" \u2192 \"Sword \\\"fine\\\"\"",
                                        "  Price: 10 \u2192 65535", "  Attack: 5 \u2192 -3", "1. Shield"})
            + wholeRecipeLines(false, QStringLiteral("4. Helm"), 0)
            + lines({"2. Bow", "  NameAlternate: \"Bogen\" \u2192 \"B\u00f6gen\"",
                     "  Description: \"Old\\r\\nline\" \u2192 \"New\\r\\nline\""})
            + wholeRecipeLines(true, QStringLiteral("7"), 0)
            + lines({"3. Ring", "  Recipe.Ingredient1: 1. Shield \u2192 2. Bow"});
        // Traced: Sword's recipe for product 0 is not shown; Shield lists only its vanished
        // recipe, ingredient 4 named from the old file; Bow's new ingredient 7 exceeds the five
        // records and stays a number; Helm is absent because its trailing bytes are ignored.
        QCOMPARE(QString::fromUtf8(kv::DiffAsText(outcome.diff)), expected);
    }

    // Every item field that names an item, and a recipe's ingredients, show
    // the item as the list does, named from the side's own file: 0 is no item
    // but in a component slot in use, and a number beyond the file's records
    // stays a number. The JSON form keeps the numbers.
    void references()
    {
        ItemRecord sword = makeItem("Sword");
        sword.setTransformsTo(1);
        sword.setDraftOf(3);
        sword.setComponentCount1(2);
        sword.setComponent2(1);
        // -1 names no record and is shown as the bare number.
        sword.setComponent3(-1);
        const QString oldFile = writeGame(QStringLiteral("references-old"),
                                          {makeItem("Iron Ore"), makeItem("Bar"), sword, makeItem("")}, {recipe(2, 1)});
        // TransformsTo 0 is shown as plain "0", not "0. Copper Ore": outside a component slot in
        // use 0 is no item.
        sword.setTransformsTo(0);
        sword.setDraftOf(1);
        // ComponentCount1 is still 2, so slot 1 is in use: old 0 reads "0. Iron Ore", new 9
        // exceeds the four records and stays "9"; slots 2 and 4 show 0 bare.
        sword.setComponent1(9);
        sword.setComponent2(0);
        sword.setComponent3(2);
        sword.setComponent4(40);
        const QString newFile = writeGame(QStringLiteral("references-new"),
                                          {makeItem("Copper Ore"), makeItem("Iron Bar"), sword, makeItem("Gem")}, {});
        // The new side has no recipes, so Sword's old recipe(2, 1) goes whole, ingredient 1 named
        // "1. Bar" from the old file although the new file calls it "Iron Bar".
        const kv::DiffOutcome outcome = compare(oldFile, newFile);
        QVERIFY(outcome.ok);
        const QString expected = lines({"Changed", "0. Copper Ore", "  Name: \"Iron Ore\" \u2192 \"Copper Ore\"",
                                        "1. Iron Bar", "  Name: \"Bar\" \u2192 \"Iron Bar\"", "2. Sword",
                                        "  TransformsTo: 1. Bar \u2192 0", "  DraftOf: 3. - \u2192 1. Iron Bar",
                                        "  Component1: 0. Iron Ore \u2192 9", "  Component2: 1. Bar \u2192 0",
                                        "  Component3: -1 \u2192 2. Sword", "  Component4: 0 \u2192 40"})
            + wholeRecipeLines(false, QStringLiteral("1. Bar"), 0)
            + lines({"3. Gem", "  Name: \"\" \u2192 \"Gem\""});
        QCOMPARE(QString::fromUtf8(kv::DiffAsText(outcome.diff)), expected);

        const auto json = nlohmann::ordered_json::parse(kv::DiffAsJson(outcome.diff).toStdString());
        // The third changed entry is Sword; its fields follow the text order, so fields[0] is
        // TransformsTo and fields[1] DraftOf, both as raw numbers.
        const auto &fields = json["changed"][2]["fields"];
        QCOMPARE(fields[0]["field"].get<std::string>(), std::string("TransformsTo"));
        QCOMPARE(fields[0]["old"].get<int>(), 1);
        QCOMPARE(fields[1]["new"].get<int>(), 1);
    }

    // Escaped as inside a C string: every character can be told apart and a
    // change stays on its line. An item without a name reads as in the list.
    void textEscaping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // Non-ASCII letters are kept as they are, not escaped.
        QTest::newRow("plain") << "Iron \u00e9p\u00e9e" << "\"Iron \u00e9p\u00e9e\"";
        QTest::newRow("quotes") << "Says \"hi\"" << "\"Says \\\"hi\\\"\"";
        QTest::newRow("backslash") << "a \\ b" << "\"a \\\\ b\"";
        QTest::newRow("CR LF") << "A\r\nB" << "\"A\\r\\nB\"";
        QTest::newRow("lone CR and LF") << "A\rB\nC" << "\"A\\rB\\nC\"";
        QTest::newRow("tab") << "A\tB" << "\"A\\tB\"";
        // The literal is split so that "B" is not read as another hex digit of \x7f; DEL is
        // escaped like the controls below 0x20.
        QTest::newRow("other controls") << QString::fromLatin1("A\x01\x1b\x7f" "B") << "\"A\\x01\\x1b\\x7fB\"";
        QTest::newRow("empty") << "" << "\"\"";
    }

    void textEscaping()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // A Text value with empty text, so the old side always reads "".
        kv::DiffValue before;
        before.kind = kv::DiffValue::Kind::Text;
        kv::DiffValue after = before;
        after.text = text;
        kv::ItemDiff diff;
        // Index 7 with an empty name reads "7. -"; the added 312 with no fields reads "312. -".
        diff.changed.push_back({7, QString(), {{QStringLiteral("Description"), before, after}}});
        diff.added.push_back({312, QString(), {}});
        // Added comes before Changed, and an empty line separates the two sections.
        QCOMPARE(QString::fromUtf8(kv::DiffAsText(diff)),
                 lines({"Added", "312. -", "", "Changed", "7. -"}) + QStringLiteral("  Description: \"\" \u2192 ") + shown
                     + QLatin1Char('\n'));
    }

    void addedRemovedAndCutShort_data()
    {
        QTest::addColumn<int>("oldCount");
        QTest::addColumn<int>("newCount");
        QTest::addColumn<int>("newTrailing");
        QTest::addColumn<QString>("expected");
        // Identical files give an empty text, and isEmpty() must agree.
        QTest::newRow("identical") << 5 << 5 << 0 << QString();
        QTest::newRow("added") << 3 << 5 << 0 << lines({"Added", "3. Ring", "4. Helm"});
        QTest::newRow("removed") << 5 << 4 << 0 << lines({"Removed", "4. Helm"});
        // Two records plus 500 bytes that make no whole record: items 2 to 4 count as removed and
        // the leftover bytes only bring the warning.
        QTest::newRow("new file cut short") << 5 << 2 << 500 << lines({"Removed", "2. Bow", "3. Ring", "4. Helm"});
        // A file with no records at all removes every old item and brings no warning.
        QTest::newRow("new file empty") << 2 << 0 << 0 << lines({"Removed", "0. Sword", "1. Shield"});
    }

    // The same records on both sides: only the count differs.
    void addedRemovedAndCutShort()
    {
        QFETCH(int, oldCount);
        QFETCH(int, newCount);
        QFETCH(int, newTrailing);
        QFETCH(QString, expected);
        const std::vector<ItemRecord> items = oldItems();
        // Each data row writes its own folders, named from its tag with spaces made hyphens.
        const QString folder = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        // Both sides are prefixes of one list with the same recipes, so only the record count
        // differs.
        const QString oldFile = writeGame(folder + QStringLiteral("-old"), {items.begin(), items.begin() + oldCount},
                                          oldRecipes());
        const QString newFile = writeGame(folder + QStringLiteral("-new"), {items.begin(), items.begin() + newCount},
                                          oldRecipes(), newTrailing);
        const kv::DiffOutcome outcome = compare(oldFile, newFile);
        QVERIFY(outcome.ok);
        QCOMPARE(QString::fromUtf8(kv::DiffAsText(outcome.diff)), expected);
        QCOMPARE(outcome.diff.isEmpty(), expected.isEmpty());
        QStringList warnings;
        // Only the new file has trailing bytes, so at most one warning, with its path and byte
        // count.
        if (newTrailing > 0)
            warnings.append(
                QStringLiteral("File \"%1\" ends with %2 bytes that make no whole record; they were left out.")
                    .arg(newFile)
                    .arg(newTrailing));
        QCOMPARE(outcome.warnings, warnings);
    }

    void jsonForm_data()
    {
        QTest::addColumn<int>("newCount");
        QTest::addColumn<QByteArray>("expected");
        // All three keys are present, in this order, even when every list is empty.
        QTest::newRow("nothing") << 2 << QByteArray("{\"added\":[],\"removed\":[],\"changed\":[]}");
        // The changed entry carries the new name; 0xE9 in the 1252 codec becomes UTF-8 C3 A9. The
        // old side had no recipes, so each recipe field's old value is null, and ReqStrength keeps
        // its sign.
        QTest::newRow("added and changed")
            << 4
            << QByteArray("{\"added\":[{\"ItemIndex\":2,\"Name\":\"Crown\"},{\"ItemIndex\":3,\"Name\":\"Staff\"}],\"removed\":[],"
                          "\"changed\":[{\"ItemIndex\":1,\"Name\":\"Sword\\r\\n\\\"fine\\\" \xc3\xa9\",\"fields\":["
                          "{\"field\":\"Name\",\"old\":\"Sword\",\"new\":\"Sword\\r\\n\\\"fine\\\" \xc3\xa9\"},"
                          "{\"field\":\"Price\",\"old\":10,\"new\":65535},{\"field\":\"Attack\",\"old\":5,\"new\":-3},"
                          "{\"field\":\"Recipe.Ingredient1\",\"old\":null,\"new\":6},"
                          "{\"field\":\"Recipe.Ingredient2\",\"old\":null,\"new\":0},"
                          "{\"field\":\"Recipe.Ingredient3\",\"old\":null,\"new\":0},"
                          "{\"field\":\"Recipe.ReqStrength\",\"old\":null,\"new\":-2},"
                          "{\"field\":\"Recipe.ReqEndurance\",\"old\":null,\"new\":0},"
                          "{\"field\":\"Recipe.ReqWisdom\",\"old\":null,\"new\":0},"
                          "{\"field\":\"Recipe.ReqLuck\",\"old\":null,\"new\":0},"
                          "{\"field\":\"Recipe.ReqMagicPower\",\"old\":null,\"new\":0},"
                          "{\"field\":\"Recipe.ReqAgility\",\"old\":null,\"new\":0},"
                          "{\"field\":\"Recipe.ReqIntellect\",\"old\":null,\"new\":0}]}]}");
        // One record left: Sword at index 1 is removed.
        QTest::newRow("removed") << 1
                                 << QByteArray("{\"added\":[],\"removed\":[{\"ItemIndex\":1,\"Name\":\"Sword\"}],"
                                               "\"changed\":[]}");
    }

    // Numbers as numbers, texts as strings, a missing recipe as null.
    void jsonForm()
    {
        QFETCH(int, newCount);
        QFETCH(QByteArray, expected);
        ItemRecord sword = makeItem("Sword");
        sword.setPrice(10);
        sword.setAttack(5);
        const QString folder = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString oldFile = writeGame(folder + QStringLiteral("-json-old"), {makeItem("Helm"), sword}, {});

        std::vector<ItemRecord> items = {makeItem("Helm"), sword};
        std::vector<CreationRecord> recipes;
        // Only the four-record row edits Sword and gains Crown and Staff; the other rows keep the
        // unchanged pair.
        if (newCount == 4) {
            items[1].setName("Sword\r\n\"fine\" \xe9");
            items[1].setPrice(65535);
            items[1].setAttack(-3);
            items.push_back(makeItem("Crown"));
            items.push_back(makeItem("Staff"));
            // A recipe for Sword whose ingredient 6 is no record; JSON still gives the number.
            recipes = {recipe(1, 6, -2)};
        }
        // resize keeps 2 records for "nothing" and cuts to Helm alone for "removed".
        items.resize(size_t(newCount));
        const QString newFile = writeGame(folder + QStringLiteral("-json-new"), items, recipes);
        const kv::DiffOutcome outcome = compare(oldFile, newFile);
        QVERIFY(outcome.ok);
        QCOMPARE(compact(kv::DiffAsJson(outcome.diff)), expected);
    }

    void errors_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        // %old, %new and %oldRecipes stand in for paths made in errors(); the reasons come from
        // SystemErrorTexts so they match the platform's texts.
        QTest::newRow("old file missing") << "oldMissing" << ("Can't open file \"%old\": " + kv::testing::missingFileReason());
        QTest::newRow("new file is a folder") << "newFolder" << ("Can't open file \"%new\": " + kv::testing::folderAsFileReason());
        // A read failure, unlike the open failures above, reports "Can't read file".
        QTest::newRow("new file fails while read") << "newFails" << "Can't read file \"%new\": Input/output error.";
        QTest::newRow("old recipes fail while read")
            << "oldRecipesFail" << "Can't read file \"%oldRecipes\": Input/output error.";
    }

    void errors()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        QString oldFile = writeGame(QStringLiteral("errors-old"), oldItems(), oldRecipes());
        QString newFile = writeGame(QStringLiteral("errors-new"), newItems(), newRecipes());
        const QString oldRecipesFile = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("errors-old/itemcreations.dat")));
        std::unique_ptr<FailingFileOpener> failing;
        if (failure == QLatin1String("oldMissing"))
            oldFile = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("errors-old/none.dat")));
        else if (failure == QLatin1String("newFolder"))
            newFile = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("errors-new")));
        else if (failure == QLatin1String("newFails"))
            failing = std::make_unique<FailingFileOpener>(newFile, 3 * ItemRecord::Size + 5);
        else
            failing = std::make_unique<FailingFileOpener>(oldRecipesFile, 10);

        // Called directly rather than through compare(), so the expected failure logs no warning.
        const kv::DiffOutcome outcome = kv::CompareItemFiles(oldFile, newFile, m_codec);
        QVERIFY(!outcome.ok);
        // %oldRecipes must be replaced before %old: otherwise "%old" inside it would be swapped
        // for the old path, leaving "Recipes" stuck to it.
        message.replace(QStringLiteral("%oldRecipes"), oldRecipesFile)
            .replace(QStringLiteral("%old"), oldFile)
            .replace(QStringLiteral("%new"), newFile);
        QCOMPARE(outcome.errorMessage, message);
    }
};

QTEST_GUILESS_MAIN(TestItemDiff)
#include "tst_itemdiff.moc"
