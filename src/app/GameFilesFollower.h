#pragma once

#include "watch/FileChangeWatcher.h"

#include <QObject>
#include <QTimer>

class TFormMain;

// Follows the game's files as the game rewrites them: once the writes to
// `items.dat` or `itemcreations.dat` have settled, the list is built anew as a
// filter change builds it, and the user keeps their place: the selected item
// stays selected, at the same height in the view, and its card is read afresh.
// A file that disappears or is cut short empties the list without a message;
// when it comes back, the item selected before is selected again.
//
// A change never runs inside another handler: one that settles while a message
// box or a dialog is open, or while a list or a card is being built, waits
// until that is over, and changes that pile up meanwhile give one rebuild.
class GameFilesFollower : public QObject
{
    Q_OBJECT

public:
    explicit GameFilesFollower(TFormMain *form, QObject *parent = nullptr);

private:
    void watchFilesOfForm();
    void filesChanged();
    void rebuildWhenFree();
    void rebuild();

    TFormMain *m_form;
    kv::FileChangeWatcher m_watcher;
    QTimer m_retry;
    bool m_pending = false;
    bool m_rebuilding = false;
    // The item that was selected until a change took it out of the list, to
    // be selected again when a later change brings it back.
    qint32 m_lostItem = -1;
};
