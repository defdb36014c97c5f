/*
 * Lays out the item list as a table (an ItemTableModel in a QTableView), with docks for the
 * filters and the item card, around the shared ShownItem and ItemDatabase. Selecting a row shows
 * its item through m_shown. ShownItem's cardChanged renders the card, put off while the window is
 * hidden, and the database's listBuilt selects the kept item's row again after a rebuild. The
 * filter dock turns its checks into a ListFilter and asks the database to rebuild.
 * showDatabaseState and showFilter push state the other way with the controls' signals blocked,
 * and m_selectingByCode keeps rows selected by code from echoing back into m_shown. Settings hold
 * the extra columns and the base64 geometry and dock state; the first show fits the window to its
 * screen and shares the width between the table and the docks.
 */
#include "workspace/WorkspaceWindow.h"
#include "platform/LanguageChange.h"

#include "actions/ActionRegistry.h"
#include "platform/AppIcon.h"
#include "platform/Handler.h"
#include "platform/WindowPlace.h"
#include "workspace/ItemTableModel.h"
#include "workspace/WorkspaceCard.h"

#include "database/ItemDatabase.h"
#include "database/ShownItem.h"
#include "settings/FilterRows.h"
#include "settings/RegistryIniFile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QShowEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The settings group that every key of this window is read from and written to.
const QString Group = QStringLiteral("Workspace");

// saveSettings stores these values as base64 text. A missing value, or one that isn't a string,
// gives an empty array, which callers take as nothing stored.
QByteArray storedBytes(const kv::SettingsStore &settings, const QString &name)
{
    const std::optional<QVariant> value = settings.value(Group, name);
    if (!value || !value->canConvert<QString>())
        return {};
    return QByteArray::fromBase64(value->toString().toLatin1());
}

// Down in a filter field goes on into the list it narrows.
class DownIntoList : public QObject
{
public:
    DownIntoList(QListWidget *list, QObject *parent)
        : QObject(parent)
        , m_list(list)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only an unmodified Down moves on, so Shift+Down and the like stay with the field.
        // Returning true keeps the field from also handling the key.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down
            && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
            m_list->setFocus(Qt::TabFocusReason);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QListWidget *m_list;
};

} // namespace

WorkspaceWindow::WorkspaceWindow(kv::ItemDatabase &database, kv::ShownItem &shown, kv::SettingsStore &settings,
                                 ActionRegistry &actions, QWidget *parent)
    : QMainWindow(parent, Qt::Window)
    , m_database(database)
    , m_shown(shown)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("Workspace"));
    setWindowIcon(kv::appIcon());
    setMinimumSize(640, 480);
    setDockNestingEnabled(true);

    // The menus and the find field in one row, as in the other layout.
    auto *menuRow = new QWidget(this);
    menuRow->setObjectName(QStringLiteral("WorkspaceMenuRow"));
    // A non-native bar inside a row widget, so takeFindField can put the find field to its right
    // in m_menuRow, with the bar keeping the stretch.
    m_menuBar = new QMenuBar(menuRow);
    m_menuBar->setObjectName(QStringLiteral("WorkspaceMenuBar"));
    m_menuBar->setNativeMenuBar(false);
    actions.fillMenuBar(m_menuBar);
    m_menuRow = new QHBoxLayout(menuRow);
    m_menuRow->setContentsMargins(0, 0, 4, 0);
    m_menuRow->setSpacing(4);
    m_menuRow->addWidget(m_menuBar, 1);
    setMenuWidget(menuRow);
    statusBar()->setObjectName(QStringLiteral("WorkspaceStatusBar"));

    m_model = new ItemTableModel(m_database, this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("WorkspaceTable"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    // Tab leaves the table for the docks; the arrows move between cells.
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    // Rows are one font line plus 6 pixels high.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setSectionsClickable(true);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    // Starting widths for the three fixed columns; fitColumns sets every column's width again once
    // the window is first shown.
    m_table->setColumnWidth(ItemTableModel::NumberColumn, 70);
    m_table->setColumnWidth(ItemTableModel::NameColumn, 220);
    m_table->setColumnWidth(ItemTableModel::AlternateColumn, 220);
    setCentralWidget(m_table);
    m_table->installEventFilter(this);
    // The hint is a child of the viewport, centred by a layout placed on the viewport, and stays
    // hidden until setListPlaceholder gives it a non-empty text.
    m_tableHint = new QLabel(m_table->viewport());
    m_tableHint->setObjectName(QStringLiteral("WorkspaceTableHint"));
    m_tableHint->setTextFormat(Qt::PlainText);
    m_tableHint->setWordWrap(true);
    m_tableHint->setAlignment(Qt::AlignCenter);
    m_tableHint->setForegroundRole(QPalette::PlaceholderText);
    m_tableHint->hide();
    auto *hintLayout = new QVBoxLayout(m_table->viewport());
    hintLayout->setContentsMargins(24, 24, 24, 24);
    hintLayout->addWidget(m_tableHint, 0, Qt::AlignCenter);
    // Header clicks go to headerClicked, which steps the sort of that column through its states.
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { runHandler(this, [&] { headerClicked(column); }); });
    connect(m_table->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        // The header's context menu has a single entry, the column chooser.
        menu.addAction(tr("Columns\u2026"), this, [this] { runHandler(this, [this] { chooseColumns(); }); });
        menu.exec(m_table->horizontalHeader()->mapToGlobal(at));
    });
    // The table makes a row current before it selects it (a click, the
    // keys): the card follows once the current row is selected.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { runHandler(this, [this] { currentRowChanged(); }); });
    // A click makes the row current before selecting it, so when currentRowChanged fires the row
    // is not yet selected and is ignored; selectionChanged then comes and catches it.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { runHandler(this, [this] { currentRowChanged(); }); });
    // The table is reset with the list; the selection goes with it.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // After a reset, the shown item's row is selected again by code, so it does not ask
        // m_shown to show it again.
        if (m_shown.item() >= 0)
            selectRow(m_model->rowOf(m_shown.item()));
    });

    createFilters();

    m_card = new WorkspaceCard(m_database, this);
    auto *cardScroll = new QScrollArea(this);
    cardScroll->setWidgetResizable(true);
    cardScroll->setWidget(m_card);
    m_cardDock = new QDockWidget(this);
    m_cardDock->setObjectName(QStringLiteral("DockCard"));
    m_cardDock->setWindowTitle(tr("Card"));
    m_cardDock->setWidget(cardScroll);
    addDockWidget(Qt::RightDockWidgetArea, m_cardDock);
    // The card follows ShownItem, not the table: a card shown from elsewhere appears here too, or
    // waits if the window is hidden.
    connect(&m_shown, &kv::ShownItem::cardChanged, this, &WorkspaceWindow::renderCard);
    connect(&m_shown, &kv::ShownItem::itemShown, this, [this](qint32 item) {
        // Only real items are kept. When the card is emptied (-1), the last item stays in
        // m_keptItem so listBuilt can bring it back.
        if (item >= 0)
            m_keptItem = item;
    });
    connect(&m_database, &kv::ItemDatabase::listBuilt, this, [this] { runHandler(this, [this] { listBuilt(); }); });
    connect(&m_database, &kv::ItemDatabase::itemsFileOpened, this, &WorkspaceWindow::updateTitle);
    connect(&m_database, &kv::ItemDatabase::versionShown, this, &WorkspaceWindow::updateTitle);
    // A name language change redraws the current card in the new language.
    connect(&m_database, &kv::ItemDatabase::languageChanged, this, [this] { renderCard(m_shown.card()); });
    // F6 and Shift+F6 go from pane to pane: the table, then each dock shown.
    auto *nextPane = new QAction(this);
    nextPane->setObjectName(QStringLiteral("ActionNextPane"));
    nextPane->setShortcut(QKeySequence(Qt::Key_F6));
    // WindowShortcut keeps F6 active wherever the focus is inside this window, docks included.
    nextPane->setShortcutContext(Qt::WindowShortcut);
    connect(nextPane, &QAction::triggered, this, [this] { runHandler(this, [this] { focusPane(1); }); });
    auto *previousPane = new QAction(this);
    previousPane->setObjectName(QStringLiteral("ActionPreviousPane"));
    previousPane->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
    previousPane->setShortcutContext(Qt::WindowShortcut);
    connect(previousPane, &QAction::triggered, this, [this] { runHandler(this, [this] { focusPane(-1); }); });
    addActions({nextPane, previousPane});
    // The default size is set now; loadSettings may call fitToScreen again with stored geometry.
    fitToScreen(false);
    updateTitle();
}

// The panes in their order on the window (left to right, top to bottom),
// the table among them; closed docks left out.
QList<QWidget *> WorkspaceWindow::panes() const
{
    // The table is put first and then each visible dock that has a widget; the stable sort orders
    // them by left edge, then top edge.
    QList<QWidget *> panes{m_table};
    for (QDockWidget *dock : findChildren<QDockWidget *>(Qt::FindDirectChildrenOnly)) {
        if (dock->isVisible() && dock->widget())
            panes.append(dock);
    }
    // Each pane's top-left in window coordinates, so a left dock comes before the table, and two
    // docks in one column go from top to bottom.
    const auto place = [this](QWidget *pane) { return pane->mapTo(this, QPoint(0, 0)); };
    std::stable_sort(panes.begin(), panes.end(), [&](QWidget *a, QWidget *b) {
        const QPoint pa = place(a);
        const QPoint pb = place(b);
        return pa.x() != pb.x() ? pa.x() < pb.x() : pa.y() < pb.y();
    });
    return panes;
}

void WorkspaceWindow::focusPane(int step)
{
    const QList<QWidget *> all = panes();
    const QWidget *focused = QApplication::focusWidget();
    qsizetype current = -1;
    for (qsizetype i = 0; i < all.size(); ++i) {
        // A pane counts as current when it is the focus widget or one of its ancestors.
        if (focused && (all[i] == focused || all[i]->isAncestorOf(focused)))
            current = i;
    }
    const qsizetype count = all.size();
    // With no pane focused, F6 starts at the first and Shift+F6 at the last.
    const qsizetype from = current >= 0 ? current : (step > 0 ? count - 1 : 0);
    const auto takesTab = [](const QWidget *widget) {
        return (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled();
    };
    // Each pane is tried at most once. A dock with nothing that takes Tab is passed over; if no
    // pane takes it, the focus stays where it was.
    for (qsizetype tried = 1; tried <= count; ++tried) {
        // The double modulo keeps the index non-negative, because C++ % keeps the sign of a
        // negative left side: from 0 with step -1, -1 % 3 is -1, plus 3 gives 2, and % 3 gives 2.
        QWidget *pane = all[((from + step * tried) % count + count) % count];
        if (pane == m_table) {
            m_table->setFocus(Qt::TabFocusReason);
            return;
        }
        // The first control of the dock that takes Tab.
        QWidget *content = static_cast<QDockWidget *>(pane)->widget();
        // Every pane other than m_table came from the dock list, so it is a QDockWidget with a
        // widget. A control must take Tab, be visible and be enabled.
        if (takesTab(content)) {
            content->setFocus(Qt::TabFocusReason);
            return;
        }
        // If the dock's widget itself doesn't take Tab, the first of its descendants in
        // findChildren's order that does is focused.
        for (QWidget *child : content->findChildren<QWidget *>()) {
            if (takesTab(child)) {
                child->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }
}

WorkspaceWindow::~WorkspaceWindow() = default;

void WorkspaceWindow::createFilters()
{
    auto *panel = new QWidget(this);
    auto *layout = new QVBoxLayout(panel);
    m_filterRows = new QListWidget(panel);
    m_filterRows->setObjectName(QStringLiteral("WorkspaceFilterRows"));
    // One checkable row for each caption. A row's index is the index into filter.rows used by
    // filterChanged, showDatabaseState and showFilter.
    for (const QStringView caption : kv::FilterRowCaptions) {
        auto *row = new QListWidgetItem(caption.toString(), m_filterRows);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        row->setCheckState(Qt::Unchecked);
    }
    // Every row shown whole: the box is as tall as its rows.
    const int rowHeight = m_filterRows->sizeHintForRow(0);
    // Row 0's height times the row count, plus both frames and 4 pixels. The rows share one
    // height, so all of them fit without scrolling.
    m_filterRows->setMinimumHeight(rowHeight * kv::FilterRowCount + 2 * m_filterRows->frameWidth() + 4);
    m_filterRows->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    m_unnamed = new QCheckBox(panel);
    m_unnamed->setObjectName(QStringLiteral("WorkspaceUnnamed"));
    m_language = new QCheckBox(panel);
    m_language->setObjectName(QStringLiteral("WorkspaceLanguage"));
    layout->addWidget(m_filterRows);
    layout->addWidget(m_unnamed);
    layout->addWidget(m_language);
    layout->addStretch(1);
    // Ticking a row or "Show unnamed" rebuilds the list. The language box only switches the names
    // shown and does not rebuild.
    connect(m_filterRows, &QListWidget::itemChanged, this, [this] { runHandler(this, [this] { filterChanged(); }); });
    connect(m_unnamed, &QCheckBox::toggled, this, [this] { runHandler(this, [this] { filterChanged(); }); });
    connect(m_language, &QCheckBox::toggled, this, [this] { runHandler(this, [this] { languageChanged(); }); });

    m_filtersDock = new QDockWidget(this);
    m_filtersDock->setObjectName(QStringLiteral("DockFilters"));
    m_filtersDock->setWidget(panel);
    addDockWidget(Qt::LeftDockWidgetArea, m_filtersDock);
    onLanguageChange(this, [this] {
        // The form's captions: the same words in both layouts. A new caption
        // is no change of the filter.
        const QSignalBlocker quiet(m_filterRows);
        for (int row = 0; row < m_filterRows->count(); ++row)
            m_filterRows->item(row)->setText(kv::FilterRowTitle(size_t(row)));
        // Every caption whole, however long the language makes it.
        m_filterRows->setMinimumWidth(m_filterRows->sizeHintForColumn(0) + 2 * m_filterRows->frameWidth()
                                      + m_filterRows->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
        // Translated in the "TFormMain" context, so the same strings serve both layouts.
        m_unnamed->setText(QCoreApplication::translate("TFormMain", "Show unnamed items"));
        m_language->setText(QCoreApplication::translate("TFormMain", "Alternate language"));
        m_filtersDock->setWindowTitle(tr("Filters"));
        // createFilters runs before the constructor makes the card dock, so the dock may not exist
        // yet when this runs.
        if (m_cardDock)
            m_cardDock->setWindowTitle(tr("Card"));
        updateTitle();
    });
}

void WorkspaceWindow::takeFindField(QLineEdit *field)
{
    // The find field goes at the right end of the menu row with no stretch; the menu bar keeps the
    // stretch of 1.
    m_menuRow->addWidget(field, 0, Qt::AlignVCenter);
}

// The window keeps no pointer to the dock. Its objectName is what saveState and restoreState
// identify it by, so the name has to stay the same from one run to the next.
QDockWidget *WorkspaceWindow::addPanel(const QString &title, const QString &objectName, QWidget *panel,
                                       Qt::DockWidgetArea area)
{
    auto *dock = new QDockWidget(title, this);
    dock->setObjectName(objectName);
    dock->setWidget(panel);
    addDockWidget(area, dock);
    return dock;
}

void WorkspaceWindow::addStatusWidget(QWidget *status)
{
    statusBar()->addWidget(status);
}

// Copies the database's filter and language into the controls without triggering a rebuild or a
// language change, then shows the current card and selects its row.
void WorkspaceWindow::showDatabaseState()
{
    const kv::ListFilter &filter = m_database.filter();
    {
        // The blockers last until the end of this block, so only the control updates below are
        // quiet.
        const QSignalBlocker rows(m_filterRows);
        const QSignalBlocker unnamed(m_unnamed);
        const QSignalBlocker language(m_language);
        for (int row = 0; row < kv::FilterRowCount; ++row)
            m_filterRows->item(row)->setCheckState(filter.rows[size_t(row)] ? Qt::Checked : Qt::Unchecked);
        m_unnamed->setChecked(filter.showUnnamed);
        m_language->setChecked(m_database.language() == kv::NameLanguage::Alternate);
    }
    m_card->render(m_shown.card());
    m_keptItem = m_shown.item();
    selectRow(m_model->rowOf(m_shown.item()));
    updateTitle();
}

void WorkspaceWindow::filterChanged()
{
    // The filter is built afresh from the controls alone; the database's current sort is passed
    // through unchanged.
    kv::ListFilter filter;
    for (int row = 0; row < kv::FilterRowCount; ++row)
        filter.rows[size_t(row)] = m_filterRows->item(row)->checkState() == Qt::Checked;
    filter.showUnnamed = m_unnamed->isChecked();
    // The rebuild ends in the database's listBuilt signal, which calls listBuilt here to select
    // the kept item again.
    m_database.rebuild(filter, m_database.sort());
}

void WorkspaceWindow::languageChanged()
{
    // The checkbox decides between the Alternate and Primary names.
    m_database.setLanguage(m_language->isChecked() ? kv::NameLanguage::Alternate : kv::NameLanguage::Primary);
    // The panels name other items in the language chosen.
    if (m_shown.item() >= 0)
        m_shown.refresh();
}

void WorkspaceWindow::showFilter(const kv::ListFilter &filter)
{
    {
        // All the rows and the unnamed box change quietly; the single filterChanged call after the
        // block then rebuilds once instead of once for each changed control.
        const QSignalBlocker rows(m_filterRows);
        const QSignalBlocker unnamed(m_unnamed);
        for (int row = 0; row < kv::FilterRowCount; ++row)
            m_filterRows->item(row)->setCheckState(filter.rows[size_t(row)] ? Qt::Checked : Qt::Unchecked);
        m_unnamed->setChecked(filter.showUnnamed);
    }
    filterChanged();
}

// A rebuild empties the card; here the item shown before stays shown, its
// row selected, when it is still listed.
void WorkspaceWindow::listBuilt()
{
    // While the window is hidden nothing changes here, m_listedFile included, so the first rebuild
    // after showing compares against the file listed before it was hidden.
    if (!isVisible())
        return;
    const qint32 kept = m_keptItem;
    const int row = kept >= 0 ? m_model->rowOf(kept) : -1;
    // Another file starts at its top; the same one rebuilt stays where it was
    // (the old place would be the end of a shorter list).
    const bool otherFile = m_database.itemsFileName() != m_listedFile;
    // The file name is recorded on every visible rebuild, so only a change of file scrolls the
    // table to its top.
    m_listedFile = m_database.itemsFileName();
    if (row < 0) {
        // A kept item that the filter now hides is forgotten, so a later rebuild that lists it
        // again does not bring it back.
        m_keptItem = -1;
        if (otherFile)
            m_table->scrollToTop();
        return;
    }
    // The item is shown again only if the shown item is no longer the kept one; the row is then
    // selected by code.
    if (m_shown.item() != kept)
        m_shown.show(kept);
    selectRow(row);
}

void WorkspaceWindow::currentRowChanged()
{
    // Selections made by selectRow come back through the two signals; skipping them keeps code
    // from showing an item the user didn't pick.
    if (m_selectingByCode)
        return;
    const QModelIndex current = m_table->currentIndex();
    // The table makes a row current when it takes the focus, without
    // selecting it: only a row the user selects shows its card.
    if (!current.isValid() || !m_table->selectionModel()->isRowSelected(current.row()))
        return;
    // itemIndexAt maps the table row through the header sort's order to the item, so a sorted
    // table shows the right card.
    const qint32 item = m_model->itemIndexAt(current.row());
    if (item != m_shown.item())
        m_shown.show(item);
}

void WorkspaceWindow::selectRow(int row)
{
    // The flag covers the selection change and the scroll, so the signals they send don't reach
    // m_shown.
    m_selectingByCode = true;
    if (row < 0) {
        m_table->selectionModel()->clearSelection();
    } else {
        // The current cell is in the Name column, and the Rows flag selects the whole row.
        const QModelIndex index = m_model->index(row, ItemTableModel::NameColumn);
        m_table->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Up or down to the row; across, the table stays where the user put it.
        const int across = m_table->horizontalScrollBar()->value();
        m_table->scrollTo(index);
        m_table->horizontalScrollBar()->setValue(across);
    }
    m_selectingByCode = false;
}

qint32 WorkspaceWindow::selectedItem() const
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    const QModelIndex current = m_table->currentIndex();
    // The current row is preferred when it is selected; otherwise the first row in the selection
    // model's list, and -1 when nothing is selected.
    if (current.isValid() && m_table->selectionModel()->isRowSelected(current.row()))
        return m_model->itemIndexAt(current.row());
    return rows.isEmpty() ? -1 : m_model->itemIndexAt(rows.first().row());
}

int WorkspaceWindow::selectItem(qint32 itemIndex)
{
    // A negative item gives row -1, which selectRow takes as clearing the selection.
    const int row = itemIndex >= 0 ? m_model->rowOf(itemIndex) : -1;
    selectRow(row);
    return row;
}

void WorkspaceWindow::rowsNarrowed(qint32 shownItem)
{
    // After a find narrows the rows, the shown item's row is selected again.
    selectItem(shownItem);
}

// The table's first row, in the header sort's order when there is one.
qint32 WorkspaceWindow::firstShownItem() const
{
    // -1 when the table has no rows.
    return m_model->rowCount() > 0 ? m_model->itemIndexAt(0) : -1;
}

void WorkspaceWindow::focusList()
{
    m_table->setFocus(Qt::OtherFocusReason);
}

QVariant WorkspaceWindow::listPlace() const
{
    // Vertical then horizontal scroll value; restoreListPlace reads this two-entry list back.
    return QVariantList{m_table->verticalScrollBar()->value(), m_table->horizontalScrollBar()->value()};
}

void WorkspaceWindow::restoreListPlace(const QVariant &place, int row)
{
    const QVariantList values = place.toList();
    // Any other shape leaves the scroll bars where they are.
    if (values.size() == 2) {
        m_table->verticalScrollBar()->setValue(values[0].toInt());
        m_table->horizontalScrollBar()->setValue(values[1].toInt());
    }
    // row is a list row and is mapped through tableRow to where the header sort has put it.
    if (row >= 0)
        selectRow(m_model->tableRow(row));
}

QStringList WorkspaceWindow::tableColumns() const
{
    return m_model->extraColumns();
}

QImage WorkspaceWindow::cardImage()
{
    // With no item shown there is no card to grab, and the result is a null image.
    if (m_shown.item() < 0)
        return {};
    // grab draws the card widget at its current size, so the image follows the dock's width.
    return m_card->grab().toImage();
}

void WorkspaceWindow::addCardActions(const QList<QAction *> &actions)
{
    m_card->addCardActions(actions);
    // A row's context menu acts on the item it shows (the click made it
    // current).
    m_table->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_table->addActions(actions);
}

void WorkspaceWindow::headerClicked(int column)
{
    QHeaderView *header = m_table->horizontalHeader();
    // The current row's item is taken before sorting, so that the same item can be selected at its
    // new row afterwards.
    const qint32 current = m_table->currentIndex().isValid() ? m_model->itemIndexAt(m_table->currentIndex().row()) : -1;
    std::optional<int> sortColumn = column;
    Qt::SortOrder order = Qt::AscendingOrder;
    // Clicks cycle through three states: a new column sorts ascending, the same column ascending
    // goes to descending, and descending goes back to the list's own order. E.g. clicking Name
    // three times gives ascending, descending, unsorted.
    if (m_model->sortColumn() == column) {
        if (m_model->sortOrder() == Qt::AscendingOrder)
            order = Qt::DescendingOrder;
        else
            sortColumn.reset();
    }
    m_model->sortRows(sortColumn, order);
    // The indicator is hidden when the table is back in the list's order.
    header->setSortIndicatorShown(sortColumn.has_value());
    if (sortColumn)
        header->setSortIndicator(*sortColumn, order);
    if (current >= 0)
        selectRow(m_model->rowOf(current));
}

void WorkspaceWindow::chooseColumns()
{
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Columns"));
    auto *list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("ColumnChoices"));
    const QStringList chosen = m_model->extraColumns();
    // Every available column is listed in record order, checked when it is among the chosen ones.
    for (const QString &name : ItemTableModel::availableColumns()) {
        auto *row = new QListWidgetItem(name, list);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        row->setCheckState(chosen.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
    // About a hundred fields: typing a part of a name narrows them.
    auto *filter = new QLineEdit(&dialog);
    filter->setObjectName(QStringLiteral("ColumnFilter"));
    filter->setPlaceholderText(tr("Filter"));
    filter->setAccessibleName(tr("Filter the columns"));
    filter->setClearButtonEnabled(true);
    // Space acts on the current row: it is always one that shows.
    connect(filter, &QLineEdit::textChanged, list, [list](const QString &text) {
        QListWidgetItem *firstShown = nullptr;
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem *item = list->item(row);
            // Case-insensitive substring of the trimmed text, so an empty or all-blank filter
            // shows every row.
            item->setHidden(!item->text().contains(text.trimmed(), Qt::CaseInsensitive));
            if (!firstShown && !item->isHidden())
                firstShown = item;
        }
        // The current row moves to the first row still shown, so Space acts on a visible row; with
        // none shown there is no current row.
        if (firstShown)
            list->setCurrentItem(firstShown, QItemSelectionModel::ClearAndSelect);
        else
            list->setCurrentRow(-1);
    });
    // The filter owns the event filter object, so it is deleted with the field.
    filter->installEventFilter(new DownIntoList(list, filter));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(filter);
    layout->addWidget(list);
    layout->addWidget(buttons);
    dialog.resize(280, 480);
    // Starts on the first row, so Down from the field lands on a current row.
    list->setCurrentRow(0);
    filter->setFocus(Qt::OtherFocusReason);
    // Cancel leaves the columns untouched.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // In the order chosen before, new ones after them in record order.
    QStringList columns;
    // Columns chosen before and still checked keep their old order; newly checked ones follow in
    // record order. E.g. chosen [B, A] with A, B and C checked gives [B, A, C].
    for (const QString &name : chosen) {
        const auto found = list->findItems(name, Qt::MatchExactly);
        if (!found.isEmpty() && found.first()->checkState() == Qt::Checked)
            columns.append(name);
    }
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->checkState() == Qt::Checked && !columns.contains(list->item(row)->text()))
            columns.append(list->item(row)->text());
    }
    m_model->setExtraColumns(columns);
    // The indicator follows the model's sort column as it stands after the columns changed.
    m_table->horizontalHeader()->setSortIndicatorShown(m_model->sortColumn().has_value());
}

std::vector<std::vector<QString>> WorkspaceWindow::selectedCells() const
{
    // Columns are taken in visual order, with hidden ones skipped, so a copy has the columns as
    // the user arranged them.
    std::vector<int> columns;
    const QHeaderView *header = m_table->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column))
            columns.push_back(column);
    }
    std::vector<int> rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // The rows are sorted, so a copy follows the table's order and not the order of selection.
    std::sort(rows.begin(), rows.end());
    std::vector<std::vector<QString>> cells;
    std::vector<QString> titles;
    // The first line of the copy holds the column titles.
    for (int column : columns)
        titles.push_back(m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    cells.push_back(std::move(titles));
    for (int row : rows) {
        std::vector<QString> line;
        // cellText gives the same text as the cell shows.
        for (int column : columns)
            line.push_back(m_model->cellText(row, column));
        cells.push_back(std::move(line));
    }
    return cells;
}

int WorkspaceWindow::selectedRowCount() const
{
    return int(m_table->selectionModel()->selectedRows().size());
}

QString WorkspaceWindow::selectedRowsText() const
{
    QString text;
    for (const std::vector<QString> &line : selectedCells()) {
        for (size_t i = 0; i < line.size(); ++i) {
            QString cell = line[i];
            // A tab or line break inside a cell would split it in a spreadsheet.
            cell.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
            // Tab-separated cells, one line per row ending in "\n", with the titles first.
            if (i > 0)
                text += u'\t';
            text += cell;
        }
        text += u'\n';
    }
    return text;
}

QString WorkspaceWindow::selectedRowsCsv() const
{
    QString text;
    for (const std::vector<QString> &line : selectedCells()) {
        for (size_t i = 0; i < line.size(); ++i) {
            QString cell = line[i];
            if (i > 0)
                text += u',';
            // A cell is quoted when it contains a comma, a quote, CR or LF, and inner quotes are
            // doubled. E.g. a"b,c becomes "a""b,c".
            if (cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r')) {
                cell.replace(QStringLiteral("\""), QStringLiteral("\"\""));
                cell = u'"' + cell + u'"';
            }
            text += cell;
        }
        // CSV lines end in CR LF, and the titles line is included.
        text += QStringLiteral("\r\n");
    }
    return text;
}

void WorkspaceWindow::copyRows()
{
    // With no rows selected the clipboard is left alone.
    if (selectedRowCount() == 0)
        return;
    // The clipboard takes ownership of the QMimeData, which holds both the tab-separated text and
    // UTF-8 CSV under "text/csv".
    auto *data = new QMimeData;
    data->setText(selectedRowsText());
    data->setData(QStringLiteral("text/csv"), selectedRowsCsv().toUtf8());
    QGuiApplication::clipboard()->setMimeData(data);
}

// Ctrl+C in the table with several rows selected copies them; with one, the
// window's Copy card keeps the key.
bool WorkspaceWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Accepting the ShortcutOverride stops the window's Copy shortcut from taking Ctrl+C, so the
    // key reaches the table as a KeyPress, which does the copy. With one row or none, both events
    // pass through.
    if (watched == m_table && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy) && selectedRowCount() > 1) {
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
            } else {
                runHandler(this, [this] { copyRows(); });
            }
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void WorkspaceWindow::updateTitle()
{
    const QString file = m_database.itemsFileName();
    // A version being shown gives a read-only title naming the game's items file. Otherwise the
    // title is the items file's name, or the bare title when no file is open.
    if (!m_database.versionLabel().isEmpty()) {
        setWindowTitle(tr("%1, version \u201c%2\u201d (read-only) \u2014 KV Item Viewer")
                           .arg(QFileInfo(m_database.gameItemsFileName()).fileName(), m_database.versionLabel()));
        return;
    }
    setWindowTitle(file.isEmpty() ? QStringLiteral("KV Item Viewer")
                                  : QStringLiteral("%1 \u2014 KV Item Viewer").arg(QFileInfo(file).fileName()));
}

void WorkspaceWindow::loadSettings()
{
    const std::optional<QVariant> columns = m_settings.value(Group, QStringLiteral("Columns"));
    // saveSettings writes a comma-joined string, and a string list is read as well. SkipEmptyParts
    // makes an empty stored string give no columns.
    if (columns && columns->typeId() == QMetaType::QStringList)
        m_model->setExtraColumns(columns->toStringList());
    else if (columns && columns->canConvert<QString>())
        m_model->setExtraColumns(columns->toString().split(u',', Qt::SkipEmptyParts));
    const QByteArray geometry = storedBytes(m_settings, QStringLiteral("Geometry"));
    // Stored geometry counts only when restoreGeometry accepts it; otherwise the window takes the
    // default size.
    fitToScreen(!geometry.isEmpty() && restoreGeometry(geometry));
    const QByteArray state = storedBytes(m_settings, QStringLiteral("State"));
    // Dock widths are shared on the first show only when no dock state was stored or it failed to
    // restore.
    m_shareRoomWhenShown = state.isEmpty() || !restoreState(state);
}

// The window whole on the free area of its screen: the default size, or a
// stored one from a larger screen (or a larger scale), is cut to that area.
// The window manager's frame counts once the window shows and has one.
void WorkspaceWindow::fitToScreen(bool restored)
{
    // The first non-spontaneous show places the window again once it is framed.
    m_fitWhenShown = true;
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        // With no screen at all, the window just takes the default size without being moved.
        if (!restored)
            resize(DefaultSize);
        return;
    }
    const QRect available = screen->availableGeometry();
    if (!restored) {
        // Room for a frame around the default.
        const QSize room = available.size() - QSize(available.width() / 20, available.height() / 20);
        // The room is the available area less a twentieth of each side. E.g. 1920×1040 gives
        // 1824×988; the default size is cut to that, raised to the 640×480 minimum, and centred.
        resize(DefaultSize.boundedTo(room).expandedTo(minimumSize()));
        move(available.center() - rect().center());
        return;
    }
    keepOnScreen(this);
}

// Hidden (the classic layout shown), the card is drawn when shown again.
void WorkspaceWindow::renderCard(const kv::ItemCard &card)
{
    // A card that arrives while the window is hidden is only marked stale; showEvent renders the
    // current card instead.
    m_cardStale = isHidden();
    if (!m_cardStale)
        m_card->render(card);
}

void WorkspaceWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_cardStale)
        renderCard(m_shown.card());
    // A spontaneous show, one sent by the window system, doesn't place the window again; placing
    // happens once after each fitToScreen.
    if (!m_fitWhenShown || event->spontaneous())
        return;
    m_fitWhenShown = false;
    keepOnScreen(this);
    // Again once the window manager's frame is around it.
    keepOnScreenOnceFramed(this);
    if (m_shareRoomWhenShown) {
        // The table, the central part, keeps the most room: the filters and
        // the card start at a fifth and two fifths of the width.
        m_shareRoomWhenShown = false;
        // E.g. a width of 1500 gives the filters 300 and the card 600, which leaves about 600 for
        // the table.
        resizeDocks({m_filtersDock, m_cardDock}, {width() / 5, width() * 2 / 5}, Qt::Horizontal);
    }
    // Once the docks have taken their room.
    QTimer::singleShot(0, this, [this] {
        // Deferred to the next event loop pass, after the docks have been laid out, so both read
        // the final widths.
        keepTableRoom();
        fitColumns();
    });
}

// Docks kept from a larger screen give way: the table keeps at least half
// of the window's width.
void WorkspaceWindow::keepTableRoom()
{
    // Nothing changes while the table already has half the window's width.
    const int wanted = width() / 2;
    if (m_table->width() >= wanted)
        return;
    QList<QDockWidget *> docks;
    QList<int> widths;
    int docksWidth = 0;
    // Only visible, docked left or right docks share the cut; floating docks and those at the top
    // or bottom keep their size.
    for (QDockWidget *dock : findChildren<QDockWidget *>(Qt::FindDirectChildrenOnly)) {
        const Qt::DockWidgetArea area = dockWidgetArea(dock);
        if (dock->isVisible() && !dock->isFloating()
            && (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea)) {
            docks.append(dock);
            widths.append(dock->width());
            docksWidth += dock->width();
        }
    }
    if (docks.isEmpty() || docksWidth <= 0)
        return;
    // Each dock by the same part of its width.
    const double kept = double(std::max(0, docksWidth - (wanted - m_table->width()))) / docksWidth;
    // Each dock keeps the same fraction of its width. E.g. a window of 1000 with the table at 300
    // and two docks of 300: the table is 200 short, kept = (600−200)/600 = 2/3, and each dock goes
    // to 200. When the shortfall exceeds the docks' total, the fraction is 0 and each dock drops
    // to 1 pixel.
    for (int &dockWidth : widths)
        dockWidth = std::max(1, int(dockWidth * kept));
    resizeDocks(docks, widths, Qt::Horizontal);
}

void WorkspaceWindow::fitColumns()
{
    QHeaderView *header = m_table->horizontalHeader();
    const int room = m_table->viewport()->width();
    const int columns = m_model->columnCount();
    std::vector<int> widths(size_t(columns), 0);
    int total = 0;
    for (int column = 0; column < columns; ++column) {
        // The rows in view and the title, as the header's own fitting does.
        const int contents = static_cast<const QAbstractItemView *>(m_table)->sizeHintForColumn(column);
        // QTableView declares its sizeHintForColumn protected; calling it through the base class
        // reaches the same override. Each column is at least as wide as its header title.
        widths[size_t(column)] = std::max(header->sectionSizeHint(column), contents);
        total += widths[size_t(column)];
    }
    // Too wide: the names give way, down to a readable width.
    if (total > room && columns > ItemTableModel::AlternateColumn) {
        // Alternate is cut first, then Name, each by no more than the overshoot and never below
        // twelve 'x' widths. E.g. total 900, room 700, Alternate 300 and a minimum of 96: the cut
        // is min(200, 204) = 200, leaving Alternate at 100 and Name unchanged.
        const int minimum = m_table->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 12;
        for (const int column : {int(ItemTableModel::AlternateColumn), int(ItemTableModel::NameColumn)}) {
            int &width = widths[size_t(column)];
            const int cut = std::min(total - room, std::max(0, width - minimum));
            width -= cut;
            total -= cut;
        }
    }
    for (int column = 0; column < columns; ++column)
        m_table->setColumnWidth(column, widths[size_t(column)]);
    // The table scrolls back to its left edge after the fit.
    m_table->horizontalScrollBar()->setValue(0);
}

void WorkspaceWindow::saveSettings()
{
    // The columns are saved comma-joined, and loadSettings splits them again. Geometry and dock
    // state are saved as base64 Latin-1 text, which storedBytes decodes.
    m_settings.setValue(Group, QStringLiteral("Columns"), m_model->extraColumns().join(u','));
    m_settings.setValue(Group, QStringLiteral("Geometry"), QString::fromLatin1(saveGeometry().toBase64()));
    m_settings.setValue(Group, QStringLiteral("State"), QString::fromLatin1(saveState().toBase64()));
}

void WorkspaceWindow::closeEvent(QCloseEvent *event)
{
    // When a close handler is set it replaces the window's own close: the handler runs and the
    // event is accepted.
    if (m_closeHandler) {
        m_closeHandler();
        event->accept();
        return;
    }
    QMainWindow::closeEvent(event);
}

QString WorkspaceWindow::tableHint() const
{
    // An empty string while the hint is hidden, whatever text it still holds.
    return m_tableHint->isHidden() ? QString() : m_tableHint->text();
}

// The table says why it is empty inside itself, as the classic list does,
// and to screen readers.
void WorkspaceWindow::setListPlaceholder(const QString &text)
{
    m_table->setAccessibleDescription(text);
    m_tableHint->setText(text);
    // An empty text hides the hint, so the table looks empty only when no reason is given.
    m_tableHint->setVisible(!text.isEmpty());
}
