#pragma once

#include "settings/RegistryIniFile.h"

#include <QPalette>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

class ActionRegistry;
class ActiveItemView;
class ItemView;
class CodePageMenu;
class LanguageMenu;
class ComparisonActions;
class CraftingTreeActions;
class DataExportActions;
class FileDropHandler;
class FindController;
class FindStatus;
class GameFilesFollower;
class ItemNavigation;
class RecentFilesMenu;
class VersionRecorder;
class HistoryActions;
class QAction;
class QActionGroup;
class QDockWidget;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTimer;

class QMenuBar;
class QScrollArea;
class TFormMain;
class UsedInPanel;
class WorkspaceWindow;

namespace kv {
class ItemDatabase;
class ShownItem;
} // namespace kv

// The program's window: the item viewer's form, unchanged at its size and
// places, with a row above it for what the viewer offers beyond the form
// (the menu bar and the find field). The frame owns the item database and
// the shown item that the form and every feature share; each feature makes
// its own actions and registers where they go, and the frame builds the menu
// bar from them. Everything is made and wired first, then the first list is
// built.
class MainFrame : public QWidget
{
    Q_OBJECT

public:
    // `codePageForRun`, when given, shows the game's texts in that code page
    // (0: the one chosen from the locale) for this run, leaving the stored
    // choice as it is.
    explicit MainFrame(const QString &itemsFileArgument = {}, std::unique_ptr<kv::SettingsStore> settings = nullptr,
                       QWidget *parent = nullptr, std::optional<int> codePageForRun = std::nullopt);
    ~MainFrame() override;

    kv::ItemDatabase &database() const { return *m_database; }
    kv::ShownItem &shown() const { return *m_shown; }
    TFormMain *form() const { return m_form; }
    ActionRegistry *actions() const { return m_actions; }
    QMenuBar *menuBar() const { return m_menuBar; }
    QLineEdit *findField() const { return m_findField; }
    ItemNavigation *navigation() const { return m_navigation; }
    FindController *findController() const { return m_find; }
    GameFilesFollower *filesFollower() const { return m_follower; }
    RecentFilesMenu *recentFiles() const { return m_recent; }
    CodePageMenu *codePages() const { return m_codePages; }
    ComparisonActions *comparison() const { return m_comparison; }
    CraftingTreeActions *craftingTree() const { return m_craftingTree; }
    VersionRecorder *versionRecorder() const { return m_recorder; }
    HistoryActions *history() const { return m_history; }
    QDockWidget *historyDock() const { return m_historyDock; }

    // Opens `fileName` as the items file, as the open dialog does.
    void openItemsFile(const QString &fileName);
    // A short note on what just happened (an export written), shown in the
    // row above the form for a few seconds and told to screen readers; no box
    // to close.
    // With a `link`, an "Open" link beside it opens that in the desktop's
    // program for it (a catalogue's index in the browser).
    void showNote(const QString &text, const QUrl &link = {});
    QLabel *noteLabel() const { return m_note; }
    QLabel *noteLinkLabel() const { return m_noteLink; }

    // The two layouts of the same database: the classic form in this fixed
    // window, or the resizable workspace window. Switching keeps the file,
    // the list, the find text and the shown item.
    enum class Layout { Classic, Workspace };
    Layout currentLayout() const { return m_layout; }
    void setLayout(Layout layout);
    // The workspace, once it was shown; null before.
    WorkspaceWindow *workspace() const { return m_workspace; }
    // The view the features work on now.
    ItemView &activeView() const;
    // The window of the layout shown: every dialog and message centres on it.
    QWidget *userWindow() const;
    // Shows the window of the layout chosen last time. The classic window,
    // when it doesn't fit the screen, is shown in a window of the screen's
    // size that scrolls.
    void showWindow();
    bool isDarkTheme() const { return m_darkTheme; }
    static QPalette darkPalette();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createFrameActions();
    void createLayoutActions();
    void showClassic();
    void showWorkspace();
    void takeQuit(QWidget *window);
    void fitClassicToScreen();
    void showUsedInPanel();
    void showHistory();
    void applyTheme(bool dark);
    void showAbout();
    void showProblem(const QString &message);
    void saveSettings();

    // Owners first: everything below points into them.
    std::unique_ptr<kv::SettingsStore> m_settings;
    std::unique_ptr<kv::ItemDatabase> m_database;
    std::unique_ptr<kv::ShownItem> m_shown;
    ActionRegistry *m_actions = nullptr;
    std::unique_ptr<ActiveItemView> m_view;
    QMenuBar *m_menuBar = nullptr;
    QHBoxLayout *m_topRowLayout = nullptr;
    QLineEdit *m_findField = nullptr;
    QLabel *m_note = nullptr;
    QLabel *m_noteLink = nullptr;
    QTimer *m_noteTimer = nullptr;
    TFormMain *m_form = nullptr;
    ItemNavigation *m_navigation = nullptr;
    FindController *m_find = nullptr;
    DataExportActions *m_export = nullptr;
    GameFilesFollower *m_follower = nullptr;
    RecentFilesMenu *m_recent = nullptr;
    CodePageMenu *m_codePages = nullptr;
    LanguageMenu *m_language = nullptr;
    FileDropHandler *m_drops = nullptr;
    ComparisonActions *m_comparison = nullptr;
    CraftingTreeActions *m_craftingTree = nullptr;
    VersionRecorder *m_recorder = nullptr;
    HistoryActions *m_history = nullptr;
    QDockWidget *m_historyDock = nullptr;
    FindStatus *m_findStatus = nullptr;
    Layout m_layout = Layout::Classic;
    bool m_layoutChanged = false;
    QActionGroup *m_layouts = nullptr;
    WorkspaceWindow *m_workspace = nullptr;
    QDockWidget *m_usedInDock = nullptr;
    // Go ▸ Used in's whole list in the classic layout.
    UsedInPanel *m_usedInWindow = nullptr;
    QAction *m_copyRows = nullptr;
    bool m_darkTheme = false;
    bool m_themeChanged = false;
    QString m_lightStyle;
    QPalette m_lightPalette;
    // The form's scroll area on a screen too small for it.
    QScrollArea *m_formScroller = nullptr;
    bool m_fitFrameWhenShown = false;
    // Inside closeEvent: the workspace closing with it doesn't close it again.
    bool m_closing = false;
};
