/*
 * Collects actions and submenus, each tagged with a menu, section and order, and builds a menu bar
 * from them on request. Each add call appends one entry, so entries keep the order they were
 * registered in. fillMenuBar sorts a copy of those entries and creates one menu for each row of
 * the Menus table, in table order. It places a separator wherever the section changes inside a
 * menu. The lookups by object name search these same entries, plus the menus that fillMenuBar
 * built. The two free functions build actions whose shortcuts come from the platform's standard
 * keys.
 */
#include "actions/ActionRegistry.h"

#include "platform/LanguageChange.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <array>

namespace {

struct MenuInfo {
    ActionRegistry::Menu menu;
    const char *objectName;
    const char *title;
};

// The titles are marked with the context "ActionRegistry", so the tr() call made inside
// ActionRegistry finds their translations.
constexpr std::array<MenuInfo, 5> Menus = {{
    {ActionRegistry::Menu::File, "MenuFile", QT_TRANSLATE_NOOP("ActionRegistry", "&File")},
    {ActionRegistry::Menu::Edit, "MenuEdit", QT_TRANSLATE_NOOP("ActionRegistry", "&Edit")},
    {ActionRegistry::Menu::Go, "MenuGo", QT_TRANSLATE_NOOP("ActionRegistry", "&Go")},
    {ActionRegistry::Menu::View, "MenuView", QT_TRANSLATE_NOOP("ActionRegistry", "&View")},
    {ActionRegistry::Menu::Help, "MenuHelp", QT_TRANSLATE_NOOP("ActionRegistry", "&Help")},
}};

} // namespace

ActionRegistry::ActionRegistry(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("ActionRegistry"));
}

void ActionRegistry::add(QAction *action, Place place)
{
    m_entries.push_back({place, action, nullptr});
}

void ActionRegistry::add(QMenu *submenu, Place place)
{
    m_entries.push_back({place, nullptr, submenu});
}

void ActionRegistry::fillMenuBar(QMenuBar *bar)
{
    // The sort works on a copy, so m_entries keeps its registration order. Being stable, it keeps
    // registration order among entries with equal menu, section and order.
    std::vector<Entry> entries = m_entries;
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        if (a.place.menu != b.place.menu)
            return a.place.menu < b.place.menu;
        if (a.place.section != b.place.section)
            return a.place.section < b.place.section;
        return a.place.order < b.place.order;
    });
    // A menu is added for each of the five rows, even one with no entries. Its title starts empty
    // and is set by the lambda given to onLanguageChange.
    for (const MenuInfo &info : Menus) {
        QMenu *menu = bar->addMenu(QString());
        onLanguageChange(menu, [menu, title = info.title] { menu->setTitle(tr(title)); });
        menu->setObjectName(QString::fromLatin1(info.objectName));
        m_menus.append(menu);
        bool first = true;
        int section = 0;
        for (const Entry &entry : entries) {
            if (entry.place.menu != info.menu)
                continue;
            // The first entry never gets a separator, whatever its section. For sections 0, 0, 2,
            // a separator goes only before the third entry.
            if (!first && entry.place.section != section)
                menu->addSeparator();
            first = false;
            section = entry.place.section;
            if (entry.action)
                menu->addAction(entry.action);
            else
                menu->addMenu(entry.submenu);
        }
    }
}

QAction *ActionRegistry::action(const QString &objectName) const
{
    for (const Entry &entry : m_entries) {
        if (entry.action && entry.action->objectName() == objectName)
            return entry.action;
    }
    return nullptr;
}

QMenu *ActionRegistry::menu(const QString &objectName) const
{
    // Built menus are searched before submenus, so a submenu with the same name as a top-level
    // menu is never returned. Before fillMenuBar runs, only submenus can be found.
    for (QMenu *menu : m_menus) {
        if (menu->objectName() == objectName)
            return menu;
    }
    for (const Entry &entry : m_entries) {
        if (entry.submenu && entry.submenu->objectName() == objectName)
            return entry.submenu;
    }
    return nullptr;
}

QAction *makeAction(QObject *owner, const char *objectName, const QString &text, QKeySequence::StandardKey key,
                    const QKeySequence &fallback)
{
    auto *action = new QAction(text, owner);
    action->setObjectName(QString::fromLatin1(objectName));
    // The platform's standard keys, and the usual one where the platform has none.
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    // The fallback is used only when the platform has no binding for `key`.
    if (keys.isEmpty() && !fallback.isEmpty())
        keys.append(fallback);
    action->setShortcuts(keys);
    return action;
}

QAction *makeActionWithKey(QObject *owner, const char *objectName, const QString &text,
                           QKeySequence::StandardKey key, const QKeySequence &usual)
{
    QAction *action = makeAction(owner, objectName, text, key);
    QList<QKeySequence> keys = action->shortcuts();
    // Prepending makes `usual` the first shortcut, and so the primary one. If the platform gives
    // [Ctrl+Y] and usual is Ctrl+Shift+Z, the result is [Ctrl+Shift+Z, Ctrl+Y].
    if (!keys.contains(usual))
        keys.prepend(usual);
    action->setShortcuts(keys);
    return action;
}
