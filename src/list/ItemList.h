#pragma once

#include "data/ItemRecord.h"
#include "data/RecordFile.h"

#include <QByteArray>

#include <array>
#include <vector>

namespace kv {

// The filter rows of the window, in their order, with the ItemType each
// unchecked category row hides. Row 10 is "Smithing items only".
constexpr int FilterRowCount = 11;
constexpr int SmithingOnlyRow = 10;
constexpr std::array<qint16, 10> FilterRowItemTypes = {6, 7, 8, 4, 5, 2, 3, 0, 1, 99};

struct ListFilter {
    std::array<bool, FilterRowCount> rows{}; // check marks, in the box's order
    bool showUnnamed = false;
};

// The sort controls. An entry of -1 means the box has no selected entry.
struct SortSettings {
    int mode = 0; // 0 unsorted, 1 name, 2 bonus, 3 requirement, 4 property, -1 none
    int bonusEntry = 0;
    int requirementEntry = 0;
    int propertyEntry = 0;
    bool ascending = false;
};

// One listed record: what the rows show and what the order needs.
struct ListedRow {
    qint32 itemIndex = 0;
    qint32 sortKey = -1;      // CurrentSortKey of the record
    QByteArray name;          // raw primary name, empty when none
    QByteArray nameAlternate; // raw alternate name, empty when none
};

// Whether the filters keep a record, tested in the window's order: unnamed,
// the ten category rows, then "Smithing items only".
bool PassesFilter(const ItemRecord &record, const ListFilter &filter);

struct ItemListBuild {
    std::vector<ListedRow> rows; // in row order
    // Ok: read to the end. NotOpened: no rows. Failed: the rows read before
    // the failure stay, in order.
    ReadStatus status = ReadStatus::Ok;
};

// Reads the whole items file, keeps what passes the filters and orders it.
// A trailing part-record is ignored.
ItemListBuild BuildItemList(const QString &itemsFileName, const ListFilter &filter, const SortSettings &sort);

} // namespace kv
