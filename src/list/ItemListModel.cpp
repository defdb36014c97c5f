#include "ItemListModel.h"

#include "data/GameText.h"

namespace kv {
namespace {

QString rowText(const GameTextCodec &codec, const QByteArray &name)
{
    static const QString dash = QStringLiteral("-");
    return name.isEmpty() ? dash : codec.decode(name);
}

} // namespace

ItemListModel::ItemListModel(const GameTextCodec &codec, QObject *parent)
    : QAbstractTableModel(parent)
    , m_codec(codec)
{
}

void ItemListModel::setRows(const std::vector<ListedRow> &rows)
{
    beginResetModel();
    m_itemIndexes.clear();
    m_names.clear();
    m_namesAlternate.clear();
    m_itemIndexes.reserve(rows.size());
    m_names.reserve(qsizetype(rows.size()));
    m_namesAlternate.reserve(qsizetype(rows.size()));
    for (const ListedRow &row : rows) {
        m_itemIndexes.push_back(row.itemIndex);
        m_names.append(rowText(m_codec, row.name));
        m_namesAlternate.append(rowText(m_codec, row.nameAlternate));
    }
    endResetModel();
}

void ItemListModel::clear()
{
    beginResetModel();
    m_itemIndexes.clear();
    m_names.clear();
    m_namesAlternate.clear();
    endResetModel();
}

int ItemListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_itemIndexes.size());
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
    return index.column() == AlternateColumn ? m_namesAlternate.at(index.row()) : m_names.at(index.row());
}

} // namespace kv
