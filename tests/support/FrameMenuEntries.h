/*
 * Looks up a frame window's menus and menu actions once, at construction, by their object names.
 * Each field stays null when no child of that name and type exists. A caller can check for null to
 * see whether a feature's entry is there at all. Each call of menusOf builds a fresh set of
 * lookups, so menus or actions added to the frame later are seen only by a later call. The
 * pointers are to the frame's own children and stay valid only while the frame keeps them.
 */
#pragma once

#include <QAction>
#include <QMenu>
#include <QWidget>

// The frame's menus and entries, found by their object names as a user finds
// them by their captions: the tests reach the features' actions the way the
// menu bar shows them.
struct FrameMenuEntries {
    explicit FrameMenuEntries(const QWidget &frame)
    {
        // findChild searches all descendants, not just direct children, and returns the first
        // match it finds or null.
        const auto menu = [&](const char *name) { return frame.findChild<QMenu *>(QString::fromLatin1(name)); };
        const auto action = [&](const char *name) { return frame.findChild<QAction *>(QString::fromLatin1(name)); };
        fileMenu = menu("MenuFile");
        openAction = action("ActionOpen");
        recentMenu = menu("MenuOpenRecent");
        recentSeparator = action("SeparatorRecentFiles");
        clearRecentAction = action("ActionClearRecentFiles");
        exportListAction = action("ActionExportList");
        exportAllAction = action("ActionExportAll");
        quitAction = action("ActionQuit");
        editMenu = menu("MenuEdit");
        copyCardAction = action("ActionCopyCard");
        copyCardImageAction = action("ActionCopyCardImage");
        copyWikiInfoboxAction = action("ActionCopyWikiInfobox");
        findAction = action("ActionFindItem");
        addToComparisonAction = action("ActionAddToComparison");
        goMenu = menu("MenuGo");
        backAction = action("ActionBack");
        forwardAction = action("ActionForward");
        linkedItemsMenu = menu("MenuLinkedItems");
        usedInMenu = menu("MenuUsedIn");
        craftingTreeAction = action("ActionCraftingTree");
        viewMenu = menu("MenuView");
        comparisonAction = action("ActionComparison");
        encodingMenu = menu("MenuTextEncoding");
        // Without an encoding menu, encodingActions stays empty instead of the loop running on a
        // null menu.
        if (encodingMenu) {
            const QList<QAction *> entries = encodingMenu->actions();
            for (QAction *entry : entries) {
                // Only checkable entries are kept, so separators and any plain command in the
                // encoding menu are left out and the list holds just the choices.
                if (entry->isCheckable())
                    encodingActions.append(entry);
            }
        }
        helpMenu = menu("MenuHelp");
        aboutAction = action("ActionAbout");
    }

    // For code written as `frame.menus()->openAction`.
    const FrameMenuEntries *operator->() const { return this; }

    QMenu *fileMenu = nullptr;
    QAction *openAction = nullptr;
    QMenu *recentMenu = nullptr;
    QAction *recentSeparator = nullptr;
    QAction *clearRecentAction = nullptr;
    QAction *exportListAction = nullptr;
    QAction *exportAllAction = nullptr;
    QAction *quitAction = nullptr;
    QMenu *editMenu = nullptr;
    QAction *copyCardAction = nullptr;
    QAction *copyWikiInfoboxAction = nullptr;
    QAction *copyCardImageAction = nullptr;
    QAction *findAction = nullptr;
    QAction *addToComparisonAction = nullptr;
    QMenu *goMenu = nullptr;
    QAction *backAction = nullptr;
    QAction *forwardAction = nullptr;
    QMenu *linkedItemsMenu = nullptr;
    QMenu *usedInMenu = nullptr;
    QAction *craftingTreeAction = nullptr;
    QMenu *viewMenu = nullptr;
    QAction *comparisonAction = nullptr;
    QMenu *encodingMenu = nullptr;
    // Filled in menu order, so index 0 is the first checkable entry of the encoding menu.
    QList<QAction *> encodingActions;
    QMenu *helpMenu = nullptr;
    QAction *aboutAction = nullptr;
};

// Returns by value; calling it again after the menus change gives a new set of lookups.
inline FrameMenuEntries menusOf(const QWidget &frame)
{
    return FrameMenuEntries(frame);
}
