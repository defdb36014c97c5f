#pragma once

#include "settings/RecentFiles.h"

#include <QObject>

class ActionRegistry;
class QAction;
class QMenu;
class QWidget;

// "Open Recent" in the File menu: an entry per recent file, by its full path,
// then a separator and "Clear list". Choosing an entry asks for the file to be
// opened; the frame opens it as the open dialog does.
class RecentFilesMenu : public QObject
{
    Q_OBJECT

public:
    RecentFilesMenu(kv::RecentFiles files, ActionRegistry &actions, QWidget *window);

    const kv::RecentFiles &files() const { return m_files; }
    // Whether the list differs from the one it started with.
    bool changed() const { return m_changed; }

    void add(const QString &path);
    void clear();

signals:
    void openRequested(const QString &path);

private:
    void refill();

    QMenu *m_menu;
    // The files' entries stand in front of it.
    QAction *m_separator;
    kv::RecentFiles m_files;
    kv::RecentFiles m_started;
    bool m_changed = false;
};
