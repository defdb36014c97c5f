#include "workspace/ItemTableModel.h"

#include "database/ItemDatabase.h"
#include "export/ItemFields.h"
#include "list/ItemListModel.h"
#include "list/ItemOrder.h"

#include <algorithm>
#include <numeric>

namespace {

const QString RecipeColumn = QStringLiteral("Recipe");

} // namespace

ItemTableModel::ItemTableModel(kv::ItemDatabase &database, QObject *parent)
    : QAbstractTableModel(parent)
    , m_database(database)
    , m_list(database.listModel())
{
    resetColumns();
    connect(m_list, &QAbstractItemModel::modelAboutToBeReset, this, &ItemTableModel::beginChange);
    connect(m_list, &QAbstractItemModel::modelReset, this, &ItemTableModel::endChange);
    connect(m_list, &QAbstractItemModel::dataChanged, this, [this] {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
    // The sort key's column comes and goes with the sort the list is built by.
    connect(&m_database, &kv::ItemDatabase::listBuilt, this, [this] {
        beginChange();
        endChange();
    });
}

QStringList ItemTableModel::availableColumns()
{
    QStringList names;
    for (const kv::ItemFieldInfo &field : kv::ItemFields())
        names.append(QString::fromLatin1(field.name));
    names.append(RecipeColumn);
    return names;
}

std::optional<ItemTableModel::Column> ItemTableModel::columnNamed(const QString &name)
{
    if (name.compare(RecipeColumn, Qt::CaseInsensitive) == 0)
        return Column{Column::Kind::Recipe, nullptr, RecipeColumn};
    for (const kv::ItemFieldInfo &field : kv::ItemFields()) {
        if (name.compare(QLatin1StringView(field.name), Qt::CaseInsensitive) == 0)
            return Column{Column::Kind::Field, &field, QString::fromLatin1(field.name)};
    }
    return std::nullopt;
}

void ItemTableModel::setExtraColumns(const QStringList &names)
{
    QStringList known;
    for (const QString &name : names) {
        const std::optional<Column> column = columnNamed(name);
        if (column && !known.contains(column->title))
            known.append(column->title);
    }
    if (known == m_extra)
        return;
    beginChange();
    m_extra = known;
    endChange();
}

void ItemTableModel::beginChange()
{
    if (m_resetting)
        return;
    m_resetting = true;
    beginResetModel();
}

void ItemTableModel::endChange()
{
    if (!m_resetting)
        return;
    const int before = columnCount();
    resetColumns();
    // A header sort by a column that went away ends.
    if (m_sortColumn && (*m_sortColumn >= columnCount() || columnCount() != before))
        m_sortColumn.reset();
    order();
    m_resetting = false;
    endResetModel();
}

void ItemTableModel::resetColumns()
{
    m_columns = {{Column::Kind::Number, nullptr, QStringLiteral("#")},
                 {Column::Kind::Name, nullptr, QStringLiteral("Name")},
                 {Column::Kind::Alternate, nullptr, QStringLiteral("Alternate name")}};
    if (const std::optional<kv::ItemField> key = kv::SortKeyField(m_database.sort())) {
        for (const kv::ItemFieldInfo &field : kv::ItemFields()) {
            if (field.offset == int(*key))
                m_columns.push_back({Column::Kind::Field, &field, QString::fromLatin1(field.name)});
        }
    }
    for (const QString &name : std::as_const(m_extra)) {
        if (const std::optional<Column> column = columnNamed(name))
            m_columns.push_back(*column);
    }
}

void ItemTableModel::sortRows(std::optional<int> column, Qt::SortOrder order)
{
    if (column && (*column < 0 || *column >= columnCount()))
        column.reset();
    beginChange();
    m_sortColumn = column;
    m_sortOrder = order;
    this->order();
    endChange();
}

qint64 ItemTableModel::numberOf(const Column &column, int listRow) const
{
    const qint32 item = m_list->itemIndexAt(listRow);
    switch (column.kind) {
    case Column::Kind::Number:
        return item;
    case Column::Kind::Recipe:
        return m_database.recipes().find(item) != nullptr ? 1 : 0;
    case Column::Kind::Field: {
        const kv::ItemTable &records = m_database.records();
        if (!records.contains(item))
            return std::numeric_limits<qint64>::min();
        const char *record = records.recordData(item);
        return column.field->kind == kv::ItemFieldInfo::Kind::Unsigned ? qint64(kv::readU16(record, column.field->offset))
                                                                       : qint64(kv::readS16(record, column.field->offset));
    }
    default:
        return 0;
    }
}

void ItemTableModel::order()
{
    m_order.clear();
    m_tableRows.clear();
    if (!m_sortColumn)
        return;
    const Column &column = m_columns[size_t(*m_sortColumn)];
    const int rows = m_list->rowCount();
    m_order.resize(size_t(rows));
    std::iota(m_order.begin(), m_order.end(), 0);
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    const bool byText = column.kind == Column::Kind::Name || column.kind == Column::Kind::Alternate
        || (column.kind == Column::Kind::Field && column.field->kind == kv::ItemFieldInfo::Kind::Text);
    if (byText) {
        const kv::ItemTable &records = m_database.records();
        const auto textOf = [&](int row) -> QByteArrayView {
            const kv::ListedRow &listed = m_list->rowAt(row);
            if (column.kind == Column::Kind::Name)
                return listed.name();
            if (column.kind == Column::Kind::Alternate)
                return listed.nameAlternate();
            if (!records.contains(listed.itemIndex))
                return {};
            return kv::readText(records.recordData(listed.itemIndex), column.field->offset, column.field->width);
        };
        std::vector<QByteArrayView> texts(static_cast<size_t>(rows));
        for (int row = 0; row < rows; ++row)
            texts[size_t(row)] = textOf(row);
        // As the name sort: rows without a name stay below, either way.
        const auto named = [](QByteArrayView text) { return !text.isEmpty() && text != QByteArrayView("-"); };
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
            const QByteArrayView x = texts[size_t(a)];
            const QByteArrayView y = texts[size_t(b)];
            if (named(x) != named(y))
                return named(x);
            const int c = kv::CompareListNames(x, y);
            return descending ? c > 0 : c < 0;
        });
    } else {
        std::vector<qint64> keys(static_cast<size_t>(rows));
        for (int row = 0; row < rows; ++row)
            keys[size_t(row)] = numberOf(column, row);
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
            return descending ? keys[size_t(a)] > keys[size_t(b)] : keys[size_t(a)] < keys[size_t(b)];
        });
    }
}

int ItemTableModel::listRow(int row) const
{
    return m_order.empty() ? row : m_order.at(size_t(row));
}

int ItemTableModel::tableRow(int listRow) const
{
    if (m_order.empty())
        return listRow;
    if (m_tableRows.size() != m_order.size()) {
        m_tableRows.assign(m_order.size(), -1);
        for (size_t row = 0; row < m_order.size(); ++row)
            m_tableRows[size_t(m_order[row])] = int(row);
    }
    return listRow >= 0 && size_t(listRow) < m_tableRows.size() ? m_tableRows[size_t(listRow)] : -1;
}

qint32 ItemTableModel::itemIndexAt(int row) const
{
    return m_list->itemIndexAt(listRow(row));
}

int ItemTableModel::rowOf(qint32 itemIndex) const
{
    const int row = m_database.rowOf(itemIndex);
    return row < 0 ? -1 : tableRow(row);
}

QString ItemTableModel::cellText(int row, int column) const
{
    return data(index(row, column), Qt::DisplayRole).toString();
}

int ItemTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_list->rowCount();
}

int ItemTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ItemTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const Column &column = m_columns[size_t(index.column())];
    const int row = listRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (column.kind) {
        case Column::Kind::Name:
            return m_list->data(m_list->index(row, kv::ItemListModel::PrimaryColumn), Qt::DisplayRole);
        case Column::Kind::Alternate:
            return m_list->data(m_list->index(row, kv::ItemListModel::AlternateColumn), Qt::DisplayRole);
        case Column::Kind::Recipe:
            return numberOf(column, row) ? QStringLiteral("yes") : QString();
        case Column::Kind::Field:
            if (column.field->kind == kv::ItemFieldInfo::Kind::Text) {
                const qint32 item = m_list->itemIndexAt(row);
                const kv::ItemTable &records = m_database.records();
                if (!records.contains(item))
                    return QString();
                return m_database.codec().decode(
                    kv::readText(records.recordData(item), column.field->offset, column.field->width));
            } else {
                const qint64 value = numberOf(column, row);
                return value == std::numeric_limits<qint64>::min() ? QVariant(QString()) : QVariant(value);
            }
        case Column::Kind::Number:
            return numberOf(column, row);
        }
        return {};
    case Qt::ToolTipRole:
        return m_list->data(m_list->index(row, kv::ItemListModel::PrimaryColumn), Qt::ToolTipRole);
    case Qt::TextAlignmentRole:
        if (column.kind == Column::Kind::Number
            || (column.kind == Column::Kind::Field && column.field->kind != kv::ItemFieldInfo::Kind::Text))
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return {};
    default:
        return {};
    }
}

QVariant ItemTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[size_t(section)].title;
    return {};
}
