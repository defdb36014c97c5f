#pragma once

#include "views/ItemView.h"

// The view the features work on, whichever layout shows the database now:
// the features hold this one object and the frame points it at the view of
// the layout it shows.
class ActiveItemView final : public ItemView
{
public:
    explicit ActiveItemView(ItemView *view)
        : m_view(view)
    {
    }

    ItemView *view() const { return m_view; }
    void setView(ItemView *view) { m_view = view; }
    // A view made after the features: it gets the card's entries they added.
    void adopt(ItemView *view) { view->addCardActions(m_cardActions); }

    QWidget *viewWidget() override { return m_view->viewWidget(); }
    qint32 selectedItem() const override { return m_view->selectedItem(); }
    int selectItem(qint32 itemIndex) override { return m_view->selectItem(itemIndex); }
    void rowsNarrowed(qint32 shownItem) override { m_view->rowsNarrowed(shownItem); }
    void setListPlaceholder(const QString &text) override { m_view->setListPlaceholder(text); }
    qint32 firstShownItem() const override { return m_view->firstShownItem(); }
    void focusList() override { m_view->focusList(); }
    void showFilter(const kv::ListFilter &filter) override { m_view->showFilter(filter); }
    QVariant listPlace() const override { return m_view->listPlace(); }
    void restoreListPlace(const QVariant &place, int row) override { m_view->restoreListPlace(place, row); }
    QImage cardImage() override { return m_view->cardImage(); }
    QStringList tableColumns() const override { return m_view->tableColumns(); }
    void addCardActions(const QList<QAction *> &actions) override
    {
        m_cardActions += actions;
        m_view->addCardActions(actions);
    }

private:
    ItemView *m_view;
    QList<QAction *> m_cardActions;
};
