#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <QByteArray>

#include <optional>
#include <unordered_map>
#include <vector>

namespace kv {
class ItemDatabase;
class ItemListModel;
struct ItemFieldInfo;
} // namespace kv

// The list's rows as a table: "#", "Name", "Alternate name", the current sort
// key's field when the list is sorted by one, then the columns the user chose
// (record fields by export name, "Recipe", "Changed"). It holds no row of its own: the
// rows are the list model's, the values read from the database's records, and
// a header sort is an order of the list's row numbers.
class ItemTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum FixedColumn { NumberColumn = 0, NameColumn = 1, AlternateColumn = 2 };

    explicit ItemTableModel(kv::ItemDatabase &database, QObject *parent = nullptr);

    // Every column the user may add, in record order, then "Recipe" and
    // "Changed".
    static QStringList availableColumns();
    // The chosen columns; unknown names are left out, case is mended.
    void setExtraColumns(const QStringList &names);
    QStringList extraColumns() const { return m_extra; }

    // The "Changed" column's texts by item (UTF-8) and its header's tool tip,
    // which says what they compare.
    bool showsChangedColumn() const;
    void setChangedTexts(const std::unordered_map<qint32, QByteArray> &texts, const QString &note);
    const QString &changedNote() const { return m_changedNote; }

    // Orders the rows by `column` (none: the list's own order). Ties keep
    // the list's order.
    void sortRows(std::optional<int> column, Qt::SortOrder order = Qt::AscendingOrder);
    std::optional<int> sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    // The list model's row at the table's `row`, and back.
    int listRow(int row) const;
    int tableRow(int listRow) const;
    qint32 itemIndexAt(int row) const;
    int rowOf(qint32 itemIndex) const;

    // The text of a cell as the table shows it.
    QString cellText(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Column {
        enum class Kind { Number, Name, Alternate, Field, Recipe, Changed } kind;
        const kv::ItemFieldInfo *field = nullptr;
        QString title;
    };
    static std::optional<Column> columnNamed(const QString &name);
    void resetColumns();
    void beginChange();
    void endChange();
    void order();
    static bool isText(const Column &column);
    QByteArrayView changedTextOf(qint32 item) const;
    qint64 numberOf(const Column &column, int listRow) const;
    qint64 numberOfItem(const Column &column, qint32 item) const;
    const std::vector<quint64> &keysOf(const Column &column);

    kv::ItemDatabase &m_database;
    kv::ItemListModel *m_list;
    std::vector<Column> m_columns;
    QStringList m_extra;
    std::unordered_map<qint32, QByteArray> m_changed;
    QString m_changedNote;
    std::optional<int> m_sortColumn;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    // Table row to list row when sorted by a header; empty in list order.
    std::vector<int> m_order;
    // List row to table row, made when first asked for.
    mutable std::vector<int> m_tableRows;
    // Every built row's key in the column sorted by last, kept until the
    // list is built anew: sorting by it again (the other way, or the rows the
    // find leaves) sorts numbers, without the records or the texts.
    struct BuiltKeys {
        bool valid = false;
        quint64 generation = 0;
        Column::Kind kind = Column::Kind::Number;
        const kv::ItemFieldInfo *field = nullptr;
        std::vector<quint64> keys; // by position in the built rows
    } m_keys;
    bool m_resetting = false;
    bool m_building = false;
};
