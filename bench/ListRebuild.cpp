// The list rebuild the user waits for: the whole window, for every sort mode,
// both ASC states and two filter settings, against a plain read of the file.
// Then the same in the workspace layout, its table showing the rows.

#include "Benchmark.h"
#include "Measuring.h"

#include "database/ItemDatabase.h"
#include "database/ShownItem.h"
#include "form/TFormMain.h"
#include "frame/MainFrame.h"
#include "list/ItemList.h"
#include "list/ItemListModel.h"
#include "workspace/ItemTableModel.h"
#include "workspace/WorkspaceWindow.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QTableView>

#include <cstdio>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace kv::bench {
namespace {

// Where a rebuild's time goes, measured on the core alone (no window): the
// file pass with filter and order, the rows handed to a list model, and the
// model and the rows let go again.
void printStages(const QString &path, int records, const kv::ListFilter &filter, const kv::SortSettings &sort,
                 int repetitions)
{
    std::vector<double> build, model, release;
    kv::ItemListModel list(kv::GameTextCodec::system());
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        auto rows = std::make_unique<kv::ItemListBuild>(kv::BuildItemList(path, filter, sort));
        build.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        list.setRows(std::move(rows->rows));
        model.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        list.clear();
        rows.reset();
        release.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("stages records=%d mode=%d asc=%d filters=%s build_ms=%.2f model_ms=%.2f release_ms=%.2f\n", records,
                sort.mode, int(sort.ascending), filter.showUnnamed ? "all" : "default", median(build), median(model),
                median(release));
}

struct Case {
    int mode;
    bool ascending;
    bool allShown;
};

class Bench
{
public:
    Bench(TFormMain &form, int repetitions)
        : m_form(form)
        , m_repetitions(repetitions)
        , m_list(control<QListView>(form, "ListBoxItems"))
        , m_listAlternate(control<QListView>(form, "ListBoxItemsAlternate"))
        , m_sort(control<QComboBox>(form, "ComboBoxItemSort"))
        , m_bonus(control<QComboBox>(form, "ComboBoxItemSubSortByBonus"))
        , m_requirement(control<QComboBox>(form, "ComboBoxItemSubSortByRequirement"))
        , m_property(control<QComboBox>(form, "ComboBoxItemSubSortByProperty"))
        , m_ascending(control<QCheckBox>(form, "CheckBoxAscendingOrder"))
        , m_unnamed(control<QCheckBox>(form, "CheckBoxFilterUnnamedItems"))
        , m_filter(control<QListView>(form, "CheckListBoxFilter"))
    {
        // One key per keyed mode: Strength, Level, Price.
        m_bonus->setCurrentIndex(0);
        m_requirement->setCurrentIndex(7);
        m_property->setCurrentIndex(4);
    }

    // Also print where the time goes (--stages 1).
    bool stages = false;

    // Sets the controls (which may rebuild on their own), then times explicit
    // rebuilds against plain reads, alternately.
    std::pair<double, double> run(const QString &path, int records, const Case &c)
    {
        m_form.setItemsFileName(path);
        const kv::ListFilter filter = setFilter(c.allShown);
        m_sort->setCurrentIndex(c.mode);
        m_ascending->setChecked(c.ascending);

        kv::SortSettings sort;
        sort.mode = c.mode;
        sort.bonusEntry = m_bonus->currentIndex();
        sort.requirementEntry = m_requirement->currentIndex();
        sort.propertyEntry = m_property->currentIndex();
        sort.ascending = c.ascending;

        m_form.ReloadItemList(); // warm-up
        QCoreApplication::processEvents();
        std::vector<double> rebuilds;
        std::vector<double> reads;
        for (int i = 0; i < m_repetitions; ++i) {
            QElapsedTimer timer;
            timer.start();
            m_form.ReloadItemList();
            QCoreApplication::processEvents();
            rebuilds.push_back(double(timer.nsecsElapsed()) / 1e6);
            reads.push_back(timePlainRead(path, records));
        }
        checkRows(path, filter, sort);
        if (stages)
            printStages(path, records, filter, sort, m_repetitions);
        return {median(rebuilds), median(reads)};
    }

private:
    kv::ListFilter setFilter(bool allShown)
    {
        kv::ListFilter filter;
        QAbstractItemModel *model = m_filter->model();
        if (model->rowCount() != kv::FilterRowCount)
            qFatal("the filter box has %d rows", model->rowCount());
        for (int row = 0; row < kv::FilterRowCount; ++row) {
            // First run: every category but armors, and smithing items only.
            const bool checked = allShown ? row != kv::SmithingOnlyRow : row != 0;
            model->setData(model->index(row, 0), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
            filter.rows[size_t(row)] = checked;
        }
        m_unnamed->setChecked(allShown);
        filter.showUnnamed = allShown;
        return filter;
    }

    // The rows the window shows must be the ones the controls ask for, in
    // both boxes; otherwise the figures are for something else.
    void checkRows(const QString &path, const kv::ListFilter &filter, const kv::SortSettings &sort)
    {
        const kv::ItemListBuild expected = kv::BuildItemList(path, filter, sort);
        const kv::ItemListModel *model = m_form.listModel();
        if (m_list->model()->rowCount() != model->rowCount()
            || m_listAlternate->model()->rowCount() != model->rowCount())
            qFatal("the list boxes don't show the item list's rows");
        if (size_t(model->rowCount()) != expected.rows.size())
            qFatal("%d rows shown, %zu expected", model->rowCount(), expected.rows.size());
        for (size_t row = 0; row < expected.rows.size(); ++row) {
            if (model->itemIndexAt(int(row)) != expected.rows[row].itemIndex)
                qFatal("row %zu shows item %d, expected %d", row, model->itemIndexAt(int(row)),
                       expected.rows[row].itemIndex);
        }
    }

    TFormMain &m_form;
    int m_repetitions;
    QListView *m_list;
    QListView *m_listAlternate;
    QComboBox *m_sort;
    QComboBox *m_bonus;
    QComboBox *m_requirement;
    QComboBox *m_property;
    QCheckBox *m_ascending;
    QCheckBox *m_unnamed;
    QListView *m_filter;
};

// The same rebuilds in the workspace: the filters set in its own box (which
// builds with the order the list has), the table showing the rows with three
// columns of the user's. No card is shown, as in the classic form after its
// first rebuild.
class WorkspaceBench
{
public:
    static inline const QStringList Columns = {QStringLiteral("Price"), QStringLiteral("ReqLevel"),
                                               QStringLiteral("BonusStrength")};

    WorkspaceBench(MainFrame &frame, int repetitions)
        : m_frame(frame)
        , m_database(frame.database())
        , m_repetitions(repetitions)
    {
        frame.shown().show(-1);
        frame.setLayout(MainFrame::Layout::Workspace);
        m_workspace = frame.workspace();
        m_workspace->tableModel()->setExtraColumns(Columns);
        QCoreApplication::processEvents();
    }

    ~WorkspaceBench()
    {
        m_workspace->tableModel()->setExtraColumns({});
        m_frame.setLayout(MainFrame::Layout::Classic);
    }

    std::pair<double, double> run(const QString &path, int records, const Case &c)
    {
        kv::ListFilter filter;
        for (int row = 0; row < kv::FilterRowCount; ++row)
            filter.rows[size_t(row)] = c.allShown ? row != kv::SmithingOnlyRow : row != 0;
        filter.showUnnamed = c.allShown;
        // The keys of the classic lines: Strength, Level, Price.
        kv::SortSettings sort;
        sort.mode = c.mode;
        sort.bonusEntry = 0;
        sort.requirementEntry = 7;
        sort.propertyEntry = 4;
        sort.ascending = c.ascending;
        m_database.setItemsFileName(path);
        m_database.rebuild(filter, sort); // the order, and a warm-up
        QCoreApplication::processEvents();

        std::vector<double> rebuilds;
        std::vector<double> reads;
        for (int i = 0; i < m_repetitions; ++i) {
            QElapsedTimer timer;
            timer.start();
            m_workspace->showFilter(filter);
            QCoreApplication::processEvents();
            rebuilds.push_back(double(timer.nsecsElapsed()) / 1e6);
            reads.push_back(timePlainRead(path, records));
        }
        checkRows(path, filter, sort);
        return {median(rebuilds), median(reads)};
    }

private:
    // The table must show the rows the filters and order ask for, with the
    // user's columns; otherwise the figures are for something else.
    void checkRows(const QString &path, const kv::ListFilter &filter, const kv::SortSettings &sort)
    {
        const kv::ItemListBuild expected = kv::BuildItemList(path, filter, sort);
        const ItemTableModel &table = *m_workspace->tableModel();
        if (m_workspace->table()->model() != &table || !m_workspace->table()->isVisible())
            qFatal("the workspace's table isn't shown");
        for (const QString &column : Columns) {
            bool found = false;
            for (int i = 0; i < table.columnCount(); ++i)
                found = found || table.headerData(i, Qt::Horizontal, Qt::DisplayRole).toString() == column;
            if (!found)
                qFatal("the table has no column %s", qPrintable(column));
        }
        if (size_t(table.rowCount()) != expected.rows.size())
            qFatal("%d rows in the table, %zu expected", table.rowCount(), expected.rows.size());
        for (size_t row = 0; row < expected.rows.size(); ++row) {
            if (table.itemIndexAt(int(row)) != expected.rows[row].itemIndex)
                qFatal("table row %zu shows item %d, expected %d", row, table.itemIndexAt(int(row)),
                       expected.rows[row].itemIndex);
        }
    }

    MainFrame &m_frame;
    kv::ItemDatabase &m_database;
    int m_repetitions;
    WorkspaceWindow *m_workspace = nullptr;
};

// The targets of both layouts: at most three plain reads at the smaller size,
// and at most 4.5 times the smaller size's rebuild at the larger.
class Targets
{
public:
    int judge(int records, const std::tuple<int, bool, bool> &key, double rebuild, double ratio)
    {
        if (records == 32768) {
            m_smaller[key] = rebuild;
            if (ratio > 3) {
                std::fprintf(stderr, "target missed: ratio %.2f > 3\n", ratio);
                return 1;
            }
        } else if (m_smaller.count(key) && rebuild > 4.5 * m_smaller[key]) {
            std::fprintf(stderr, "target missed: %.2fx the %d-record rebuild\n", rebuild / m_smaller[key], 32768);
            return 1;
        }
        return 0;
    }

private:
    std::map<std::tuple<int, bool, bool>, double> m_smaller; // rebuild ms at the smaller size
};

bool wantedCase(const BenchOptions &options, const char *layout, int mode, bool ascending, bool allShown)
{
    return options.wanted("--layout", QString::fromLatin1(layout)) && options.wanted("--mode", QString::number(mode))
        && options.wanted("--asc", QString::number(int(ascending)))
        && options.wanted("--filters", allShown ? QStringLiteral("all") : QStringLiteral("default"));
}

} // namespace

namespace {

// Every case of `modes` at every size, both filter settings and both ASC
// states, that the options leave; one line each, judged by the targets.
// `layout` is "classic" (whose lines name no layout) or "workspace".
template<typename LayoutBench>
int runCases(BenchContext &context, LayoutBench &bench, const char *layout, std::initializer_list<int> modes)
{
    const bool classic = qstrcmp(layout, "classic") == 0;
    int missed = 0;
    Targets targets;
    for (int records : context.sizes) {
        for (bool allShown : {false, true}) {
            for (int mode : modes) {
                for (bool ascending : {false, true}) {
                    if (!wantedCase(context.options, layout, mode, ascending, allShown))
                        continue;
                    const auto [rebuild, read] =
                        bench.run(context.files[records], records, {mode, ascending, allShown});
                    const double ratio = rebuild / read;
                    std::printf("list-rebuild records=%d%s mode=%d asc=%d filters=%s rebuild_ms=%.2f read_ms=%.2f "
                                "ratio=%.2f\n",
                                records, classic ? "" : " layout=workspace", mode, int(ascending),
                                allShown ? "all" : "default", rebuild, read, ratio);
                    std::fflush(stdout);
                    missed += targets.judge(records, std::make_tuple(mode, ascending, allShown), rebuild, ratio);
                }
            }
        }
    }
    return missed;
}

} // namespace

int listRebuild(BenchContext &context)
{
    if (!context.options.wanted("--list", QStringLiteral("1")))
        return 0;
    Bench bench(context.form, context.repetitions());
    bench.stages = context.options.given("--stages");
    return runCases(context, bench, "classic", {0, 1, 2, 3, 4, -1});
}

// After the classic benchmarks: the workspace once made stays, hidden, and
// follows every change of the list.
int listRebuildWorkspace(BenchContext &context)
{
    const BenchOptions &options = context.options;
    if (!options.wanted("--list", QStringLiteral("1")) || !options.wanted("--layout", QStringLiteral("workspace")))
        return 0;
    WorkspaceBench bench(context.frame, context.repetitions());
    return runCases(context, bench, "workspace", {0, 1, 4});
}

} // namespace kv::bench
