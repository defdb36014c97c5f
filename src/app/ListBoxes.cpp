/*
 * Qt list views that behave like classic list boxes: single selection, no editing, and a Click
 * signal for each selection the user makes, but none when code sets the row. Mouse selections emit
 * Click on press, or on release for the check list; keyboard selections emit it through
 * currentChanged. m_settingFromCode and m_inMouseEvent tell currentChanged where a change came
 * from. Every button other than the left is swallowed. TCheckListBox adds a checkable row per
 * caption and reports marks toggled from the keyboard.
 */
#include "ListBoxes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

namespace {

// Gives every row the same height while keeping the style's width; setRowHeight installs it.
class FixedRowHeightDelegate : public QStyledItemDelegate
{
public:
    FixedRowHeightDelegate(int height, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_height(height)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(m_height);
        return size;
    }

private:
    int m_height;
};

} // namespace

TListBox::TListBox(QWidget *parent)
    : QListView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Uniform sizes let the view lay out all rows from one row's size, which the fixed-height
    // delegate keeps true.
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

int TListBox::selectedRow() const
{
    // Returns -1 when nothing is selected or no selection model is set; under single selection,
    // the first index is the only one.
    if (!selectionModel())
        return -1;
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

void TListBox::setSelectedRow(int row)
{
    if (!model() || !selectionModel())
        return;
    // Set around the change so that currentChanged emits no Click for a selection made by code.
    m_settingFromCode = true;
    const QModelIndex index = model()->index(row, modelColumn());
    if (index.isValid()) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    } else {
        // A row out of range, for example -1, clears the selection instead.
        selectionModel()->clear();
    }
    m_settingFromCode = false;
}

void TListBox::setRowHeight(int height)
{
    setItemDelegate(new FixedRowHeightDelegate(height, this));
}

void TListBox::reset()
{
    QListView::reset();
    // Scrolled back to the top after a model reset, so a new list starts at its first row.
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

namespace {

// Only the left button selects; the others leave the list as it is.
bool isLeftButtonOnly(const QMouseEvent *event)
{
    // A press or release counts when its own button is the left one. A move (NoButton) counts
    // while no button other than the left is held, including when no button is held at all.
    return event->button() == Qt::LeftButton || (event->button() == Qt::NoButton && !(event->buttons() & ~Qt::LeftButton));
}

} // namespace

void TListBox::mousePressEvent(QMouseEvent *event)
{
    // Accepted rather than ignored, so the event does not travel on to the parent either.
    if (!isLeftButtonOnly(event)) {
        event->accept();
        return;
    }
    m_inMouseEvent = true;
    QListView::mousePressEvent(event);
    m_inMouseEvent = false;
    // A press on empty space emits no Click; boxes that click on release wait for
    // mouseReleaseEvent instead.
    if (!m_clickOnRelease && indexAt(event->position().toPoint()).isValid())
        emit Click();
}

void TListBox::mouseMoveEvent(QMouseEvent *event)
{
    if (!isLeftButtonOnly(event)) {
        event->accept();
        return;
    }
    QListView::mouseMoveEvent(event);
}

void TListBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (!isLeftButtonOnly(event)) {
        event->accept();
        return;
    }
    m_inMouseEvent = true;
    QListView::mouseReleaseEvent(event);
    m_inMouseEvent = false;
    if (m_clickOnRelease && indexAt(event->position().toPoint()).isValid())
        emit Click();
}

void TListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!isLeftButtonOnly(event)) {
        event->accept();
        return;
    }
    QListView::mouseDoubleClickEvent(event);
}

void TListBox::focusInEvent(QFocusEvent *event)
{
    // Not QAbstractItemView's: it makes the first row current when there is
    // none, which would count as a click and make Down skip row 0.
    QWidget::focusInEvent(event);
    // Repainted by hand, since QAbstractItemView's handler, which would repaint, is skipped.
    viewport()->update();
}

QModelIndex TListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Without a current row every key starts at the first row, but End goes
    // to the last.
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    // Example: with 10 rows and none current, End gives row 9; every other action goes to Qt.
    if (action == MoveEnd && !currentIndex().isValid() && rows > 0)
        return model()->index(rows - 1, modelColumn(), rootIndex());
    return QListView::moveCursor(action, modifiers);
}

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    // A click on no row changes nothing, so the mouse never empties the selection.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
    // Ctrl on the highlighted row would take the highlight away.
    if (command.testAnyFlags(QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        command = QItemSelectionModel::ClearAndSelect;
    return command;
}

void TListBox::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListView::currentChanged(current, previous);
    // The keyboard moved the selection: a click as well.
    if (!m_settingFromCode && !m_inMouseEvent && current.isValid())
        emit Click();
}

TCheckListBox::TCheckListBox(const QStringList &rows, QWidget *parent)
    : TListBox(parent)
    , m_model(new QStandardItemModel(this))
{
    // Click is emitted on release for this box.
    m_clickOnRelease = true;
    for (const QString &caption : rows) {
        auto *item = new QStandardItem(caption);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        m_model->appendRow(item);
    }
    setModel(m_model);
}

int TCheckListBox::count() const
{
    return m_model->rowCount();
}

bool TCheckListBox::checked(int row) const
{
    const QStandardItem *item = m_model->item(row);
    return item && item->checkState() == Qt::Checked;
}

void TCheckListBox::setChecked(int row, bool checked)
{
    if (QStandardItem *item = m_model->item(row))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TCheckListBox::keyPressEvent(QKeyEvent *event)
{
    const int row = currentIndex().row();
    // The current row's mark is compared before and after Qt's handling, so only a key that
    // actually toggled it emits. With no current row (-1), nothing is emitted.
    const bool before = checked(row);
    TListBox::keyPressEvent(event);
    if (row >= 0 && checked(row) != before)
        emit MarkToggledFromKeyboard();
}
