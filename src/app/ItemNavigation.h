#pragma once

#include "card/PanelText.h"
#include "links/ItemHistory.h"
#include "links/ReferenceIndex.h"

#include <QObject>

#include <vector>

class CardLinks;
class FrameMenus;
class QMenu;
class TFormMain;

// Following items from one card to another: the links on the card, the
// reference index of the last list build, the history of the cards shown and
// the Go menu's entries (Back, Forward, "Linked items", "Used in").
class ItemNavigation : public QObject
{
    Q_OBJECT

public:
    struct Link {
        kv::LinkRole role;
        qint32 item;
    };

    // `collector` is the form's record observer; the form may already have
    // built its first list.
    ItemNavigation(TFormMain *form, FrameMenus *menus, kv::ReferenceCollector &collector, QObject *parent = nullptr);

    // Shows an item as a link does: its row selected in both list boxes and
    // scrolled to when it is listed, no row selected when it isn't.
    void showItem(qint32 itemIndex);
    void goBack();
    void goForward();

    // Whether a card line that names `target` leads anywhere: only to a
    // record of the file.
    bool isLinkTarget(qint32 target) const { return m_index.isItem(target); }
    // The links of the card shown, in card order; none when no card is shown.
    std::vector<Link> cardLinks() const;

    const kv::ReferenceIndex &references() const { return m_index; }

protected:
    // The mouse's back and forward buttons anywhere in the window.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void takeIndex();
    void itemShown(qint32 itemIndex);
    void updateActions();
    void fillLinkedItemsMenu();
    void fillUsedInMenu();
    // "<role>: <ItemIndex>. <name>", the name in the language the window shows.
    QString entryText(const QString &role, qint32 itemIndex) const;
    void addItemEntry(QMenu *menu, const QString &role, qint32 itemIndex);
    template<typename Handler>
    void guarded(Handler &&handler);

    TFormMain *m_form;
    FrameMenus *m_menus;
    kv::ReferenceCollector &m_collector;
    kv::ReferenceIndex m_index;
    kv::ItemHistory m_history;
    CardLinks *m_cardLinks = nullptr;
};
