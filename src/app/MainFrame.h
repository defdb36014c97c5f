#pragma once

#include "RegistryIniFile.h"

#include "data/GameText.h"
#include "links/ReferenceIndex.h"

#include <QWidget>

#include <memory>

class FindController;
class FrameMenus;
class ItemNavigation;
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
    // The form decodes the game's texts with `codec`, which must outlive it.
    explicit MainFrame(const QString &itemsFileArgument = {}, std::unique_ptr<kv::SettingsStore> settings = nullptr,
                       QWidget *parent = nullptr, const kv::GameTextCodec &codec = kv::GameTextCodec::system());
    ~MainFrame() override;

    TFormMain *form() const { return m_form; }
    FrameMenus *menus() const { return m_menus; }
    QMenuBar *menuBar() const { return m_menuBar; }
    QLineEdit *findField() const { return m_findField; }
    ItemNavigation *navigation() const { return m_navigation; }
    FindController *findController() const { return m_find; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showAbout();
    void focusFindField();

    // Gathers the references while the form reads the items file; declared
    // before the form that uses it.
    kv::ReferenceCollector m_references;
    QMenuBar *m_menuBar = nullptr;
    QLineEdit *m_findField = nullptr;
    FrameMenus *m_menus = nullptr;
    TFormMain *m_form = nullptr;
    ItemNavigation *m_navigation = nullptr;
    FindController *m_find = nullptr;
};
