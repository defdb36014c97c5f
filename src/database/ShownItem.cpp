#include "ShownItem.h"

#include "ItemDatabase.h"

#include "data/RecordFile.h"

namespace kv {

ShownItem::ShownItem(ItemDatabase &database, QObject *parent)
    : QObject(parent)
    , m_database(database)
{
    setObjectName(QStringLiteral("ShownItem"));
    connect(&m_database, &ItemDatabase::listCleared, this, [this] { show(-1); });
    // The card holds the game's bytes: in another code page it is drawn
    // again, not read again.
    connect(&m_database, &ItemDatabase::codePageChanged, this, [this] {
        if (m_item < 0)
            return;
        emit cardChanged(m_card);
        emit itemShown(m_item);
    });
}

int ShownItem::show(qint32 itemIndex)
{
    const ItemDatabase::BusyGuard busy(m_database);
    CardSource source;
    source.itemsFileName = m_database.itemsFileName();
    source.creationsFileName = m_database.creationsFileName();
    source.picturesFileName = m_database.picturesFileName();
    source.recipes = &m_database.recipes();
    source.language = m_database.language();
    m_card = ComposeItemCard(itemIndex, source, m_record, [this](const ItemCard &soFar, const QString &path) {
        // What was composed shows before the message, as the card reads
        // while the user is told.
        emit cardChanged(soFar);
        m_database.report(failureMessage(path));
    });
    emit cardChanged(m_card);

    int result = 0;
    switch (m_card.status) {
    case ItemCard::Status::NotOpened:
    case ItemCard::Status::Absent:
        result = -1;
        break;
    case ItemCard::Status::Failed:
        result = 1;
        break;
    case ItemCard::Status::Empty:
    case ItemCard::Status::Shown:
        break;
    }
    // A card counts as shown when its record was read.
    m_item = (itemIndex >= 0 && !source.itemsFileName.isEmpty() && result != -1) ? itemIndex : -1;
    // A cleared card (a rebuild) keeps the history as it is.
    if (m_item >= 0 && m_history.current() != m_item) {
        m_history.visit(m_item);
        emit historyChanged();
    }
    emit itemShown(m_item);
    return result;
}

void ShownItem::refresh()
{
    if (m_item >= 0)
        show(m_item);
}

qint32 ShownItem::goBack()
{
    const qint32 item = m_history.canGoBack() ? m_history.goBack() : -1;
    emit historyChanged();
    return item;
}

qint32 ShownItem::goForward()
{
    const qint32 item = m_history.canGoForward() ? m_history.goForward() : -1;
    emit historyChanged();
    return item;
}

} // namespace kv
