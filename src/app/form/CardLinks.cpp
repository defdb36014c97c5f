#include "form/CardLinks.h"

#include "card/CardWords.h"

#include "form/CardText.h"

#include "data/GameText.h"

#include <QMouseEvent>
#include <QTextCursor>

CardLinks::CardLinks(CodecSource codec, TargetCheck isTarget, QObject *parent)
    : QObject(parent)
    , m_codec(std::move(codec))
    , m_isTarget(std::move(isTarget))
{
    setObjectName(QStringLiteral("CardLinks"));
}

void CardLinks::watch(TCardText *view, LinesSource lines)
{
    Panel panel;
    panel.view = view;
    panel.viewport = view->viewport();
    panel.lines = std::move(lines);
    m_panels.push_back(std::move(panel));
    // The hand must follow the mouse without a button held.
    view->viewport()->setMouseTracking(true);
    view->viewport()->installEventFilter(this);
}

CardLinks::Panel *CardLinks::panelOf(QObject *viewport)
{
    for (Panel &panel : m_panels) {
        if (panel.viewport && panel.viewport.data() == viewport)
            return &panel;
    }
    return nullptr;
}

const CardLinks::Panel *CardLinks::panelOf(const TCardText *view) const
{
    for (const Panel &panel : m_panels) {
        if (panel.view == view)
            return &panel;
    }
    return nullptr;
}

qint32 CardLinks::targetAt(TCardText *view, const QPoint &viewportPos) const
{
    const Panel *panel = panelOf(view);
    if (!panel)
        return -1;
    // The view lays out a new text when it next needs it; the mouse may come
    // first.
    view->updateDocument();

    // Only the text of a line counts, not the blank beside or below it: the
    // point must lie between the start and the end of the visual line under it.
    const QTextCursor cursor = view->cursorForPosition(viewportPos);
    QTextCursor lineStart = cursor;
    lineStart.movePosition(QTextCursor::StartOfLine);
    QTextCursor lineEnd = cursor;
    lineEnd.movePosition(QTextCursor::EndOfLine);
    const QRect startRect = view->cursorRect(lineStart);
    const QRect endRect = view->cursorRect(lineEnd);
    if (viewportPos.y() < startRect.top() || viewportPos.y() > startRect.bottom()
        || viewportPos.x() < startRect.left() || viewportPos.x() > endRect.right()
        || lineStart.position() == lineEnd.position())
        return -1;

    // The document holds the panel's text, an empty first line, then each
    // line after its own break. A CR LF is one break in the document, so the
    // positions are counted the way it counts them.
    const int position = cursor.position();
    int end = 0;
    for (const kv::PanelLine &line : panel->lines().lines()) {
        const QString text = kv::ShowLine(line, m_codec());
        const int start = end + 1;
        end = start + int(text.size() - text.count(QStringLiteral("\r\n")));
        if (position >= start && position <= end)
            return line.namesItem() && m_isTarget(line.target) ? line.target : -1;
    }
    return -1;
}

void CardLinks::showHand(Panel &panel, bool hand)
{
    if (panel.handShown == hand)
        return;
    panel.handShown = hand;
    QWidget *viewport = panel.viewport;
    if (!viewport)
        return;
    if (hand) {
        panel.cursorBeforeHand = viewport->cursor();
        viewport->setCursor(Qt::PointingHandCursor);
    } else {
        viewport->setCursor(panel.cursorBeforeHand);
    }
}

bool CardLinks::eventFilter(QObject *watched, QEvent *event)
{
    Panel *panel = panelOf(watched);
    if (!panel)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto *move = static_cast<QMouseEvent *>(event);
        showHand(*panel, move->buttons() == Qt::NoButton && targetAt(panel->view, move->position().toPoint()) >= 0);
        break;
    }
    case QEvent::Leave:
        showHand(*panel, false);
        break;
    case QEvent::MouseButtonPress: {
        const auto *press = static_cast<QMouseEvent *>(event);
        panel->pressedTarget =
            press->button() == Qt::LeftButton ? targetAt(panel->view, press->position().toPoint()) : -1;
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto *release = static_cast<QMouseEvent *>(event);
        const qint32 target = panel->pressedTarget;
        panel->pressedTarget = -1;
        // A press and release on the same link, with no text selected between
        // them, is a click; a drag selects text as before.
        if (release->button() != Qt::LeftButton || target < 0
            || targetAt(panel->view, release->position().toPoint()) != target
            || panel->view->textCursor().hasSelection())
            break;
        // Followed once the view has finished with the click: following fills
        // this very view anew.
        QMetaObject::invokeMethod(this, [this, target] { emit linkActivated(target); }, Qt::QueuedConnection);
        break;
    }
    default:
        break;
    }
    return false;
}
