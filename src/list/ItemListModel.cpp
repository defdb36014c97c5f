#include "ItemListModel.h"

#include "data/GameText.h"

namespace kv {
namespace {

QString rowText(const GameTextCodec &codec, QByteArrayView name)
{
    static const QString dash = QStringLiteral("-");
    return name.isEmpty() ? dash : codec.decode(name);
}

} // namespace

ItemListModel::ItemListModel(const GameTextCodec &codec, QObject *parent)
    : QAbstractTableModel(parent)
    , m_codec(&codec)
{
}

void ItemListModel::setRows(std::vector<ListedRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void ItemListModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void ItemListModel::setCodec(const GameTextCodec &codec)
{
    m_codec = &codec;
    if (!m_rows.empty())
        emit dataChanged(index(0, PrimaryColumn), index(rowCount() - 1, AlternateColumn),
                         {Qt::DisplayRole, Qt::AccessibleTextRole});
}

int ItemListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ItemListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ItemListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    const ListedRow &row = m_rows[size_t(index.row())];
    return rowText(*m_codec, index.column() == AlternateColumn ? row.nameAlternate() : row.name());
}

} // namespace kv
