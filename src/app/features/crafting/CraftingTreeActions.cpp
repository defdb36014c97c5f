#include "features/crafting/CraftingTreeActions.h"

#include "features/crafting/CraftingTreeWindow.h"
#include "actions/ActionRegistry.h"
#include "platform/LanguageChange.h"
#include "platform/WindowPlace.h"
#include "platform/Handler.h"
#include "views/ItemView.h"

#include "database/ItemDatabase.h"
#include "database/ShownItem.h"

#include <QAction>

CraftingTreeActions::CraftingTreeActions(kv::ItemDatabase &database, kv::ShownItem &shown, ItemView &view,
                                         ActionRegistry &actions, QWidget *window)
    : QObject(window)
    , m_database(database)
    , m_shown(shown)
    , m_view(view)
    , m_window(window)
{
    setObjectName(QStringLiteral("CraftingTreeActions"));
    m_open = makeAction(this, "ActionCraftingTree", QString(), QKeySequence::UnknownKey,
                        QKeySequence(Qt::CTRL | Qt::Key_T));
    onLanguageChange(m_open, [this] { m_open->setText(tr("&Crafting tree")); });
    actions.add(m_open, {ActionRegistry::Menu::Go, 3, 10});
    connect(m_open, &QAction::triggered, this, [this] {
        runHandler(dialogParent(), [this] {
            // Asked anew: records that failed to read are read again.
            m_database.retryRecords();
            showWindow();
        });
    });
}

CraftingTreeWindow *CraftingTreeActions::showWindow()
{
    if (!m_tree) {
        m_tree = new CraftingTreeWindow(m_database, m_shown, m_view, m_window);
        // Beside the window the user is in: the workspace, or the classic one.
        placeBeside(m_tree, m_view.viewWidget()->window());
    }
    m_tree->show();
    m_tree->setItem(m_shown.item());
    m_tree->raise();
    m_tree->activateWindow();
    return m_tree;
}

CraftingTreeWindow *CraftingTreeActions::window() const
{
    return m_tree;
}

// Dialogs and messages centre on the window the user is in, whichever
// layout that is.
QWidget *CraftingTreeActions::dialogParent() const
{
    return m_view.viewWidget()->window();
}
