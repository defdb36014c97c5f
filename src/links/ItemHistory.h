#pragma once

#include <QtGlobal>

#include <vector>

namespace kv {

// The items shown, in order, with a current place that Back and Forward move,
// as a browser keeps its pages.
class ItemHistory
{
public:
    // The item now shown becomes the current entry. Showing the current item
    // again adds nothing; a new item drops every entry after the current one.
    void visit(qint32 itemIndex);

    bool canGoBack() const { return m_current > 0; }
    bool canGoForward() const { return m_current + 1 < qsizetype(m_items.size()); }
    // Moves one entry and returns the item there, or -1 (not moving) at the end.
    qint32 goBack();
    qint32 goForward();

    // The current entry's item, or -1 before the first visit.
    qint32 current() const { return m_current >= 0 ? m_items[size_t(m_current)] : -1; }

private:
    std::vector<qint32> m_items;
    qsizetype m_current = -1;
};

} // namespace kv
