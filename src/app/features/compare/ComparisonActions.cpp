#include "features/compare/ComparisonActions.h"

#include "features/compare/ComparisonWindow.h"
#include "actions/ActionRegistry.h"
#include "platform/LanguageChange.h"
#include "platform/WindowPlace.h"
#include "views/ItemView.h"
#include "platform/Handler.h"

#include "database/ItemDatabase.h"
#include "database/ShownItem.h"

#include <QAction>
#include <QApplication>
#include <QPointer>

ComparisonActions::ComparisonActions(kv::ItemDatabase &database, kv::ShownItem &shown, ItemView &view,
                                     ActionRegistry &actions, kv::SettingsStore &settings, QWidget *window)
    : QObject(window)
    , m_database(database)
    , m_shown(shown)
    , m_settings(settings)
    , m_view(view)
    , m_window(window)
{
    setObjectName(QStringLiteral("ComparisonActions"));
    m_open = makeAction(this, "ActionComparison", QString(), QKeySequence::UnknownKey,
                        QKeySequence(Qt::CTRL | Qt::Key_K));
    m_add = makeAction(this, "ActionAddToComparison", QString(), QKeySequence::UnknownKey,
                       QKeySequence(Qt::CTRL | Qt::Key_D));
    onLanguageChange(this, [this] {
        m_open->setText(tr("&Comparison"));
        m_add->setText(tr("A&dd to comparison"));
    });
    actions.add(m_open, {ActionRegistry::Menu::View, 5, 10});
    actions.add(m_add, {ActionRegistry::Menu::Edit, 5, 10});
    view.addCardActions({m_add});

    connect(m_open, &QAction::triggered, this,
            [this] { runHandler(dialogParent(), [this] { showWindow(Activation::Activate); }); });
    connect(m_add, &QAction::triggered, this, [this] {
        runHandler(dialogParent(), [this] {
            // Asked anew: records that failed to read are read again.
            m_database.retryRecords();
            addShownItem();
        });
    });
    connect(&m_shown, &kv::ShownItem::itemShown, this, &ComparisonActions::updateActions);
    updateActions();
}

void ComparisonActions::updateActions()
{
    m_add->setEnabled(m_shown.item() >= 0);
}

ComparisonWindow *ComparisonActions::showWindow(Activation activation)
{
    if (!m_comparison) {
        m_comparison = new ComparisonWindow(m_database, m_settings, m_window);
        // Beside the window the user is in: the workspace, or the classic one.
        placeBeside(m_comparison, m_view.viewWidget()->window());
    }
    // Items added from the list leave the keys with the list, so that the
    // next row can be added straight away; some window systems activate a
    // window that shows whatever it asks, so the window that had the keys
    // asks for them back.
    const QPointer<QWidget> activeBefore = QApplication::activeWindow();
    const QPointer<QWidget> focusBefore = QApplication::focusWidget();
    const bool keepFocus = activation == Activation::KeepFocus;
    m_comparison->setAttribute(Qt::WA_ShowWithoutActivating, keepFocus);
    m_comparison->show();
    m_comparison->raise();
    if (!keepFocus) {
        m_comparison->activateWindow();
    } else if (activeBefore && activeBefore != m_comparison) {
        activeBefore->activateWindow();
        if (focusBefore)
            focusBefore->setFocus(Qt::ActiveWindowFocusReason);
    }
    return m_comparison;
}

void ComparisonActions::addShownItem()
{
    if (m_shown.item() < 0)
        return;
    showWindow(Activation::KeepFocus)->addItem(m_shown.item());
}

ComparisonWindow *ComparisonActions::window() const
{
    return m_comparison;
}

// Dialogs and messages centre on the window the user is in, whichever
// layout that is.
QWidget *ComparisonActions::dialogParent() const
{
    return m_view.viewWidget()->window();
}
