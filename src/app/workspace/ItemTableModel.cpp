/*
 * Presents the database's list model as a table whose rows follow the list and whose columns are
 * the number and the two names, the current sort key's field and the user's chosen extra columns.
 * Every structural change goes through beginChange and endChange, one guarded model reset that
 * rebuilds the columns, reads records when a field column needs them and recomputes the
 * header-sort order. That order maps table rows to list rows (m_order) and back (m_tableRows,
 * built on demand), and sort keys are cached per list build in m_keys. The Changed column shows
 * texts handed in through setChangedTexts.
 */
#include "workspace/ItemTableModel.h"
#include "platform/LanguageChange.h"

#include "database/ItemDatabase.h"
#include "export/ItemFields.h"
#include "list/ItemListModel.h"
#include "list/ItemOrder.h"

#include <algorithm>
#include <limits>

namespace {

// The titles of the two columns that are not record fields; columnNamed matches them without
// regard to case.
const QString RecipeColumn = QStringLiteral("Recipe");
const QString ChangedColumn = QStringLiteral("Changed");

} // namespace

ItemTableModel::ItemTableModel(kv::ItemDatabase &database, QObject *parent)
    : QAbstractTableModel(parent)
    , m_database(database)
    , m_list(database.listModel())
{
    resetColumns();
    // On a change of language only the headers and display texts are announced again; rows and
    // columns stay as they are.
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, [this] {
        if (columnCount() > 0)
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
    });
    // The list's resets are wrapped in this model's own reset, so that both change together; the
    // m_resetting guard turns repeated begins into one reset.
    connect(m_list, &QAbstractItemModel::modelAboutToBeReset, this, &ItemTableModel::beginChange);
    connect(m_list, &QAbstractItemModel::modelReset, this, &ItemTableModel::endChange);
    // Any change in the list's data is passed on as a change of every cell, since no mapping from
    // list columns to table columns is kept.
    connect(m_list, &QAbstractItemModel::dataChanged, this, [this] {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
    // A header sort waits for the end of a build: until then the records
    // are the last build's.
    connect(&m_database, &kv::ItemDatabase::listCleared, this, [this] { m_building = true; });
    // The sort key's column comes and goes with the sort the list is built by.
    connect(&m_database, &kv::ItemDatabase::listBuilt, this, [this] {
        // Clearing m_building before the reset lets endChange read the records and order the rows
        // for the new build; from listCleared until here both are skipped, because the records are
        // still the last build's.
        m_building = false;
        beginChange();
        endChange();
    });
}

// The names are the table's own columns already.
static bool isFixedColumn(const kv::ItemFieldInfo &field)
{
    // Name and NameAlternate are already fixed columns, so they are never offered or accepted as
    // extra ones.
    return qstrcmp(field.name, "Name") == 0 || qstrcmp(field.name, "NameAlternate") == 0;
}

QStringList ItemTableModel::availableColumns()
{
    QStringList names;
    for (const kv::ItemFieldInfo &field : kv::ItemFields()) {
        if (!isFixedColumn(field))
            names.append(QString::fromLatin1(field.name));
    }
    // The two computed columns come after every record field, Recipe before Changed.
    names.append(RecipeColumn);
    names.append(ChangedColumn);
    return names;
}

std::optional<ItemTableModel::Column> ItemTableModel::columnNamed(const QString &name)
{
    // Titles come back in their canonical spelling, so "recipe" and "RECIPE" both become "Recipe"
    // and compare equal in m_extra.
    if (name.compare(RecipeColumn, Qt::CaseInsensitive) == 0)
        return Column{Column::Kind::Recipe, nullptr, RecipeColumn};
    if (name.compare(ChangedColumn, Qt::CaseInsensitive) == 0)
        return Column{Column::Kind::Changed, nullptr, ChangedColumn};
    for (const kv::ItemFieldInfo &field : kv::ItemFields()) {
        if (!isFixedColumn(field) && name.compare(QLatin1StringView(field.name), Qt::CaseInsensitive) == 0)
            return Column{Column::Kind::Field, &field, QString::fromLatin1(field.name)};
    }
    return std::nullopt;
}

void ItemTableModel::setExtraColumns(const QStringList &names)
{
    // Unknown names are dropped and each column is kept once, in first-seen order; for example,
    // "recipe" followed by "Recipe" yields a single "Recipe".
    QStringList known;
    for (const QString &name : names) {
        const std::optional<Column> column = columnNamed(name);
        if (column && !known.contains(column->title))
            known.append(column->title);
    }
    // The same columns in the same order cause neither a reset nor a retry of the records.
    if (known == m_extra)
        return;
    // Columns chosen anew read a file that failed before again.
    m_database.retryRecords();
    beginChange();
    m_extra = known;
    endChange();
}

bool ItemTableModel::showsChangedColumn() const
{
    return std::any_of(m_columns.begin(), m_columns.end(),
                       [](const Column &column) { return column.kind == Column::Kind::Changed; });
}

void ItemTableModel::setChangedTexts(const std::unordered_map<qint32, QByteArray> &texts, const QString &note)
{
    // The texts are copied. Cached sort keys are thrown away only when they were built for the
    // Changed column.
    m_changed = texts;
    m_changedNote = note;
    if (m_keys.kind == Column::Kind::Changed)
        m_keys.valid = false;
    // When the header sort is by the Changed column, the rows must be ordered again, which takes a
    // full reset; otherwise only the Changed columns' headers, whose tooltip is the note, and
    // their cells are announced.
    if (m_sortColumn && m_columns[size_t(*m_sortColumn)].kind == Column::Kind::Changed) {
        beginChange();
        endChange(); // orders the rows by the new texts
        return;
    }
    for (int column = 0; column < columnCount(); ++column) {
        if (m_columns[size_t(column)].kind != Column::Kind::Changed)
            continue;
        emit headerDataChanged(Qt::Horizontal, column, column);
        if (rowCount() > 0)
            emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::DisplayRole});
    }
}

QByteArrayView ItemTableModel::changedTextOf(qint32 item) const
{
    const auto found = m_changed.find(item);
    // An item without a text gets an empty view, which ranks as no text.
    return found == m_changed.end() ? QByteArrayView() : QByteArrayView(found->second);
}

void ItemTableModel::beginChange()
{
    // Only the first begin opens a model reset; later begins made before endChange join it, and
    // endChange without an open reset does nothing.
    if (m_resetting)
        return;
    m_resetting = true;
    beginResetModel();
}

void ItemTableModel::endChange()
{
    if (!m_resetting)
        return;
    // The column count before resetColumns tells whether the set of columns changed, which ends a
    // header sort.
    const int before = columnCount();
    resetColumns();
    // A field's column reads the records here, as long work with its
    // progress, and not in a paint, which only shows what was read.
    if (!m_building
        && std::any_of(m_columns.begin(), m_columns.end(), [](const Column &c) { return c.kind == Column::Kind::Field; }))
        m_database.records();
    // A header sort by a column that went away ends.
    if (m_sortColumn && (*m_sortColumn >= columnCount() || columnCount() != before))
        m_sortColumn.reset();
    // The rows are ordered only after the columns are final. m_resetting is cleared before
    // endResetModel, so a call made by a view that answers modelReset can open a reset of its own.
    order();
    m_resetting = false;
    endResetModel();
}

void ItemTableModel::resetColumns()
{
    // The number, name and alternate-name columns always come first; the two names' headers are
    // translated by their kind, not by these titles.
    m_columns = {{Column::Kind::Number, nullptr, QStringLiteral("#")},
                 {Column::Kind::Name, nullptr, QStringLiteral("Name")},
                 {Column::Kind::Alternate, nullptr, QStringLiteral("Alternate name")}};
    const kv::ItemFieldInfo *keyField = nullptr;
    // When the list's sort has a key field, each field at the key's offset is added after the
    // fixed columns.
    if (const std::optional<kv::ItemField> key = kv::SortKeyField(m_database.sort())) {
        for (const kv::ItemFieldInfo &field : kv::ItemFields()) {
            if (field.offset == int(*key)) {
                keyField = &field;
                m_columns.push_back({Column::Kind::Field, &field, QString::fromLatin1(field.name)});
            }
        }
    }
    // A chosen column that the sort key shows already is not shown twice;
    // it stays chosen for when the list is sorted otherwise.
    for (const QString &name : std::as_const(m_extra)) {
        const std::optional<Column> column = columnNamed(name);
        // A chosen field that is the key's column is skipped, but it stays in m_extra and shows
        // again once the sort changes.
        if (column && !(keyField && column->kind == Column::Kind::Field && column->field == keyField))
            m_columns.push_back(*column);
    }
}

void ItemTableModel::sortRows(std::optional<int> column, Qt::SortOrder order)
{
    // A column out of range ends the header sort instead of indexing past m_columns; nullopt
    // brings back list order.
    if (column && (*column < 0 || *column >= columnCount()))
        column.reset();
    beginChange();
    m_sortColumn = column;
    m_sortOrder = order;
    endChange(); // orders the rows
}

qint64 ItemTableModel::numberOf(const Column &column, int listRow) const
{
    // The list row is turned into its item first, so numbers are read by item, not by position.
    return numberOfItem(column, m_list->itemIndexAt(listRow));
}

qint64 ItemTableModel::numberOfItem(const Column &column, qint32 item) const
{
    switch (column.kind) {
    case Column::Kind::Number:
        return item;
    case Column::Kind::Recipe:
        // 1 for an item that has a recipe, 0 otherwise; data shows these as "yes" or nothing.
        return m_database.recipes().find(item) != nullptr ? 1 : 0;
    case Column::Kind::Field: {
        const kv::ItemTable &records = m_database.loadedRecords();
        // The lowest qint64 marks an item without a record: data shows it as an empty cell and
        // keysOf gives it key 0.
        if (!records.contains(item))
            return std::numeric_limits<qint64>::min();
        const char *record = records.recordData(item);
        // The field's kind decides whether readU16 or readS16 reads it at the field's offset;
        // either way the result is widened to qint64.
        return column.field->kind == kv::ItemFieldInfo::Kind::Unsigned ? qint64(kv::readU16(record, column.field->offset))
                                                                       : qint64(kv::readS16(record, column.field->offset));
    }
    default:
        return 0;
    }
}

bool ItemTableModel::isText(const Column &column)
{
    return column.kind == Column::Kind::Name || column.kind == Column::Kind::Alternate
        || column.kind == Column::Kind::Changed || (column.kind == Column::Kind::Field && column.field->kind == kv::ItemFieldInfo::Kind::Text);
}

// A text's key is its rank among the texts of the column, 0 for none. A
// number's is the number moved above 0, the key of the rows without a record.
const std::vector<quint64> &ItemTableModel::keysOf(const Column &column)
{
    BuiltKeys &made = m_keys;
    const quint64 generation = m_list->builtGeneration();
    // One column's keys are cached. They are reused while the list build's generation, the column
    // kind and the field all match, so a sort by another column rebuilds them.
    if (made.valid && made.generation == generation && made.kind == column.kind && made.field == column.field)
        return made.keys;
    // Marked invalid before the work starts, so keys left half-made by an exception never look
    // valid.
    made.valid = false;
    const std::vector<kv::ListedRow> &built = m_list->builtRows();
    // There is one key per built row, indexed by position in the build, not by the row shown now,
    // which the find field may have narrowed.
    made.keys.assign(built.size(), 0);
    if (isText(column)) {
        // The names are in the list's rows: the records are read only for a
        // text field.
        const kv::ItemTable *records = column.kind == Column::Kind::Field ? &m_database.loadedRecords() : nullptr;
        std::vector<QByteArrayView> texts(built.size());
        for (size_t position = 0; position < built.size(); ++position) {
            const kv::ListedRow &row = built[position];
            if (column.kind == Column::Kind::Name)
                texts[position] = row.name();
            else if (column.kind == Column::Kind::Alternate)
                texts[position] = row.nameAlternate();
            else if (column.kind == Column::Kind::Changed)
                texts[position] = changedTextOf(row.itemIndex);
            else if (records->contains(row.itemIndex))
                texts[position] =
                    kv::readText(records->recordData(row.itemIndex), column.field->offset, column.field->width);
        }
        made.keys = kv::RankListNames(texts);
    } else {
        for (size_t position = 0; position < built.size(); ++position) {
            const qint64 number = numberOfItem(column, built[position].itemIndex);
            if (number != std::numeric_limits<qint64>::min())
                made.keys[position] = quint64(number - qint64(std::numeric_limits<qint32>::min())) + 1;
        }
    }
    // The cache's identity is written only once the keys are complete.
    made.generation = generation;
    made.kind = column.kind;
    made.field = column.field;
    made.valid = true;
    return made.keys;
}

void ItemTableModel::order()
{
    m_order.clear();
    m_tableRows.clear();
    // Without a header sort, or while a build is under way, m_order stays empty and each table row
    // is its list row.
    if (!m_sortColumn || m_building)
        return;
    const Column &column = m_columns[size_t(*m_sortColumn)];
    const std::vector<quint64> &keys = keysOf(column);
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    const int rows = m_list->rowCount();
    std::vector<quint64> rowKeys(static_cast<size_t>(rows));
    // builtPositionOf maps a shown row to its place in the build, which is where keysOf stored its
    // key.
    for (int row = 0; row < rows; ++row)
        rowKeys[size_t(row)] = keys[m_list->builtPositionOf(row)];
    // Rows without a text stay below in list order, either way.
    m_order = kv::OrderByKeys(rowKeys, descending, isText(column));
}

int ItemTableModel::listRow(int row) const
{
    // An empty order means list order; otherwise at() bounds-checks the row before mapping it.
    return m_order.empty() ? row : m_order.at(size_t(row));
}

int ItemTableModel::tableRow(int listRow) const
{
    if (m_order.empty())
        return listRow;
    // order() clears m_tableRows, so a size that differs from m_order's means the inverse map is
    // rebuilt on first use; for example, m_order {2,0,1} gives m_tableRows {1,2,0}.
    if (m_tableRows.size() != m_order.size()) {
        m_tableRows.assign(m_order.size(), -1);
        for (size_t row = 0; row < m_order.size(); ++row)
            m_tableRows[size_t(m_order[row])] = int(row);
    }
    // A list row outside the map, or one the order never names, gives -1.
    return listRow >= 0 && size_t(listRow) < m_tableRows.size() ? m_tableRows[size_t(listRow)] : -1;
}

qint32 ItemTableModel::itemIndexAt(int row) const
{
    return m_list->itemIndexAt(listRow(row));
}

int ItemTableModel::rowOf(qint32 itemIndex) const
{
    // The database gives a list row, which is mapped through the header sort to the table's row;
    // -1 when the item is not listed.
    const int row = m_database.rowOf(itemIndex);
    return row < 0 ? -1 : tableRow(row);
}

QString ItemTableModel::cellText(int row, int column) const
{
    return data(index(row, column), Qt::DisplayRole).toString();
}

int ItemTableModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent has no rows and no columns.
    return parent.isValid() ? 0 : m_list->rowCount();
}

int ItemTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ItemTableModel::data(const QModelIndex &index, int role) const
{
    // An index outside the current rows or columns gives an empty variant.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const Column &column = m_columns[size_t(index.column())];
    // Every role below reads the list row behind the table row, which the header sort may have
    // moved.
    const int row = listRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (column.kind) {
        case Column::Kind::Name:
            return m_list->data(m_list->index(row, kv::ItemListModel::PrimaryColumn), Qt::DisplayRole);
        case Column::Kind::Alternate:
            return m_list->data(m_list->index(row, kv::ItemListModel::AlternateColumn), Qt::DisplayRole);
        case Column::Kind::Recipe:
            return numberOf(column, row) ? tr("yes") : QString();
        case Column::Kind::Changed:
            return QString::fromUtf8(changedTextOf(m_list->itemIndexAt(row)));
        case Column::Kind::Field:
            if (column.field->kind == kv::ItemFieldInfo::Kind::Text) {
                const qint32 item = m_list->itemIndexAt(row);
                const kv::ItemTable &records = m_database.loadedRecords();
                if (!records.contains(item))
                    return QString();
                // A text field is decoded with the database's codec, and an item without a record
                // shows an empty cell.
                return m_database.codec().decode(
                    kv::readText(records.recordData(item), column.field->offset, column.field->width));
            } else {
                const qint64 value = numberOf(column, row);
                // The missing-record marker becomes an empty string; other numbers stay numeric,
                // so views format them and align them to the right.
                return value == std::numeric_limits<qint64>::min() ? QVariant(QString()) : QVariant(value);
            }
        case Column::Kind::Number:
            return numberOf(column, row);
        }
        return {};
    case Qt::ToolTipRole:
        // Every column shows the name column's tooltip.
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
    if (role == Qt::DisplayRole) {
        switch (m_columns[size_t(section)].kind) {
        case Column::Kind::Name:
            // The two names' headers are translated on each call, which is what the constructor's
            // language-change signal relies on; every other column shows its stored title.
            return tr("Name");
        case Column::Kind::Alternate:
            return tr("Alternate name");
        default:
            return m_columns[size_t(section)].title;
        }
    }
    // The Changed column's tooltip is the note passed in with its texts.
    if (role == Qt::ToolTipRole && m_columns[size_t(section)].kind == Column::Kind::Changed)
        return m_changedNote;
    return {};
}
