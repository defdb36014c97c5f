/*
 * Shows, in its own top-level window, how one item is made for a chosen quantity: a tree of nodes,
 * the ways to make each and their inputs, with a list of totals and plans below it. A new item or
 * quantity goes through rebuild, which computes m_tree from the cached ways, and then fill, which
 * redraws both views from m_tree alone. Changes of language, code page or data language only call
 * fill, since they change names and not the tree. The ways are cached in m_ways and dropped
 * whenever the database rebuilds its list. Clicks on rows show that item's card, with
 * m_showingCard set so the window's own itemShown handler does not reload the tree meanwhile.
 */
#include "features/crafting/CraftingTreeWindow.h"
#include "platform/LanguageChange.h"

#include "actions/ActionRegistry.h"
#include "views/ItemView.h"
#include "platform/Handler.h"

#include "crafting/CraftingTreeOutput.h"
#include "database/ItemDatabase.h"
#include "database/ShownItem.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Each tree row and totals entry keeps an item index under this role for the click handlers; way
// lines without a draft keep -1, which showCardOf ignores.
constexpr int ItemRole = Qt::UserRole;
// Past this many nodes the tree opens two levels deep only: expanding a
// huge tree at once would keep the window busy for long.
constexpr qint32 ExpandAllLimit = 5000;

// CountColumn is the last column, so CountColumn + 1 gives the column count of 3.
enum Column { ItemColumn, RoleColumn, CountColumn };

} // namespace

CraftingTreeWindow::CraftingTreeWindow(kv::ItemDatabase &database, kv::ShownItem &shown, ItemView &view,
                                       QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_database(database)
    , m_shown(shown)
    , m_view(view)
{
    setObjectName(QStringLiteral("CraftingTreeWindow"));

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("LabelCraftingItem"));
    m_title->setTextFormat(Qt::PlainText);
    auto *quantityLabel = new QLabel(this);
    m_quantity = new QSpinBox(this);
    m_quantity->setObjectName(QStringLiteral("SpinBoxQuantity"));
    // The range and value are set before the valueChanged connection below, so they start no
    // rebuild.
    m_quantity->setRange(1, MaxQuantity);
    m_quantity->setValue(1);
    quantityLabel->setBuddy(m_quantity);

    m_treeWidget = new QTreeWidget(this);
    m_treeWidget->setObjectName(QStringLiteral("TreeCrafting"));
    // The columns exist before their sizes are set; their titles follow the language.
    m_treeWidget->setColumnCount(CountColumn + 1);
    m_treeWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    // With the last section not stretching, the Item column takes the spare width while Role and
    // Count shrink to their contents.
    m_treeWidget->header()->setStretchLastSection(false);
    m_treeWidget->header()->setSectionResizeMode(ItemColumn, QHeaderView::Stretch);
    m_treeWidget->header()->setSectionResizeMode(RoleColumn, QHeaderView::ResizeToContents);
    m_treeWidget->header()->setSectionResizeMode(CountColumn, QHeaderView::ResizeToContents);
    // Uniform heights spare the view from measuring each row, which matters for trees of thousands
    // of nodes.
    m_treeWidget->setUniformRowHeights(true);

    auto *totalsLabel = new QLabel(this);
    m_totals = new QListWidget(this);
    m_totals->setObjectName(QStringLiteral("ListCraftingTotals"));
    totalsLabel->setBuddy(m_totals);

    m_copy = makeAction(this, "ActionCopyCraftingTree", QString(), QKeySequence::Copy,
                        QKeySequence(Qt::CTRL | Qt::Key_C));
    // The shortcut only fires while focus is in the tree or the totals list it is added to, so it
    // does not clash with Copy shortcuts elsewhere in the application.
    m_copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_treeWidget->addAction(m_copy);
    m_totals->addAction(m_copy);
    // The title is empty until fill has run once, so a language change refills only a window that
    // has already been filled; fill translates the title and the "Plan:" entries again.
    onLanguageChange(this, [this, quantityLabel, totalsLabel] {
        setWindowTitle(tr("Crafting tree"));
        quantityLabel->setText(tr("&Quantity:"));
        m_treeWidget->setHeaderLabels({tr("Item"), tr("Role"), tr("Count")});
        totalsLabel->setText(tr("&Totals"));
        m_copy->setText(tr("&Copy"));
        if (!m_title->text().isEmpty())
            fill();
    });

    auto *top = new QHBoxLayout;
    top->addWidget(m_title, 1);
    top->addWidget(quantityLabel);
    top->addWidget(m_quantity);
    auto *bottom = new QWidget(this);
    auto *bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(totalsLabel);
    bottomLayout->addWidget(m_totals);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_treeWidget);
    splitter->addWidget(bottom);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    resize(560, 600);

    // Any change of quantity recomputes the tree for the current item.
    connect(m_quantity, &QSpinBox::valueChanged, this, [this] { runHandler(this, [this] { rebuild(); }); });
    connect(m_copy, &QAction::triggered, this, [this] { runHandler(this, [this] { copy(); }); });
    connect(m_treeWidget, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        runHandler(this, [&] { showCardOf(item->data(ItemColumn, ItemRole).toInt()); });
    });
    connect(m_totals, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        runHandler(this, [&] { showCardOf(item->data(ItemRole).toInt()); });
    });
    connect(m_treeWidget, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) { runHandler(this, [&] { showContextMenu(position); }); });
    // Only a visible window follows the card; a negative index (no card shown) leaves the last
    // tree in place.
    connect(&m_shown, &kv::ShownItem::itemShown, this, [this](qint32 item) {
        // The tree's own clicks show cards without leaving the tree.
        if (m_showingCard || !isVisible() || item < 0)
            return;
        runHandler(this, [&] { setItem(item); });
    });
    // Records or recipes may have changed, so the cached ways are dropped and rebuilt on the next
    // call to ways().
    connect(&m_database, &kv::ItemDatabase::listBuilt, this, [this] {
        m_ways.reset();
        if (isVisible())
            runHandler(this, [this] { rebuild(); });
    });
    // A change of code page or language only changes names, so the tree is redrawn from m_tree
    // without computing it again.
    const auto renamed = [this] {
        if (isVisible())
            runHandler(this, [this] { fill(); });
    };
    connect(&m_database, &kv::ItemDatabase::codePageChanged, this, renamed);
    connect(&m_database, &kv::ItemDatabase::languageChanged, this, renamed);
}

// Computed from the records and recipes on the first call after a reset, then reused for every
// rebuild.
const kv::CraftingWays &CraftingTreeWindow::ways()
{
    if (!m_ways)
        m_ways.emplace(m_database.records(), m_database.recipes());
    return *m_ways;
}

void CraftingTreeWindow::setItem(qint32 itemIndex)
{
    m_item = itemIndex;
    rebuild();
}

void CraftingTreeWindow::setQuantity(int quantity)
{
    m_quantity->setValue(quantity);
}

void CraftingTreeWindow::rebuild()
{
    // Without an item, m_tree becomes empty, and fill then shows only the title.
    m_tree = m_item >= 0 ? kv::BuildCraftingTree(ways(), m_item, m_quantity->value()) : kv::CraftingTree{};
    fill();
}

// The node's line and, under it, each way to make it with its inputs. The
// root's role is empty.
void CraftingTreeWindow::fillNode(QTreeWidgetItem *item, qint32 index, const kv::CraftingTreeWords &words)
{
    // Nodes and ways sit in flat arrays: the node's ways are m_tree.ways[firstWay, firstWay +
    // wayCount), and each way's inputs are m_tree.nodes[firstInput, firstInput + inputCount). For
    // example, firstWay 3 with wayCount 2 lists ways 3 and 4. The recursion goes as deep as the
    // tree.
    const kv::CraftingNode &node = m_tree.nodes[size_t(index)];
    item->setText(ItemColumn, words.nodeText(node));
    item->setText(RoleColumn, kv::CraftingRoleText(node));
    item->setText(CountColumn, kv::CraftingCountText(node));
    item->setData(ItemColumn, ItemRole, node.item);
    item->setTextAlignment(CountColumn, Qt::AlignRight | Qt::AlignVCenter);
    for (qint32 w = node.firstWay; w < node.firstWay + node.wayCount; ++w) {
        const kv::CraftingWay &way = m_tree.ways[size_t(w)];
        auto *wayItem = new QTreeWidgetItem(item);
        wayItem->setText(ItemColumn, words.wayText(way));
        QFont font = wayItem->font(ItemColumn);
        font.setItalic(true);
        wayItem->setFont(ItemColumn, font);
        // A draft's line shows the draft's card.
        wayItem->setData(ItemColumn, ItemRole, way.kind == kv::CraftingWayKind::Draft ? way.draft : -1);
        for (qint32 input = way.firstInput; input < way.firstInput + way.inputCount; ++input)
            fillNode(new QTreeWidgetItem(wayItem), input, words);
    }
}

void CraftingTreeWindow::fill()
{
    // Both views are cleared first, so every return path below leaves no rows from the previous
    // tree.
    m_treeWidget->clear();
    m_totals->clear();
    if (m_item < 0) {
        m_title->setText(tr("No item is shown: show a card to see how it is made."));
        return;
    }
    const kv::CraftingTreeWords words{m_database.records(), m_database.language(), m_database.codec()};
    m_title->setText(words.itemText(m_item));
    if (m_tree.isEmpty())
        return;
    auto *root = new QTreeWidgetItem(m_treeWidget);
    // Node 0 is the root, the requested item.
    fillNode(root, 0, words);
    // For example, 5000 nodes are all expanded, while 5001 nodes expand only the items at depths 0
    // to 2.
    if (qint32(m_tree.nodes.size()) <= ExpandAllLimit)
        m_treeWidget->expandAll();
    else
        m_treeWidget->expandToDepth(2);

    // Totals come first and plans after them, each keeping its item index so that a click shows
    // its card.
    for (const kv::CraftingTotal &total : m_tree.totals) {
        auto *entry = new QListWidgetItem(words.totalText(total), m_totals);
        entry->setData(ItemRole, total.item);
    }
    for (const qint32 plan : m_tree.plans) {
        auto *entry = new QListWidgetItem(tr("Plan: %1").arg(words.itemText(plan)), m_totals);
        entry->setData(ItemRole, plan);
    }
    // When there are neither totals nor plans, a single placeholder entry is shown.
    if (m_tree.totals.empty() && m_tree.plans.empty())
        new QListWidgetItem(tr("(nothing: the files describe no way to make it)"), m_totals);
}

void CraftingTreeWindow::showCardOf(qint32 itemIndex)
{
    // Way lines without a draft, and records not in the file, have no card.
    if (itemIndex < 0 || !m_database.records().contains(itemIndex))
        return;
    // The flag is held while the list selection and the card change. The Reset guard clears it
    // when the scope ends, even if a call throws, so itemShown signals from elsewhere reach
    // setItem again.
    m_showingCard = true;
    const struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_showingCard};
    // The list selects the item before the card is shown; an itemShown that arrives while the flag
    // is set leaves the tree as it is.
    m_view.selectItem(itemIndex);
    m_shown.show(itemIndex);
}

void CraftingTreeWindow::fillContextMenu(QMenu *menu)
{
    // The two new actions belong to the menu passed in, and their triggers run on this window.
    connect(menu->addAction(tr("&Expand all")), &QAction::triggered, this,
            &CraftingTreeWindow::expandAll);
    connect(menu->addAction(tr("C&ollapse all")), &QAction::triggered, this,
            &CraftingTreeWindow::collapseAll);
    menu->addSeparator();
    menu->addAction(m_copy);
}

void CraftingTreeWindow::showContextMenu(const QPoint &position)
{
    // The menu lives on the stack: exec runs until it closes, and the menu and the actions it
    // created are destroyed on return.
    QMenu menu(this);
    fillContextMenu(&menu);
    // The requested position is in viewport coordinates, so it is mapped from the viewport to the
    // screen.
    menu.exec(m_treeWidget->viewport()->mapToGlobal(position));
}

void CraftingTreeWindow::expandAll()
{
    m_treeWidget->expandAll();
}

void CraftingTreeWindow::collapseAll()
{
    m_treeWidget->collapseAll();
}

QString CraftingTreeWindow::treeText()
{
    // The words are built afresh, so the text uses the current language and codec.
    const kv::CraftingTreeWords words{m_database.records(), m_database.language(), m_database.codec()};
    return kv::CraftingTreeAsText(m_tree, words);
}

void CraftingTreeWindow::copy()
{
    // The whole tree and its totals are copied, whatever rows are selected.
    QApplication::clipboard()->setText(treeText());
}
