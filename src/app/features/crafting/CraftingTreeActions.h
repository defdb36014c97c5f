#pragma once

#include <QObject>
#include <QPointer>

class ActionRegistry;
class CraftingTreeWindow;
class ItemView;
class QAction;
class QWidget;

namespace kv {
class ItemDatabase;
class ShownItem;
} // namespace kv

// Go ▸ Crafting tree: the viewer's one tree window, made when first asked
// for, opened on the item shown then.
class CraftingTreeActions : public QObject
{
    Q_OBJECT

public:
    CraftingTreeActions(kv::ItemDatabase &database, kv::ShownItem &shown, ItemView &view, ActionRegistry &actions,
                        QWidget *window);

    CraftingTreeWindow *showWindow();
    // Null until it was first shown.
    CraftingTreeWindow *window() const;

private:
    kv::ItemDatabase &m_database;
    kv::ShownItem &m_shown;
    ItemView &m_view;
    QWidget *dialogParent() const;

    QWidget *m_window;
    QAction *m_open = nullptr;
    QPointer<CraftingTreeWindow> m_tree;
};
