#pragma once

#include <QObject>

#include <functional>
#include <optional>

#include "data/GameText.h"

class ActionRegistry;
class QAction;
class QMenu;
class QWidget;

namespace kv {
class ItemDatabase;
class RegistryIniFile;
} // namespace kv

// "Text encoding" in the View menu: the code page the game's texts are shown
// in. The choice is kept in the settings ("Display", "Code page", 0 for the
// page chosen from the locale); a page given for one run overrides it without
// changing it. Pages the platform's converters lack are offered disabled.
class CodePageMenu : public QObject
{
    Q_OBJECT

public:
    // `available` tells whether the converters know a page.
    CodePageMenu(kv::ItemDatabase &database, ActionRegistry &actions, const kv::RegistryIniFile &settings,
                 std::optional<int> codePageForRun, std::function<bool(int)> available, QWidget *window);

    // The page shown at start: the one given for the run, else the stored
    // choice; 0 (automatic) for a page not offered or lacking a converter.
    static int startingChoice(const kv::RegistryIniFile &settings, std::optional<int> codePageForRun,
                              const std::function<bool(int)> &available = {});
    // The codec of a menu entry (0: the one chosen from the locale).
    static kv::GameTextCodec codecFor(int choice);

    // What the user chose, or what the settings held: 0 means automatic.
    int storedChoice() const { return m_stored; }
    // Writes the choice, if the user made one in this run.
    void save(kv::RegistryIniFile &settings) const;

signals:
    void codePageChanged(int codePage);

private:
    void choose(int choice);
    void show(int choice);

    kv::ItemDatabase &m_database;
    // Radio entries: automatic first (data 0), then each offered code page
    // (data: its number).
    QMenu *m_menu;
    QList<QAction *> m_entries;
    std::function<bool(int)> m_available;
    int m_stored = 0;
    bool m_chosen = false;
};
