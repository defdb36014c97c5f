#pragma once

#include "card/ItemCard.h"
#include "data/ItemRecord.h"
#include "links/ItemHistory.h"

#include <QObject>

namespace kv {

class ItemDatabase;

// The item whose card is shown, its card, and the history of the cards shown
// (Back and Forward), shared by every view. Showing an item composes its card
// from the database's files; a rebuilt list, another code page or another
// language shows it anew.
class ShownItem : public QObject
{
    Q_OBJECT

public:
    explicit ShownItem(ItemDatabase &database, QObject *parent = nullptr);

    // Shows the card of `itemIndex` (-1: the empty card). 0: shown or
    // cleared; -1: the file can't be opened or the record isn't there; 1:
    // reading failed (after its message).
    int show(qint32 itemIndex);
    // Composes the card of the item shown again, for its texts read anew.
    void refresh();

    // The item whose card is shown, or -1 when the card is empty.
    qint32 item() const { return m_item; }
    const ItemCard &card() const { return m_card; }
    // The record the card was read into.
    const ItemRecord &record() const { return m_record; }

    const ItemHistory &history() const { return m_history; }
    // The item to go to, or -1 at the end of the history.
    qint32 goBack();
    qint32 goForward();

signals:
    // The card to render; also part-way, before a failure is told.
    void cardChanged(const kv::ItemCard &card);
    // After every show: the item now shown, or -1 for an empty card.
    void itemShown(qint32 itemIndex);
    void historyChanged();

private:
    ItemDatabase &m_database;
    ItemRecord m_record;
    ItemCard m_card;
    qint32 m_item = -1;
    ItemHistory m_history;
};

} // namespace kv
