#pragma once

#include <QWidget>

class ItemNavigation;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace kv {
class ShownItem;
} // namespace kv

// What the shown item is used in, as Go ▸ Used in lists it, all of it: the
// groups with their entries, narrowed by typing, followed by a click or
// Enter. Filled while it is shown.
class UsedInPanel : public QWidget
{
    Q_OBJECT

public:
    UsedInPanel(ItemNavigation &navigation, kv::ShownItem &shown, QWidget *parent = nullptr);

    QLineEdit *filterField() const { return m_filter; }
    QTreeWidget *tree() const { return m_tree; }
    // The entries shown (after the filter), in order.
    QStringList shownEntries() const;
    void refill();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void applyFilter();
    void follow(QTreeWidgetItem *entry);

    ItemNavigation &m_navigation;
    kv::ShownItem &m_shown;
    QLineEdit *m_filter;
    QTreeWidget *m_tree;
    qint32 m_filledFor = -2;
    bool m_following = false;
};
