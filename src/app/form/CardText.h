#pragma once

#include <QLabel>
#include <QPlainTextEdit>

// A text of the item card (a panel, a name, a description): read-only plain
// text in the place of a label, without a frame, on the panel's background.
// Text longer than the view scrolls vertically, a word longer than a line is
// broken, and the text can be selected and copied. Each line of the text is one
// block of the document, so a point of the view maps to a line.
//
// text() gives back exactly what setText() was given (CR LF line breaks
// included); the view shows it with plain line breaks. Screen readers read the
// text as the view's name, and nothing when it is empty.
//
// Like a label, setText() only takes the text: the document is laid out when
// the view is next shown, painted or used (a card sets nine texts at once,
// some of them hidden), or at once by updateDocument().
class TCardText : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TCardText(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    void clear() { setText(QString()); }

    // Puts the text set last into the document now.
    void updateDocument();

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QString m_text;
    bool m_documentStale = false;
    bool m_updatePosted = false;
};

// A one-line label of the item card (the item number). Its accessible name is
// its text, empty when it is empty, never its group box's caption.
class TCardLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TCardLabel(QWidget *parent = nullptr);
};
