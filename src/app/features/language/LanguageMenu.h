#pragma once

#include <QObject>
#include <QString>

class ActionRegistry;
class QActionGroup;
class QMenu;
class QWidget;

namespace kv {
class SettingsStore;
}

// View ▸ Language: the language of the viewer's own texts, the system's by
// default. A choice applies at once (every window retranslates itself) and is
// kept in "Display"/"Language": "en", "de", "pl", or nothing for the
// system's. The stored language is applied when the menu is made.
class LanguageMenu : public QObject
{
    Q_OBJECT

public:
    LanguageMenu(ActionRegistry &actions, kv::SettingsStore &settings, QWidget *window);

    // The stored choice: a language's code, or empty for the system's.
    static QString storedChoice(const kv::SettingsStore &settings);
    // Writes the choice, if the user made one in this run.
    void save(kv::SettingsStore &settings) const;

    QMenu *menu() const { return m_menu; }

private:
    void choose(const QString &choice);

    QMenu *m_menu;
    QActionGroup *m_group;
    QString m_choice;
    bool m_chosen = false;
};
