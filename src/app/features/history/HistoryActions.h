#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class ActionRegistry;
class QAction;
class QTemporaryDir;
class QWidget;
class VersionHistoryPanel;

namespace kv {
class ItemDatabase;
class ShownItem;
} // namespace kv

// Go ▸ History (Ctrl+H): the shown item's history. The classic layout shows
// it in a window of its own beside the form; the workspace in a dock, which
// the frame asks for with historyPanelRequested. File ▸ Open version: a
// recorded version of the game, rebuilt into a folder of the viewer's own
// and shown read-only.
class HistoryActions : public QObject
{
    Q_OBJECT

public:
    HistoryActions(kv::ItemDatabase &database, kv::ShownItem &shown, ActionRegistry &actions, QString storePath,
                   QWidget *window);

    ~HistoryActions() override;

    QAction *historyAction() const { return m_history; }
    QAction *openVersionAction() const { return m_openVersion; }
    // View ▸ History ▸ Name the game: the name --game finds it by.
    QAction *nameGameAction() const { return m_nameGame; }
    // Names the game shown (empty: no name); false when it can't be (the
    // user was told why).
    bool nameGame(const QString &name);
    // Shows the recorded version `versionId` of the game shown; false when it
    // can't be (the user was told why).
    bool openVersion(qint64 versionId);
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
    QAction *m_openVersion;
    QAction *m_nameGame;
    // The version shown now, rebuilt; gone with the next one or at the end.
    std::unique_ptr<QTemporaryDir> m_versionFolder;

    void chooseVersion();
    void askGameName();
    void tell(const QString &text);
    QPointer<QWidget> m_classicWindow;
    std::vector<QPointer<VersionHistoryPanel>> m_panels;
};
