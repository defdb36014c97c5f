/*
 * Generates the demo data set once with seed 1 into a temporary folder, reads its items.dat and
 * itemcreations.dat back through the record readers, and has each slot check one property of the
 * result against the summary that writeDemoSet returned. initTestCase must run first, as QTest
 * arranges, because every other slot reads m_summary, m_items and m_creations and none of them
 * regenerates the set. The checks cover record counts and file sizes, the spread of categories and
 * flags, Windows-1252 texts, references between items and recipes, the PNG pictures, the effect of
 * the seed, and the command-line tool run without a display.
 */
#include "data/CreationRecord.h"
#include "data/GameText.h"
#include "data/ItemRecord.h"
#include "data/RecordFile.h"
#include "fixtures/DemoData.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <set>
#include <vector>

using kv::fixtures::DemoSetSummary;
using kv::fixtures::writeDemoSet;

namespace {

// Reads records one after another until the reader reports anything but Ok, so a short or failing
// file yields only the whole records before the stop, and a file that cannot be opened yields an
// empty vector. One Record buffer is reused, and push_back copies it each time.
template<typename Record>
std::vector<Record> readAll(const QString &path)
{
    std::vector<Record> records;
    const auto device = kv::openGameFile(path);
    if (!device)
        return records;
    Record record;
    while (kv::readNextRecord(*device, record.data(), Record::Size) == kv::ReadStatus::Ok)
        records.push_back(record);
    return records;
}

// Returns the whole content, or an empty array when the file cannot be opened, so a missing file
// and an empty file look alike to the callers.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestDemoData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void itemsReadBack();
    void everyCategoryIsPresent();
    void namesDecodeAsWindows1252_data();
    void namesDecodeAsWindows1252();
    void referencesPointAtItems();
    void recipesPointAtItems();
    void everyPictureLoads();
    void seedDecidesTheNumbersOnly();
    void toolRunsWithoutDisplay();

private:
    const ItemRecord *findByName(const QString &primary) const;

    QTemporaryDir m_dir;
    DemoSetSummary m_summary;
    std::vector<ItemRecord> m_items;
    std::vector<CreationRecord> m_creations;
    // Every text in the demo set is compared after decoding with code page 1252.
    const kv::GameTextCodec m_codec{1252};
};

void TestDemoData::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The seed-1 set written here is the baseline that seedDecidesTheNumbersOnly and
    // toolRunsWithoutDisplay compare against byte for byte.
    m_summary = writeDemoSet(m_dir.path(), 1);
    QVERIFY2(m_summary.ok, qPrintable(m_summary.failedPath));
    m_items = readAll<ItemRecord>(m_dir.filePath(QStringLiteral("items.dat")));
    m_creations = readAll<CreationRecord>(m_dir.filePath(QStringLiteral("itemcreations.dat")));
}

// Linear search that returns the first item whose decoded primary name matches, or nullptr; the
// pointer points into m_items and stays valid only while that vector is left unchanged.
const ItemRecord *TestDemoData::findByName(const QString &primary) const
{
    for (const ItemRecord &item : m_items) {
        if (m_codec.decode(item.Name()) == primary)
            return &item;
    }
    return nullptr;
}

void TestDemoData::itemsReadBack()
{
    QCOMPARE(int(m_items.size()), m_summary.items);
    QVERIFY(m_summary.items >= 300 && m_summary.items <= 400);
    // The file holds whole records only: its size must be exactly the item count times
    // ItemRecord::Size, so no bytes are left over.
    QCOMPARE(fileBytes(m_dir.filePath(QStringLiteral("items.dat"))).size(), qsizetype(m_summary.items) * ItemRecord::Size);
    QCOMPARE(int(m_creations.size()), m_summary.recipes);
    // Record 0 is all zero bytes, which is why the counting loop below starts at index 1.
    QCOMPARE(m_items.front().toByteArray(), QByteArray(ItemRecord::Size, '\0'));

    // The cases the card and the list have to cope with are all in the set.
    int alternateOnly = 0, primaryOnly = 0, unnamed = 0, unique = 0, nondropable = 0, credits = 0;
    bool highPrice = false;
    for (size_t i = 1; i < m_items.size(); ++i) {
        const ItemRecord &item = m_items[i];
        alternateOnly += item.Name().isEmpty() && !item.NameAlternate().isEmpty();
        primaryOnly += !item.Name().isEmpty() && item.NameAlternate().isEmpty();
        unnamed += item.isUnnamed();
        unique += item.Unique() == 1;
        nondropable += item.Nondropable() == 1;
        credits += item.PriceInCredits() > 0;
        // A price above 32767 reads correctly only if Price is unsigned, as priceIsUnsigned in the
        // record tests checks.
        highPrice = highPrice || item.Price() > 32767;
    }
    QVERIFY(alternateOnly >= 2);
    QVERIFY(primaryOnly >= 1);
    QVERIFY(unnamed >= 2);
    QVERIFY(unique >= 5);
    QVERIFY(nondropable >= 2);
    QVERIFY(credits >= 2);
    QVERIFY(highPrice);
}

void TestDemoData::everyCategoryIsPresent()
{
    // Only named items count here, so the all-zero record 0 and other unnamed records add no
    // category.
    std::set<qint16> types;
    for (size_t i = 1; i < m_items.size(); ++i) {
        if (!m_items[i].isUnnamed())
            types.insert(m_items[i].ItemType());
    }
    // Each known category, 0 to 8 and 99, must occur once erased; what remains are the other
    // categories, and at least one must remain so the set includes a category the viewer has no
    // name for.
    for (qint16 named : {0, 1, 2, 3, 4, 5, 6, 7, 8, 99})
        QVERIFY2(types.erase(named) == 1, qPrintable(QString::number(named)));
    QVERIFY2(!types.empty(), "no item of a category without a name");

    std::set<qint16> weaponTypes, toolTypes, ammoTypes, effects;
    // These sets take every record, record 0 and unnamed ones included, and are compared exactly,
    // so a value outside the listed ranges anywhere in the file fails as surely as a missing one;
    // weaponTypes only collects from items of ItemType 2.
    for (const ItemRecord &item : m_items) {
        if (item.ItemType() == 2)
            weaponTypes.insert(item.WeaponType());
        toolTypes.insert(item.ToolType());
        ammoTypes.insert(item.AmmoType());
        effects.insert(item.SpecialEffect());
    }
    QCOMPARE(weaponTypes, (std::set<qint16>{0, 1, 2, 3, 4, 5, 6}));
    QCOMPARE(toolTypes, (std::set<qint16>{0, 1, 2, 3, 4, 5, 6}));
    QCOMPARE(ammoTypes, (std::set<qint16>{0, 1, 2}));
    QCOMPARE(effects, (std::set<qint16>{0, 1, 2, 3, 4}));
}

void TestDemoData::namesDecodeAsWindows1252_data()
{
    QTest::addColumn<QString>("primary");
    QTest::addColumn<QString>("alternate");
    QTest::addColumn<QString>("descriptionAlternate"); // empty: not checked

    QTest::newRow("sharp s") << QStringLiteral("Large Healing Potion") << QStringLiteral("Großer Heiltrank") << QString();
    QTest::newRow("u umlaut in a compound") << QStringLiteral("Steel Armour") << QStringLiteral("Stahlrüstung")
                                            << QStringLiteral("Bedeckt Brust, Rücken und Schultern. Polierte Stahlplatten.");
    QTest::newRow("a umlaut") << QStringLiteral("Iron Sabre") << QStringLiteral("Eisensäbel") << QString();
    QTest::newRow("capital umlauts") << QStringLiteral("Aegis of Dawn") << QStringLiteral("Ägis der Morgenröte")
                                     << QString();
    QTest::newRow("capital U umlaut") << QStringLiteral("Training Spear") << QStringLiteral("Übungsspeer") << QString();
    QTest::newRow("e acute in both languages") << QStringLiteral("René's Lucky Charm")
                                               << QStringLiteral("Renés Glücksbringer") << QString();
    // These rows use characters that Windows-1252 places in 0x80 to 0x9F, where Latin-1 has
    // control codes, so a Latin-1 decoder would fail them.
    QTest::newRow("quotes and dash beyond Latin-1")
        << QStringLiteral("Crown of the First King") << QStringLiteral("Krone des ersten Königs")
        << QStringLiteral("„Wer sie trägt, trägt das Reich.“ – Inschrift am Reif");
    QTest::newRow("euro sign") << QStringLiteral("Mantle of Shadows") << QStringLiteral("Mantel der Schatten")
                               << QStringLiteral("Nur im Kreditladen erhältlich – nicht für Gold, nicht für €.");
    QTest::newRow("draft") << QStringLiteral("Draft: Mithril Greatsword") << QStringLiteral("Entwurf: Mithrilzweihänder")
                           << QString();
}

void TestDemoData::namesDecodeAsWindows1252()
{
    QFETCH(QString, primary);
    QFETCH(QString, alternate);
    QFETCH(QString, descriptionAlternate);

    // A missing item fails the row here, before the pointer is used.
    const ItemRecord *item = findByName(primary);
    QVERIFY(item);
    // One byte per character: the texts are single-byte, not UTF-8.
    QCOMPARE(item->NameAlternate().size(), alternate.size());
    QCOMPARE(m_codec.decode(item->NameAlternate()), alternate);
    if (!descriptionAlternate.isEmpty())
        QCOMPARE(m_codec.decode(item->DescriptionAlternate()), descriptionAlternate);
}

void TestDemoData::referencesPointAtItems()
{
    const int count = int(m_items.size());
    // A valid reference lies between 1 and count - 1 and names an item; index 0 is the empty
    // record and is never a valid target, e.g. with 350 items the allowed range is 1 to 349.
    const auto named = [&](int index) { return index > 0 && index < count && !m_items[size_t(index)].isUnnamed(); };

    int drafts = 0, transforming = 0;
    for (int i = 0; i < count; ++i) {
        const ItemRecord &item = m_items[size_t(i)];
        if (item.TransformsTo() != 0) {
            QVERIFY2(named(item.TransformsTo()), qPrintable(QString::number(i)));
            ++transforming;
        }
        if (item.DraftOf() != 0) {
            QVERIFY2(named(item.DraftOf()), qPrintable(QString::number(i)));
            QVERIFY(item.DraftOf() != i);
            drafts += item.DraftFlag() == 1;
        }
        // Each of the four component slots pairs an item index with a count; per slot both must be
        // zero or both set.
        const qint16 components[] = {item.Component1(), item.Component2(), item.Component3(), item.Component4()};
        const qint16 counts[] = {item.ComponentCount1(), item.ComponentCount2(), item.ComponentCount3(),
                                 item.ComponentCount4()};
        for (int slot = 0; slot < 4; ++slot) {
            QCOMPARE(components[slot] != 0, counts[slot] != 0);
            if (components[slot] != 0)
                QVERIFY2(named(components[slot]), qPrintable(QString::number(i)));
        }
    }
    QVERIFY(drafts >= 20);
    QVERIFY(transforming >= 5);
}

void TestDemoData::recipesPointAtItems()
{
    const int count = int(m_items.size());
    int emptySlots = 0;
    std::set<qint16> products;
    for (size_t i = 0; i < m_creations.size(); ++i) {
        const CreationRecord &recipe = m_creations[i];
        // The 40 bytes before Ingredient1, which starts at offset 40, must be zero in every demo
        // recipe.
        QCOMPARE(QByteArray(recipe.data(), 40), QByteArray(40, '\0'));
        // A zero Product marks an empty slot: the whole record must then be zero, and the one such
        // slot must sit neither first nor last, so readers meet an empty slot between real
        // recipes.
        if (recipe.Product() == 0) {
            QCOMPARE(recipe.toByteArray(), QByteArray(CreationRecord::Size, '\0'));
            QVERIFY2(i > 0 && i + 1 < m_creations.size(), "the empty slot is in the middle");
            ++emptySlots;
            continue;
        }
        QVERIFY(recipe.Product() > 0 && recipe.Product() < count);
        QVERIFY(!m_items[size_t(recipe.Product())].isUnnamed());
        products.insert(recipe.Product());
        int ingredients = 0;
        // Ingredient 0 is an unused slot; each recipe needs at least one used ingredient.
        for (qint16 ingredient : {recipe.Ingredient1(), recipe.Ingredient2(), recipe.Ingredient3()}) {
            QVERIFY(ingredient >= 0 && ingredient < count);
            if (ingredient > 0) {
                QVERIFY(!m_items[size_t(ingredient)].isUnnamed());
                ++ingredients;
            }
        }
        QVERIFY(ingredients > 0);
    }
    QCOMPARE(emptySlots, 1);
    // products holds distinct values, so a product with two recipes counts once towards the 24.
    QVERIFY(products.size() >= 24);
}

void TestDemoData::everyPictureLoads()
{
    // Record 0 adds picture id 0 like any other record, so id 0 is among the counted pictures and
    // needs a file that loads.
    std::set<qint16> ids;
    for (const ItemRecord &item : m_items)
        ids.insert(item.PictureId());
    QCOMPARE(int(ids.size()), m_summary.pictures);
    QCOMPARE(int(QDir(m_dir.path()).entryList({QStringLiteral("*.bmp000.png")}, QDir::Files).size()),
             m_summary.pictures);

    for (qint16 id : ids) {
        // Pictures are named after their id, e.g. id 17 gives "17.bmp000.png".
        const QString path = m_dir.filePath(QStringLiteral("%1.bmp000.png").arg(id));
        QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QVERIFY(image.width() <= 48 && image.height() <= 48);
        // The corner colour is the background the viewer leaves out; the icon
        // itself must be there too.
        image = image.convertToFormat(QImage::Format_RGB32);
        // After the conversion every pixel carries the same opaque alpha, so pixels compare by
        // colour alone; the bottom-left pixel is the reference.
        const QRgb corner = image.pixel(0, image.height() - 1);
        int background = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                background += image.pixel(x, y) == corner;
        }
        const int all = image.width() * image.height();
        // For a 48 by 48 icon, all is 2304, so between 577 and 2283 pixels must match the corner:
        // the background covers more than a quarter and at least 21 pixels differ from it.
        QVERIFY2(background > all / 4 && background < all - 20, qPrintable(path));
    }
}

void TestDemoData::seedDecidesTheNumbersOnly()
{
    QTemporaryDir again, other;
    QVERIFY(writeDemoSet(again.path(), 1).ok);
    QVERIFY(writeDemoSet(other.path(), 2).ok);
    // The same seed must give byte-identical output for every file in the baseline folder,
    // pictures included.
    const QStringList files = QDir(m_dir.path()).entryList(QDir::Files, QDir::Name);
    for (const QString &name : files)
        QVERIFY2(fileBytes(m_dir.filePath(name)) == fileBytes(again.filePath(name)), qPrintable(name));

    const auto otherItems = readAll<ItemRecord>(other.filePath(QStringLiteral("items.dat")));
    QCOMPARE(otherItems.size(), m_items.size());
    bool numbersDiffer = false;
    for (size_t i = 0; i < m_items.size(); ++i) {
        QCOMPARE(otherItems[i].Name(), m_items[i].Name());
        QCOMPARE(otherItems[i].NameAlternate(), m_items[i].NameAlternate());
        QCOMPARE(otherItems[i].PictureId(), m_items[i].PictureId());
        // Seed 2 keeps names, alternate names and picture ids but must change the bytes of at
        // least one record, so the seed changes numbers while texts and pictures stay.
        numbersDiffer = numbersDiffer || otherItems[i].toByteArray() != m_items[i].toByteArray();
    }
    QVERIFY(numbersDiffer);
}

void TestDemoData::toolRunsWithoutDisplay()
{
    QTemporaryDir parent;
    // The nested target folder does not exist yet; the run only passes if the tool creates it.
    const QString target = parent.filePath(QStringLiteral("made/here"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these variables removed the tool finds no display, so it must finish without any GUI
    // platform.
    for (const QString &name : {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("DISPLAY"),
                                QStringLiteral("WAYLAND_DISPLAY")})
        environment.remove(name);

    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(KV_DEMO_TOOL), {target, QStringLiteral("--seed"), QStringLiteral("1")});
    // waitForFinished returns false once 60 seconds pass, which fails the check.
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
    const QByteArray output = tool.readAllStandardOutput();
    // Exactly one line of output, starting with the item count of the baseline run.
    QCOMPARE(output.count('\n'), 1);
    QVERIFY2(output.startsWith("Wrote " + QByteArray::number(m_summary.items) + " items"), output.constData());
    QCOMPARE(fileBytes(QDir(target).filePath(QStringLiteral("items.dat"))),
             fileBytes(m_dir.filePath(QStringLiteral("items.dat"))));

    // A seed that is not a number must end the tool with exit code 2.
    tool.start(QStringLiteral(KV_DEMO_TOOL), {target, QStringLiteral("--seed"), QStringLiteral("many")});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 2);
}

QTEST_MAIN(TestDemoData)
#include "tst_demodata.moc"
