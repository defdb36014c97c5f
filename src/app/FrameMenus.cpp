/*
 * Builds the window's menu bar in order: File, Edit, Go, View and Help. Each menu and entry gets
 * an object name by which other code finds it, and shortcuts come from the platform's standard
 * keys, with fallbacks. The View menu's encoding entries form one exclusive group whose data is a
 * code page, where 0 means automatic. literalMenuText escapes outside text, such as item names, so
 * that a menu shows it verbatim.
 */
#include "FrameMenus.h"

#include "data/CodePages.h"
#include "data/GameText.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

// Binds the platform's standard keys for `key`. `fallback` is used only when the platform has
// none, so a platform binding is never doubled. UnknownKey has no standard keys, so such an entry
// gets no shortcut unless a fallback is passed.
QAction *addEntry(QMenu *menu, const char *objectName, const QString &text, QKeySequence::StandardKey key,
                  const QKeySequence &fallback = {})
{
    auto *action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(objectName));
    // The platform's standard keys, and the usual one where the platform has none.
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    if (keys.isEmpty() && !fallback.isEmpty())
        keys.append(fallback);
    action->setShortcuts(keys);
    return action;
}

// An entry whose usual key is also bound where the platform's standard keys
// lack it.
QAction *addEntryWithKey(QMenu *menu, const char *objectName, const QString &text, QKeySequence::StandardKey key,
                         const QKeySequence &usual)
{
    QAction *action = addEntry(menu, objectName, text, key);
    QList<QKeySequence> keys = action->shortcuts();
    // Unlike addEntry's fallback, `usual` is added even when the platform has standard keys, and
    // it is put first, so it becomes the primary shortcut that the menu shows.
    if (!keys.contains(usual))
        keys.prepend(usual);
    action->setShortcuts(keys);
    return action;
}

QMenu *addSubmenu(QMenu *menu, const char *objectName, const QString &title)
{
    QMenu *submenu = menu->addMenu(title);
    submenu->setObjectName(QString::fromLatin1(objectName));
    return submenu;
}

QMenu *addMenu(QMenuBar *bar, const char *objectName, const QString &title)
{
    QMenu *menu = bar->addMenu(title);
    menu->setObjectName(QString::fromLatin1(objectName));
    return menu;
}

} // namespace

FrameMenus::FrameMenus(QMenuBar *bar)
    : QObject(bar)
    , menuBar(bar)
{
    fileMenu = addMenu(bar, "MenuFile", QStringLiteral("&File"));
    openAction = addEntry(fileMenu, "ActionOpen", QStringLiteral("&Open\u2026"), QKeySequence::Open);
    recentMenu = fileMenu->addMenu(QStringLiteral("Open &Recent"));
    recentMenu->setObjectName(QStringLiteral("MenuOpenRecent"));
    recentSeparator = recentMenu->addSeparator();
    recentSeparator->setObjectName(QStringLiteral("SeparatorRecentFiles"));
    clearRecentAction = recentMenu->addAction(QStringLiteral("&Clear list"));
    clearRecentAction->setObjectName(QStringLiteral("ActionClearRecentFiles"));
    fileMenu->addSeparator();
    exportListAction = addEntry(fileMenu, "ActionExportList", QStringLiteral("&Export list\u2026"),
                                QKeySequence::UnknownKey);
    exportAllAction = addEntry(fileMenu, "ActionExportAll", QStringLiteral("Export &all items\u2026"),
                               QKeySequence::UnknownKey);
    fileMenu->addSeparator();
    // Ctrl+Q is bound only where the platform defines no Quit key. QuitRole lets Qt move the entry
    // into the platform's application menu.
    quitAction = addEntry(fileMenu, "ActionQuit", QStringLiteral("&Quit"), QKeySequence::Quit,
                          QKeySequence(Qt::CTRL | Qt::Key_Q));
    quitAction->setMenuRole(QAction::QuitRole);

    editMenu = addMenu(bar, "MenuEdit", QStringLiteral("&Edit"));
    copyCardAction = addEntry(editMenu, "ActionCopyCard", QStringLiteral("&Copy card"), QKeySequence::Copy);
    copyCardImageAction =
        addEntry(editMenu, "ActionCopyCardImage", QStringLiteral("Copy card as &image"), QKeySequence::UnknownKey);
    editMenu->addSeparator();
    findAction = addEntry(editMenu, "ActionFindItem", QStringLiteral("&Find item"), QKeySequence::Find);

    goMenu = addMenu(bar, "MenuGo", QStringLiteral("&Go"));
    backAction = addEntryWithKey(goMenu, "ActionBack", QStringLiteral("&Back"), QKeySequence::Back,
                                 QKeySequence(Qt::ALT | Qt::Key_Left));
    forwardAction = addEntryWithKey(goMenu, "ActionForward", QStringLiteral("&Forward"), QKeySequence::Forward,
                                    QKeySequence(Qt::ALT | Qt::Key_Right));
    goMenu->addSeparator();
    linkedItemsMenu = addSubmenu(goMenu, "MenuLinkedItems", QStringLiteral("&Linked items"));
    usedInMenu = addSubmenu(goMenu, "MenuUsedIn", QStringLiteral("&Used in"));

    viewMenu = addMenu(bar, "MenuView", QStringLiteral("&View"));
    encodingMenu = viewMenu->addMenu(QStringLiteral("Text &encoding"));
    encodingMenu->setObjectName(QStringLiteral("MenuTextEncoding"));
    // The group is parented to the menu, so it is deleted with it. Exclusivity keeps at most one
    // encoding checked.
    encodingGroup = new QActionGroup(encodingMenu);
    encodingGroup->setExclusive(true);
    const auto addEncoding = [&](int codePage, const QString &text) {
        QAction *action = encodingMenu->addAction(text);
        // Object names follow the code page, for example ActionCodePage0 for the automatic entry,
        // so an entry can be found by its number.
        action->setObjectName(QStringLiteral("ActionCodePage%1").arg(codePage));
        action->setCheckable(true);
        action->setData(codePage);
        encodingGroup->addAction(action);
        encodingActions.append(action);
    };
    // The automatic entry's text names the system code page as read once, when the menu is built.
    addEncoding(0, QStringLiteral("Automatic (Windows-%1)").arg(kv::GameTextCodec::system().codePage()));
    for (const kv::SupportedCodePage &page : kv::SupportedCodePages())
        addEncoding(page.codePage, page.displayName);

    helpMenu = addMenu(bar, "MenuHelp", QStringLiteral("&Help"));
    aboutAction = helpMenu->addAction(QStringLiteral("&About KV Item Viewer"));
    aboutAction->setObjectName(QStringLiteral("ActionAbout"));
    // Like QuitRole, AboutRole lets the platform place the entry in its own menu.
    aboutAction->setMenuRole(QAction::AboutRole);
}

// Walks the text one UTF-16 unit at a time. For example, "A&B\tC" becomes "A&&B C", which the menu
// shows as "A&B C". Tab falls in Other_Control; line and paragraph separators are tested apart
// because they are not in that category.
QString FrameMenus::literalMenuText(const QString &text)
{
    QString shown;
    // Reserved at the input's size; doubled ampersands can still grow the result beyond it.
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'&')
            shown += QStringLiteral("&&");
        else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            shown += u' ';
        else
            shown += c;
    }
    return shown;
}
