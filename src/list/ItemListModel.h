#pragma once

#include "ItemList.h"

#include <QAbstractTableModel>

namespace kv {

class GameTextCodec;

// The rows of both item list boxes: column 0 holds the primary names, column 1
// the alternate names ("-" for an empty name). One model serves both views, so
// their rows can never disagree.
class ItemListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { PrimaryColumn = 0, AlternateColumn = 1 };

    explicit ItemListModel(const GameTextCodec &codec, QObject *parent = nullptr);

    // Replaces every row at once; the views see one reset.
    void setRows(std::vector<ListedRow> rows);
    void clear();
    // Decodes every row anew with `codec`, which must outlive the model; the
    // rows, their order and the views' selection stay as they are.
    void setCodec(const GameTextCodec &codec);

    qint32 itemIndexAt(int row) const { return m_rows.at(size_t(row)).itemIndex; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    const GameTextCodec *m_codec;
    // The raw names; a row's text is decoded when a view asks for it, so a
    // new list costs nothing for the rows nobody looks at.
    std::vector<ListedRow> m_rows;
};

} // namespace kv
