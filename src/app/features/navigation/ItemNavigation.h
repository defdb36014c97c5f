#pragma once

#include "card/PanelText.h"
#include "links/ReferenceIndex.h"

#include <QObject>

#include <vector>

class ActionRegistry;
class ItemView;
class QAction;
class QMenu;
class QWidget;

namespace kv {
class ItemDatabase;
class ShownItem;
} // namespace kv

// Following items from one card to another: the card's links, the history of
// the cards shown and the Go menu's entries (Back, Forward, "Linked items",
// "Used in"), answered from the database's references.
class ItemNavigation : public QObject
{
    Q_OBJECT

public:
    struct Link {
        kv::LinkRole role;
        qint32 item;
    };

    ItemNavigation(kv::ItemDatabase &database, kv::ShownItem &shown, ItemView &view, ActionRegistry &actions,
                   QWidget *window);

    // Shows an item as a link does: its row selected and scrolled to when it
    // is listed, no row selected when it isn't.
    void showItem(qint32 itemIndex);
    void goBack();
    void goForward();

    // The links of the card shown, in card order; none when no card is shown.
    std::vector<Link> cardLinks() const;

    // What the shown item is used in, as Go ▸ Used in lists it: each entry
    // with its group ("Ingredient of", ...) and its text.
    struct UsedInEntry {
        QString group;
        qint32 item = 0;
        QString text; // "<ItemIndex>. <name>"
    };
    std::vector<UsedInEntry> usedInEntries() const;
    // The Go ▸ Used in menu lists this many entries, then "More… (N)".
    static constexpr int UsedInMenuEntries = 30;

signals:
    // "More…" in Go ▸ Used in: the whole list is wanted, in a panel.
    void usedInPanelRequested();

protected:
    // The mouse's back and forward buttons anywhere in the window.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateActions();
    void fillLinkedItemsMenu();
    void fillUsedInMenu();
    // "<role>: <ItemIndex>. <name>", the name in the language the window shows.
    QString entryText(const QString &role, qint32 itemIndex) const;
    QString itemText(qint32 itemIndex) const;
    void addItemEntry(QMenu *menu, const QString &role, qint32 itemIndex);
    template<typename Handler>
    void guarded(Handler &&handler);

    kv::ItemDatabase &m_database;
    kv::ShownItem &m_shown;
    ItemView &m_view;
    QWidget *dialogParent() const;

    QWidget *m_window;
    QAction *m_back = nullptr;
    QAction *m_forward = nullptr;
    // Filled when they open, from the card shown then.
    QMenu *m_linkedItems = nullptr;
    QMenu *m_usedIn = nullptr;
};
