/*
 * Holds the built list rows in one table model and, optionally, a list of shown positions into
 * them; row numbers seen by views map through builtPosition() to a built row. Names stay raw bytes
 * until data() decodes them with the current codec. setRows and clear replace the rows and bump
 * the generation, while showOnly and showAll only change which rows are shown. Each ItemListColumn
 * follows the table's resets and data changes and serves one column as a flat list.
 */
#include "ItemListModel.h"

#include "data/GameText.h"

namespace kv {
namespace {

QString rowText(const GameTextCodec &codec, QByteArrayView name)
{
    // An empty name shows as "-" rather than being decoded.
    static const QString dash = QStringLiteral("-");
    return name.isEmpty() ? dash : codec.decode(name);
}

} // namespace

ItemListModel::ItemListModel(const GameTextCodec &codec, QObject *parent)
    : QAbstractTableModel(parent)
    , m_codec(codec)
{
}

void ItemListModel::setRows(std::vector<ListedRow> rows)
{
    // Any narrowing is dropped and the generation moves on, so anything worked out from the old
    // rows is known to be stale.
    beginResetModel();
    m_rows = std::move(rows);
    m_shown.clear();
    m_narrowed = false;
    ++m_generation;
    endResetModel();
}

void ItemListModel::clear()
{
    beginResetModel();
    // The rows' memory goes too: a rebuild then holds one list at a time.
    std::vector<ListedRow>().swap(m_rows);
    // Swapping with an empty vector frees the shown positions' memory, which clear() would keep.
    std::vector<int>().swap(m_shown);
    m_narrowed = false;
    ++m_generation;
    endResetModel();
}

void ItemListModel::setCodec(const GameTextCodec &codec)
{
    m_codec = codec;
    // A dataChanged over both columns, rather than a reset, lets the views keep their selection
    // and scroll position.
    if (rowCount() > 0)
        emit dataChanged(index(0, PrimaryColumn), index(rowCount() - 1, AlternateColumn),
                         {Qt::DisplayRole, Qt::AccessibleTextRole});
}

bool ItemListModel::showOnly(std::vector<int> positions)
{
    // An identical narrowing returns false without a reset, so the views keep their state.
    if (m_narrowed && positions == m_shown)
        return false;
    beginResetModel();
    m_shown = std::move(positions);
    m_narrowed = true;
    endResetModel();
    return true;
}

bool ItemListModel::showAll()
{
    if (!m_narrowed)
        return false;
    beginResetModel();
    m_shown.clear();
    m_narrowed = false;
    endResetModel();
    return true;
}

QModelIndex ItemListModel::index(int row, int column, const QModelIndex &parent) const
{
    // Bounds are checked against shownCount() directly, without calling rowCount().
    if (parent.isValid() || row < 0 || size_t(row) >= shownCount() || column < 0 || column > AlternateColumn)
        return {};
    return createIndex(row, column);
}

int ItemListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(shownCount());
}

int ItemListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ItemListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const size_t position = builtPosition(index.row());
    // A shown position at or past the end of the built rows yields an empty value.
    if (position >= m_rows.size())
        return {};
    const ListedRow &row = m_rows[position];
    if (role == Qt::ToolTipRole)
        return rowText(m_codec, row.name()) + QLatin1Char('\n') + rowText(m_codec, row.nameAlternate());
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    return rowText(m_codec, index.column() == AlternateColumn ? row.nameAlternate() : row.name());
}

ItemListColumn::ItemListColumn(ItemListModel *rows, ItemListModel::Column column, QObject *parent)
    : QAbstractListModel(parent)
    , m_rows(rows)
    , m_column(column)
{
    // The column resets together with the table, so its row count always matches the table's.
    connect(rows, &QAbstractItemModel::modelAboutToBeReset, this, &ItemListColumn::beginResetModel);
    connect(rows, &QAbstractItemModel::modelReset, this, &ItemListColumn::endResetModel);
    // Texts that read anew (another code page) repaint the rows they touch.
    connect(rows, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
                if (topLeft.column() > m_column || bottomRight.column() < m_column)
                    return;
                emit dataChanged(index(topLeft.row(), 0), index(bottomRight.row(), 0), roles);
            });
}

QModelIndex ItemListColumn::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || column != 0 || row < 0 || row >= m_rows->shownRowCount())
        return {};
    return createIndex(row, 0);
}

int ItemListColumn::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows->shownRowCount();
}

QVariant ItemListColumn::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() != 0)
        return {};
    // The same row of the table model is asked for this column's index.
    return m_rows->data(m_rows->index(index.row(), m_column), role);
}

} // namespace kv
