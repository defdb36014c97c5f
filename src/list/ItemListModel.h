#pragma once

#include "ItemList.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>

namespace kv {

class GameTextCodec;

// The rows of both item list boxes: column 0 holds the primary names, column 1
// the alternate names ("-" for an empty name). One model holds the rows of
// both views, so their rows can never disagree; each view shows its column
// through an ItemListColumn. A row's tooltip is its name in both languages.
class ItemListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { PrimaryColumn = 0, AlternateColumn = 1 };

    explicit ItemListModel(const GameTextCodec &codec, QObject *parent = nullptr);

    // Replaces every row at once; the views see one reset.
    void setRows(std::vector<ListedRow> rows);
    void clear();

    qint32 itemIndexAt(int row) const { return m_rows.at(size_t(row)).itemIndex; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    const GameTextCodec &m_codec;
    // The raw names; a row's text is decoded when a view asks for it, so a
    // new list costs nothing for the rows nobody looks at.
    std::vector<ListedRow> m_rows;
};

// One column of an ItemListModel as a list of its own: a view of it holds
// (and tells screen readers of) only the names it shows. The rows change only
// as a whole, with the model's reset.
class ItemListColumn : public QAbstractListModel
{
    Q_OBJECT

public:
    ItemListColumn(ItemListModel *rows, ItemListModel::Column column, QObject *parent = nullptr);

    ItemListModel *rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    ItemListModel *m_rows;
    int m_column;
};

} // namespace kv
