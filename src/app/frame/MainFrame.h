#pragma once

#include "settings/RegistryIniFile.h"

#include <QWidget>

#include <memory>
#include <optional>

class ActionRegistry;
class CodePageMenu;
class DataExportActions;
class FileDropHandler;
class FindController;
class GameFilesFollower;
class ItemNavigation;
class RecentFilesMenu;
class QLabel;
class QLineEdit;
class QTimer;
class QMenuBar;
class TFormMain;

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

    // Opens `fileName` as the items file, as the open dialog does.
    void openItemsFile(const QString &fileName);
    // A short note on what just happened (an export written), shown in the
    // row above the form for a few seconds and told to screen readers; no box
    // to close.
    void showNote(const QString &text);
    QLabel *noteLabel() const { return m_note; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createFrameActions();
    void showAbout();
    void showProblem(const QString &message);
    void saveSettings();

    // Owners first: everything below points into them.
    std::unique_ptr<kv::SettingsStore> m_settings;
    std::unique_ptr<kv::ItemDatabase> m_database;
    std::unique_ptr<kv::ShownItem> m_shown;
    ActionRegistry *m_actions = nullptr;
    QMenuBar *m_menuBar = nullptr;
    QLineEdit *m_findField = nullptr;
    QLabel *m_note = nullptr;
    QTimer *m_noteTimer = nullptr;
    TFormMain *m_form = nullptr;
    ItemNavigation *m_navigation = nullptr;
    FindController *m_find = nullptr;
    DataExportActions *m_export = nullptr;
    GameFilesFollower *m_follower = nullptr;
    RecentFilesMenu *m_recent = nullptr;
    CodePageMenu *m_codePages = nullptr;
    FileDropHandler *m_drops = nullptr;
};
