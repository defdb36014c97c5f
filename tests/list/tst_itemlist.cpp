#include "FailingDevice.h"
// Building the item list from real files: the filters, the running item
// numbers, the end of the file and read errors.

#include "fixtures/RecordFiles.h"
#include "data/GameText.h"
#include "list/ItemList.h"
#include "list/ItemListModel.h"

#include <QIODevice>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

using namespace kv;

namespace {

ListFilter showEverything()
{
    ListFilter filter;
    filter.rows.fill(true);
    filter.rows[SmithingOnlyRow] = false;
    filter.showUnnamed = true;
    return filter;
}

QList<qint32> listedItems(const ItemListBuild &build)
{
    QList<qint32> items;
    for (const ListedRow &row : build.rows)
        items.append(row.itemIndex);
    return items;
}

ItemRecord withSmithing(ItemRecord record)
{
    record.setDraftFlag(1);
    return record;
}


} // namespace

class TestItemList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void categoryRows_data();
    void categoryRows();
    void categoryOutsideTableNeverHidden();
    void smithingOnly_data();
    void smithingOnly();
    void unnamedItems_data();
    void unnamedItems();
    void rowTexts();
    void endOfFile_data();
    void endOfFile();
    void fileNotOpened_data();
    void fileNotOpened();
    void readErrorKeepsRowsReadSoFar_data();
    void readErrorKeepsRowsReadSoFar();
    void readErrorInALongFile();
    void shortReads();
    void progressAndCancel_data();
    void progressAndCancel();
    void lastItemIndexEndsTheList();
    void modelRows();
    void modelShowsPartOfTheList();

private:
    QString writeFile(const std::vector<ItemRecord> &records, int trailing = 0);
    QTemporaryDir m_dir;
    int m_files = 0;
};

void TestItemList::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QString TestItemList::writeFile(const std::vector<ItemRecord> &records, int trailing)
{
    const QString path = m_dir.filePath(QStringLiteral("items-%1.dat").arg(++m_files));
    if (!fixtures::writeItemsFile(path, records, trailing))
        return {};
    return path;
}

// One record of every category code and a few without a name; unchecking a
// row hides exactly its own code.
void TestItemList::categoryRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("hiddenType");

    const char *captions[] = {"Show armors", "Show helms", "Show amulets", "Show rings & bracelets",
                              "Show gloves", "Show weapons", "Show shields", "Show legs",
                              "Show boots", "Show other items"};
    const int types[] = {6, 7, 8, 4, 5, 2, 3, 0, 1, 99};
    for (int row = 0; row < 10; ++row)
        QTest::newRow(captions[row]) << row << types[row];
}

void TestItemList::categoryRows()
{
    QFETCH(int, row);
    QFETCH(int, hiddenType);

    const qint16 codes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 99, 9, -1, 100, 98};
    std::vector<ItemRecord> records;
    QList<qint32> expected;
    for (qint16 code : codes) {
        if (code != hiddenType)
            expected.append(qint32(records.size()));
        records.push_back(withSmithing(fixtures::makeItem("item", "", code)));
    }
    // The same category again at the end, so the running number after a
    // hidden record is checked too.
    expected.append(qint32(records.size()));
    records.push_back(fixtures::makeItem("last", "", 9));

    const QString path = writeFile(records);
    ListFilter filter = showEverything();
    filter.rows[size_t(row)] = false;
    QCOMPARE(listedItems(BuildItemList(path, filter, {})), expected);

    // "Smithing items only" and the category row together.
    filter.rows[SmithingOnlyRow] = true;
    expected.removeLast();
    QCOMPARE(listedItems(BuildItemList(path, filter, {})), expected);
}

void TestItemList::categoryOutsideTableNeverHidden()
{
    const std::vector<ItemRecord> records = {
        fixtures::makeItem("armor", "", 6), fixtures::makeItem("nine", "", 9),
        fixtures::makeItem("other", "", 99), fixtures::makeItem("minus", "", -1),
        fixtures::makeItem("legs", "", 0), fixtures::makeItem("big", "", 0x7fff)};
    ListFilter filter; // every row unchecked
    filter.showUnnamed = true;
    QCOMPARE(listedItems(BuildItemList(writeFile(records), filter, {})), (QList<qint32>{1, 3, 5}));
}

// With "Smithing items only" a record is kept when any of the eleven fields
// DraftOf .. ComponentCount4 is nonzero, in either byte; the fields just
// outside that run don't count.
void TestItemList::smithingOnly_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("kept");

    const char *fields[] = {"DraftOf", "DraftFlag", "SmithExperience", "Component1", "Component2",
                            "Component3", "Component4", "ComponentCount1", "ComponentCount2",
                            "ComponentCount3", "ComponentCount4"};
    for (int i = 0; i < 11; ++i)
        QTest::newRow(fields[i]) << 696 + 2 * i << 1 << true;
    QTest::newRow("ComponentCount4 high byte") << 716 << 0x100 << true;
    QTest::newRow("DraftOf -1") << 696 << 0xffff << true;
    QTest::newRow("none") << 696 << 0 << false;
    QTest::newRow("Unknown04 before the run") << 694 << 1 << false;
    QTest::newRow("Unknown05 after the run") << 718 << 1 << false;
    QTest::newRow("BonusSmithing") << int(ItemField::BonusSmithing) << 5 << false;
}

void TestItemList::smithingOnly()
{
    QFETCH(int, offset);
    QFETCH(int, value);
    QFETCH(bool, kept);

    ItemRecord record = fixtures::makeItem("candidate");
    kv::writeU16(record.data(), offset, quint16(value));
    const QString path = writeFile({fixtures::makeItem("plain"), record, withSmithing(fixtures::makeItem("smith"))});

    ListFilter filter = showEverything();
    filter.rows[SmithingOnlyRow] = true;
    QCOMPARE(listedItems(BuildItemList(path, filter, {})), (kept ? QList<qint32>{1, 2} : QList<qint32>{2}));
    filter.rows[SmithingOnlyRow] = false;
    QCOMPARE(listedItems(BuildItemList(path, filter, {})), (QList<qint32>{0, 1, 2}));
}

void TestItemList::unnamedItems_data()
{
    QTest::addColumn<bool>("showUnnamed");
    QTest::addColumn<QList<qint32>>("expected");

    QTest::newRow("hidden") << false << QList<qint32>{1, 2, 3};
    QTest::newRow("shown") << true << QList<qint32>{0, 1, 2, 3, 4};
}

void TestItemList::unnamedItems()
{
    QFETCH(bool, showUnnamed);
    QFETCH(QList<qint32>, expected);

    // Unnamed means both names begin with a zero byte, whatever follows it.
    ItemRecord junkAfterZero = fixtures::makeItem("");
    std::memset(junkAfterZero.data() + 1, 'x', 39);
    std::memset(junkAfterZero.data() + 41, 'y', 39);
    const QString path = writeFile({fixtures::makeItem("", ""), fixtures::makeItem("primary", ""),
                                    fixtures::makeItem("", "alternate"), fixtures::makeItem("both", "beide"),
                                    junkAfterZero});
    ListFilter filter = showEverything();
    filter.showUnnamed = showUnnamed;
    const ItemListBuild build = BuildItemList(path, filter, {});
    QCOMPARE(build.status, ReadStatus::Ok);
    QCOMPARE(listedItems(build), expected);
}

// The rows carry the raw names up to the first zero byte; a name filling its
// whole field doesn't run on into the next one.
void TestItemList::rowTexts()
{
    ItemRecord full = fixtures::makeItem(QByteArray(40, 'N'), QByteArray(40, 'A'));
    full.setDescription("description");
    ItemRecord junk = fixtures::makeItem("ab", "\xe9t\xe9");
    std::memset(junk.data() + 3, 'x', 37);
    const QString path = writeFile({full, junk, fixtures::makeItem("", "only alternate")});

    const ItemListBuild build = BuildItemList(path, showEverything(), {});
    QCOMPARE(build.rows.size(), size_t(3));
    QCOMPARE(build.rows[0].name().toByteArray(), QByteArray(40, 'N'));
    QCOMPARE(build.rows[0].nameAlternate().toByteArray(), QByteArray(40, 'A'));
    QCOMPARE(build.rows[1].name().toByteArray(), QByteArrayLiteral("ab"));
    QCOMPARE(build.rows[1].nameAlternate().toByteArray(), QByteArrayLiteral("\xe9t\xe9"));
    QCOMPARE(build.rows[2].name().toByteArray(), QByteArray());
    QCOMPARE(build.rows[2].nameAlternate().toByteArray(), QByteArrayLiteral("only alternate"));
}

void TestItemList::endOfFile_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("trailing");

    QTest::newRow("empty file") << 0 << 0;
    QTest::newRow("only a part-record") << 0 << 737;
    QTest::newRow("whole records") << 3 << 0;
    QTest::newRow("one byte more") << 3 << 1;
    QTest::newRow("one byte short of another record") << 3 << 737;
    // The file is read in blocks of many records; the ends of those blocks
    // must not show.
    QTest::newRow("64 records") << 64 << 0;
    QTest::newRow("65 records") << 65 << 0;
    QTest::newRow("130 records and a part-record") << 130 << 500;
}

void TestItemList::endOfFile()
{
    QFETCH(int, records);
    QFETCH(int, trailing);

    std::vector<ItemRecord> items;
    QList<qint32> expected;
    for (int i = 0; i < records; ++i) {
        items.push_back(fixtures::makeItem("item"));
        expected.append(i);
    }
    // The trailing bytes (0x5a) would pass every filter if they were a record.
    const ItemListBuild build = BuildItemList(writeFile(items, trailing), showEverything(), {});
    QCOMPARE(build.status, ReadStatus::Ok);
    QCOMPARE(listedItems(build), expected);
}

void TestItemList::fileNotOpened_data()
{
    QTest::addColumn<QString>("path");

    QTest::newRow("no file name") << QString();
    QTest::newRow("missing file") << QStringLiteral("no such file.dat");
    QTest::newRow("a directory") << QStringLiteral(".");
}

void TestItemList::fileNotOpened()
{
    QFETCH(QString, path);

    const ItemListBuild build = BuildItemList(path.isEmpty() ? path : m_dir.filePath(path), showEverything(), {});
    QCOMPARE(build.status, ReadStatus::NotOpened);
    QVERIFY(build.rows.empty());
}

void TestItemList::readErrorKeepsRowsReadSoFar_data()
{
    QTest::addColumn<int>("failAt"); // bytes delivered before the error
    QTest::addColumn<QList<qint32>>("expected");

    // Records: "d", "b", unnamed, "c", "a"; name order, unnamed hidden.
    QTest::newRow("at once") << 0 << QList<qint32>{};
    QTest::newRow("inside the first record") << 500 << QList<qint32>{};
    QTest::newRow("after two records") << 2 * ItemRecord::Size << QList<qint32>{1, 0};
    QTest::newRow("inside the fourth record") << 3 * ItemRecord::Size + 737 << QList<qint32>{1, 0};
    QTest::newRow("after four records") << 4 * ItemRecord::Size << QList<qint32>{1, 3, 0};
}

void TestItemList::readErrorKeepsRowsReadSoFar()
{
    QFETCH(int, failAt);
    QFETCH(QList<qint32>, expected);

    QByteArray bytes;
    for (const ItemRecord &r : {fixtures::makeItem("d"), fixtures::makeItem("b"), fixtures::makeItem(""),
                                fixtures::makeItem("c"), fixtures::makeItem("a")})
        bytes.append(r.data(), ItemRecord::Size);

    QString openedPath;
    ScopedFileOpener opener([&](const QString &path) -> std::unique_ptr<QIODevice> {
        openedPath = path;
        auto device = std::make_unique<FailingDevice>(bytes, failAt);
        return device;
    });

    ListFilter filter = showEverything();
    filter.showUnnamed = false;
    SortSettings byName;
    byName.mode = 1;
    const ItemListBuild build = BuildItemList(QStringLiteral("items.dat"), filter, byName);
    QCOMPARE(openedPath, QStringLiteral("items.dat"));
    QCOMPARE(build.status, ReadStatus::Failed);
    QCOMPARE(listedItems(build), expected);
}

// Further into a file than one read covers: every whole record before the
// error is listed, none after it.
void TestItemList::readErrorInALongFile()
{
    QByteArray bytes;
    for (int i = 0; i < 200; ++i) {
        const ItemRecord record = fixtures::makeItem(QByteArray::number(900 - i));
        bytes.append(record.data(), ItemRecord::Size);
    }
    ScopedFileOpener opener([&](const QString &) -> std::unique_ptr<QIODevice> {
        auto device = std::make_unique<FailingDevice>(bytes, 150 * ItemRecord::Size + 100);
        return device;
    });
    SortSettings byName;
    byName.mode = 1;
    const ItemListBuild build = BuildItemList(QStringLiteral("items.dat"), showEverything(), byName);
    QCOMPARE(build.status, ReadStatus::Failed);
    QList<qint32> expected;
    for (int i = 149; i >= 0; --i)
        expected.append(i);
    QCOMPARE(listedItems(build), expected);
}

// A device that hands out fewer bytes than asked, cutting records in two:
// the list is the same as from a plain file.
void TestItemList::shortReads()
{
    QByteArray bytes;
    QList<qint32> expected;
    for (int i = 0; i < 100; ++i) {
        const ItemRecord record = fixtures::makeItem(QByteArray::number(900 - i));
        bytes.append(record.data(), ItemRecord::Size);
        expected.prepend(i);
    }
    bytes.append(300, 'x'); // a part-record at the end
    ScopedFileOpener opener([&](const QString &) -> std::unique_ptr<QIODevice> {
        auto device = std::make_unique<FailingDevice>(bytes, bytes.size() + 1, 1000);
        return device;
    });
    SortSettings byName;
    byName.mode = 1;
    const ItemListBuild build = BuildItemList(QStringLiteral("items.dat"), showEverything(), byName);
    QCOMPARE(build.status, ReadStatus::Ok);
    QCOMPARE(listedItems(build), expected);
}

// The build tells its progress in records of the file; a progress that says
// stop ends it there, keeping the rows read so far in their order.
void TestItemList::progressAndCancel_data()
{
    QTest::addColumn<int>("stopAtCall"); // 0: never
    QTest::newRow("read to the end") << 0;
    QTest::newRow("stopped at once") << 1;
    QTest::newRow("stopped later") << 3;
}

void TestItemList::progressAndCancel()
{
    QFETCH(int, stopAtCall);
    std::vector<ItemRecord> records;
    for (int i = 0; i < 300; ++i)
        records.push_back(fixtures::makeItem(QByteArray::number(900 - i)));
    const QString path = writeFile(records, 100);
    QList<qint64> told;
    ListBuildOptions options;
    options.progress = [&](qint64 read, qint64 inFile) {
        told.append(read);
        [&] { QCOMPARE(inFile, qint64(300)); }();
        return told.size() != stopAtCall;
    };
    SortSettings byName;
    byName.mode = 1;
    const ItemListBuild build = BuildItemList(path, showEverything(), byName, nullptr, options);
    QCOMPARE(build.status, ReadStatus::Ok);
    QVERIFY(!told.isEmpty());
    for (qsizetype i = 1; i < told.size(); ++i)
        QVERIFY(told[i] > told[i - 1]);
    QCOMPARE(build.cancelled, stopAtCall != 0);
    const qint64 read = stopAtCall ? told.constLast() : 300;
    QVERIFY(read > 0 && read <= 300);
    if (stopAtCall)
        QCOMPARE(told.size(), stopAtCall);
    QList<qint32> expected;
    for (qint32 i = qint32(read) - 1; i >= 0; --i)
        expected.append(i);
    QCOMPARE(listedItems(build), expected);
}

// Records beyond the last ItemIndex can't be named: the list ends there,
// as at the end of the file.
void TestItemList::lastItemIndexEndsTheList()
{
    const QString path = writeFile({fixtures::makeItem("a"), fixtures::makeItem("b"), fixtures::makeItem("c"),
                                    fixtures::makeItem("d"), fixtures::makeItem("e")});
    ListBuildOptions options;
    options.lastItemIndex = 2;
    const ItemListBuild build = BuildItemList(path, showEverything(), {}, nullptr, options);
    QCOMPARE(build.status, ReadStatus::Ok);
    QVERIFY(!build.cancelled);
    QCOMPARE(listedItems(build), (QList<qint32>{0, 1, 2}));
    QCOMPARE(LastItemIndex, qint64(2147483647));
}

// What the list boxes show: the names decoded from the game's code page,
// "-" for an empty one, and the item behind each row.
void TestItemList::modelRows()
{
    const GameTextCodec polish(1250);
    ItemListModel model(polish);
    model.setRows({ListedRow(7, -1, "\xa3uk", ""), ListedRow(3, -1, "", "\xbf" "elazny"), ListedRow(5, -1, "-", "x")});

    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.itemIndexAt(0), 7);
    QCOMPARE(model.itemIndexAt(2), 5);
    const auto text = [&](int row, int column) { return model.data(model.index(row, column), Qt::DisplayRole); };
    QCOMPARE(text(0, ItemListModel::PrimaryColumn).toString(), QStringLiteral("\u0141uk"));
    QCOMPARE(text(0, ItemListModel::AlternateColumn).toString(), QStringLiteral("-"));
    QCOMPARE(text(1, ItemListModel::PrimaryColumn).toString(), QStringLiteral("-"));
    QCOMPARE(text(1, ItemListModel::AlternateColumn).toString(), QStringLiteral("\u017celazny"));
    QCOMPARE(text(2, ItemListModel::PrimaryColumn).toString(), QStringLiteral("-"));
    QVERIFY(!text(3, ItemListModel::PrimaryColumn).isValid());
    // Plain text only: no other role carries anything but the tooltip, the
    // name in both languages.
    QVERIFY(!model.data(model.index(0, 0), Qt::DecorationRole).isValid());
    QCOMPARE(model.data(model.index(1, ItemListModel::PrimaryColumn), Qt::ToolTipRole).toString(),
             QStringLiteral("-\n\u017celazny"));

    // One column of it, as a list box sees it, follows every reset.
    ItemListColumn alternate(&model, ItemListModel::AlternateColumn);
    QCOMPARE(alternate.rowCount(), 3);
    QCOMPARE(static_cast<const QAbstractItemModel &>(alternate).columnCount(), 1);
    QCOMPARE(alternate.data(alternate.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("\u017celazny"));
    model.setRows({ListedRow(9, -1, "a", "b")});
    QCOMPARE(alternate.rowCount(), 1);
    QCOMPARE(alternate.data(alternate.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("b"));

    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!text(0, ItemListModel::PrimaryColumn).isValid());
}

// Narrowed, the rows and their items are the chosen ones in the list's order;
// the built list stays whole underneath.
void TestItemList::modelShowsPartOfTheList()
{
    const GameTextCodec western(1252);
    ItemListModel model(western);
    model.setRows({ListedRow(4, -1, "A", "a"), ListedRow(9, -1, "B", ""), ListedRow(2, -1, "C", "c"),
                   ListedRow(6, -1, "D", "d")});
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    const auto text = [&](int row, int column) { return model.data(model.index(row, column), Qt::DisplayRole); };

    QVERIFY(model.showOnly({1, 3}));
    QVERIFY(model.isNarrowed());
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.itemIndexAt(0), 9);
    QCOMPARE(model.itemIndexAt(1), 6);
    QCOMPARE(text(0, ItemListModel::PrimaryColumn).toString(), QStringLiteral("B"));
    QCOMPARE(text(0, ItemListModel::AlternateColumn).toString(), QStringLiteral("-"));
    QCOMPARE(text(1, ItemListModel::AlternateColumn).toString(), QStringLiteral("d"));
    QVERIFY(!text(2, ItemListModel::PrimaryColumn).isValid());
    QVERIFY(model.index(1, ItemListModel::AlternateColumn).isValid());
    QVERIFY(!model.index(2, 0).isValid());
    QVERIFY(!model.index(0, 2).isValid());
    QVERIFY(!model.index(-1, 0).isValid());
    QVERIFY(!model.index(0, 0, model.index(0, 0)).isValid());
    QCOMPARE(model.builtRows().size(), size_t(4));
    QCOMPARE(resets.size(), 1);
    // A list box's column ends where the rows shown end, not the built ones.
    ItemListColumn primary(&model, ItemListModel::PrimaryColumn);
    QCOMPARE(primary.rowCount(), 2);
    QCOMPARE(primary.index(1, 0).data(Qt::DisplayRole).toString(), QStringLiteral("D"));
    QVERIFY(!primary.index(2, 0).isValid());
    QVERIFY(!primary.index(0, 1).isValid());
    QVERIFY(!primary.index(-1, 0).isValid());
    QVERIFY(!primary.index(0, 0, primary.index(0, 0)).isValid());

    // The same rows again: the views are left alone.
    QVERIFY(!model.showOnly({1, 3}));
    QCOMPARE(resets.size(), 1);

    // Nothing found is a narrowed list too, not the whole one.
    QVERIFY(model.showOnly({}));
    QCOMPARE(model.rowCount(), 0);

    QVERIFY(model.showAll());
    QVERIFY(!model.isNarrowed());
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.itemIndexAt(2), 2);
    QVERIFY(!model.showAll());
    QCOMPARE(resets.size(), 3);

    // A new list is shown whole.
    model.showOnly({0});
    model.setRows({ListedRow(1, -1, "E", ""), ListedRow(3, -1, "F", "")});
    QVERIFY(!model.isNarrowed());
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.itemIndexAt(1), 3);
}

QTEST_GUILESS_MAIN(TestItemList)
#include "tst_itemlist.moc"
