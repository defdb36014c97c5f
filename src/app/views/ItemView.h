#pragma once

#include "list/ItemList.h"

#include <QImage>
#include <QList>
#include <QStringList>
#include <QVariant>

class QAction;
class QWidget;

// What the features may ask of a view of the item database (the classic
// form, the workspace): its list's selection and place, its card's picture.
// Features never reach into a view's widgets; the views render the database
// and the shown item themselves.
class ItemView
{
public:
    virtual ~ItemView() = default;

    // The widget the view is, for the dialogs and messages it parents.
    virtual QWidget *viewWidget() = 0;

    // The item of the listed row selected, or -1.
    virtual qint32 selectedItem() const = 0;
    // Selects the row of `itemIndex` (scrolled to), as code does (no click);
    // the row, or -1 (and no row selected) when the item isn't listed.
    virtual int selectItem(qint32 itemIndex) = 0;
    // The rows shown changed without a rebuild (the find field): the shown
    // item's row is selected again when it is listed.
    virtual void rowsNarrowed(qint32 shownItem) = 0;
    // What the list says while it has no rows (drawn in it, not a row, and
    // its description for screen readers); empty for nothing.
    virtual void setListPlaceholder(const QString &text) = 0;
    // The item of the first row the view shows (in its own order), or -1.
    virtual qint32 firstShownItem() const = 0;
    // The list takes the keyboard focus.
    virtual void focusList() = 0;
    // Puts `filter` in the view's filter controls and builds the list with it
    // (the sort as it is).
    virtual void showFilter(const kv::ListFilter &filter) = 0;

    // Where the list stands (scroll, the selected row's height in the view),
    // to be put back after a rebuild with the row of the same item.
    virtual QVariant listPlace() const = 0;
    virtual void restoreListPlace(const QVariant &place, int row) = 0;

    // The card as it reads, picture included, without selection or focus
    // marks; a null image when no card is shown.
    virtual QImage cardImage() = 0;
    // Entries of the card's context menu.
    virtual void addCardActions(const QList<QAction *> &actions) = 0;
    // The columns the user added to the view's table (export names,
    // "Recipe"), for exports shaped like it; none for a view without them.
    virtual QStringList tableColumns() const { return {}; }
};
