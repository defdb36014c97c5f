#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class ActionRegistry;
class QAction;
class QWidget;
class VersionHistoryPanel;

namespace kv {
class ItemDatabase;
class ShownItem;
} // namespace kv

// Go ▸ History (Ctrl+H): the shown item's history. The classic layout shows
// it in a window of its own beside the form; the workspace in a dock, which
// the frame asks for with historyPanelRequested.
class HistoryActions : public QObject
{
    Q_OBJECT

public:
    HistoryActions(kv::ItemDatabase &database, kv::ShownItem &shown, ActionRegistry &actions, QString storePath,
                   QWidget *window);

    QAction *historyAction() const { return m_history; }
    // A panel for the workspace's dock.
    VersionHistoryPanel *makePanel(QWidget *parent);
    // The classic layout's window, made on first use; null before.
    QWidget *window() const { return m_classicWindow; }
    void showWindow();
    // A version was recorded: what is shown is filled anew.
    void refill();

signals:
    void historyRequested();

private:
    kv::ItemDatabase &m_database;
    kv::ShownItem &m_shown;
    QString m_storePath;
    QWidget *m_window;
    QAction *m_history;
    QPointer<QWidget> m_classicWindow;
    std::vector<QPointer<VersionHistoryPanel>> m_panels;
};
