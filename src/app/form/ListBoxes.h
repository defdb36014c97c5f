#pragma once

#include <QListView>
#include <QVariantList>

class QStandardItemModel;

// A list view that reports a "click" the way the game players expect from a
// list box: a mouse press on a row (also on the row already selected) or the
// user moving the selection with the keyboard. Selecting a row from code
// reports nothing.
//
// One row at most is highlighted, and only a left click on a row or a key
// changes it: a press beside the rows, a Ctrl+click on the highlighted row,
// a right or middle click leave it as it is. Gaining the focus is no click: a
// list without a current row keeps none, so the first Down goes to row 0.
// New rows (a model reset) are shown from the top.
class TListBox : public QListView
{
    Q_OBJECT

public:
    explicit TListBox(QWidget *parent = nullptr);

    int selectedRow() const;
    // Selects `row` (or nothing for -1) without reporting a click.
    void setSelectedRow(int row);
    // Where the rows stand: the scroll bar, and how far below the top of the
    // view the selected row stands.
    QVariantList place() const;
    // Puts `row` back at the height the selected row stood at in `place`, as
    // far as the scroll range allows; without a row, scrolls as it was.
    void restorePlace(const QVariantList &place, int row);
    void setRowHeight(int height);
    // Lays the rows out now, unless the view is hidden: a hidden view is laid
    // out (and scrolled to its selected row) when it is shown.
    void layOutIfShown();
    // Whether a row's text is drawn whole, not cut short with "…".
    bool rowTextFits(int row) const;
    // A row whose text is cut shows its tooltip (the model's ToolTipRole).
    void setToolTipsWhenCut(bool enabled) { m_toolTipsWhenCut = enabled; }

    void reset() override;

    // Drawn inside the list while it has no rows (a hint, not a row), and
    // given to screen readers as the list's description.
    void setPlaceholderText(const QString &text);
    QString placeholderText() const { return m_placeholder; }

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;

    // Whether a mouse click is reported on release (after the view has handled
    // it, e.g. toggled a check mark) rather than on press.
    bool m_clickOnRelease = false;

private:
    bool m_settingFromCode = false;
    bool m_inMouseEvent = false;
    bool m_toolTipsWhenCut = false;
    QString m_placeholder;
    // The selected row was set while hidden: scrolled to once shown.
    bool m_scrollWhenShown = false;
};

// The filter box: rows with check marks. A click on a row is reported after any
// mark it toggled; a mark toggled with the keyboard is reported on its own.
class TCheckListBox : public TListBox
{
    Q_OBJECT

public:
    explicit TCheckListBox(const QStringList &rows, QWidget *parent = nullptr);

    int count() const;
    bool checked(int row) const;
    // Sets a mark from code; reports nothing.
    void setChecked(int row, bool checked);
    // A row's caption; its mark stays.
    void setRowText(int row, const QString &text);

signals:
    void MarkToggledFromKeyboard();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QStandardItemModel *m_model;
};
