#pragma once

#include "RecentFiles.h"

#include <QObject>

class FrameMenus;

// "Open Recent" in the File menu: an entry per recent file, by its full path,
// then a separator and "Clear list". Choosing an entry asks for the file to be
// opened; the frame opens it as the open dialog does.
class RecentFilesMenu : public QObject
{
    Q_OBJECT

public:
    RecentFilesMenu(FrameMenus *menus, kv::RecentFiles files, QObject *parent = nullptr);

    const kv::RecentFiles &files() const { return m_files; }
    // Whether the list differs from the one it started with.
    bool changed() const { return m_changed; }

    void add(const QString &path);
    void clear();

signals:
    void openRequested(const QString &path);

private:
    void refill();

    FrameMenus *m_menus;
    kv::RecentFiles m_files;
    kv::RecentFiles m_started;
    bool m_changed = false;
};
