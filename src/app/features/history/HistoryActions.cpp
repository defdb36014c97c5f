#include "features/history/HistoryActions.h"

#include "features/history/VersionHistoryPanel.h"
#include "actions/ActionRegistry.h"
#include "platform/LanguageChange.h"
#include "platform/Handler.h"
#include "platform/WindowPlace.h"

#include <QAction>
#include <QVBoxLayout>

HistoryActions::HistoryActions(kv::ItemDatabase &database, kv::ShownItem &shown, ActionRegistry &actions,
                               QString storePath, QWidget *window)
    : QObject(window)
    , m_database(database)
    , m_shown(shown)
    , m_storePath(std::move(storePath))
    , m_window(window)
{
    setObjectName(QStringLiteral("HistoryActions"));
    m_history = makeAction(this, "ActionHistory", QString(), QKeySequence::UnknownKey,
                           QKeySequence(Qt::CTRL | Qt::Key_H));
    onLanguageChange(m_history, [this] { m_history->setText(tr("&History")); });
    actions.add(m_history, {ActionRegistry::Menu::Go, 5, 20});
    connect(m_history, &QAction::triggered, this, &HistoryActions::historyRequested);
}

VersionHistoryPanel *HistoryActions::makePanel(QWidget *parent)
{
    auto *panel = new VersionHistoryPanel(m_database, m_shown, m_storePath, parent);
    m_panels.emplace_back(panel);
    return panel;
}

void HistoryActions::showWindow()
{
    if (!m_classicWindow) {
        m_classicWindow = new QWidget(m_window, Qt::Window);
        m_classicWindow->setObjectName(QStringLiteral("HistoryWindow"));
        onLanguageChange(m_classicWindow, [this] { m_classicWindow->setWindowTitle(tr("History")); });
        auto *layout = new QVBoxLayout(m_classicWindow);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(makePanel(m_classicWindow));
        m_classicWindow->resize(480, 420);
        placeBeside(m_classicWindow, m_window);
    }
    m_classicWindow->show();
    m_classicWindow->raise();
    m_classicWindow->activateWindow();
}

void HistoryActions::refill()
{
    for (const QPointer<VersionHistoryPanel> &panel : m_panels) {
        if (panel && panel->isVisible())
            panel->refill();
    }
}
