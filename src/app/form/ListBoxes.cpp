/*
 * Provides TListBox, a single-selection list that reports the user's choices through a Click
 * signal, and TCheckListBox, which adds checkable rows. Click comes from a mouse press, from a
 * release in check lists, or from a keyboard move of the current row; it never comes from
 * setSelectedRow. FixedRowHeightDelegate fixes row height and paints plain rows with cached,
 * already-shaped texts, and rowTextFits uses its textFits to decide whether a tooltip is needed.
 * The list also draws a placeholder when it has no rows, and it can save and restore its scroll
 * place around a rebuild. CompactCheckRowsStyle narrows the check list's marks and scroll bar.
 */
#include "form/ListBoxes.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include "platform/ViewerStyle.h"

#include <QApplication>
#include <QCache>
#include <QFontMetricsF>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStaticText>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace {

// Every row gets the same height, and plain left-aligned rows are drawn from a cache of shaped
// texts.
class FixedRowHeightDelegate : public QStyledItemDelegate
{
public:
    FixedRowHeightDelegate(int height, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_height(height)
    {
    }

    // The base size gives the width; the height is always m_height, whatever the font or content.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(m_height);
        return size;
    }

    // The room the style gives the text of a row (beside a check mark, less
    // its margins), against the text's width: what decides the "…".
    bool textFits(QStyleOptionViewItem option, const QModelIndex &index, const QWidget *view) const
    {
        // The option comes in by value, so filling it with the row's data leaves the caller's
        // option untouched.
        initStyleOption(&option, index);
        const QStyle *style = view->style();
        // The same padding as Qt's common style puts around item text: the focus frame margin plus
        // one on each side.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
        // Laid out as the style lays it out, to the fraction of a pixel.
        QTextLayout layout(option.text, option.font);
        QTextOption oneLine;
        oneLine.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(oneLine);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // A width far beyond any row keeps the text on one line, so naturalTextWidth is its whole
        // unbroken width.
        line.setLineWidth(1e6);
        layout.endLayout();
        // With a 141-pixel room and a 2-pixel margin, the text fits when it is at most 137 pixels
        // wide.
        return line.naturalTextWidth() <= room.width() - 2 * margin;
    }

    // A row of plain text, as the style draws it, but with each text's
    // shaping and "…" kept: laying the texts out again was most of a find
    // keystroke's time, and a list shows the same names over and over.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        constexpr auto drawnByStyle = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration
            | QStyleOptionViewItem::WrapText;
        // Rows with a check mark, an icon or wrapping, right-to-left rows, rows being edited and
        // rows not aligned left go to the style's own painting; check-list rows always take that
        // path.
        if ((item.features & drawnByStyle) || item.direction != Qt::LeftToRight || (item.state & QStyle::State_Editing)
            || (item.displayAlignment & Qt::AlignHorizontal_Mask & ~Qt::AlignLeft)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QWidget *view = item.widget;
        const QStyle *style = view ? view->style() : QApplication::style();
        painter->save();
        // Clipped to the row so that a text wider than the row cannot spill into its neighbours.
        painter->setClipRect(item.rect);
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, view);

        // The same colour group the style would choose: disabled, inactive for an unfocused
        // window, otherwise normal.
        QPalette::ColorGroup group = (item.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(item.state & QStyle::State_Active))
            group = QPalette::Inactive;
        if (!item.text.isEmpty()) {
            const QRect room = textRoom(item, style);
            // The text is fetched from the cache, shaped and elided once for this width and font.
            const QStaticText *text = laidOut(item.text, item.font, room.width(), item.textElideMode);
            // Centred vertically in the room and rounded to a whole pixel so it is drawn sharp.
            const qreal top = room.top() + (room.height() - text->size().height()) / 2;
            painter->setPen(item.palette.color(
                group, (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
            painter->setFont(item.font);
            painter->drawStaticText(QPointF(room.left(), qRound(top)), *text);
        }
        // The focus frame is drawn here because the style's full item painting is skipped on this
        // path.
        if (item.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(item);
            focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &item, view);
            focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            focus.backgroundColor = item.palette.color(
                group, (item.state & QStyle::State_Selected) ? QPalette::Highlight : QPalette::Window);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, view);
        }
        painter->restore();
    }

private:
    // Where the style puts a row's text, less its margins. For a row of text
    // alone it depends on the row's size only, and asking the style shapes
    // the text once more.
    QRect textRoom(const QStyleOptionViewItem &item, const QStyle *style) const
    {
        // The margins are measured again only when the row size or the style changes; rows of one
        // list differ only in position.
        if (item.rect.size() != m_roomRowSize || style != m_roomStyle) {
            const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
            const QRect room =
                style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget).adjusted(margin, 0, -margin, 0);
            m_roomRowSize = item.rect.size();
            m_roomStyle = style;
            m_roomMargins = QMargins(room.left() - item.rect.left(), room.top() - item.rect.top(),
                                     item.rect.right() - room.right(), item.rect.bottom() - room.bottom());
        }
        // The stored margins are applied to each row's own rectangle, giving the same room the
        // style would.
        return item.rect.marginsRemoved(m_roomMargins);
    }

    // The text shortened with "…" to `width`, shaped once for its font.
    const QStaticText *laidOut(const QString &text, const QFont &font, int width, Qt::TextElideMode elide) const
    {
        // A new width or font changes how each text is elided and shaped, so every cached text is
        // dropped.
        if (width != m_laidOutWidth || font != m_laidOutFont) {
            m_laidOut.clear();
            m_laidOutWidth = width;
            m_laidOutFont = font;
        }
        // The cache owns the object; the pointer is only used for drawing this row.
        if (const QStaticText *known = m_laidOut.object(text))
            return known;
        const QFontMetricsF metrics(font);
        // Only text wider than the room is elided; text that fits is kept whole.
        auto *line = new QStaticText(metrics.horizontalAdvance(text) <= width
                                         ? text
                                         : metrics.elidedText(text, elide, width));
        line->setTextFormat(Qt::PlainText);
        line->setPerformanceHint(QStaticText::AggressiveCaching);
        // Shaping happens once here, for the identity transform and the row's font, so drawing
        // does not shape the text again.
        line->prepare(QTransform(), font);
        // The cache takes ownership on insert, so the object is looked up again rather than
        // returning the pointer to the caller.
        m_laidOut.insert(text, line);
        return m_laidOut.object(text);
    }

    // The row height in pixels, set once in the constructor.
    int m_height;
    // Enough for a few screens of rows in both languages.
    mutable QCache<QString, QStaticText> m_laidOut{2048};
    // -1 never equals a real width, so the first call sets the width and font.
    mutable int m_laidOutWidth = -1;
    mutable QFont m_laidOutFont;
    mutable QSize m_roomRowSize;
    mutable const QStyle *m_roomStyle = nullptr;
    mutable QMargins m_roomMargins;
};

// The filter box is narrow for its captions: its check marks and scroll bar
// take a little less room than the platform style gives them, so that every
// caption is shown whole, as in the game's own window.
class CompactCheckRowsStyle : public ViewerStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        switch (metric) {
        // No focus margin, so the delegate pads check-list text by only one pixel on each side.
        case PM_FocusFrameHMargin:
            return 0;
        case PM_ScrollBarExtent:
            // The proxy's own extent, capped at 12 pixels.
            return std::min(12, QProxyStyle::pixelMetric(metric, option, widget));
        default:
            return ViewerStyle::pixelMetric(metric, option, widget);
        }
    }

    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
        // Only rows with a check mark get the compact geometry; any other option is passed on
        // unchanged.
        if (!item || !(item->features & QStyleOptionViewItem::HasCheckIndicator))
            return QProxyStyle::subElementRect(element, option, widget);
        const QRect row = item->rect;
        switch (element) {
        case SE_ItemViewItemCheckIndicator:
            // A 13-pixel mark one pixel in from the left, centred vertically: in a 13-pixel row it
            // starts at the row's top.
            return QRect(row.left() + 1, row.top() + (row.height() - CheckSize) / 2, CheckSize, CheckSize);
        case SE_ItemViewItemText:
            // The text begins 15 pixels in, just after the mark.
            return row.adjusted(CheckSize + 2, 0, 0, 0);
        default:
            return QProxyStyle::subElementRect(element, option, widget);
        }
    }

private:
    static constexpr int CheckSize = 13;
};

} // namespace

TListBox::TListBox(QWidget *parent)
    : QListView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Uniform sizes let the view size every row from one row, which the delegate's fixed height
    // allows.
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// The first selected row, or -1 when nothing is selected or there is no selection model.
int TListBox::selectedRow() const
{
    if (!selectionModel())
        return -1;
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

void TListBox::setSelectedRow(int row)
{
    if (!model() || !selectionModel())
        return;
    // Keeps currentChanged from emitting Click for a selection made by code.
    m_settingFromCode = true;
    const QModelIndex index = model()->index(row, modelColumn());
    // An invalid row, such as -1 or a row past the end, clears the selection instead.
    if (index.isValid()) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        // Scrolling lays every row out: a hidden view waits until it shows.
        if (isVisible())
            scrollTo(index);
        else
            m_scrollWhenShown = true;
    } else {
        selectionModel()->clear();
    }
    m_settingFromCode = false;
}

// A hidden list skips the layout; it is laid out when it shows.
void TListBox::layOutIfShown()
{
    if (isVisible())
        doItemsLayout();
}

void TListBox::showEvent(QShowEvent *event)
{
    QListView::showEvent(event);
    // The flag is cleared either way, so one deferred scroll happens at most once.
    if (std::exchange(m_scrollWhenShown, false) && currentIndex().isValid())
        scrollTo(currentIndex());
}

// A new delegate owned by the list replaces the current one.
void TListBox::setRowHeight(int height)
{
    setItemDelegate(new FixedRowHeightDelegate(height, this));
}

// Answers true when there is no fixed-height delegate or no such row, so no tooltip is shown for
// it.
bool TListBox::rowTextFits(int row) const
{
    const auto *delegate = dynamic_cast<const FixedRowHeightDelegate *>(itemDelegate());
    const QModelIndex index = model() ? model()->index(row, modelColumn(), rootIndex()) : QModelIndex();
    if (!delegate || !index.isValid())
        return true;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    // A row scrolled out of sight is as wide as the rows in sight.
    option.rect.setWidth(viewport()->width() - option.rect.left());
    return delegate->textFits(option, index, this);
}

bool TListBox::viewportEvent(QEvent *event)
{
    // Lists without the option keep the base view's tooltip handling.
    if (event->type() == QEvent::ToolTip && m_toolTipsWhenCut) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString tip = index.isValid() ? index.data(Qt::ToolTipRole).toString() : QString();
        // A row with no tooltip text, or whose text is fully visible, hides any tooltip still
        // shown.
        if (tip.isEmpty() || rowTextFits(index.row())) {
            QToolTip::hideText();
        } else {
            // Game text as it is: markup in a name is shown, not obeyed.
            QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(tip, Qt::WhiteSpacePre), viewport(),
                               visualRect(index));
        }
        // The event is taken either way, so the base view never shows the tip itself.
        return true;
    }
    return QListView::viewportEvent(event);
}

void TListBox::setPlaceholderText(const QString &text)
{
    // Setting the same text again neither updates nor repaints.
    if (text == m_placeholder)
        return;
    m_placeholder = text;
    setAccessibleDescription(text);
    viewport()->update();
}

void TListBox::paintEvent(QPaintEvent *event)
{
    QListView::paintEvent(event);
    // Drawn only when a placeholder is set and the model has no rows.
    if (m_placeholder.isEmpty() || (model() && model()->rowCount(rootIndex()) > 0))
        return;
    QPainter painter(viewport());
    painter.setPen(palette().placeholderText().color());
    // Inset by one average character width on each side.
    const int margin = fontMetrics().averageCharWidth();
    painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_placeholder);
}

void TListBox::reset()
{
    QListView::reset();
    // After a model reset the list starts at its top-left rather than at the old scroll offset.
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

namespace {

// Only the left button selects; the others leave the list as it is.
bool isLeftButtonOnly(const QMouseEvent *event)
{
    // Press and release carry their button; a move has none, so it counts only when no button
    // besides the left one is held.
    return event->button() == Qt::LeftButton
           || (event->button() == Qt::NoButton && !(event->buttons() & ~Qt::LeftButton));
}

} // namespace

void TListBox::mousePressEvent(QMouseEvent *event)
{
    // Other buttons are accepted and dropped: no selection change, no Click, and no passing on to
    // the parent.
    if (!isLeftButtonOnly(event)) {
        event->accept();
        return;
    }
    // Keeps currentChanged from emitting a second Click while the base handler moves the current
    // row.
    m_inMouseEvent = true;
    QListView::mousePressEvent(event);
    m_inMouseEvent = false;
    // Plain lists report a click on press, but only over a row; a press below the last row emits
    // nothing.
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
    // Check lists report on release, after Qt's item delegate has toggled a mark, which it does on
    // release.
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
    // Repainted so the focus frame of the current row appears.
    viewport()->update();
}

QModelIndex TListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Without a current row every key starts at the first row, but End goes
    // to the last.
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    // With 500 rows and no current row, End goes to row 499.
    if (action == MoveEnd && !currentIndex().isValid() && rows > 0)
        return model()->index(rows - 1, modelColumn(), rootIndex());
    return QListView::moveCursor(action, modifiers);
}

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    // A click on empty space below the rows leaves the selection as it is.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
    // Ctrl on the highlighted row would take the highlight away.
    if (command.testAnyFlags(QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        command = QItemSelectionModel::ClearAndSelect;
    // Ctrl-clicks become ClearAndSelect, so exactly one row stays selected.
    return command;
}

void TListBox::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Click comes here only for moves made neither by code nor by the mouse, which leaves the
    // keyboard.
    QListView::currentChanged(current, previous);
    // The keyboard moved the selection: a click as well.
    if (!m_settingFromCode && !m_inMouseEvent && current.isValid())
        emit Click();
}

TCheckListBox::TCheckListBox(const QStringList &rows, QWidget *parent)
    : TListBox(parent)
    , m_model(new QStandardItemModel(this))
{
    // Clicks are reported on release so the handler sees the mark already toggled.
    m_clickOnRelease = true;
    // Parented to the list so the style lives as long as the list; setStyle does not take
    // ownership.
    auto *compact = new CompactCheckRowsStyle;
    compact->setParent(this);
    setStyle(compact);
    // A widget's own style does not pass to its children.
    for (QScrollBar *bar : {verticalScrollBar(), horizontalScrollBar()})
        bar->setStyle(compact);
    // One checkable, selectable row per caption, every one unchecked at the start.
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

// A row out of range reads as unchecked.
bool TCheckListBox::checked(int row) const
{
    const QStandardItem *item = m_model->item(row);
    return item && item->checkState() == Qt::Checked;
}

void TCheckListBox::setChecked(int row, bool checked)
{
    // A row out of range is ignored.
    if (QStandardItem *item = m_model->item(row))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TCheckListBox::keyPressEvent(QKeyEvent *event)
{
    const int row = currentIndex().row();
    // The mark is read before and after the base key handling, so a space-bar toggle shows up as a
    // change; with no current row both reads are false.
    const bool before = checked(row);
    TListBox::keyPressEvent(event);
    if (row >= 0 && checked(row) != before)
        emit MarkToggledFromKeyboard();
}

// Three values: the scroll bar's value, the selected row's top in the viewport, and whether a row
// was selected.
QVariantList TListBox::place() const
{
    const int row = selectedRow();
    const bool hasRow = row >= 0;
    const int rowTop = hasRow ? visualRect(model()->index(row, modelColumn())).top() : 0;
    return {verticalScrollBar()->value(), rowTop, hasRow};
}

void TListBox::restorePlace(const QVariantList &place, int row)
{
    // Anything other than three values is ignored.
    if (place.size() != 3)
        return;
    QScrollBar *bar = verticalScrollBar();
    // Without a saved row, or without a row to keep, only the scroll value comes back.
    if (!place[2].toBool() || row < 0) {
        bar->setValue(place[0].toInt());
        return;
    }
    const QRect now = visualRect(model()->index(row, modelColumn()));
    // The scroll moves by how far the row's top is from where it was: with a saved top of 26 and a
    // top of 65 now, the delta is 39 pixels.
    const int delta = now.top() - place[1].toInt();
    // Pixel scrolling takes the delta as it is; item scrolling takes it in rows, so 39 pixels with
    // 13-pixel rows moves by 3.
    if (verticalScrollMode() == QAbstractItemView::ScrollPerPixel)
        bar->setValue(bar->value() + delta);
    else if (now.height() > 0)
        bar->setValue(bar->value() + delta / now.height());
}
