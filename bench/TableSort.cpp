// A click on a column header of the workspace's item table, against a plain
// read.

#include "Benchmark.h"
#include "Measuring.h"

#include "data/ItemTable.h"
#include "data/RecordFile.h"
#include "database/ItemDatabase.h"
#include "database/ShownItem.h"
#include "form/TFormMain.h"
#include "frame/MainFrame.h"
#include "list/ItemList.h"
#include "list/ItemListModel.h"
#include "list/ItemOrder.h"
#include "workspace/ItemTableModel.h"
#include "workspace/WorkspaceWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

namespace kv::bench {
namespace {

// The table's column titled `title`; the run stops without it.
int columnTitled(const ItemTableModel &model, const QString &title)
{
    for (int column = 0; column < model.columnCount(); ++column) {
        if (model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() == title)
            return column;
    }
    qFatal("the table has no column %s", qPrintable(title));
}

// A left click in the middle of the column's header, as the mouse gives it.
void clickHeader(QHeaderView &header, int column)
{
    const QPoint at(header.sectionViewportPosition(column) + header.sectionSize(column) / 2, header.height() / 2);
    const QPoint global = header.viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(header.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(header.viewport(), &release);
}

// The item order a sort by `title` ascending must give, worked out from the
// records read on their own: prices as numbers, ties in list order; names
// by CompareListNames, the unnamed rows below in list order.
std::vector<qint32> expectedOrder(const QString &title, const ItemListModel &list, const ItemTable &records)
{
    const int rows = list.rowCount();
    std::vector<qint32> items;
    if (title == QLatin1String("Price")) {
        std::vector<std::pair<quint16, int>> keyed;
        for (int row = 0; row < rows; ++row)
            keyed.emplace_back(records.record(list.itemIndexAt(row)).Price(), row);
        std::sort(keyed.begin(), keyed.end());
        for (const auto &[price, row] : keyed)
            items.push_back(list.itemIndexAt(row));
        return items;
    }
    std::vector<std::pair<std::string, int>> named;
    std::vector<qint32> unnamed;
    for (int row = 0; row < rows; ++row) {
        const qint32 item = list.itemIndexAt(row);
        const ItemRecord record = records.record(item);
        const QByteArrayView name = record.Name();
        if (name.isEmpty() || name == QByteArrayView("-"))
            unnamed.push_back(item);
        else
            named.emplace_back(std::string(name.data(), size_t(name.size())), row);
    }
    std::sort(named.begin(), named.end(), [](const auto &a, const auto &b) {
        const int c = CompareListNames(QByteArrayView(a.first.data(), qsizetype(a.first.size())),
                                       QByteArrayView(b.first.data(), qsizetype(b.first.size())));
        return c != 0 ? c < 0 : a.second < b.second;
    });
    for (const auto &[name, row] : named)
        items.push_back(list.itemIndexAt(row));
    items.insert(items.end(), unnamed.begin(), unnamed.end());
    return items;
}

void checkOrder(const ItemTableModel &table, const std::vector<qint32> &expected, const QString &title)
{
    if (size_t(table.rowCount()) != expected.size())
        qFatal("sorted by %s: %d rows shown, %zu expected", qPrintable(title), table.rowCount(), expected.size());
    for (size_t row = 0; row < expected.size(); ++row) {
        if (table.itemIndexAt(int(row)) != expected[row])
            qFatal("sorted by %s: row %zu shows item %d, expected %d", qPrintable(title), row,
                   table.itemIndexAt(int(row)), expected[row]);
    }
}

// Every row listed in file order, the card of a row in the middle shown, in
// the workspace with the user's column Price.
WorkspaceWindow &showEveryRow(MainFrame &frame, const QString &path, int records)
{
    TFormMain &form = *frame.form();
    frame.setLayout(MainFrame::Layout::Classic);
    auto *filter = control<QListView>(form, "CheckListBoxFilter");
    for (int row = 0; row < FilterRowCount; ++row)
        filter->model()->setData(filter->model()->index(row, 0), row != SmithingOnlyRow ? Qt::Checked : Qt::Unchecked,
                                 Qt::CheckStateRole);
    {
        const QSignalBlocker quiet(control<QCheckBox>(form, "CheckBoxFilterUnnamedItems"));
        control<QCheckBox>(form, "CheckBoxFilterUnnamedItems")->setChecked(true);
        const QSignalBlocker quietSort(control<QComboBox>(form, "ComboBoxItemSort"));
        control<QComboBox>(form, "ComboBoxItemSort")->setCurrentIndex(0); // file order
    }
    frame.findField()->clear();
    form.setItemsFileName(path);
    form.ReloadItemList();
    frame.setLayout(MainFrame::Layout::Workspace);
    WorkspaceWindow &workspace = *frame.workspace();
    workspace.tableModel()->setExtraColumns({QStringLiteral("Price")});
    const qint32 shown = form.listedItem(records / 2);
    frame.shown().show(shown);
    workspace.selectItem(shown);
    QCoreApplication::processEvents();
    if (workspace.tableModel()->rowCount() != records)
        qFatal("%d rows in the table of %d", workspace.tableModel()->rowCount(), records);
    return workspace;
}

// Clicks on `column` until the table is back in the list's order.
void unsort(WorkspaceWindow &workspace, int column)
{
    for (int i = 0; i < 3 && workspace.tableModel()->sortColumn(); ++i)
        clickHeader(*workspace.table()->horizontalHeader(), column);
    if (workspace.tableModel()->sortColumn())
        qFatal("the table stays sorted");
    QCoreApplication::processEvents();
}

// A click that sorts the whole table by a column, up to the table painted.
// The first sort by a column after a build works out every row's key (for a
// number, reading the records); that click is timed apart (first_ms), the
// others find the keys made.
int benchTableSort(MainFrame &frame, const QString &path, int records, int repetitions)
{
    WorkspaceWindow &workspace = showEveryRow(frame, path, records);
    ItemTableModel &table = *workspace.tableModel();
    QHeaderView &header = *workspace.table()->horizontalHeader();
    ItemDatabase &database = frame.database();
    ItemTable plain;
    if (plain.load(path).status != ReadStatus::Ok || plain.count() != records)
        qFatal("can't read %s", qPrintable(path));

    int missed = 0;
    for (const QString &title : {QStringLiteral("Price"), QStringLiteral("Name")}) {
        const int column = columnTitled(table, title);
        const std::vector<qint32> expected = expectedOrder(title, *database.listModel(), plain);
        std::vector<double> sorts, firsts, reads;
        for (int i = 0; i < repetitions; ++i) {
            unsort(workspace, column);
            database.rebuild();
            QCoreApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            clickHeader(header, column);
            QCoreApplication::processEvents();
            firsts.push_back(double(timer.nsecsElapsed()) / 1e6);
            checkOrder(table, expected, title);

            unsort(workspace, column);
            timer.restart();
            clickHeader(header, column);
            QCoreApplication::processEvents();
            sorts.push_back(double(timer.nsecsElapsed()) / 1e6);
            checkOrder(table, expected, title);
            reads.push_back(timePlainRead(path, records));
        }
        unsort(workspace, column);

        const double sort = median(sorts);
        const double read = median(reads);
        std::printf("table-sort records=%d column=%s sort_ms=%.2f read_ms=%.2f ratio=%.2f first_ms=%.2f\n", records,
                    qPrintable(title), sort, read, sort / read, median(firsts));
        std::fflush(stdout);
        if (sort / read > 1) {
            std::fprintf(stderr, "target missed: table-sort ratio %.2f > 1\n", sort / read);
            ++missed;
        }
    }
    table.setExtraColumns({});
    frame.setLayout(MainFrame::Layout::Classic);
    return missed;
}

} // namespace

int tableSort(BenchContext &context)
{
    int missed = 0;
    if (context.options.wanted("--table-sort", QStringLiteral("1"))) {
        for (int records : context.sizes)
            missed += benchTableSort(context.frame, context.files[records], records, context.repetitions());
    }
    return missed;
}

} // namespace kv::bench
