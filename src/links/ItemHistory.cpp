/*
 * Browser-style Back and Forward over shown items: visit drops the forward entries, while goBack
 * and goForward only move the current index.
 */
#include "ItemHistory.h"

namespace kv {

void ItemHistory::visit(qint32 itemIndex)
{
    if (itemIndex == current())
        return;
    m_items.resize(size_t(m_current + 1));
    m_items.push_back(itemIndex);
    ++m_current;
}

qint32 ItemHistory::goBack()
{
    if (!canGoBack())
        return -1;
    --m_current;
    return current();
}

qint32 ItemHistory::goForward()
{
    if (!canGoForward())
        return -1;
    ++m_current;
    return current();
}

} // namespace kv
