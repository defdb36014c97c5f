#pragma once

#include <QObject>
#include <QString>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

// Every menu of the window and its entries, made in one place so that the
// order of the menus and of their entries reads at a glance. The frame and the
// features wire the actions; the menus themselves hold no behaviour.
class FrameMenus : public QObject
{
    Q_OBJECT

public:
    explicit FrameMenus(QMenuBar *menuBar);

    // A menu entry's text that shows `text` literally: "&" doubled so it marks
    // no shortcut, tabs and other control characters shown as blanks.
    static QString literalMenuText(const QString &text);

    QMenuBar *menuBar = nullptr;

    QMenu *fileMenu = nullptr;
    QAction *openAction = nullptr;
    // The files' entries are put in front of the separator by RecentFilesMenu.
    QMenu *recentMenu = nullptr;
    QAction *recentSeparator = nullptr;
    QAction *clearRecentAction = nullptr;
    QAction *exportListAction = nullptr;
    QAction *exportAllAction = nullptr;
    QAction *quitAction = nullptr;

    QMenu *editMenu = nullptr;
    QAction *copyCardAction = nullptr;
    QAction *copyCardImageAction = nullptr;
    QAction *findAction = nullptr;

    QMenu *goMenu = nullptr;
    QAction *backAction = nullptr;
    QAction *forwardAction = nullptr;
    // Filled when they open, from the card shown then.
    QMenu *linkedItemsMenu = nullptr;
    QMenu *usedInMenu = nullptr;

    QMenu *viewMenu = nullptr;
    // Radio entries: automatic first (data 0), then each offered code page
    // (data: its number).
    QMenu *encodingMenu = nullptr;
    QActionGroup *encodingGroup = nullptr;
    QList<QAction *> encodingActions;

    QMenu *helpMenu = nullptr;
    QAction *aboutAction = nullptr;
};
