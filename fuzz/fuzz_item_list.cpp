// The list build over an arbitrary items file. The first five bytes choose the
// filter, the sort mode and direction, the sub-sort entries, how many bytes
// each read hands out and how large the file claims to be; the rest is the
// file. Each input is built once and checked against the rules one by one:
// building it in every mode and direction made the fuzzer ten times slower,
// and the fuzzer reaches every mode through the bytes anyway.

#include "FuzzSupport.h"

#include "data/GameText.h"
#include "list/ItemList.h"
#include "list/ItemListModel.h"
#include "list/ItemOrder.h"

#include <cstring>
#include <set>

using namespace kv;
using kv::fuzz::check;

namespace {

const QString ItemsPath = QStringLiteral("/fuzz/items.dat");

// Entries from -1 (no selection) to a little past the box's last entry.
int entry(std::uint8_t byte, int entries)
{
    return int(byte % (entries + 3)) - 1;
}

void checkBuild(const QByteArray &file, const ListFilter &filter, const SortSettings &sort)
{
    const ItemListBuild build = BuildItemList(ItemsPath, filter, sort);
    check(build.status == ReadStatus::Ok, "a file read to its end builds without failure");

    const qsizetype records = file.size() / ItemRecord::Size;
    std::vector<ItemRecord> all(static_cast<size_t>(records));
    std::vector<ListedRow> expected; // file order, what passes the filter
    for (qsizetype i = 0; i < records; ++i) {
        std::memcpy(all[size_t(i)].data(), file.constData() + i * ItemRecord::Size, ItemRecord::Size);
        const ItemRecord &record = all[size_t(i)];
        if (PassesFilter(record, filter))
            expected.emplace_back(qint32(i), CurrentSortKey(record, sort), record.Name(), record.NameAlternate());
    }
    check(build.rows.size() == expected.size(), "every record that passes the filter is listed once");

    std::set<qint32> seen;
    for (const ListedRow &row : build.rows) {
        check(row.itemIndex >= 0 && row.itemIndex < records, "a row names a whole record of the file");
        check(seen.insert(row.itemIndex).second, "no record is listed twice");
        const ItemRecord &record = all[size_t(row.itemIndex)];
        check(PassesFilter(record, filter), "a listed record passes the filter");
        check(row.sortKey == CurrentSortKey(record, sort), "a row carries its record's sort key");
        check(row.name() == record.Name() && row.nameAlternate() == record.NameAlternate(),
              "a row carries its record's names");
    }

    // The order is the one that placing each record in turn gives.
    std::vector<ListedRow> placed;
    for (const ListedRow &row : expected) {
        const qsizetype p = FindListPosition(placed, row, sort);
        check(p >= 0 && p <= qsizetype(placed.size()), "a list position lies within the list");
        placed.insert(placed.begin() + p, row);
    }
    for (size_t i = 0; i < placed.size(); ++i)
        check(placed[i].itemIndex == build.rows[i].itemIndex, "the built order equals one-by-one placement");

    // Both list boxes show what the rows hold.
    static const GameTextCodec codec(1252);
    ItemListModel model(codec);
    model.setRows(build.rows);
    check(model.rowCount() == int(build.rows.size()), "the model holds every row");
    for (int row = 0; row < model.rowCount(); ++row) {
        check(model.itemIndexAt(row) == build.rows[size_t(row)].itemIndex, "the model maps rows to items");
        for (const int column : {int(ItemListModel::PrimaryColumn), int(ItemListModel::AlternateColumn)}) {
            const QString text = model.data(model.index(row, column), Qt::DisplayRole).toString();
            check(!text.isEmpty(), "an empty name shows as a dash");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 5)
        return 0;
    // Bits 0 to 10: the filter rows; 11 to 13: the sort mode; 14: ascending;
    // 15: unnamed items shown.
    const std::uint16_t rowBits = std::uint16_t(data[0] | (data[1] << 8));
    ListFilter filter;
    for (int row = 0; row < FilterRowCount; ++row)
        filter.rows[size_t(row)] = rowBits & (1u << row);
    filter.showUnnamed = rowBits & 0x8000;
    SortSettings sort;
    // Every mode the box has, no selection (-1) and one past its last entry.
    static const int modes[] = {0, 1, 2, 3, 4, -1, 5};
    sort.mode = modes[((rowBits >> 11) & 7) % 7];
    sort.ascending = rowBits & 0x4000;
    sort.bonusEntry = entry(data[2], 21);
    sort.requirementEntry = entry(data[3], 9);
    sort.propertyEntry = entry(std::uint8_t(data[2] ^ data[3]), 8);

    // 0: the whole file at once; else 1 to 2 * 738 bytes at a time. From 128
    // on the file claims to be larger than it holds: up to 64 KiB, and at 255
    // 1 TiB, far more than any list reserves rows for. One byte value only
    // for that: the rows a build reserves for a large file are one large
    // allocation, which under the sanitizers costs more than ten builds of a
    // small file, and took most of the fuzzer's time when half the inputs
    // claimed sizes of that order.
    const qint64 chunk = data[4] == 0 ? 0 : 1 + ((data[4] - 1) & 0x7f) * 12;
    const qint64 claimed = data[4] < 128 ? 0 : data[4] < 255 ? qint64(1) << (data[4] % 17) : qint64(1) << 40;

    const QByteArray file(reinterpret_cast<const char *>(data + 5), qsizetype(size - 5));
    const fuzz::BytesAsFile items(ItemsPath, file, chunk, claimed);
    checkBuild(file, filter, sort);
    return 0;
}
