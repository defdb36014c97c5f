#pragma once

#include "find/ItemFinder.h"

#include <QObject>

class ActionRegistry;
class ItemView;
class QLineEdit;

namespace kv {
class ItemDatabase;
class ShownItem;
} // namespace kv

// The find field at work on the database's list: typing narrows the rows
// shown to those whose names hold the text, without a rebuild (the card
// stays, and the shown item's row stays selected while it is listed). A
// rebuild of the list keeps the text and narrows the new list. Enter or Down
// goes to the first row and shows it, Escape empties the field and goes back
// to the list. Edit ▸ Find item puts the cursor in the field.
class FindController : public QObject
{
    Q_OBJECT

public:
    FindController(QLineEdit *field, kv::ItemDatabase &database, kv::ShownItem &shown, ItemView &view,
                   ActionRegistry &actions, QObject *parent = nullptr);

    // Folds the list's names again and narrows anew: for when the names read
    // differently (another code page) without a rebuild.
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void narrow();
    void focusField();
    void goToFirstRow();
    void leaveField();
    void updatePlaceholder(bool noQuery);

    QLineEdit *m_field;
    kv::ItemDatabase &m_database;
    kv::ShownItem &m_shown;
    ItemView &m_view;
    kv::ItemFinder m_finder;
};
