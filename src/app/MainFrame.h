#pragma once

#include "RegistryIniFile.h"

#include "data/GameText.h"
#include "links/ReferenceIndex.h"

#include <QWidget>

#include <memory>
#include <optional>

class CodePageMenu;
class FileDropHandler;
class FindController;
class FrameMenus;
class GameFilesFollower;
class ItemNavigation;
class RecentFilesMenu;
class QLineEdit;
class QMenuBar;
class TFormMain;


// The program's window: the item viewer's form, unchanged at its size and
// places, with a row above it for what the viewer offers beyond the form
// (the menu bar and the find field). Features added around the form are
// made here and wired to the form's state; the form knows nothing of them.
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

    TFormMain *form() const { return m_form; }
    FrameMenus *menus() const { return m_menus; }
    QMenuBar *menuBar() const { return m_menuBar; }
    QLineEdit *findField() const { return m_findField; }
    ItemNavigation *navigation() const { return m_navigation; }
    FindController *findController() const { return m_find; }
    GameFilesFollower *filesFollower() const { return m_follower; }
    RecentFilesMenu *recentFiles() const { return m_recent; }
    CodePageMenu *codePages() const { return m_codePages; }

    // Opens `fileName` as the items file, as the open dialog does.
    void openItemsFile(const QString &fileName);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showAbout();
    void focusFindField();
    void saveSettings();

    // Gathers the references while the form reads the items file; declared
    // before the form that uses it.
    kv::ReferenceCollector m_references;
    QMenuBar *m_menuBar = nullptr;
    QLineEdit *m_findField = nullptr;
    FrameMenus *m_menus = nullptr;
    TFormMain *m_form = nullptr;
    ItemNavigation *m_navigation = nullptr;
    FindController *m_find = nullptr;
    // Owned by the form; read at start and written at close.
    kv::SettingsStore *m_settings = nullptr;
    GameFilesFollower *m_follower = nullptr;
    RecentFilesMenu *m_recent = nullptr;
    CodePageMenu *m_codePages = nullptr;
    FileDropHandler *m_drops = nullptr;
};
