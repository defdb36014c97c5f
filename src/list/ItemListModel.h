#pragma once

#include "ItemList.h"

#include "data/GameText.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>

namespace kv {

// The rows of both item list boxes: column 0 holds the primary names, column 1
// the alternate names ("-" for an empty name). One model holds the rows of
// both views, so their rows can never disagree; each view shows its column
// through an ItemListColumn. A row's tooltip is its name in both languages.
//
// The model keeps the whole built list and can show a part of it (what the
// find field leaves), in the list's order; rows, row numbers and itemIndexAt
// speak of the rows shown.
class ItemListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { PrimaryColumn = 0, AlternateColumn = 1 };

    explicit ItemListModel(const GameTextCodec &codec, QObject *parent = nullptr);

    // Replaces every row at once, all of them shown; the views see one reset.
    void setRows(std::vector<ListedRow> rows);
    void clear();
    // Decodes every row anew with `codec`; the rows, their order and the
    // views' selection stay as they are.
    void setCodec(const GameTextCodec &codec);

    // Shows only the built rows at `positions` (ascending); the views see one
    // reset, none when the same rows are shown already. True when the rows
    // shown changed.
    bool showOnly(std::vector<int> positions);
    // Shows every built row again.
    bool showAll();
    bool isNarrowed() const { return m_narrowed; }
    // rowCount() without a parent, for callers on the layout's path.
    int shownRowCount() const { return int(shownCount()); }
    const std::vector<ListedRow> &builtRows() const { return m_rows; }
    const GameTextCodec &codec() const { return m_codec; }

    qint32 itemIndexAt(int row) const { return m_rows.at(builtPosition(row)).itemIndex; }
    // The built row shown at `row`, and where it is among builtRows().
    const ListedRow &rowAt(int row) const { return m_rows.at(builtPosition(row)); }
    size_t builtPositionOf(int row) const { return builtPosition(row); }
    // Changes whenever the built rows do (setRows, clear), not when fewer of
    // them are shown: what is worked out from them holds until then.
    quint64 builtGeneration() const { return m_generation; }

    // The views ask for every row's index when they lay the list out; this
    // one makes no calls back into the model.
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    size_t shownCount() const { return m_narrowed ? m_shown.size() : m_rows.size(); }
    size_t builtPosition(int row) const { return m_narrowed ? size_t(m_shown.at(size_t(row))) : size_t(row); }

    GameTextCodec m_codec;
    // The raw names; a row's text is decoded when a view asks for it, so a
    // new list costs nothing for the rows nobody looks at.
    std::vector<ListedRow> m_rows;
    // The positions in m_rows shown when narrowed. The whole list needs no
    // such vector, so a rebuild costs nothing extra.
    std::vector<int> m_shown;
    bool m_narrowed = false;
    quint64 m_generation = 0;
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

    // A list view lays its rows out asking for two indexes per row; this
    // one asks the model nothing but its row count.
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = {}) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    ItemListModel *m_rows;
    int m_column;
};

} // namespace kv
