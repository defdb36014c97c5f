// The list order: BuildItemList / OrderListedRows / FindListPosition against
// the window's placement rule done the slow way, one linear scan per record.

#include "fixtures/RecordFiles.h"
#include "list/ItemList.h"
#include "list/ItemOrder.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <numeric>
#include <vector>

using namespace kv;

namespace {

// --- The placement rule, written out plainly ------------------------------
// Everything here reads the raw record bytes itself, so a wrong offset or sign
// in the code under test can't hide behind the same mistake.

qint16 rawS16(const ItemRecord &record, int offset)
{
    // Reads the two bytes at offset as a little-endian 16-bit value, low byte first, and
    // reinterprets the bits as signed. The bytes go through unsigned char so nothing is
    // sign-extended before the shift. Example: bytes ff ff give 0xffff, which is -1.
    const auto *b = reinterpret_cast<const unsigned char *>(record.data());
    return qint16(quint16(b[offset] | (b[offset + 1] << 8)));
}

// Same bits as rawS16 read unsigned, so bytes ff ff give 65535 instead of -1.
quint16 rawU16(const ItemRecord &record, int offset)
{
    return quint16(rawS16(record, offset));
}

QByteArray rawName(const ItemRecord &record, int offset)
{
    // Copies the whole 40-byte name field and cuts it at the first zero byte, so junk after the
    // terminator is dropped. A name that fills all 40 bytes with no zero stays 40 bytes long and
    // never reads into the next field.
    QByteArray text(record.data() + offset, 40);
    const qsizetype zero = text.indexOf('\0');
    if (zero >= 0)
        text.truncate(zero);
    return text;
}

// What a list box row shows for a name field.
QByteArray rowText(const QByteArray &name)
{
    // An empty name and a name that is literally "-" both show as "-", which is why the name scan
    // below treats a "-" row as having no name.
    return name.isEmpty() ? QByteArrayLiteral("-") : name;
}

// Byte by byte on unsigned values; a prefix is smaller.
bool nameLess(const QByteArray &a, const QByteArray &b)
{
    // Compares bytes as unsigned, so 0xe9 sorts after 'z' (0x7a), and 'B' (0x42) before 'a'
    // (0x61). When one name is a prefix of the other, the shorter one is smaller: "ab" < "abc".
    // Equal names give false both ways, which keeps ties in place.
    for (qsizetype i = 0; i < a.size() && i < b.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

// Builds the number a record is sorted by in modes 2 to 4. Any entry outside its box's range,
// including -1, yields -1 for every record, so all keys tie and the rows keep the tie order.
// Example: bonusEntry 3 reads the signed field at 646 + 6 = 652.
qint32 literalSortKey(const ItemRecord &record, const SortSettings &sort)
{
    switch (sort.mode) {
    case 2: // BonusStrength .. BonusFishing
        if (sort.bonusEntry >= 0 && sort.bonusEntry < 21)
            return rawS16(record, 646 + 2 * sort.bonusEntry);
        return -1;
    case 3: {
        // The nine requirement fields are not contiguous: the first seven lie 632..644, the last
        // two at 722 and 724.
        static const int offsets[] = {632, 634, 636, 638, 640, 642, 644, 722, 724};
        if (sort.requirementEntry >= 0 && sort.requirementEntry < 9)
            return rawS16(record, offsets[sort.requirementEntry]);
        return -1;
    }
    case 4: {
        static const int offsets[] = {624, 626, 602, 606, 600, 728, 598, 700};
        // Property entry 4 is read unsigned, so a stored 40000 sorts as 40000 and not as -25536.
        // Every other property entry is read signed.
        if (sort.propertyEntry == 4)
            return rawU16(record, 600);
        if (sort.propertyEntry >= 0 && sort.propertyEntry < 8)
            return rawS16(record, offsets[sort.propertyEntry]);
        return -1;
    }
    default:
        return -1;
    }
}

bool literalPasses(const ItemRecord &record, const ListFilter &filter)
{
    // A record counts as unnamed only when both name fields, at 0 and 40, start with a zero byte;
    // bytes after that zero are ignored.
    const auto *b = reinterpret_cast<const unsigned char *>(record.data());
    if (!filter.showUnnamed && b[0] == 0 && b[40] == 0)
        return false;
    // Show armors, helms, amulets, rings & bracelets, gloves, weapons,
    // shields, legs, boots, other items.
    static const qint16 codes[] = {6, 7, 8, 4, 5, 2, 3, 0, 1, 99};
    // An unchecked row hides only records whose signed code at 604 equals that row's code. Codes
    // outside the table, such as 9, -1 or 100, are never hidden.
    for (int row = 0; row < 10; ++row) {
        if (!filter.rows[size_t(row)] && rawS16(record, 604) == codes[row])
            return false;
    }
    // With row 10 checked, a record stays only if some byte in 696..717 is nonzero. That range is
    // the eleven 16-bit fields, either byte, so a value of 0x0100 counts too.
    if (filter.rows[10]) {
        bool any = false;
        for (int i = 696; i < 718; ++i)
            any = any || b[i] != 0;
        if (!any)
            return false;
    }
    return true;
}

// The window's lists while a list is built: item numbers, the rows of both
// boxes and the sort keys, all parallel.
struct LiteralList {
    // The four vectors are parallel, with index p describing row p. sortKeys is filled only in
    // modes 2 to 4, by literalFindListPosition itself; the other three are filled by literalBuild.
    std::vector<qint32> listedItems;
    std::vector<QByteArray> rows;
    std::vector<QByteArray> rowsAlternate;
    std::vector<qint32> sortKeys;
};

qsizetype literalFindListPosition(LiteralList &list, const ItemRecord &record, const SortSettings &sort)
{
    // Returns where a new record goes among the n rows placed so far, scanning from the top.
    const qsizetype n = qsizetype(list.listedItems.size());
    const bool a = sort.ascending;
    switch (sort.mode) {
    case 0:
        // Unsorted: with ascending false each record goes to the bottom, giving file order; with
        // ascending true each goes to the top, reversing it.
        return a ? 0 : n;
    case 1: {
        const QByteArray name = rowText(rawName(record, 0));
        for (qsizetype p = 0; p < n; ++p) {
            const QByteArray &s = list.rows[size_t(p)];
            // A named record stops at the first "-" row or at the first row it strictly beats.
            // With ascending false, smaller names go first. Ties never stop the scan, so equal
            // names stay in file order. A record without a name always runs to the bottom.
            // Example: rows "a","b","-" with "ab" and ascending false stops at row 1.
            if (name != "-" && (s == "-" || (!a && nameLess(name, s)) || (a && nameLess(s, name))))
                return p;
        }
        return n;
    }
    case 2:
    case 3:
    case 4: {
        const qint32 key = literalSortKey(record, sort);
        qsizetype p = 0;
        while (p < n) {
            const qint32 k = list.sortKeys[size_t(p)];
            // With ascending false, larger keys go first. Example: keys 5, 0, 5, -2 end up as 5,
            // 5, 0, -2, which are items 0, 2, 1, 3. Equal keys never break the loop, so ties keep
            // file order.
            if ((!a && key > k) || (a && key < k))
                break;
            ++p;
        }
        list.sortKeys.insert(list.sortKeys.begin() + p, key);
        return p;
    }
    default:
        // Any other mode, such as -1, puts each record on top, reversing file order whatever
        // ascending says.
        return 0;
    }
}

// The whole build, one record at a time. Along the way FindListPosition is
// asked the same question on the rows placed so far; the first disagreement
// lands in `mismatch`.
LiteralList literalBuild(const std::vector<ItemRecord> &records, const ListFilter &filter,
                         const SortSettings &sort, QString *mismatch)
{
    // Starts from an empty list and applies the filter and the placement scan to one record at a
    // time, in file order.
    LiteralList list;
    std::vector<ListedRow> placed;
    for (qint32 itemIndex = 0; itemIndex < qint32(records.size()); ++itemIndex) {
        const ItemRecord &record = records[size_t(itemIndex)];
        if (!literalPasses(record, filter))
            continue;
        const qsizetype p = literalFindListPosition(list, record, sort);
        // The candidate row is built with the accessors under test, so FindListPosition sees
        // exactly the rows the real build would compare.
        const ListedRow candidate{itemIndex, CurrentSortKey(record, sort), record.Name().toByteArray(),
                                  record.NameAlternate().toByteArray()};
        const qsizetype found = FindListPosition(placed, candidate, sort);
        // Only the first disagreement is recorded, so the message names the earliest record that
        // went wrong.
        if (found != p && mismatch->isEmpty()) {
            *mismatch = QStringLiteral("FindListPosition gives %1 for item %2, the scan gives %3")
                            .arg(found).arg(itemIndex).arg(p);
        }
        // Every list is inserted at the scan's position p, never at found, so one disagreement
        // does not shift the rows that later comparisons use.
        placed.insert(placed.begin() + p, candidate);
        list.listedItems.insert(list.listedItems.begin() + p, itemIndex);
        list.rows.insert(list.rows.begin() + p, rowText(rawName(record, 0)));
        list.rowsAlternate.insert(list.rowsAlternate.begin() + p, rowText(rawName(record, 40)));
    }
    return list;
}

// --- Random item files -----------------------------------------------------

class RecordMaker
{
public:
    // A fixed seed gives the same records on every run, so a failing data row can be repeated.
    explicit RecordMaker(quint32 seed) : m_random(seed) {}

    ItemRecord make()
    {
        ItemRecord record;
        writeName(record, 0);
        writeName(record, 40);
        // Fills every 16-bit field from 592 to the end of the record, 40% of them with zero.
        for (int offset = 592; offset < ItemRecord::Size; offset += 2)
            kv::writeU16(record.data(), offset, chance(40) ? 0 : value());
        // Overwrites the category field with a code chosen to include values outside the filter's
        // table.
        kv::writeU16(record.data(), 604, itemType());
        // Smithing fields: mostly all zero, else a few set, sometimes only in
        // the high byte.
        for (int offset = 696; offset < 718; offset += 2)
            kv::writeU16(record.data(), offset, 0);
        // In 40% of records, one to three fields of the smithing run are set; the same field may
        // be picked twice. 0x0100 is nonzero only in its high byte, and `| 1` keeps the other
        // values nonzero.
        if (chance(40)) {
            const int count = 1 + int(m_random.bounded(3));
            for (int i = 0; i < count; ++i) {
                const int offset = 696 + 2 * int(m_random.bounded(11));
                kv::writeU16(record.data(), offset, chance(50) ? 0x0100 : value() | 1);
            }
        }
        return record;
    }

private:
    // bounded(100) gives 0..99, so this returns true in about `percent` cases out of 100.
    bool chance(int percent) { return int(m_random.bounded(100)) < percent; }

    quint16 value()
    {
        // The picks sit on the signed edges 0x7fff, 0x8000 and 0x8001, and above the signed range
        // at 40000. quint16(-2) equals 0xfffe and quint16(-25536) equals 40000, so those two
        // values are drawn twice as often.
        static const quint16 picks[] = {0, 1, 2, 5, 100, 40000, 0x7fff, 0x8000, 0x8001, 0xfffe, 0xffff,
                                        quint16(-2), quint16(-25536)};
        if (chance(15))
            return quint16(m_random.bounded(65536));
        return picks[m_random.bounded(int(std::size(picks)))];
    }

    quint16 itemType()
    {
        // Besides the ten table codes, the picks include codes that no row hides, among them both
        // 16-bit extremes.
        static const qint16 picks[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 99, 9, -1, 98, 100, 10, 0x7fff, -32768};
        return quint16(picks[m_random.bounded(int(std::size(picks)))]);
    }

    QByteArray name()
    {
        // A small pool makes equal names and prefixes common.
        static const QByteArray pool[] = {
            QByteArray(), QByteArrayLiteral("-"), QByteArrayLiteral("a"), QByteArrayLiteral("ab"),
            QByteArrayLiteral("abc"), QByteArrayLiteral("abd"), QByteArrayLiteral("A"),
            QByteArrayLiteral("B"), QByteArrayLiteral("b"), QByteArrayLiteral("apple"),
            QByteArrayLiteral("Banana"), QByteArrayLiteral("banana"), QByteArrayLiteral("--"),
            QByteArrayLiteral("- "), QByteArrayLiteral(" "), QByteArrayLiteral("\xe9p\xe9" "e"),
            QByteArrayLiteral("\xff"), QByteArrayLiteral("a\x80"), QByteArrayLiteral("a\x7f"),
            QByteArray(40, 'z'), QByteArray(39, 'z'), QByteArray(40, '\xff'),
            // Long names that agree in their first 16 bytes or more.
            QByteArrayLiteral("Iron Sword of th"), QByteArrayLiteral("Iron Sword of the"),
            QByteArrayLiteral("Iron Sword of the North"), QByteArrayLiteral("Iron Sword of the Deep"),
            QByteArrayLiteral("Iron Sword of thE"), QByteArrayLiteral("Iron Sword of t\xe9"),
            QByteArrayLiteral("Iron Sword of t"), QByteArrayLiteral("Golden Amulet of Wisdom"),
            QByteArrayLiteral("Golden Amulet of Wisdon")};
        if (chance(60))
            return pool[m_random.bounded(int(std::size(pool)))];
        static const char alphabet[] = {'a', 'b', 'B', '-', ' ', '\x80', '\xe9', '\xff', '\x01'};
        QByteArray text;
        // bounded(40) gives 0..39, so generated names run from 1 to 40 bytes, with most of them 1
        // to 6 bytes.
        const int length = 1 + int(m_random.bounded(chance(20) ? 40 : 6));
        for (int i = 0; i < length; ++i)
            text.append(alphabet[m_random.bounded(int(std::size(alphabet)))]);
        return text;
    }

    // Zero-padded, sometimes with junk after the terminator, which the list
    // must not show.
    void writeName(ItemRecord &record, int offset)
    {
        const QByteArray text = name();
        kv::writeText(record.data(), offset, 40, text);
        // Junk goes only after the terminator at index text.size(), from size+1 to 39. Its bytes
        // are 1..255, so the terminator stays the first zero. Names of 39 or 40 bytes get no junk.
        if (text.size() < 39 && chance(20)) {
            for (qsizetype i = text.size() + 1; i < 40; ++i)
                record.data()[offset + i] = char(1 + m_random.bounded(255));
        }
    }

    QRandomGenerator m_random;
};

// describe() gives the sort settings as text, used in failure messages.
struct Config {
    SortSettings sort;
    QString describe() const
    {
        return QStringLiteral("mode %1 bonus %2 requirement %3 property %4 asc %5")
            .arg(sort.mode).arg(sort.bonusEntry).arg(sort.requirementEntry).arg(sort.propertyEntry)
            .arg(int(sort.ascending));
    }
};

// Every mode, every sub-sort entry of the matching box (and none), both ASC
// states. The boxes that don't belong to the mode hold some other entry.
std::vector<Config> everySortSetting(QRandomGenerator &random)
{
    // Each add() call pushes two settings, one per ascending state. That makes 3·2 + 22·2 + 10·2 +
    // 9·2 = 88 settings per call.
    std::vector<Config> configs;
    auto add = [&](int mode, int entry) {
        for (bool ascending : {false, true}) {
            SortSettings s;
            s.mode = mode;
            // The boxes that do not belong to the mode get random entries in -1..20, -1..8 and
            // -1..7, to show that only the mode's own box matters.
            s.bonusEntry = int(random.bounded(22)) - 1;
            s.requirementEntry = int(random.bounded(10)) - 1;
            s.propertyEntry = int(random.bounded(9)) - 1;
            s.ascending = ascending;
            if (mode == 2)
                s.bonusEntry = entry;
            if (mode == 3)
                s.requirementEntry = entry;
            if (mode == 4)
                s.propertyEntry = entry;
            configs.push_back({s});
        }
    };
    for (int mode : {0, 1, -1})
        add(mode, 0);
    for (int entry = -1; entry < 21; ++entry)
        add(2, entry);
    for (int entry = -1; entry < 9; ++entry)
        add(3, entry);
    for (int entry = -1; entry < 8; ++entry)
        add(4, entry);
    return configs;
}

struct Example {
    QByteArray name;
    QByteArray nameAlternate;
    // Cast to quint16 when written, so -2 is stored as 0xfffe and read back signed as -2.
    qint32 key = 0; // written to the sort field as 16 bits
};

} // namespace

// Lets SortSettings and Example, and the QList of Example, be used as QTest data columns and
// QFETCH types.
Q_DECLARE_METATYPE(SortSettings)
Q_DECLARE_METATYPE(Example)

class TestItemOrder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameOrderAsPlacingOneByOne_data();
    void sameOrderAsPlacingOneByOne();
    void examples_data();
    void examples();
    void rowsMadeInCode();
    void orderByKeys_data();
    void orderByKeys();
    void rankListNames_data();
    void rankListNames();

private:
    // Returns an empty string when the file could not be written; the caller checks for that.
    QString writeFile(const QString &name, const std::vector<ItemRecord> &records);
    QTemporaryDir m_dir;
};

void TestItemOrder::initTestCase()
{
    // Without a usable temporary directory no test can write its files, so the whole case fails
    // here.
    QVERIFY(m_dir.isValid());
}

QString TestItemOrder::writeFile(const QString &name, const std::vector<ItemRecord> &records)
{
    const QString path = m_dir.filePath(name);
    if (!fixtures::writeItemsFile(path, records))
        return {};
    return path;
}

void TestItemOrder::sameOrderAsPlacingOneByOne_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("records");
    // A few sizes at the very small end, then larger files.
    const int sizes[] = {0, 1, 2, 3, 5, 8, 13, 40, 60, 90, 120, 150, 180, 200, 220, 250, 250, 250, 300, 300};
    // The seed doubles as the index into sizes, which gives twenty data rows; seed 0 builds an
    // empty file.
    for (quint32 seed = 0; seed < std::size(sizes); ++seed)
        QTest::addRow("seed %u, %d records", seed, sizes[seed]) << seed << sizes[seed];
}

void TestItemOrder::sameOrderAsPlacingOneByOne()
{
    QFETCH(quint32, seed);
    QFETCH(int, records);

    // The same seed always yields the same records.
    RecordMaker maker(seed);
    std::vector<ItemRecord> items;
    for (int i = 0; i < records; ++i)
        items.push_back(maker.make());
    const QString path = writeFile(QStringLiteral("random-%1.dat").arg(seed), items);
    QVERIFY(!path.isEmpty());

    // A separate generator, seeded from the same seed, picks the hidden rows and the unused box
    // entries, so the records stay the same however many draws that takes.
    QRandomGenerator random(seed + 1000);
    ListFilter showAll;
    showAll.rows.fill(true);
    showAll.rows[SmithingOnlyRow] = false;
    showAll.showUnnamed = true;
    ListFilter someHidden;
    // Each row, the smithing row included, is checked with 70% chance.
    for (bool &row : someHidden.rows)
        row = random.bounded(100) < 70;
    someHidden.showUnnamed = random.bounded(2) == 1;

    // Two filters times 88 settings, and each combination is checked against the slow build.
    for (const ListFilter &filter : {showAll, someHidden}) {
        for (const Config &config : everySortSetting(random)) {
            const QString where = config.describe();
            QString mismatch;
            const LiteralList expected = literalBuild(items, filter, config.sort, &mismatch);
            QVERIFY2(mismatch.isEmpty(), qPrintable(where + QStringLiteral(": ") + mismatch));

            // The whole file is read by the code under test and must give the same item order the
            // one-by-one scan gives.
            const ItemListBuild build = BuildItemList(path, filter, config.sort);
            QCOMPARE(build.status, ReadStatus::Ok);
            std::vector<qint32> order;
            for (const ListedRow &row : build.rows)
                order.push_back(row.itemIndex);
            if (order != expected.listedItems) {
                // Finds the first row where the two orders part, to name it in the failure
                // message.
                size_t at = 0;
                while (at < order.size() && at < expected.listedItems.size()
                       && order[at] == expected.listedItems[at])
                    ++at;
                QFAIL(qPrintable(QStringLiteral("%1: %2 rows, %3 expected; first difference at row %4")
                                     .arg(where).arg(order.size()).arg(expected.listedItems.size()).arg(at)));
            }
            for (size_t p = 0; p < build.rows.size(); ++p) {
                // Both sides are compared after the "-" mapping, which also shows that junk after
                // a name's terminator never reaches a row.
                QCOMPARE(rowText(build.rows[p].name().toByteArray()), expected.rows[p]);
                QCOMPARE(rowText(build.rows[p].nameAlternate().toByteArray()), expected.rowsAlternate[p]);
            }
            // Keys are compared only in modes 2 to 4, the only modes where the slow build records
            // them.
            if (config.sort.mode >= 2 && config.sort.mode <= 4) {
                for (size_t p = 0; p < build.rows.size(); ++p)
                    QCOMPARE(build.rows[p].sortKey, expected.sortKeys[p]);
            }
        }
    }
}

void TestItemOrder::examples_data()
{
    QTest::addColumn<SortSettings>("sort");
    QTest::addColumn<int>("keyField"); // offset the example keys go to, -1 for none
    QTest::addColumn<QList<Example>>("records");
    QTest::addColumn<QList<qint32>>("expected"); // item numbers in row order

    // Only the box that belongs to the mode gets the entry; the other two hold 0.
    auto by = [](int mode, int entry, bool ascending) {
        SortSettings s;
        s.mode = mode;
        s.bonusEntry = mode == 2 ? entry : 0;
        s.requirementEntry = mode == 3 ? entry : 0;
        s.propertyEntry = mode == 4 ? entry : 0;
        s.ascending = ascending;
        return s;
    };
    // Name-order examples: alternate name "x" and key 0, so only the primary name decides.
    auto named = [](std::initializer_list<const char *> names) {
        QList<Example> list;
        for (const char *n : names)
            list.append({QByteArray(n), QByteArrayLiteral("x"), 0});
        return list;
    };
    const int strength = int(ItemField::BonusStrength);
    // Keys 5, 0, 5, -2. Descending gives 5, 5, 0, -2, which are items 0, 2, 1, 3; ascending gives
    // items 3, 1, 0, 2.
    const QList<Example> abcd = {{"A", "", 5}, {"B", "", 0}, {"C", "", 5}, {"D", "", -2}};

    QTest::newRow("strength desc, ties in file order") << by(2, 0, false) << strength << abcd
                                                        << QList<qint32>{0, 2, 1, 3};
    QTest::newRow("strength asc, ties in file order") << by(2, 0, true) << strength << abcd
                                                       << QList<qint32>{3, 1, 0, 2};
    // Entry -1 makes every key -1, so all rows tie and stay in file order in both directions.
    QTest::newRow("strength, no entry selected") << by(2, -1, false) << strength << abcd
                                                 << QList<qint32>{0, 1, 2, 3};
    QTest::newRow("strength, no entry selected, asc") << by(2, -1, true) << strength << abcd
                                                      << QList<qint32>{0, 1, 2, 3};
    QTest::newRow("price compares unsigned") << by(4, 4, false) << int(ItemField::Price)
                                             << QList<Example>{{"cheap", "", 100}, {"dear", "", 40000}}
                                             << QList<qint32>{1, 0};
    QTest::newRow("price compares unsigned, asc") << by(4, 4, true) << int(ItemField::Price)
                                                  << QList<Example>{{"dear", "", 40000}, {"cheap", "", 100}}
                                                  << QList<qint32>{1, 0};
    // 40000 read signed is negative, so "light" (100) comes first in descending order.
    QTest::newRow("weight compares signed") << by(4, 3, false) << int(ItemField::Weight)
                                            << QList<Example>{{"heavy", "", 40000}, {"light", "", 100}}
                                            << QList<qint32>{1, 0};
    // 0xffff reads as -1 and 0x8000 as -32768, so descending order is 0, -1, -32768, which are
    // items 1, 0, 2.
    QTest::newRow("speciality 0xffff is -1") << by(3, 8, false) << int(ItemField::ReqSpeciality)
                                             << QList<Example>{{"a", "", 0xffff}, {"b", "", 0}, {"c", "", 0x8000}}
                                             << QList<qint32>{1, 0, 2};
    // Byte order puts 'B' (0x42) before 'a' (0x61) and 'b' (0x62), so "Banana" comes first.
    QTest::newRow("names, capitals first") << by(1, 0, false) << -1 << named({"apple", "Banana", "banana"})
                                           << QList<qint32>{1, 0, 2};
    QTest::newRow("names desc") << by(1, 0, true) << -1 << named({"apple", "Banana", "banana"})
                                << QList<qint32>{2, 0, 1};
    QTest::newRow("prefix is smaller") << by(1, 0, false) << -1 << named({"abc", "ab", "a"})
                                       << QList<qint32>{2, 1, 0};
    // 'z' is 0x7a, below 0x80 and 0xe9, so it comes first, then "\x80", then "\xe9t\xe9".
    QTest::newRow("bytes above 0x7f after ascii") << by(1, 0, false) << -1 << named({"\xe9t\xe9", "z", "\x80"})
                                                  << QList<qint32>{1, 2, 0};
    QTest::newRow("equal names keep file order") << by(1, 0, false) << -1 << named({"b", "a", "b", "a"})
                                                 << QList<qint32>{1, 3, 0, 2};
    QTest::newRow("equal names keep file order, asc") << by(1, 0, true) << -1 << named({"b", "a", "b", "a"})
                                                      << QList<qint32>{0, 2, 1, 3};
    // Only the primary name decides. The two rows with an empty primary name stay at the bottom in
    // file order in both directions, whatever their alternate names.
    const QList<Example> unnamedPrimary = {{"", "Zed", 0}, {"b", "", 0}, {"", "Alf", 0}, {"a", "", 0}};
    QTest::newRow("empty primary names below named rows") << by(1, 0, false) << -1 << unnamedPrimary
                                                          << QList<qint32>{3, 1, 0, 2};
    QTest::newRow("empty primary names below named rows, asc") << by(1, 0, true) << -1 << unnamedPrimary
                                                               << QList<qint32>{1, 3, 0, 2};
    // A stored "-" is treated like no name, so items 0, 2 and 4 sink to the bottom in file order.
    QTest::newRow("a name of \"-\" sorts as none") << by(1, 0, false) << -1 << named({"-", "b", "", "a", "-"})
                                                   << QList<qint32>{3, 1, 0, 2, 4};
    QTest::newRow("a name of \"-\" sorts as none, asc") << by(1, 0, true) << -1 << named({"-", "b", "", "a"})
                                                        << QList<qint32>{1, 3, 0, 2};
    QTest::newRow("unsorted") << by(0, 0, false) << -1 << named({"c", "a", "b"}) << QList<qint32>{0, 1, 2};
    QTest::newRow("unsorted asc reverses") << by(0, 0, true) << -1 << named({"c", "a", "b"})
                                           << QList<qint32>{2, 1, 0};
    // Mode -1 puts each new row on top, so file order is reversed either way.
    QTest::newRow("no mode selected reverses") << by(-1, 0, false) << -1 << named({"c", "a", "b"})
                                               << QList<qint32>{2, 1, 0};
    QTest::newRow("no mode selected reverses, asc") << by(-1, 0, true) << -1 << named({"c", "a", "b"})
                                                    << QList<qint32>{2, 1, 0};
}

void TestItemOrder::examples()
{
    QFETCH(SortSettings, sort);
    QFETCH(int, keyField);
    QFETCH(QList<Example>, records);
    QFETCH(QList<qint32>, expected);

    std::vector<ItemRecord> items;
    for (const Example &e : records) {
        ItemRecord record = fixtures::makeItem(e.name, e.nameAlternate);
        // With keyField -1 no key is written and the record keeps what makeItem put there.
        if (keyField >= 0)
            kv::writeU16(record.data(), keyField, quint16(e.key));
        items.push_back(record);
    }
    ListFilter showAll;
    showAll.rows.fill(true);
    showAll.rows[SmithingOnlyRow] = false;
    showAll.showUnnamed = true;
    // The same file name is written for every data row.
    const ItemListBuild build = BuildItemList(writeFile(QStringLiteral("example.dat"), items), showAll, sort);
    QCOMPARE(build.status, ReadStatus::Ok);
    QList<qint32> order;
    for (const ListedRow &row : build.rows)
        order.append(row.itemIndex);
    QCOMPARE(order, expected);
}

// Rows need not come from a file: names with zero bytes inside, which no
// record can hold, still order the way placing them one by one does.
void TestItemOrder::rowsMadeInCode()
{
    // Names with zero bytes inside or at the end, and 20-byte names alike apart from a trailing
    // zero. Under byte comparison "a" comes before "a\0", and "a\0" before "a\0\0".
    const QByteArray names[] = {QByteArray("a\0", 2), QByteArray("a"), QByteArray("a\0\0", 3), QByteArray("a\0b", 3),
                                QByteArray(20, 'q') + QByteArray(1, '\0'), QByteArray(20, 'q')};
    for (bool ascending : {false, true}) {
        SortSettings byName;
        byName.mode = 1;
        byName.ascending = ascending;
        std::vector<ListedRow> placed;
        std::vector<ListedRow> rows;
        for (qint32 i = 0; i < qint32(std::size(names)); ++i) {
            // The row carries -1 as its sort key and an empty alternate name, so only the primary
            // bytes matter.
            const ListedRow row(i, -1, names[i], {});
            // placed is built by asking FindListPosition for each row in turn; OrderListedRows
            // must then give the same order in one call on the unsorted rows.
            placed.insert(placed.begin() + FindListPosition(placed, row, byName), row);
            rows.push_back(row);
        }
        OrderListedRows(rows, byName);
        for (size_t p = 0; p < rows.size(); ++p)
            QCOMPARE(rows[p].itemIndex, placed[p].itemIndex);
    }
}

// A header sort's order: keys ascending or descending, ties in position
// order, keys of 0 last when asked; a few keys and enough for the counting
// passes, against a stable sort.
void TestItemOrder::orderByKeys_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<bool>("zeroLast");
    // A 5-key run and a 3000-key run, each in every direction and zero setting: eight data rows.
    for (int count : {5, 3000}) {
        for (bool descending : {false, true}) {
            for (bool zeroLast : {false, true})
                QTest::addRow("%d %s%s", count, descending ? "down" : "up", zeroLast ? " zero last" : "")
                    << count << descending << zeroLast;
        }
    }
}

void TestItemOrder::orderByKeys()
{
    QFETCH(int, count);
    QFETCH(bool, descending);
    QFETCH(bool, zeroLast);
    QRandomGenerator random(7);
    std::vector<quint64> keys(static_cast<size_t>(count));
    for (quint64 &key : keys) {
        // Few distinct small keys (many ties), some large ones, some zero.
        const int pick = random.bounded(4);
        // A quarter of the keys are 0, a quarter are full 64-bit random values, and the rest are
        // 0..5, so ties are common.
        key = pick == 0 ? 0 : pick == 1 ? random.generate64() : quint64(random.bounded(6));
    }
    std::vector<int> expected(keys.size());
    std::iota(expected.begin(), expected.end(), 0);
    // A stable sort of the positions 0..count-1 is the reference, so ties must come out in
    // position order.
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
        const quint64 x = keys[size_t(a)];
        const quint64 y = keys[size_t(b)];
        // With zeroLast, a zero key goes after every nonzero key in either direction, and two
        // zeros compare equal, keeping position order.
        if (zeroLast && (x == 0) != (y == 0))
            return y == 0;
        if (zeroLast && x == 0)
            return false;
        return descending ? x > y : x < y;
    });
    // OrderByKeys returns positions in their sorted order, which is compared with the reference
    // list.
    QCOMPARE(OrderByKeys(keys, descending, zeroLast), expected);
}

// Ranks in the name sort's order, equal names one rank, no name 0: names
// alike in their first eight bytes and more, against CompareListNames.
void TestItemOrder::rankListNames_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("few") << 12;
    QTest::newRow("many") << 2000;
}

void TestItemOrder::rankListNames()
{
    QFETCH(int, count);
    const QByteArray stems[] = {"Draft: Iron Sword", "Draft: Iron Shield", "Draft: Iron", "Axe", "-", "", "\xc4pfel",
                                "Draft: Iron Sword of Dawn", "a", "A"};
    QRandomGenerator random(11);
    std::vector<QByteArray> names;
    for (int i = 0; i < count; ++i) {
        QByteArray name = stems[random.bounded(int(std::size(stems)))];
        // About a third of the named stems get a number 0..19 appended, such as "Axe7". "" and "-"
        // are left alone so they stay unnamed.
        if (!name.isEmpty() && name != "-" && random.bounded(3) == 0)
            name += QByteArray::number(random.bounded(20));
        names.push_back(name);
    }
    // The views point into names, which must outlive them.
    std::vector<QByteArrayView> texts(names.begin(), names.end());
    const std::vector<quint64> ranks = RankListNames(texts);
    QCOMPARE(ranks.size(), texts.size());
    for (size_t a = 0; a < texts.size(); ++a) {
        const bool named = !texts[a].isEmpty() && texts[a] != QByteArrayView("-");
        // Rank 0 is given exactly to "" and "-", and to nothing else.
        QCOMPARE(ranks[a] == 0, !named);
        if (!named)
            continue;
        // Only every seventh name is taken as the second operand, which bounds the 2000-name run
        // to about 2000 · 286 comparisons.
        for (size_t b = 0; b < texts.size(); b += 7) {
            if (ranks[b] == 0)
                continue;
            const int c = CompareListNames(texts[a], texts[b]);
            // The ranks must agree with CompareListNames both in order and in equality, so equal
            // names share one rank.
            QVERIFY2((c < 0) == (ranks[a] < ranks[b]) && (c == 0) == (ranks[a] == ranks[b]),
                     qPrintable(QStringLiteral("%1 / %2").arg(QString::fromLatin1(names[a]), QString::fromLatin1(names[b]))));
        }
    }
}

// Generates a main() that runs the tests without a GUI application object. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestItemOrder)
#include "tst_itemorder.moc"
