/*
 * Shows the find controller's status text in a label, with a button that appears only while the
 * controller counts items the filters hide. Each statusChanged from the controller refreshes both.
 * A click asks the controller to rebuild the list with every filter opened.
 */
#include "features/find/FindStatus.h"

#include "features/find/FindController.h"
#include "platform/Handler.h"
#include "platform/LanguageChange.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

FindStatus::FindStatus(FindController *find, QWidget *parent)
    : QWidget(parent)
    , m_find(find)
    , m_label(new QLabel(this))
    , m_showHidden(new QToolButton(this))
{
    setObjectName(QStringLiteral("FindStatus"));
    m_label->setObjectName(QStringLiteral("LabelFindStatus"));
    // Plain text, so nothing in a status or error message is read as markup.
    m_label->setTextFormat(Qt::PlainText);
    m_showHidden->setObjectName(QStringLiteral("ButtonShowHidden"));
    onLanguageChange(this, [this] {
        m_showHidden->setText(tr("Show them"));
        m_showHidden->setToolTip(tr("List every item of the file that the find keeps"));
    });
    m_showHidden->setAutoRaise(true);
    // Stays hidden until update sees a hidden count above zero.
    m_showHidden->setHidden(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_label);
    layout->addWidget(m_showHidden);
    connect(m_find, &FindController::statusChanged, this, &FindStatus::update);
    connect(m_showHidden, &QToolButton::clicked, this, [this] { runHandler(window(), [this] { m_find->showHidden(); }); });
    // Fills the label now, before any statusChanged arrives.
    update();
}

void FindStatus::update()
{
    m_label->setText(m_find->statusText());
    m_showHidden->setVisible(m_find->hiddenCount() > 0);
}
