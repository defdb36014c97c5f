#pragma once

#include <QObject>
#include <QPointer>

class ActionRegistry;
class ComparisonWindow;
class ItemView;
class QAction;
class QWidget;

namespace kv {
class ItemDatabase;
class SettingsStore;
class ShownItem;
} // namespace kv

// View ▸ Comparison and Edit ▸ Add to comparison (also on the card): the
// viewer's one comparison window, made when first asked for.
class ComparisonActions : public QObject
{
    Q_OBJECT

public:
    ComparisonActions(kv::ItemDatabase &database, kv::ShownItem &shown, ItemView &view, ActionRegistry &actions,
                      kv::SettingsStore &settings, QWidget *window);

    // The window, shown and raised.
    // Added items keep the keys where they were; View ▸ Comparison brings
    // the window to the front.
    enum class Activation { Activate, KeepFocus };
    ComparisonWindow *showWindow(Activation activation = Activation::Activate);
    // Null until it was first shown.
    ComparisonWindow *window() const;
    // Adds the shown item and shows the window.
    void addShownItem();

private:
    void updateActions();

    kv::ItemDatabase &m_database;
    kv::ShownItem &m_shown;
    kv::SettingsStore &m_settings;
    ItemView &m_view;
    QWidget *dialogParent() const;

    QWidget *m_window;
    QAction *m_open = nullptr;
    QAction *m_add = nullptr;
    QPointer<ComparisonWindow> m_comparison;
};
