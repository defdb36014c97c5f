/*
 * Checks the low-level record readers byte by byte: numeric and text fields of ItemRecord and
 * CreationRecord at their offsets, the status each reading call reports for whole, partial,
 * missing and failing files, the loaders ItemTable and RecipeBook, the error messages, the rule
 * that finds the recipes file next to the items file, and code-page choice and decoding in
 * GameTextCodec. Records are built in memory with withBytesAt and itemFrom or written to files in
 * one temporary folder. FailingDevice and the failing file openers make a read stop partway.
 * Data-driven slots pass accessors as member-function pointers, so one test body covers every
 * field.
 */
#include "FailingDevice.h"
#include "data/CodePages.h"
#include "data/CreationRecord.h"
#include "data/GameText.h"
#include "data/ItemNames.h"
#include "data/ItemRecord.h"
#include "data/ItemTable.h"
#include "data/RecipeBook.h"
#include "data/RecordFile.h"
#include "fixtures/RecordFiles.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using NumberAccessor = qint16 (ItemRecord::*)() const;
using CreationAccessor = qint16 (CreationRecord::*)() const;
using TextAccessor = QByteArrayView (ItemRecord::*)() const;
// The member-function pointer types must be known to Qt's meta-type system to serve as QTest
// columns and be read back with QFETCH.
Q_DECLARE_METATYPE(NumberAccessor)
Q_DECLARE_METATYPE(CreationAccessor)
Q_DECLARE_METATYPE(TextAccessor)

namespace {

// Returns size zero bytes with the given bytes copied in at offset; e.g. size 738, offset 600 and
// two bytes give a record in which only bytes 600 and 601 are set.
QByteArray withBytesAt(int size, int offset, QByteArray bytes)
{
    QByteArray record(size, '\0');
    record.replace(offset, bytes.size(), bytes);
    return record;
}

// Copies ItemRecord::Size bytes from the front of bytes, so bytes must hold at least that many;
// every caller passes a 738-byte array.
ItemRecord itemFrom(const QByteArray &bytes)
{
    ItemRecord record;
    std::memcpy(record.data(), bytes.constData(), ItemRecord::Size);
    return record;
}

} // namespace

class TestRecords : public QObject
{
    Q_OBJECT

private:
    // One temporary folder shared by all slots; a file name used again in a later slot overwrites
    // or finds the earlier file.
    QTemporaryDir m_dir;

private slots:
    // Each numeric field is read from its own two bytes, little-endian and signed.
    void itemNumberFields_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<NumberAccessor>("field");
// Each row carries the field's byte offset and a pointer to its accessor; the offsets rise by two
// from 592, skipping 600, where the unsigned Price sits and is tested on its own.
#define ROW(name, offset) QTest::newRow(#name) << offset << NumberAccessor(&ItemRecord::name);
        ROW(UseWithoutTarget, 592) ROW(TransformsTo, 594) ROW(AmmoType, 596) ROW(PictureId, 598)
        ROW(AttackLength, 602) ROW(ItemType, 604) ROW(Weight, 606) ROW(WeaponType, 608)
        ROW(TrainingWeapon, 610) ROW(ToolType, 612) ROW(UseWithTarget, 614) ROW(Nondropable, 616)
        ROW(LessManaCost, 618) ROW(HpWhenUse, 620) ROW(MpWhenUse, 622) ROW(Attack, 624) ROW(Defense, 626)
        ROW(Twohanded, 628) ROW(RuneStone, 630) ROW(ReqStrength, 632) ROW(ReqEndurance, 634)
        ROW(ReqWisdom, 636) ROW(ReqLuck, 638) ROW(ReqMagicPower, 640) ROW(ReqAgility, 642)
        ROW(ReqIntellect, 644) ROW(BonusStrength, 646) ROW(BonusEndurance, 648) ROW(BonusWisdom, 650)
        ROW(BonusLuck, 652) ROW(BonusMagicPower, 654) ROW(BonusAgility, 656) ROW(BonusIntellect, 658)
        ROW(BonusSword, 660) ROW(BonusSpear, 662) ROW(BonusAxe, 664) ROW(BonusBow, 666)
        ROW(BonusDagger, 668) ROW(BonusShield, 670) ROW(BonusSmithing, 672) ROW(BonusPicklocking, 674)
        ROW(BonusHealing, 676) ROW(BonusMining, 678) ROW(BonusMagicResist, 680) ROW(BonusMagic, 682)
        ROW(BonusRuneMagic, 684) ROW(BonusFishing, 686) ROW(Unknown01, 688) ROW(Unknown02, 690)
        ROW(Unknown03, 692) ROW(Unknown04, 694) ROW(DraftOf, 696) ROW(DraftFlag, 698)
        ROW(SmithExperience, 700) ROW(Component1, 702) ROW(Component2, 704) ROW(Component3, 706)
        ROW(Component4, 708) ROW(ComponentCount1, 710) ROW(ComponentCount2, 712) ROW(ComponentCount3, 714)
        ROW(ComponentCount4, 716) ROW(Unknown05, 718) ROW(SpecialEffect, 720) ROW(ReqLevel, 722)
        ROW(ReqSpeciality, 724) ROW(Unique, 726) ROW(PriceInCredits, 728) ROW(Unknown06, 730)
        ROW(Unknown07, 732) ROW(Unknown08, 734) ROW(Unknown09, 736)
#undef ROW
    }

    void itemNumberFields()
    {
        QFETCH(int, offset);
        QFETCH(NumberAccessor, field);
        // Little-endian and signed: bytes 0x34, 0x12 read as 0x1234, bytes 0xff, 0xff as -1, and
        // bytes 0x00, 0x80 as -32768, the smallest qint16.
        QCOMPARE((itemFrom(withBytesAt(738, offset, QByteArray("\x34\x12", 2))).*field)(), qint16(0x1234));
        QCOMPARE((itemFrom(withBytesAt(738, offset, QByteArray("\xff\xff", 2))).*field)(), qint16(-1));
        QCOMPARE((itemFrom(withBytesAt(738, offset, QByteArray("\x00\x80", 2))).*field)(), qint16(-32768));
        // The neighbours' bytes are not part of the field.
        QCOMPARE((itemFrom(withBytesAt(738, offset - 1, QByteArray("\xff", 1))).*field)(), qint16(0));
        // For Unknown09 at 736, offset + 2 is 738, past the last byte, so only the lower neighbour
        // is checked.
        if (offset + 2 < 738)
            QCOMPARE((itemFrom(withBytesAt(738, offset + 2, QByteArray("\xff", 1))).*field)(), qint16(0));
    }

    void priceIsUnsigned()
    {
        // Bytes 0x40, 0x9c make 0x9c40, which is 40000 read unsigned; the same bits read as qint16
        // would be negative.
        const ItemRecord record = itemFrom(withBytesAt(738, 600, QByteArray("\xff\xff", 2)));
        QCOMPARE(record.Price(), quint16(65535));
        QCOMPARE(itemFrom(withBytesAt(738, 600, QByteArray("\x40\x9c", 2))).Price(), quint16(40000));
    }

    void textFields_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("width");
        QTest::addColumn<TextAccessor>("field");
        // Two 40-byte names and two 256-byte descriptions lie back to back from offset 0 up to
        // 592, where the numeric fields start.
        QTest::newRow("Name") << 0 << 40 << TextAccessor(&ItemRecord::Name);
        QTest::newRow("NameAlternate") << 40 << 40 << TextAccessor(&ItemRecord::NameAlternate);
        QTest::newRow("Description") << 80 << 256 << TextAccessor(&ItemRecord::Description);
        QTest::newRow("DescriptionAlternate") << 336 << 256 << TextAccessor(&ItemRecord::DescriptionAlternate);
    }

    void textFields()
    {
        QFETCH(int, offset);
        QFETCH(int, width);
        QFETCH(TextAccessor, field);
        // Ends at the first zero byte; what follows it is ignored.
        QCOMPARE((itemFrom(withBytesAt(738, offset, QByteArray("Axe\0junk", 8))).*field)(), QByteArrayView("Axe"));
        // A field without a zero byte ends at its width and never runs on.
        QByteArray full = withBytesAt(738, offset, QByteArray(width, '\xe9'));
        // The byte right after the field is made nonzero, e.g. for Name at offset 0 with width 40
        // the Z lands at offset 40, the first byte of NameAlternate; the read must still stop
        // after 40 bytes of 0xe9.
        full.replace(offset + width, 1, "Z");
        QCOMPARE((itemFrom(full).*field)(), QByteArrayView(QByteArray(width, '\xe9')));
        QVERIFY((itemFrom(QByteArray(738, '\0')).*field)().isEmpty());
    }

    void derivedNotions()
    {
        ItemRecord record;
        // A default-constructed record is unnamed, and setting only the alternate name is enough
        // to make it named.
        QVERIFY(record.isUnnamed());
        record.setNameAlternate("x");
        QVERIFY(!record.isUnnamed());
        QVERIFY(!record.hasSmithingData());
        // The eleven smithing fields, and nothing beside them.
        for (int offset : {696, 717}) {
            // Offset 696 is the first byte of DraftOf and 717 the last byte of ComponentCount4,
            // the two ends of the smithing run.
            QVERIFY(itemFrom(withBytesAt(738, offset, "\x01")).hasSmithingData());
        }
        // Offset 695 is the last byte of Unknown04 and 718 the first byte of Unknown05, just
        // outside the run, so a set byte there must not count.
        QVERIFY(!itemFrom(withBytesAt(738, 695, "\x01")).hasSmithingData());
        QVERIFY(!itemFrom(withBytesAt(738, 718, "\x01")).hasSmithingData());
    }

    void creationFields_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<CreationAccessor>("field");
#define ROW(name, offset) QTest::newRow(#name) << offset << CreationAccessor(&CreationRecord::name);
        // Ingredient1 starts at offset 40; the 40 bytes before it belong to no field tested here.
        ROW(Ingredient1, 40) ROW(Ingredient2, 42) ROW(Ingredient3, 44) ROW(Product, 46) ROW(ReqStrength, 48)
        ROW(ReqEndurance, 50) ROW(ReqWisdom, 52) ROW(ReqLuck, 54) ROW(ReqMagicPower, 56) ROW(ReqAgility, 58)
        ROW(ReqIntellect, 60)
#undef ROW
    }

    void creationFields()
    {
        QFETCH(int, offset);
        QFETCH(CreationAccessor, field);
        CreationRecord record;
        // Bytes 0xfe, 0xff read little-endian as 0xfffe, which is -2 signed.
        const QByteArray bytes = withBytesAt(62, offset, QByteArray("\xfe\xff", 2));
        std::memcpy(record.data(), bytes.constData(), 62);
        QCOMPARE((record.*field)(), qint16(-2));
    }

    // ---- the reading convention ----

    void readingOutcomes()
    {
        QVERIFY(m_dir.isValid());
        const QString path = m_dir.filePath(QStringLiteral("two-and-a-bit.dat"));
        // Two whole records followed by 700 bytes, less than one record, so index 2 is only a
        // part-record.
        std::vector<ItemRecord> records(2);
        records[1].setName("Second");
        QVERIFY(kv::fixtures::writeItemsFile(path, records, 700));
        ItemRecord buffer;
        QCOMPARE(kv::readRecordFromFile(path, 1, buffer.data(), 738), kv::ReadStatus::Ok);
        QCOMPARE(buffer.Name(), QByteArrayView("Second"));
        // The part-record at the end and anything beyond are absent.
        QCOMPARE(kv::readRecordFromFile(path, 2, buffer.data(), 738), kv::ReadStatus::Absent);
        QCOMPARE(kv::readRecordFromFile(path, 5000, buffer.data(), 738), kv::ReadStatus::Absent);
        QCOMPARE(kv::readRecordFromFile(path, -1, buffer.data(), 738), kv::ReadStatus::Absent);
        // An empty path, a missing file and a folder all report NotOpened, which differs from
        // Absent, where the file opened but holds no such record.
        QCOMPARE(kv::readRecordFromFile(QString(), 0, buffer.data(), 738), kv::ReadStatus::NotOpened);
        QCOMPARE(kv::readRecordFromFile(m_dir.filePath(QStringLiteral("missing.dat")), 0, buffer.data(), 738),
                 kv::ReadStatus::NotOpened);
        QCOMPARE(kv::readRecordFromFile(m_dir.path(), 0, buffer.data(), 738), kv::ReadStatus::NotOpened);
    }

    void itemTableHoldsTheWholeRecords()
    {
        const QString path = m_dir.filePath(QStringLiteral("table.dat"));
        std::vector<ItemRecord> records(3);
        records[2].setName("Third");
        records[2].setPrice(65535);
        // Three records plus 100 trailing bytes; the trailing bytes come back as leftoverBytes,
        // not as an error.
        QVERIFY(kv::fixtures::writeItemsFile(path, records, 100));
        kv::ItemTable table;
        const auto loaded = table.load(path);
        QCOMPARE(loaded.status, kv::ReadStatus::Ok);
        QCOMPARE(loaded.leftoverBytes, qint64(100));
        QCOMPARE(table.count(), 3);
        QCOMPARE(table.record(2).Name(), QByteArrayView("Third"));
        QCOMPARE(table.record(2).Price(), quint16(65535));
        // Outside the table: no record, an all-zero copy.
        QVERIFY(!table.contains(3));
        QVERIFY(!table.contains(-1));
        // An out-of-range record() returns an all-zero record, so it reads as unnamed.
        QVERIFY(table.record(3).isUnnamed());

        // A second load replaces what the table held: after the missing file the table is empty
        // and a reason is given.
        const auto missing = table.load(m_dir.filePath(QStringLiteral("missing.dat")));
        QCOMPARE(missing.status, kv::ReadStatus::NotOpened);
        QVERIFY(!missing.notOpenedReason.isEmpty());
        QCOMPARE(table.count(), 0);
    }

    void itemTableKeepsWhatWasReadBeforeAFailure()
    {
        const QString path = m_dir.filePath(QStringLiteral("failing.dat"));
        const kv::ScopedFileOpener opener([](const QString &) {
            // The factory hands out a device holding three records' worth of bytes that fails
            // after 738 + 10 bytes, 10 bytes into the second record, so the load reports Failed
            // and keeps only record 0.
            auto device = std::make_unique<FailingDevice>(QByteArray(3 * 738, 'x'), 738 + 10);
            return std::unique_ptr<QIODevice>(std::move(device));
        });
        kv::ItemTable table;
        QCOMPARE(table.load(path).status, kv::ReadStatus::Failed);
        QCOMPARE(table.count(), 1);
    }

    void onlyRegularFilesAreOpened()
    {
#ifndef Q_OS_UNIX
        QSKIP("FIFOs and /dev/zero are Unix files");
#else
        const QByteArray fifo = QFile::encodeName(m_dir.filePath(QStringLiteral("pipe.dat")));
        // mkfifo returns 0 on success; the pipe lies in the temporary folder with owner read and
        // write.
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        // A pipe without a writer would block a plain open.
        QVERIFY(!kv::openGameFile(QFile::decodeName(fifo)));
        // /dev/zero is a character device that never ends, and it must be refused like the pipe.
        QVERIFY(!kv::openGameFile(QStringLiteral("/dev/zero")));
#endif
    }

    void gameFilesAreOpenedReadOnly()
    {
        const QString path = m_dir.filePath(QStringLiteral("ro.dat"));
        QVERIFY(kv::fixtures::writeItemsFile(path, {ItemRecord()}));
        // With only owner read permission a writable open could not succeed; the device returned
        // must report itself not writable.
        QFile::setPermissions(path, QFile::ReadOwner);
        const auto device = kv::openGameFile(path);
        QVERIFY(device);
        QVERIFY(!device->isWritable());
    }

    void ioErrorIsAFailureNotAnAbsentRecord()
    {
        // Same failure point as above: record 0 reads Ok, record 1 crosses byte 748 and reports
        // Failed rather than Absent, and the next sequential read reports Failed too.
        FailingDevice device(QByteArray(3 * 738, '\0'), 738 + 10);
        char buffer[738];
        QCOMPARE(kv::readRecordAt(device, 0, buffer, 738), kv::ReadStatus::Ok);
        QCOMPARE(kv::readRecordAt(device, 1, buffer, 738), kv::ReadStatus::Failed);
        QCOMPARE(kv::readNextRecord(device, buffer, 738), kv::ReadStatus::Failed);
        QCOMPARE(kv::failureMessage(QStringLiteral("/g/items.dat")), QStringLiteral("Can't process file \"/g/items.dat\"!"));
    }

    // The window, the export and the comparison word it alike.
    void cantOpenMessages()
    {
        const QString missing = m_dir.filePath(QStringLiteral("missing.dat"));
#ifdef Q_OS_WIN
        QCOMPARE(kv::cantOpenMessage(missing), QStringLiteral("Can't open file \"%1\": File not found.").arg(missing));
#else
        // The system's reason on Unix, such as "No such file or directory", gets a full stop added
        // at the end of the message.
        QCOMPARE(kv::cantOpenMessage(missing),
                 QStringLiteral("Can't open file \"%1\": No such file or directory.").arg(missing));
        QCOMPARE(kv::cantOpenMessage(m_dir.path()), QStringLiteral("Can't open file \"%1\": Is a directory.").arg(m_dir.path()));
#endif
        // A reason that is a sentence already (Windows' texts) gets no second full stop.
        QCOMPARE(kv::cantOpenMessage(missing, QStringLiteral("File not found.")),
                 QStringLiteral("Can't open file \"%1\": File not found.").arg(missing));
        QCOMPARE(kv::cantReadMessage(missing, QStringLiteral("The device is not ready.")),
                 QStringLiteral("Can't read file \"%1\": The device is not ready.").arg(missing));
        // Failed before, opens now: the system has no reason to give.
        const QString present = m_dir.filePath(QStringLiteral("present.dat"));
        QVERIFY(kv::fixtures::writeBytes(present, "x"));
        // When the file opens now, the system gives "Unknown error."; an explicitly empty reason
        // drops the colon and reason altogether.
        QCOMPARE(kv::cantOpenMessage(present), QStringLiteral("Can't open file \"%1\": Unknown error.").arg(present));
        QCOMPARE(kv::cantOpenMessage(present, QString()), QStringLiteral("Can't open file \"%1\".").arg(present));
    }

    void lookupItemName()
    {
        const QString path = m_dir.filePath(QStringLiteral("names.dat"));
        // Two items, the second with an empty primary name, followed by 400 stray bytes that make
        // no whole record.
        QVERIFY(kv::fixtures::writeItemsFile(path, {kv::fixtures::makeItem("Axe", "Axt"),
                                                    kv::fixtures::makeItem("", "Nur")}, 400));
        using kv::NameLanguage;
        QCOMPARE(kv::LookupItemName(path, 0, NameLanguage::Primary).name, QByteArray("Axe"));
        QCOMPARE(kv::LookupItemName(path, 0, NameLanguage::Alternate).name, QByteArray("Axt"));
        // An empty name in a record that exists is Ok with an empty name, not Absent.
        QCOMPARE(kv::LookupItemName(path, 1, NameLanguage::Primary).name, QByteArray());
        QCOMPARE(kv::LookupItemName(path, 1, NameLanguage::Primary).status, kv::ReadStatus::Ok);
        // Index 2 falls into the 400 stray bytes, 3 lies past the end, and negative indices never
        // name a record; all report Absent with an empty name.
        for (qint32 index : {2, 3, -1, -32768}) {
            const kv::NameLookupResult result = kv::LookupItemName(path, index, NameLanguage::Primary);
            QVERIFY(result.name.isEmpty());
            QCOMPARE(result.status, kv::ReadStatus::Absent);
        }
        QCOMPARE(kv::LookupItemName(QString(), 0, NameLanguage::Primary).status, kv::ReadStatus::NotOpened);
        // Reading index 0 needs the whole first record, more than the 10 bytes the failing opener
        // lets through, so the lookup reports Failed.
        FailingFileOpener failing(path, 10);
        QCOMPARE(kv::LookupItemName(path, 0, NameLanguage::Primary).status, kv::ReadStatus::Failed);
    }

    void creationsFileName_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("creations");
        // Builds the expected paths with the platform's own separators.
        const auto native = [](const char *path) { return QDir::toNativeSeparators(QString::fromLatin1(path)); };
        QTest::newRow("folder") << native("/games/data/items.dat") << native("/games/data/itemcreations.dat");
        QTest::newRow("root") << native("/items.dat") << native("/itemcreations.dat");
        // With no separator at all, the whole given name is taken as the folder, giving
        // "items.dat/itemcreations.dat".
        QTest::newRow("bare name") << "items.dat" << native("items.dat/itemcreations.dat");
        // Qt's dialogs and drops give '/' on Windows too.
        QTest::newRow("Qt's separators") << "C:/Games/Karvellan/items.dat" << "C:/Games/Karvellan/itemcreations.dat";
#ifdef Q_OS_WIN
        QTest::newRow("both separators") << "C:\\Games/Karvellan\\items.dat" << "C:\\Games/Karvellan\\itemcreations.dat";
#else
        // On Unix only '/' separates, so the folder is "/games" and the backslashes belong to the
        // file name that is replaced.
        QTest::newRow("backslash is an ordinary character here")
            << "/games/C:\\Game\\items.dat" << "/games/itemcreations.dat";
#endif
    }

    void creationsFileName()
    {
        QFETCH(QString, items);
        QFETCH(QString, creations);
        QCOMPARE(kv::CreationsFileNameFor(items), creations);
    }

    // The one rule for the recipe every view shows: the first whole record
    // whose Product names the item.
    void recipeBook_data()
    {
        QTest::addColumn<QList<int>>("products"); // one record each, in file order
        QTest::addColumn<int>("cutShortProduct"); // a last record cut inside, 0: none
        QTest::addColumn<QString>("expected");    // "product@position" in file order

        // Worked case: products 12, 7, 12 list 12 at position 0 and 7 at position 1; the second
        // 12, at position 2, is never listed or found.
        QTest::newRow("the first of two recipes wins") << QList<int>{12, 7, 12} << 0 << "12@0 7@1";
        QTest::newRow("products 0 and below name no item")
            << QList<int>{0, -1, -32768, 5, 0} << 0 << "5@3";
        QTest::newRow("a cut-short last record is no recipe") << QList<int>{3} << 4 << "3@0";
        QTest::newRow("a cut-short second recipe changes nothing") << QList<int>{3} << 3 << "3@0";
        QTest::newRow("the largest product") << QList<int>{32767, 1} << 0 << "32767@0 1@1";
        QTest::newRow("empty file") << QList<int>{} << 0 << "";
    }

    void recipeBook()
    {
        QFETCH(QList<int>, products);
        QFETCH(int, cutShortProduct);
        QFETCH(QString, expected);

        // Ingredient1 set to 100 + position marks each record, so a record returned by find() can
        // be matched to its position.
        std::vector<CreationRecord> records(size_t(products.size()));
        for (qsizetype i = 0; i < products.size(); ++i) {
            records[size_t(i)].setProduct(qint16(products[i]));
            records[size_t(i)].setIngredient1(qint16(100 + i)); // tells the records apart
        }
        QByteArray bytes;
        for (const CreationRecord &record : records)
            bytes += record.toByteArray();
        CreationRecord cut;
        cut.setProduct(qint16(cutShortProduct));
        if (cutShortProduct != 0)
            bytes += cut.toByteArray().left(CreationRecord::Size - 1);
        const QString path = m_dir.filePath(QStringLiteral("book.dat"));
        QVERIFY(kv::fixtures::writeBytes(path, bytes));

        kv::RecipeBook book;
        QCOMPARE(book.load(path), kv::ReadStatus::Ok);
        QStringList shown;
        for (const kv::RecipeBook::Recipe &recipe : book.recipes())
            shown.append(QStringLiteral("%1@%2").arg(recipe.record.Product()).arg(recipe.recordPosition));
        QCOMPARE(shown.join(u' '), expected);
        QCOMPARE(book.isEmpty(), expected.isEmpty());
        QCOMPARE(book.leftoverBytes(), qint64(cutShortProduct != 0 ? CreationRecord::Size - 1 : 0));

        // Every way of asking agrees with the list.
        QList<int> asked = products;
        // Also asked: the cut product, 0, -1, and 32768 and 40000, which do not fit in qint16 and
        // must not match a stored product by wrapping.
        asked << cutShortProduct << 0 << -1 << 32768 << 40000;
        for (const int product : asked) {
            const CreationRecord *found = book.find(product);
            const qint64 position = book.recordPosition(product);
            // A product counts as listed only if "product@position" is in the expected list, so
            // find() and recordPosition() must both agree with recipes(); e.g. for 12 in the first
            // row the position is 0, "12@0" is listed and found->Ingredient1 is 100.
            const bool listed = expected.split(u' ').contains(QStringLiteral("%1@%2").arg(product).arg(position));
            QCOMPARE(found != nullptr, listed);
            QCOMPARE(position >= 0, listed);
            if (found)
                QCOMPARE(found->Ingredient1(), qint16(100 + position));
        }
    }

    void recipeBookReadErrors()
    {
        const QString path = m_dir.filePath(QStringLiteral("itemcreations.dat"));
        std::vector<CreationRecord> records(3);
        records[0].setProduct(12);
        records[1].setProduct(7);
        records[2].setProduct(9);
        QVERIFY(kv::fixtures::writeCreationsFile(path, records));
        kv::RecipeBook book;
        QCOMPARE(book.load(path), kv::ReadStatus::Ok);

        // A failed load clears what the book held before, so after the missing file no recipe is
        // left.
        QCOMPARE(book.load(m_dir.filePath(QStringLiteral("none.dat"))), kv::ReadStatus::NotOpened);
        QVERIFY(book.isEmpty());
        QVERIFY(!book.find(12));

        // The fault at 62 * 2 + 5 = 129 bytes lies 5 bytes into the third 62-byte record, so the
        // recipes for 12 and 7 are kept and the one for 9 is lost.
        FailingFileOpener failing(path, 62 * 2 + 5);
        QCOMPARE(book.load(path), kv::ReadStatus::Failed);
        QCOMPARE(book.errorMessage(), QStringLiteral("Can't read file \"%1\": Input/output error.").arg(path));
        // What was read before the failure stays.
        QCOMPARE(book.recipes().size(), size_t(2));
        QVERIFY(book.find(7));
        QVERIFY(!book.find(9));
    }

    // ---- game text ----

    void codePageForLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("codePage");
        QTest::newRow("Polish") << "pl_PL" << 1250;
        QTest::newRow("Czech") << "cs_CZ" << 1250;
        QTest::newRow("Russian") << "ru_RU" << 1251;
        QTest::newRow("English") << "en_US" << 1252;
        QTest::newRow("German") << "de_DE" << 1252;
        QTest::newRow("French") << "fr_FR" << 1252;
        QTest::newRow("Greek") << "el_GR" << 1253;
        QTest::newRow("Turkish") << "tr_TR" << 1254;
        QTest::newRow("Lithuanian") << "lt_LT" << 1257;
        QTest::newRow("C") << "C" << 1252;
        // A code-set suffix or an unrelated modifier does not change the page, and the C locale in
        // either form gives 1252.
        QTest::newRow("C.UTF-8") << "C.UTF-8" << 1252;
        QTest::newRow("POSIX code set") << "pl_PL.UTF-8" << 1250;
        QTest::newRow("unrelated modifier") << "de_DE@euro" << 1252;
        // Windows goes by the script where a language is written in two.
        QTest::newRow("Serbian") << "sr_RS" << 1251;
        QTest::newRow("Serbian, Latin script") << "sr_Latn_RS" << 1250;
        // The POSIX @latin and @cyrillic modifiers pick the script as a script subtag does, e.g.
        // sr_RS gives 1251 but sr_RS@latin gives 1250.
        QTest::newRow("Serbian, POSIX Latin modifier") << "sr_RS@latin" << 1250;
        QTest::newRow("Serbian, code set and Latin modifier") << "sr_RS.UTF-8@latin" << 1250;
        QTest::newRow("Serbian, Montenegro Latin") << "sr_ME" << 1250;
        QTest::newRow("Bosnian") << "bs_BA" << 1250;
        QTest::newRow("Bosnian, Cyrillic script") << "bs_Cyrl_BA" << 1251;
        QTest::newRow("Uzbek") << "uz_UZ" << 1254;
        QTest::newRow("Uzbek, POSIX Cyrillic modifier") << "uz_UZ@cyrillic" << 1251;
        QTest::newRow("Azerbaijani") << "az_AZ" << 1254;
        QTest::newRow("Azerbaijani, Cyrillic script") << "az_Cyrl_AZ" << 1251;
        QTest::newRow("Hebrew") << "he_IL" << 1255;
        QTest::newRow("Arabic") << "ar_EG" << 1256;
        QTest::newRow("Persian") << "fa_IR" << 1256;
        QTest::newRow("Latvian") << "lv_LV" << 1257;
        QTest::newRow("Vietnamese") << "vi_VN" << 1258;
        QTest::newRow("Thai") << "th_TH" << 874;
        // East Asian locales map to the double-byte pages 932, 936, 949 and 950; Singapore follows
        // China and Hong Kong follows Taiwan.
        QTest::newRow("Japanese") << "ja_JP.UTF-8" << 932;
        QTest::newRow("Chinese, China") << "zh_CN" << 936;
        QTest::newRow("Chinese, Singapore") << "zh_SG" << 936;
        QTest::newRow("Chinese, Taiwan") << "zh_TW" << 950;
        QTest::newRow("Chinese, Hong Kong") << "zh_HK" << 950;
        QTest::newRow("Korean") << "ko_KR" << 949;
    }

    void codePageForLocale()
    {
        QFETCH(QString, locale);
        QFETCH(int, codePage);
        QCOMPARE(kv::GameTextCodec::codePageForLocale(locale), codePage);
    }

    void decodesInTheCodePage_data()
    {
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Each row pairs the bytes as stored in a record with the text the codec must give for
        // that page.
        QTest::newRow("1250") << 1250 << QByteArray("\xb9\xe6\xea\xb3\xf1\xf3\x9c\x9f\xbf") << QStringLiteral("ąćęłńóśźż");
        QTest::newRow("1251") << 1251 << QByteArray("\xcc\xe5\xf7") << QStringLiteral("Меч");
        QTest::newRow("1252") << 1252 << QByteArray("Gr\xf6\xdf\x65 \x80") << QStringLiteral("Größe €");
        QTest::newRow("ascii") << 1252 << QByteArray("Long sword") << QStringLiteral("Long sword");
        // A few item names in every page the viewer offers.
        QTest::newRow("874 sword") << 874 << QByteArray("\xb4\xd2\xba") << QStringLiteral("ดาบ");
        QTest::newRow("874 iron shield") << 874 << QByteArray("\xe2\xc5\xe8\xe0\xcb\xc5\xe7\xa1") << QStringLiteral("โล่เหล็ก");
        QTest::newRow("1250 turtle sword") << 1250 << QByteArray("Miecz \xaf\xf3\xb3wia") << QStringLiteral("Miecz Żółwia");
        QTest::newRow("1250 shield") << 1250 << QByteArray("\x8at\xedt") << QStringLiteral("Štít");
        QTest::newRow("1251 dragon shield") << 1251 << QByteArray("\xd9\xe8\xf2 \xe4\xf0\xe0\xea\xee\xed\xe0") << QStringLiteral("Щит дракона");
        QTest::newRow("1252 sword") << 1252 << QByteArray("\xc9p\xe9\x65") << QStringLiteral("Épée");
        QTest::newRow("1253 sword") << 1253 << QByteArray("\xce\xdf\xf6\xef\xf2") << QStringLiteral("Ξίφος");
        QTest::newRow("1254 sword") << 1254 << QByteArray("K\xfdl\xfd\xe7") << QStringLiteral("Kılıç");
        QTest::newRow("1254 knight") << 1254 << QByteArray("\xde\xf6valye") << QStringLiteral("Şövalye");
        QTest::newRow("1255 sword") << 1255 << QByteArray("\xe7\xf8\xe1") << QStringLiteral("חרב");
        QTest::newRow("1256 sword") << 1256 << QByteArray("\xd3\xed\xdd") << QStringLiteral("سيف");
        QTest::newRow("1257 oak helmet") << 1257 << QByteArray("\xd0" "almas \xe0\xfeuolo") << QStringLiteral("Šalmas ąžuolo");
        QTest::newRow("1257 helmet") << 1257 << QByteArray("\xcdivere") << QStringLiteral("Ķivere");
        // Vietnamese tone marks are combining characters of their own in 1258.
        QTest::newRow("1258 sword") << 1258 << QByteArray("Ki\xea\xecm") << QStringLiteral("Ki\u00ea\u0301m");
        QTest::newRow("932 katana") << 932 << QByteArray("\x93\xfa\x96{\x93\x81") << QStringLiteral("日本刀");
        // A trail byte in the ASCII range stays part of its character.
        QTest::newRow("932 armour") << 932 << QByteArray("\x8aZ") << QStringLiteral("鎧");
        QTest::newRow("936 long sword") << 936 << QByteArray("\xb3\xa4\xbd\xa3") << QStringLiteral("长剑");
        QTest::newRow("936 shield") << 936 << QByteArray("\xb6\xdc\xc5\xc6") << QStringLiteral("盾牌");
        QTest::newRow("949 sword") << 949 << QByteArray("\xb0\xcb") << QStringLiteral("검");
        QTest::newRow("949 shield") << 949 << QByteArray("\xb9\xe6\xc6\xd0") << QStringLiteral("방패");
        QTest::newRow("950 long sword") << 950 << QByteArray("\xaa\xf8\xbc" "C") << QStringLiteral("長劍");
        QTest::newRow("950 shield") << 950 << QByteArray("\xac\xde\xb5P") << QStringLiteral("盾牌");
        QTest::newRow("950 mixed with ASCII") << 950 << QByteArray("Lv1 \xac\xde\xb5P") << QStringLiteral("Lv1 盾牌");
        // A text cut after the first byte of a character ends in U+FFFD, never
        // losing it; a half-width katakana byte is a character of its own.
        QTest::newRow("932 lone lead byte at the end") << 932 << QByteArray("Longsword\xe9") << QStringLiteral("Longsword\ufffd");
        QTest::newRow("932 cut after a whole character") << 932 << QByteArray("\x93\xfa\x96") << QStringLiteral("日\ufffd");
        QTest::newRow("932 trail byte that looks like a lead byte") << 932 << QByteArray("\x93\xfa\x96\x7b") << QStringLiteral("日本");
        QTest::newRow("932 half-width katakana at the end") << 932 << QByteArray("Lv\xb1") << QStringLiteral("Lv\uff71");
        QTest::newRow("936 lone lead byte at the end") << 936 << QByteArray("\xb3\xa4\xbd") << QStringLiteral("长\ufffd");
        QTest::newRow("949 lone lead byte at the end") << 949 << QByteArray("\xb0") << QStringLiteral("\ufffd");
        QTest::newRow("950 lone lead byte at the end") << 950 << QByteArray("Lv1 \xac") << QStringLiteral("Lv1 \ufffd");
    }

    void decodesInTheCodePage()
    {
        QFETCH(int, codePage);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // A fresh codec per row, so each page is set up on its own.
        QCOMPARE(kv::GameTextCodec(codePage).decode(bytes), text);
    }

    // The converters know every offered page, so none falls back to 1252.
    void everyOfferedPageHasAConverter()
    {
        // SupportedCodePages lists 14 pages, and each must be available and kept by the codec
        // exactly as given.
        QCOMPARE(kv::SupportedCodePages().size(), size_t(14));
        for (const kv::SupportedCodePage &page : kv::SupportedCodePages()) {
            QVERIFY2(kv::IsCodePageAvailable(page.codePage), qPrintable(QString::number(page.codePage)));
            QCOMPARE(kv::GameTextCodec(page.codePage).codePage(), page.codePage);
        }
        QVERIFY(!kv::IsCodePageAvailable(1));
        // A page without a converter, such as 1, makes the codec fall back to 1252.
        QCOMPARE(kv::GameTextCodec(1).codePage(), 1252);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a core application, as none of them needs a display.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
