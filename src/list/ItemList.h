#pragma once

#include "data/ItemRecord.h"
#include "data/RecordFile.h"

#include <QByteArrayView>

#include <algorithm>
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

// One listed record: what the rows show and what the order needs. The names
// are kept inline (each at most 40 bytes), so a list of rows is one block of
// memory: a rebuild of a big file makes no allocation per row.
struct ListedRow {
    static constexpr int NameWidth = 40;

    ListedRow() = default;
    ListedRow(qint32 itemIndex, qint32 sortKey, QByteArrayView name, QByteArrayView nameAlternate)
        : itemIndex(itemIndex)
        , sortKey(sortKey)
    {
        setNames(name, nameAlternate);
    }

    // Raw game text, empty when none.
    QByteArrayView name() const { return QByteArrayView(m_names.data(), m_nameSize); }
    QByteArrayView nameAlternate() const { return QByteArrayView(m_names.data() + NameWidth, m_nameAlternateSize); }
    // Longer texts are cut at NameWidth bytes, the width of the record's fields.
    void setNames(QByteArrayView name, QByteArrayView nameAlternate)
    {
        m_nameSize = quint8(std::min<qsizetype>(name.size(), NameWidth));
        m_nameAlternateSize = quint8(std::min<qsizetype>(nameAlternate.size(), NameWidth));
        std::copy_n(name.data(), m_nameSize, m_names.data());
        std::copy_n(nameAlternate.data(), m_nameAlternateSize, m_names.data() + NameWidth);
    }

    qint32 itemIndex = 0;
    qint32 sortKey = -1; // CurrentSortKey of the record

private:
    quint8 m_nameSize = 0;
    quint8 m_nameAlternateSize = 0;
    std::array<char, 2 * NameWidth> m_names{};
};

// Whether the filters keep a record, tested in the window's order: unnamed,
// the ten category rows, then "Smithing items only".
bool PassesFilter(const ItemRecord &record, const ListFilter &filter);

// Sees every whole record that a list build reads, kept or not, in file order,
// so that other indexes of the file are built from the same read.
class RecordObserver
{
public:
    virtual ~RecordObserver() = default;
    // The build starts reading (also when the file then can't be opened).
    virtual void startRecords() = 0;
    virtual void recordRead(qint32 itemIndex, const ItemRecord &record) = 0;
};

struct ItemListBuild {
    std::vector<ListedRow> rows; // in row order
    // Ok: read to the end. NotOpened: no rows. Failed: the rows read before
    // the failure stay, in order.
    ReadStatus status = ReadStatus::Ok;
};

// Reads the whole items file, keeps what passes the filters and orders it.
// A trailing part-record is ignored.
ItemListBuild BuildItemList(const QString &itemsFileName, const ListFilter &filter, const SortSettings &sort,
                            RecordObserver *observer = nullptr);

} // namespace kv
