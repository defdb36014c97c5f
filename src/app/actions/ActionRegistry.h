#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <vector>

class QAction;
class QMenu;
class QMenuBar;

// Where the features' actions go. Each feature makes and owns its actions
// and submenus and registers them here with their place; the frame then
// builds the menu bar from what was registered. The menus come in a fixed
// order; inside a menu, entries are ordered by section, then by order, with a
// separator between sections.
class ActionRegistry : public QObject
{
    Q_OBJECT

public:
    enum class Menu { File, Edit, Go, View, Help };
    struct Place {
        Menu menu;
        int section = 0;
        int order = 0;
    };

    explicit ActionRegistry(QObject *parent = nullptr);

    void add(QAction *action, Place place);
    void add(QMenu *submenu, Place place);

    // Makes the menus in `bar` from the registrations; the bar's menus are
    // owned by the bar, the entries by their features.
    void fillMenuBar(QMenuBar *bar);

    // A registered action or submenu by its object name, or null.
    QAction *action(const QString &objectName) const;
    QMenu *menu(const QString &objectName) const;

private:
    struct Entry {
        Place place;
        QAction *action = nullptr;
        QMenu *submenu = nullptr;
    };
    std::vector<Entry> m_entries;
    QList<QMenu *> m_menus;
};

// An action with the platform's standard keys for `key`, or `fallback`
// where the platform has none.
QAction *makeAction(QObject *owner, const char *objectName, const QString &text,
                    QKeySequence::StandardKey key = QKeySequence::UnknownKey, const QKeySequence &fallback = {});
// An action whose usual key is bound too where the platform's standard keys
// lack it.
QAction *makeActionWithKey(QObject *owner, const char *objectName, const QString &text,
                           QKeySequence::StandardKey key, const QKeySequence &usual);
