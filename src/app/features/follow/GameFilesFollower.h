#pragma once

#include "watch/FileChangeSource.h"

#include <QObject>
#include <QTimer>
#include <QVariant>

#include <memory>

class ItemView;

namespace kv {
class ItemDatabase;
class ShownItem;
} // namespace kv

// Follows the game's files as the game rewrites them: once the writes to
// `items.dat` or `itemcreations.dat` have settled, the list is built anew as a
// filter change builds it, and the user keeps their place: the selected item
// stays selected, at the same height in the view, and its card is read afresh.
// A file that disappears or is cut short empties the list without a message;
// when it comes back, the item selected before is selected again.
//
// A change never runs inside another handler: one that settles while a
// handler runs (a message box or a dialog open, a list or a card being built,
// a menu open) waits until that is over, and changes that pile up meanwhile
// give one rebuild.
class GameFilesFollower : public QObject
{
    Q_OBJECT

public:
    GameFilesFollower(kv::ItemDatabase &database, kv::ShownItem &shown, ItemView &view, QObject *parent = nullptr);
    ~GameFilesFollower() override;

    // What tells of changes: the watch on the file system unless replaced.
    void setChangeSource(std::unique_ptr<kv::FileChangeSource> source);
    kv::FileChangeSource *changeSource() const { return m_source.get(); }

    // The files changed and their writes settled.
    void filesChanged();

private:
    void watchFilesOfDatabase();
    void rebuildWhenFree();
    void rebuild();

    kv::ItemDatabase &m_database;
    kv::ShownItem &m_shown;
    ItemView &m_view;
    std::unique_ptr<kv::FileChangeSource> m_source;
    QTimer m_retry;
    bool m_pending = false;
    bool m_rebuilding = false;
    // The item that was selected until a change took it out of the list, to
    // be selected again when a later change brings it back.
    qint32 m_lostItem = -1;
    // Where the list stood with the lost item selected.
    QVariant m_lostPlace;
};
