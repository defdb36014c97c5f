#pragma once

#include "crafting/CraftingTree.h"

#include <QWidget>

#include <optional>

class ItemView;
class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace kv {
class ItemDatabase;
class ShownItem;
struct CraftingTreeWords;
} // namespace kv

// The ways to make the shown item, all the way down, for a quantity, with the
// totals they come to. It follows the card while it is open; clicking a node
// or a total shows that item's card (and the tree stays).
class CraftingTreeWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MaxQuantity = 9999;

    CraftingTreeWindow(kv::ItemDatabase &database, kv::ShownItem &shown, ItemView &view, QWidget *parent = nullptr);

    // The tree of `itemIndex` (-1: none) for the quantity in the box.
    void setItem(qint32 itemIndex);
    qint32 item() const { return m_item; }
    void setQuantity(int quantity);
    const kv::CraftingTree &tree() const { return m_tree; }

    QSpinBox *quantityBox() const { return m_quantity; }
    QTreeWidget *treeWidget() const { return m_treeWidget; }
    QListWidget *totalsList() const { return m_totals; }

    // The tree and its totals as indented text.
    QString treeText();
    void copy();
    // The tree's context menu: Expand all, Collapse all, Copy.
    void fillContextMenu(QMenu *menu);
    void expandAll();
    void collapseAll();

private:
    void rebuild();
    void fill();
    void fillNode(QTreeWidgetItem *item, qint32 node, const kv::CraftingTreeWords &words);
    void showCardOf(qint32 itemIndex);
    void showContextMenu(const QPoint &position);
    const kv::CraftingWays &ways();

    kv::ItemDatabase &m_database;
    kv::ShownItem &m_shown;
    ItemView &m_view;
    qint32 m_item = -1;
    kv::CraftingTree m_tree;
    // Worked out once per list build, on first use.
    std::optional<kv::CraftingWays> m_ways;
    bool m_showingCard = false;
    QLabel *m_title = nullptr;
    QSpinBox *m_quantity = nullptr;
    QTreeWidget *m_treeWidget = nullptr;
    QListWidget *m_totals = nullptr;
    QAction *m_copy = nullptr;
};
