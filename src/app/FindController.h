#pragma once

#include "find/ItemFinder.h"

#include <QObject>

class QLineEdit;
class TFormMain;
class TListBox;

// The find field at work on the form's list: typing narrows both list boxes
// to the rows whose names hold the text, without a rebuild (the card stays,
// and the shown item's row stays selected while it is listed). A rebuild of
// the list keeps the text and narrows the new list. Enter or Down goes to the
// first row and shows it, Escape empties the field and goes back to the list.
class FindController : public QObject
{
    Q_OBJECT

public:
    FindController(QLineEdit *field, TFormMain *form, QObject *parent = nullptr);

    // Folds the list's names again and narrows anew: for when the names read
    // differently (another code page) without a rebuild.
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void narrow();
    void listRebuilt();
    TListBox *shownListBox() const;
    void goToFirstRow();
    void leaveField();

    QLineEdit *m_field;
    TFormMain *m_form;
    kv::ItemFinder m_finder;
};
