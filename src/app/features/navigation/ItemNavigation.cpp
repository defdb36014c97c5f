/*
 * Provides back and forward over ShownItem's history, plus two Go submenus: the items the shown
 * card links to and the items that use it. Each submenu is rebuilt from the shown item just before
 * it opens. An entry shows its item by selecting it in the view and then telling ShownItem. The
 * mouse's back and forward buttons are caught by an application-wide event filter, limited to the
 * frame's window and the view's window. Every handler runs through guarded, which passes the
 * view's window to runHandler as the dialog parent.
 */
#include "features/navigation/ItemNavigation.h"
#include "platform/LanguageChange.h"

#include "actions/ActionRegistry.h"
#include "views/ItemView.h"
#include "platform/Handler.h"
#include "platform/MenuText.h"

#include "data/GameText.h"
#include "database/ItemDatabase.h"
#include "database/ShownItem.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace {

// Label for a link role; any role not listed gives an empty string.
QString roleText(kv::LinkRole role)
{
    switch (role) {
    case kv::LinkRole::TransformsTo:
        return QCoreApplication::translate("ItemNavigation", "Transforms to");
    case kv::LinkRole::Ingredient:
        return QCoreApplication::translate("ItemNavigation", "Ingredient");
    case kv::LinkRole::DraftOf:
        return QCoreApplication::translate("ItemNavigation", "Draft of");
    case kv::LinkRole::Component:
        return QCoreApplication::translate("ItemNavigation", "Component");
    }
    return {};
}

QString groupText(kv::ReferenceKind kind)
{
    switch (kind) {
    case kv::ReferenceKind::Ingredient:
        return QCoreApplication::translate("ItemNavigation", "Ingredient of");
    case kv::ReferenceKind::Component:
        return QCoreApplication::translate("ItemNavigation", "Component of");
    case kv::ReferenceKind::Draft:
        return QCoreApplication::translate("ItemNavigation", "Draft");
    case kv::ReferenceKind::Transform:
        return QCoreApplication::translate("ItemNavigation", "Transformed from");
    }
    return {};
}

// A disabled placeholder, so an empty submenu still has an entry.
void addNoneEntry(QMenu *menu)
{
    QAction *none = menu->addAction(QCoreApplication::translate("ItemNavigation", "(none)"));
    none->setEnabled(false);
}

} // namespace

ItemNavigation::ItemNavigation(kv::ItemDatabase &database, kv::ShownItem &shown, ItemView &view,
                               ActionRegistry &actions, QWidget *window)
    : QObject(window)
    , m_database(database)
    , m_shown(shown)
    , m_view(view)
    , m_window(window)
{
    setObjectName(QStringLiteral("ItemNavigation"));
    m_back = makeActionWithKey(this, "ActionBack", QString(), QKeySequence::Back,
                               QKeySequence(Qt::ALT | Qt::Key_Left));
    m_forward = makeActionWithKey(this, "ActionForward", QString(), QKeySequence::Forward,
                                  QKeySequence(Qt::ALT | Qt::Key_Right));
    m_linkedItems = new QMenu(window);
    m_linkedItems->setObjectName(QStringLiteral("MenuLinkedItems"));
    m_usedIn = new QMenu(window);
    m_usedIn->setObjectName(QStringLiteral("MenuUsedIn"));
    onLanguageChange(this, [this] {
        m_back->setText(tr("&Back"));
        m_forward->setText(tr("&Forward"));
        m_linkedItems->setTitle(tr("&Linked items"));
        m_usedIn->setTitle(tr("&Used in"));
    });
    actions.add(m_back, {ActionRegistry::Menu::Go, 1, 10});
    actions.add(m_forward, {ActionRegistry::Menu::Go, 1, 20});
    actions.add(m_linkedItems, {ActionRegistry::Menu::Go, 2, 10});
    actions.add(m_usedIn, {ActionRegistry::Menu::Go, 2, 20});

    // The enabled state of back and forward follows each change of the history.
    connect(&m_shown, &kv::ShownItem::historyChanged, this, &ItemNavigation::updateActions);
    connect(m_back, &QAction::triggered, this, [this] { guarded([this] { goBack(); }); });
    connect(m_forward, &QAction::triggered, this, [this] { guarded([this] { goForward(); }); });
    connect(m_linkedItems, &QMenu::aboutToShow, this, [this] { guarded([this] { fillLinkedItemsMenu(); }); });
    connect(m_usedIn, &QMenu::aboutToShow, this, [this] { guarded([this] { fillUsedInMenu(); }); });
    // A submenu without entries may not open at all: each always holds one.
    fillLinkedItemsMenu();
    fillUsedInMenu();
    updateActions();
    // Filtering the whole application sends every event of every object through eventFilter, which
    // lets all but the mouse buttons pass at once.
    qApp->installEventFilter(this);
}

template<typename Handler>
void ItemNavigation::guarded(Handler &&handler)
{
    runHandler(dialogParent(), std::forward<Handler>(handler));
}

void ItemNavigation::showItem(qint32 itemIndex)
{
    // Both the view's selection and the shown item move, so the list and the card agree.
    m_view.selectItem(itemIndex);
    m_shown.show(itemIndex);
}

void ItemNavigation::goBack()
{
    // A negative result means there is no earlier item; nothing is shown, but the buttons are
    // still updated.
    const qint32 item = m_shown.goBack();
    if (item >= 0)
        showItem(item);
    updateActions();
}

void ItemNavigation::goForward()
{
    const qint32 item = m_shown.goForward();
    if (item >= 0)
        showItem(item);
    updateActions();
}

void ItemNavigation::updateActions()
{
    m_back->setEnabled(m_shown.history().canGoBack());
    m_forward->setEnabled(m_shown.history().canGoForward());
}

std::vector<ItemNavigation::Link> ItemNavigation::cardLinks() const
{
    std::vector<Link> links;
    if (m_shown.item() < 0)
        return links;
    const kv::ItemCard &card = m_shown.card();
    // Only the properties and blacksmithing panels are scanned; a line counts when it names an
    // index the database holds as an item.
    for (const kv::PanelText *panel : {&card.properties, &card.blacksmithing}) {
        for (const kv::PanelLine &line : panel->lines()) {
            if (line.namesItem() && m_database.isItem(line.target))
                links.push_back({*line.role, line.target});
        }
    }
    return links;
}

QString ItemNavigation::itemText(qint32 itemIndex) const
{
    const QByteArray name = m_database.itemName(itemIndex);
    // An item without a name shows as "-", giving for example "42. -".
    const QString shown = name.isEmpty() ? QStringLiteral("-") : m_database.codec().decode(name);
    return QStringLiteral("%1. %2").arg(itemIndex).arg(shown);
}

QString ItemNavigation::entryText(const QString &role, qint32 itemIndex) const
{
    // Only the item part goes through literalMenuText; the role label is used as it is.
    return QStringLiteral("%1: %2").arg(role, literalMenuText(itemText(itemIndex)));
}

std::vector<ItemNavigation::UsedInEntry> ItemNavigation::usedInEntries() const
{
    std::vector<UsedInEntry> entries;
    const qint32 shown = m_shown.item();
    if (shown < 0)
        return entries;
    // Unlike the Used in menu, this list has no cap.
    for (const kv::Referrer &referrer : m_database.references().usedIn(shown))
        entries.push_back({groupText(referrer.kind), referrer.item, itemText(referrer.item)});
    return entries;
}

void ItemNavigation::addItemEntry(QMenu *menu, const QString &role, qint32 itemIndex)
{
    QAction *entry = menu->addAction(entryText(role, itemIndex));
    // Each entry captures its own index by value.
    connect(entry, &QAction::triggered, this, [this, itemIndex] { guarded([&] { showItem(itemIndex); }); });
}

void ItemNavigation::fillLinkedItemsMenu()
{
    QMenu *menu = m_linkedItems;
    menu->clear();
    const std::vector<Link> links = cardLinks();
    for (const Link &link : links)
        addItemEntry(menu, roleText(link.role), link.item);
    if (links.empty())
        addNoneEntry(menu);
}

void ItemNavigation::fillUsedInMenu()
{
    QMenu *menu = m_usedIn;
    menu->clear();
    const qint32 shown = m_shown.item();
    const std::vector<kv::Referrer> referrers =
        shown >= 0 ? m_database.references().usedIn(shown) : std::vector<kv::Referrer>();
    // A common material is used in hundreds of items: the menu lists the
    // first ones, the panel all of them.
    const size_t listed = std::min(referrers.size(), size_t(UsedInMenuEntries));
    for (size_t i = 0; i < listed; ++i) {
        // A separator goes in wherever the kind differs from the previous entry's, so each run of
        // one kind forms a group.
        if (i > 0 && referrers[i].kind != referrers[i - 1].kind)
            menu->addSeparator();
        addItemEntry(menu, groupText(referrers[i].kind), referrers[i].item);
    }
    if (referrers.size() > listed) {
        menu->addSeparator();
        QAction *more = menu->addAction(tr("More\u2026 (%1)").arg(referrers.size() - listed));
        more->setObjectName(QStringLiteral("ActionUsedInMore"));
        // Only emits the signal; whoever listens shows the full panel.
        connect(more, &QAction::triggered, this, [this] { guarded([this] { emit usedInPanelRequested(); }); });
    }
    if (referrers.empty())
        addNoneEntry(menu);
}

bool ItemNavigation::eventFilter(QObject *watched, QEvent *event)
{
    // Anything other than a mouse press on a widget passes on untouched.
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
        return false;
    const auto *press = static_cast<QMouseEvent *>(event);
    if (press->button() != Qt::BackButton && press->button() != Qt::ForwardButton)
        return false;
    // In the viewer's windows only: the frame's and the active view's.
    const QWidget *window = static_cast<QWidget *>(watched)->window();
    // Presses in other windows, such as dialogs, pass on.
    if (window != m_window->window() && window != m_view.viewWidget()->window())
        return false;
    guarded([&] {
        if (press->button() == Qt::BackButton)
            goBack();
        else
            goForward();
    });
    // Returning true consumes the press, so the widget under the mouse does not handle it as well.
    return true;
}

// Dialogs and messages centre on the window the user is in, whichever
// layout that is.
QWidget *ItemNavigation::dialogParent() const
{
    return m_view.viewWidget()->window();
}
