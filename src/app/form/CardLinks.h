#pragma once

#include "card/PanelText.h"

#include <QCursor>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QPoint;
class TCardText;

namespace kv {
class GameTextCodec;
}

// Makes the lines of a card panel that name an item act as links: the
// pointing hand over such a line, and a click on it follows the link. The
// panel's text stays as it is; only the mouse learns where the links are.
class CardLinks : public QObject
{
    Q_OBJECT

public:
    using LinesSource = std::function<const kv::PanelText &()>;
    using TargetCheck = std::function<bool(qint32 target)>;
    using CodecSource = std::function<const kv::GameTextCodec &()>;

    // `codec` gives the code page the panels are shown in now.
    CardLinks(CodecSource codec, TargetCheck isTarget, QObject *parent = nullptr);

    // Watches `view`, which shows the text of the lines `lines` gives.
    void watch(TCardText *view, LinesSource lines);

    // The item the line under `viewportPos` links to, or -1.
    qint32 targetAt(TCardText *view, const QPoint &viewportPos) const;

signals:
    void linkActivated(qint32 itemIndex);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Panel {
        QPointer<TCardText> view;
        // Kept apart from the view: the viewport still gets events while the
        // view is being destroyed, when the view may no longer be asked for it.
        QPointer<QWidget> viewport;
        LinesSource lines;
        qint32 pressedTarget = -1;
        bool handShown = false;
        QCursor cursorBeforeHand;
    };

    Panel *panelOf(QObject *viewport);
    const Panel *panelOf(const TCardText *view) const;
    void showHand(Panel &panel, bool hand);

    CodecSource m_codec;
    TargetCheck m_isTarget;
    std::vector<Panel> m_panels;
};
