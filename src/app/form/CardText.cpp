#include "form/CardText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QScrollBar>

namespace {

// The card's texts are what a screen reader should read: their own text as
// the name, not the caption of the group box they sit in (which Qt falls back
// to when a widget's name is empty).
class CardTextAccessible : public QAccessibleWidget
{
public:
    explicit CardTextAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            if (const auto *view = qobject_cast<const TCardText *>(widget()))
                return view->text();
            if (const auto *label = qobject_cast<const QLabel *>(widget()))
                return label->text();
        }
        if (t == QAccessible::Value)
            return {};
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.selectableText = qobject_cast<const TCardText *>(widget()) != nullptr;
        return s;
    }
};

QAccessibleInterface *cardAccessibleFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("TCardText") || className == QLatin1String("TCardLabel"))
        return new CardTextAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

QEvent::Type updateEventType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void installAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(cardAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

TCardText::TCardText(QWidget *parent)
    : QPlainTextEdit(parent)
{
    installAccessibleFactory();
    setReadOnly(true);
    // Selected with the mouse, copied with Ctrl+C; no caret, as on a label.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setUndoRedoEnabled(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Reached by a click (to select and copy), not by Tab: the window's tab
    // order stays that of its controls.
    setFocusPolicy(Qt::ClickFocus);
    setTabChangesFocus(true);
    // The text starts where a label's would.
    document()->setDocumentMargin(0);

    // The panel's own background shows through instead of the white of an
    // input field.
    viewport()->setAutoFillBackground(false);
}

void TCardText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_documentStale = true;
    if (!m_updatePosted) {
        // Before the window's next paint, which is posted at a lower priority.
        m_updatePosted = true;
        QCoreApplication::postEvent(this, new QEvent(updateEventType()));
    }
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TCardText::updateDocument()
{
    if (!m_documentStale)
        return;
    m_documentStale = false;
    document()->setPlainText(m_text);
    // A new text is read from its top.
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

// Whatever reaches a visible view (its paint, a click, a key) finds the text
// set last in the document; a hidden view waits until it is shown.
bool TCardText::event(QEvent *event)
{
    const bool posted = event->type() == updateEventType();
    if (posted)
        m_updatePosted = false;
    if (isVisible())
        updateDocument();
    return posted || QPlainTextEdit::event(event);
}

bool TCardText::viewportEvent(QEvent *event)
{
    if (isVisible())
        updateDocument();
    return QPlainTextEdit::viewportEvent(event);
}

void TCardText::showEvent(QShowEvent *event)
{
    updateDocument();
    QPlainTextEdit::showEvent(event);
}

TCardLabel::TCardLabel(QWidget *parent)
    : QLabel(parent)
{
    installAccessibleFactory();
}
