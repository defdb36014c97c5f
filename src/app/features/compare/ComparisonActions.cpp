#include "features/compare/ComparisonActions.h"

#include "features/compare/ComparisonWindow.h"
#include "frame/ActionRegistry.h"
#include "frame/WindowPlace.h"
#include "frame/ItemView.h"
#include "platform/Handler.h"

#include "database/ShownItem.h"

#include <QAction>

ComparisonActions::ComparisonActions(kv::ItemDatabase &database, kv::ShownItem &shown, ItemView &view,
                                     ActionRegistry &actions, kv::SettingsStore &settings, QWidget *window)
    : QObject(window)
    , m_database(database)
    , m_shown(shown)
    , m_settings(settings)
    , m_window(window)
{
    setObjectName(QStringLiteral("ComparisonActions"));
    m_open = makeAction(this, "ActionComparison", QStringLiteral("&Comparison"), QKeySequence::UnknownKey,
                        QKeySequence(Qt::CTRL | Qt::Key_K));
    m_add = makeAction(this, "ActionAddToComparison", QStringLiteral("A&dd to comparison"), QKeySequence::UnknownKey,
                       QKeySequence(Qt::CTRL | Qt::Key_D));
    actions.add(m_open, {ActionRegistry::Menu::View, 5, 10});
    actions.add(m_add, {ActionRegistry::Menu::Edit, 5, 10});
    view.addCardActions({m_add});

    connect(m_open, &QAction::triggered, this, [this] { runHandler(m_window, [this] { showWindow(); }); });
    connect(m_add, &QAction::triggered, this, [this] { runHandler(m_window, [this] { addShownItem(); }); });
    connect(&m_shown, &kv::ShownItem::itemShown, this, &ComparisonActions::updateActions);
    updateActions();
}

void ComparisonActions::updateActions()
{
    m_add->setEnabled(m_shown.item() >= 0);
}

ComparisonWindow *ComparisonActions::showWindow()
{
    if (!m_comparison) {
        m_comparison = new ComparisonWindow(m_database, m_settings, m_window);
        placeBeside(m_comparison, m_window);
    }
    m_comparison->show();
    m_comparison->raise();
    m_comparison->activateWindow();
    return m_comparison;
}

void ComparisonActions::addShownItem()
{
    if (m_shown.item() < 0)
        return;
    showWindow()->addItem(m_shown.item());
}

ComparisonWindow *ComparisonActions::window() const
{
    return m_comparison;
}
