#include "FindController.h"

#include "ListBoxes.h"
#include "TFormMain.h"

#include "list/ItemListModel.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <exception>

FindController::FindController(QLineEdit *field, TFormMain *form, QObject *parent)
    : QObject(parent)
    , m_field(field)
    , m_form(form)
{
    setObjectName(QStringLiteral("FindController"));
    connect(m_field, &QLineEdit::textChanged, this, &FindController::narrow);
    connect(m_form, &TFormMain::listRebuilt, this, &FindController::listRebuilt);
    m_field->installEventFilter(this);
    narrow();
}

void FindController::refresh()
{
    m_finder.invalidate();
    narrow();
}

void FindController::listRebuilt()
{
    m_finder.invalidate();
    narrow();
}

void FindController::narrow()
{
    kv::ItemListModel *model = m_form->listModel();
    const kv::FindQuery query = kv::FindQuery::parse(m_field->text());
    bool changed = false;
    try {
        if (query.isEmpty()) {
            changed = model->showAll();
        } else {
            // The names are folded at the first keystroke after a build, not
            // in the build itself: most builds are never searched.
            if (!m_finder.isIndexed() || m_finder.codePage() != model->codec().codePage()
                || m_finder.rowCount() != model->builtRows().size())
                m_finder.index(model->builtRows(), model->codec());
            changed = model->showOnly(m_finder.find(query));
        }
    } catch (const std::exception &) {
        // Out of memory for the folded names of a huge list: the whole list
        // stays usable.
        m_finder.invalidate();
        changed = model->showAll();
    }
    // Narrowing resets the views; the card's row comes back if it is listed.
    // The views lay the rows out first: done with a row selected, Qt looks
    // each row up among the model's persistent indexes, which costs more than
    // the rest of the keystroke together.
    const qint32 shown = m_form->shownItem();
    if (changed && shown >= 0) {
        m_form->ListBoxItems->doItemsLayout();
        m_form->ListBoxItemsAlternate->doItemsLayout();
        m_form->selectListedItem(shown);
    }
}

TListBox *FindController::shownListBox() const
{
    return m_form->ListBoxItems->isHidden() ? m_form->ListBoxItemsAlternate : m_form->ListBoxItems;
}

void FindController::goToFirstRow()
{
    const kv::ItemListModel *model = m_form->listModel();
    // Nothing listed: the field keeps the focus, the user can type on.
    if (model->rowCount() == 0)
        return;
    TListBox *box = shownListBox();
    // What a key in the list does: the row selected in both boxes, its card
    // shown. The row is selected before the box takes the focus, which would
    // otherwise make the first row current without selecting it.
    const qint32 first = model->itemIndexAt(0);
    if (box->selectedRow() != 0 || m_form->shownItem() != first) {
        m_form->selectListedItem(first);
        m_form->ShowItem(first);
    }
    box->setFocus(Qt::OtherFocusReason);
}

void FindController::leaveField()
{
    m_field->clear();
    shownListBox()->setFocus(Qt::OtherFocusReason);
}

bool FindController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers == Qt::NoModifier) {
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Down:
                goToFirstRow();
                return true;
            case Qt::Key_Escape:
                leaveField();
                return true;
            default:
                break;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
