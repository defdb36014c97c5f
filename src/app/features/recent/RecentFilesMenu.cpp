/*
 * Keeps a kv::RecentFiles list together with the copy it was constructed with. Each add or clear
 * changes the list, recomputes m_changed against that copy and rebuilds the entries. Entries are
 * actions inserted in front of the separator, so a refill only replaces what stands before it, and
 * "Clear list" stays. Choosing an entry emits openRequested with the path captured when the entry
 * was built.
 */
#include "features/recent/RecentFilesMenu.h"
#include "platform/LanguageChange.h"

#include "actions/ActionRegistry.h"
#include "platform/MenuText.h"
#include "platform/Handler.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

RecentFilesMenu::RecentFilesMenu(kv::RecentFiles files, ActionRegistry &actions, QWidget *window)
    : QObject(window)
    , m_menu(new QMenu(window))
    , m_files(std::move(files))
    , m_started(m_files)
{
    setObjectName(QStringLiteral("RecentFilesMenu"));
    m_menu->setObjectName(QStringLiteral("MenuOpenRecent"));
    m_separator = m_menu->addSeparator();
    m_separator->setObjectName(QStringLiteral("SeparatorRecentFiles"));
    QAction *clearList = m_menu->addAction(QString());
    onLanguageChange(m_menu, [this, clearList] {
        m_menu->setTitle(tr("Open &Recent"));
        clearList->setText(tr("&Clear list"));
    });
    clearList->setObjectName(QStringLiteral("ActionClearRecentFiles"));
    actions.add(m_menu, {ActionRegistry::Menu::File, 1, 20});
    connect(clearList, &QAction::triggered, this, [this] { runHandler(QApplication::activeWindow(), [this] { clear(); }); });
    refill();
}

void RecentFilesMenu::add(const QString &path)
{
    m_files.add(path);
    // Recomputed rather than set: a list that ends up equal to the starting one reports no change.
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
    QMenu *menu = m_menu;
    const QList<QAction *> entries = menu->actions();
    for (QAction *action : entries) {
        // The separator and "Clear list" after it stay; everything before them is a file entry.
        if (action == m_separator)
            break;
        menu->removeAction(action);
        // deleteLater keeps an entry alive if the refill runs while that entry's triggered signal
        // is still being delivered.
        action->deleteLater();
    }
    int slot = 0;
    for (const QString &path : m_files.paths()) {
        // Numbered for the keys: Alt+F, R, 1 opens the newest.
        ++slot;
        // The third path gets the text "&3 …" and the name ActionRecentFile3; from ten on, only
        // the first digit is the mnemonic.
        auto *action = new QAction(QStringLiteral("&%1 %2").arg(QString::number(slot), literalMenuText(path)), menu);
        action->setObjectName(QStringLiteral("ActionRecentFile%1").arg(slot));
        action->setData(path);
        connect(action, &QAction::triggered, this, [this, path] { emit openRequested(path); });
        menu->insertAction(m_separator, action);
    }
    // With no files, the whole submenu is disabled, "Clear list" included.
    menu->menuAction()->setEnabled(!m_files.isEmpty());
}
