/*
 * Tests BuildCreationText, which finds an item's recipe record through a RecipeBook, reads that
 * record back from the creations file and composes an Ingredients/Requirements text, with names
 * supplied by a lookup function. initTestCase writes one shared fixture file of seven whole
 * records plus a cut-off eighth, and loads m_recipes from it once; most tests reuse both. The
 * tests cover which record is chosen, the file being opened only when a recipe exists, names in
 * either language, a missing file or a directory in its place, a file rewritten after the book was
 * loaded, and reads that fail at chosen byte offsets.
 */
#include "FailingDevice.h"
#include "card/CreationText.h"
#include "data/ItemNames.h"
#include "fixtures/RecordFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

// Registers ReadStatus so it can be a QTest data column.
Q_DECLARE_METATYPE(kv::ReadStatus)

namespace {

// Unset ingredients stay 0.
CreationRecord recipeFor(qint16 product, qint16 ingredient1 = 0, qint16 ingredient2 = 0, qint16 ingredient3 = 0)
{
    CreationRecord record;
    record.setProduct(product);
    record.setIngredient1(ingredient1);
    record.setIngredient2(ingredient2);
    record.setIngredient3(ingredient3);
    return record;
}

// Only indices 35 and 36 have names, and every other index gets empty bytes.
QByteArray nameOf(qint32 itemIndex)
{
    switch (itemIndex) {
    case 35:
        return QByteArrayLiteral("Iron bar");
    case 36:
        return QByteArrayLiteral("Coal");
    default:
        return {};
    }
}

// Opens plain files directly and counts the opens.
struct CountingOpener {
    // Counts every call, including calls whose open fails and return nullptr.
    int opens = 0;
    kv::FileOpener opener()
    {
        return [this](const QString &path) -> std::unique_ptr<QIODevice> {
            ++opens;
            auto file = std::make_unique<QFile>(path);
            if (!file->open(QIODevice::ReadOnly))
                return nullptr;
            return file;
        };
    }
};

} // namespace

class TestCreationText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void recipeFromFile_data();
    void recipeFromFile();
    void itemWithoutRecipeLeavesFileClosed();
    void ingredientNamesFollowLanguage();
    void missingCreationsFile();
    void fileChangedSinceCollected_data();
    void fileChangedSinceCollected();
    void readFailure_data();
    void readFailure();

private:
    // Deleted with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_creationsPath;
    // Loaded once in initTestCase and shared by every test that does not build its own book.
    kv::RecipeBook m_recipes;
};

void TestCreationText::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_creationsPath = m_dir.filePath(QStringLiteral("itemcreations.dat"));

    // The expected text for 500 lists only Iron bar and Coal, so the negative second ingredient is
    // not shown, while the negative Intellect requirement is.
    CreationRecord withRequirements = recipeFor(500, 35, -3, 36);
    withRequirements.setReqStrength(10);
    withRequirements.setReqIntellect(-2);
    // Product -1 with a Luck requirement must never be picked for any item.
    CreationRecord belongsToNoItem = recipeFor(-1, 35);
    belongsToNoItem.setReqLuck(4);

    // Records that belong to no item stand before the real ones, and the file
    // ends inside a record for item 504 (its Product field complete).
    const CreationRecord records[] = {
        CreationRecord(),           // 0: empty slot
        belongsToNoItem,            // 1
        withRequirements,           // 2
        recipeFor(501),             // 3
        recipeFor(500, 36),         // 4: a second recipe for 500
        recipeFor(502, 0, -7),      // 5
        recipeFor(503, 35, 0, 36),  // 6
    };
    QByteArray bytes;
    for (const CreationRecord &record : records)
        bytes += record.toByteArray();
    // Records are 62 bytes each (record 6 starts at 6 × 62 = 372), so 50 bytes leave item 504's
    // record incomplete.
    bytes += recipeFor(504, 35).toByteArray().left(50);
    QVERIFY(kv::fixtures::writeBytes(m_creationsPath, bytes));
    // Loading succeeds despite the trailing part-record.
    QCOMPARE(m_recipes.load(m_creationsPath), kv::ReadStatus::Ok);
}

void TestCreationText::recipeFromFile_data()
{
    QTest::addColumn<qint32>("itemIndex");
    QTest::addColumn<QByteArray>("expected");

    // Item 500 also has record 4, but the expected text is record 2's, so the first recipe wins.
    QTest::newRow("after records of no item, first of two")
        << 500
        << QByteArray(" Ingredients: \r\n  Iron bar\r\n  Coal\r\n Requirements: \r\n  Strength: 10\r\n  Intellect: -2");
    QTest::newRow("nothing given") << 501 << QByteArray(" Ingredients: none\r\n Requirements: none");
    // A negative ingredient still drops "none" after Ingredients but is not listed as a line.
    QTest::newRow("only a negative ingredient") << 502 << QByteArray(" Ingredients: \r\n Requirements: none");
    QTest::newRow("second missing") << 503
                                    << QByteArray(" Ingredients: \r\n  Iron bar\r\n  Coal\r\n Requirements: none");
    // This holds even though record 0 is an empty slot.
    QTest::newRow("item 0 never has a recipe") << 0 << QByteArray();
    QTest::newRow("product -1 is no item's") << -1 << QByteArray();
    QTest::newRow("no recipe") << 35 << QByteArray();
    QTest::newRow("part-record at the end") << 504 << QByteArray();
}

void TestCreationText::recipeFromFile()
{
    QFETCH(qint32, itemIndex);
    QFETCH(QByteArray, expected);

    const kv::CreationTextResult result = kv::BuildCreationText(itemIndex, m_recipes, m_creationsPath, nameOf);
    QCOMPARE(result.text, expected);
    // Every row must avoid Failed, including rows with no recipe.
    QVERIFY(result.status != kv::ReadStatus::Failed);
}

void TestCreationText::itemWithoutRecipeLeavesFileClosed()
{
    CountingOpener counter;
    // The expected counts below show that BuildCreationText opens its file through this counting
    // opener while scoped lives.
    const kv::ScopedFileOpener scoped(counter.opener());

    QVERIFY(kv::BuildCreationText(35, m_recipes, m_creationsPath, nameOf).text.isEmpty());
    // Item 35 has no entry in the book, so the file is never opened. Item 501 then opens it
    // exactly once.
    QCOMPARE(counter.opens, 0);
    QVERIFY(!kv::BuildCreationText(501, m_recipes, m_creationsPath, nameOf).text.isEmpty());
    QCOMPARE(counter.opens, 1);
}

void TestCreationText::ingredientNamesFollowLanguage()
{
    const QString itemsPath = m_dir.filePath(QStringLiteral("items.dat"));
    // 37 slots, so indices 35 and 36 exist, and only they are named.
    std::vector<ItemRecord> items(37);
    items[35] = kv::fixtures::makeItem("Iron bar", "Barre de fer");
    items[36] = kv::fixtures::makeItem("Coal", "Charbon");
    QVERIFY(kv::fixtures::writeItemsFile(itemsPath, items));

    // Each NameLookup reads names from items.dat in the chosen language, so the same recipe gives
    // English or French ingredient lines.
    const auto lookupIn = [&](kv::NameLanguage language) -> kv::NameLookup {
        return [=](qint32 itemIndex) { return kv::LookupItemName(itemsPath, itemIndex, language).name; };
    };
    QCOMPARE(kv::BuildCreationText(503, m_recipes, m_creationsPath, lookupIn(kv::NameLanguage::Primary)).text,
             QByteArray(" Ingredients: \r\n  Iron bar\r\n  Coal\r\n Requirements: none"));
    QCOMPARE(kv::BuildCreationText(503, m_recipes, m_creationsPath, lookupIn(kv::NameLanguage::Alternate)).text,
             QByteArray(" Ingredients: \r\n  Barre de fer\r\n  Charbon\r\n Requirements: none"));
}

void TestCreationText::missingCreationsFile()
{
    // The parent directory does not exist, so the open fails with NotOpened rather than Absent.
    const QString missing = m_dir.filePath(QStringLiteral("gone/itemcreations.dat"));
    const kv::CreationTextResult result = kv::BuildCreationText(500, m_recipes, missing, nameOf);
    QVERIFY(result.text.isEmpty());
    QCOMPARE(result.status, kv::ReadStatus::NotOpened);

    // A directory in place of the file is not read either.
    const kv::CreationTextResult directory = kv::BuildCreationText(500, m_recipes, m_dir.path(), nameOf);
    QVERIFY(directory.text.isEmpty());
    QCOMPARE(directory.status, kv::ReadStatus::NotOpened);
}

void TestCreationText::fileChangedSinceCollected_data()
{
    QTest::addColumn<QByteArray>("fileBytes");
    QTest::addColumn<kv::ReadStatus>("status");

    // Each row replaces the file after the book has recorded item 500 at record 1. A cut record, a
    // one-record file or an empty file give Absent. A whole record 1 for product 600 gives Ok but
    // still no text.
    const QByteArray first = recipeFor(500).toByteArray();
    const QByteArray other = recipeFor(600).toByteArray();
    // The book says item 500's recipe is record 1.
    QTest::newRow("record now cut short") << first + other.left(40) << kv::ReadStatus::Absent;
    QTest::newRow("file now shorter") << first << kv::ReadStatus::Absent;
    QTest::newRow("empty file") << QByteArray() << kv::ReadStatus::Absent;
    QTest::newRow("record of another product") << first + other << kv::ReadStatus::Ok;
}

void TestCreationText::fileChangedSinceCollected()
{
    QFETCH(QByteArray, fileBytes);
    QFETCH(kv::ReadStatus, status);

    // The book says item 500's recipe is record 1; then the file changes.
    const QString path = m_dir.filePath(QStringLiteral("changed.dat"));
    // A product-0 record first places item 500's recipe at record 1.
    QVERIFY(kv::fixtures::writeBytes(path, recipeFor(0).toByteArray() + recipeFor(500).toByteArray()));
    kv::RecipeBook recipes;
    QCOMPARE(recipes.load(path), kv::ReadStatus::Ok);
    QCOMPARE(recipes.recordPosition(500), 1);
    QVERIFY(kv::fixtures::writeBytes(path, fileBytes));

    int lookups = 0;
    const kv::CreationTextResult result = kv::BuildCreationText(500, recipes, path, [&](qint32) {
        ++lookups;
        return QByteArray("x");
    });
    QVERIFY(result.text.isEmpty());
    QCOMPARE(result.status, status);
    // No row may look up any name, since no matching record is read.
    QCOMPARE(lookups, 0);
}

void TestCreationText::readFailure_data()
{
    QTest::addColumn<qint64>("failAt");
    QTest::addColumn<kv::ReadStatus>("status");
    QTest::addColumn<QByteArray>("text");

    // Item 503's recipe is record 6, bytes 372 to 433.
    QTest::newRow("fails before the record") << qint64(100) << kv::ReadStatus::Failed << QByteArray();
    // 372 + 20 = 392 lies inside 372..433. 100 is before the record, and 434 is the first byte
    // after it, so only that row reads the record whole.
    QTest::newRow("fails inside the record") << qint64(372 + 20) << kv::ReadStatus::Failed << QByteArray();
    QTest::newRow("fails after the record")
        << qint64(434) << kv::ReadStatus::Ok
        << QByteArray(" Ingredients: \r\n  Iron bar\r\n  Coal\r\n Requirements: none");
}

void TestCreationText::readFailure()
{
    QFETCH(qint64, failAt);
    QFETCH(kv::ReadStatus, status);
    QFETCH(QByteArray, text);

    // Reads the real fixture bytes so each FailingDevice serves the same contents as the file.
    QFile file(m_creationsPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QStringList opened;
    const kv::ScopedFileOpener scoped([&](const QString &path) -> std::unique_ptr<QIODevice> {
        opened.append(path);
        return std::make_unique<FailingDevice>(bytes, failAt);
    });

    const kv::CreationTextResult result = kv::BuildCreationText(503, m_recipes, m_creationsPath, nameOf);
    QCOMPARE(result.status, status);
    QCOMPARE(result.text, text);
    // Exactly one open, of the creations path.
    QCOMPARE(opened, QStringList{m_creationsPath});
}

QTEST_APPLESS_MAIN(TestCreationText)
#include "tst_creationtext.moc"
