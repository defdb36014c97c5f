/*
 * Keeps the File menu's "Open Recent" entries in step with a kv::RecentFiles list. It also holds a
 * copy of the list it started with. Each add or clear compares the list with that copy to set
 * m_changed, then refill rebuilds the entries.
 */
#include "RecentFilesMenu.h"

#include "FrameMenus.h"

#include <QAction>
#include <QMenu>

RecentFilesMenu::RecentFilesMenu(FrameMenus *menus, kv::RecentFiles files, QObject *parent)
    : QObject(parent)
    , m_menus(menus)
    , m_files(std::move(files))
    , m_started(m_files)
{
    connect(m_menus->clearRecentAction, &QAction::triggered, this, &RecentFilesMenu::clear);
    refill();
}

void RecentFilesMenu::add(const QString &path)
{
    m_files.add(path);
    // Compared with the starting list, not with the last one: adding the file already first, or
    // clearing an empty starting list, can leave changed() false.
    m_changed = !(m_files == m_started);
    refill();
}

void RecentFilesMenu::clear()
{
    m_files.clear();
    m_changed = !(m_files == m_started);
    refill();
}

void RecentFilesMenu::refill()
{
    QMenu *menu = m_menus->recentMenu;
    const QList<QAction *> entries = menu->actions();
    // Only the entries above the separator are removed, so the separator and "Clear list" stay.
    // deleteLater is used because the entry being removed may be the one whose triggered signal
    // led here, through openRequested and add.
    for (QAction *action : entries) {
        if (action == m_menus->recentSeparator)
            break;
        menu->removeAction(action);
        action->deleteLater();
    }
    int slot = 0;
    for (const QString &path : m_files.paths()) {
        auto *action = new QAction(FrameMenus::literalMenuText(path), menu);
        action->setObjectName(QStringLiteral("ActionRecentFile%1").arg(++slot));
        action->setData(path);
        connect(action, &QAction::triggered, this, [this, path] { emit openRequested(path); });
        menu->insertAction(m_menus->recentSeparator, action);
    }
    // An empty list disables the whole submenu.
    menu->menuAction()->setEnabled(!m_files.isEmpty());
}
