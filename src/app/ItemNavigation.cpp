/*
 * Lets the user move between item cards: through the links on the shown card, Back and Forward
 * through a history of shown items, and the Go menu's submenus of linked items and of the items
 * that use the shown one. The reference index is taken from the collector after each list build,
 * and the history grows as the form reports shown items. Every handler runs through guarded, so an
 * exception becomes an error box instead of leaving the slot. An application-wide event filter
 * turns the mouse's back and forward buttons into the same moves.
 */
#include "ItemNavigation.h"

#include "CardLinks.h"
#include "FrameMenus.h"
#include "MessageBox.h"
#include "TFormMain.h"

#include "data/GameText.h"
#include "data/ItemNames.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMouseEvent>

#include <exception>

namespace {

// Labels for a card link's role in the Linked items menu; an unlisted value gives empty text.
QString roleText(kv::LinkRole role)
{
    switch (role) {
    case kv::LinkRole::TransformsTo:
        return QStringLiteral("Transforms to");
    case kv::LinkRole::Ingredient:
        return QStringLiteral("Ingredient");
    case kv::LinkRole::DraftOf:
        return QStringLiteral("Draft of");
    case kv::LinkRole::Component:
        return QStringLiteral("Component");
    }
    return {};
}

// Group labels for the Used in menu, one per kind of reference.
QString groupText(kv::ReferenceKind kind)
{
    switch (kind) {
    case kv::ReferenceKind::Ingredient:
        return QStringLiteral("Ingredient of");
    case kv::ReferenceKind::Component:
        return QStringLiteral("Component of");
    case kv::ReferenceKind::Draft:
        return QStringLiteral("Draft");
    case kv::ReferenceKind::Transform:
        return QStringLiteral("Transformed from");
    }
    return {};
}

void addNoneEntry(QMenu *menu)
{
    QAction *none = menu->addAction(QStringLiteral("(none)"));
    none->setEnabled(false);
}

} // namespace

ItemNavigation::ItemNavigation(TFormMain *form, FrameMenus *menus, kv::ReferenceCollector &collector,
                               QObject *parent)
    : QObject(parent)
    , m_form(form)
    , m_menus(menus)
    , m_collector(collector)
{
    setObjectName(QStringLiteral("ItemNavigation"));
    // The form built its first list before anyone could listen.
    takeIndex();
    // A card that is already shown becomes the first history entry, so a later card can go back to
    // it.
    if (m_form->shownItem() >= 0)
        m_history.visit(m_form->shownItem());

    connect(m_form, &TFormMain::listRebuilt, this, [this] { guarded([this] { takeIndex(); }); });
    // `[&]` suffices here: guarded calls the handler before this lambda returns, while `item` is
    // still alive.
    connect(m_form, &TFormMain::itemShown, this, [this](qint32 item) { guarded([&] { itemShown(item); }); });
    connect(m_menus->backAction, &QAction::triggered, this, [this] { guarded([this] { goBack(); }); });
    connect(m_menus->forwardAction, &QAction::triggered, this, [this] { guarded([this] { goForward(); }); });
    // Card lines become links only where isLinkTarget agrees, that is, for records in the current
    // index. Each panel is read through a getter, so the lines shown at that moment are used.
    m_cardLinks = new CardLinks(m_form->codec(), [this](qint32 target) { return isLinkTarget(target); }, this);
    m_cardLinks->watch(m_form->LabelItemProperties, [this]() -> const kv::PanelText & { return m_form->propertiesLines(); });
    m_cardLinks->watch(m_form->LabelItemBlacksmithing,
                       [this]() -> const kv::PanelText & { return m_form->blacksmithingLines(); });
    connect(m_cardLinks, &CardLinks::linkActivated, this, [this](qint32 item) { guarded([&] { showItem(item); }); });
    connect(m_menus->linkedItemsMenu, &QMenu::aboutToShow, this, [this] { guarded([this] { fillLinkedItemsMenu(); }); });
    connect(m_menus->usedInMenu, &QMenu::aboutToShow, this, [this] { guarded([this] { fillUsedInMenu(); }); });
    // A submenu without entries may not open at all: each always holds one.
    fillLinkedItemsMenu();
    fillUsedInMenu();
    updateActions();
    // Installed on the application rather than the window, because the press goes to whichever
    // child widget is under the mouse. eventFilter then keeps only presses inside this window.
    qApp->installEventFilter(this);
}

template<typename Handler>
void ItemNavigation::guarded(Handler &&handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        // The exception's text is read as local 8-bit; anything not derived from std::exception
        // gets a generic message instead.
        MessageBox::show(m_form->window(), QStringLiteral("KV Item Viewer"), QString::fromLocal8Bit(error.what()),
                         MessageBox::Icon::Critical);
    } catch (...) {
        MessageBox::show(m_form->window(), QStringLiteral("KV Item Viewer"), QStringLiteral("Unexpected error."),
                         MessageBox::Icon::Critical);
    }
}

void ItemNavigation::takeIndex()
{
    // Replaces the previous build's index as a whole.
    m_index = m_collector.finish(m_form->recipes());
}

void ItemNavigation::showItem(qint32 itemIndex)
{
    m_form->selectListedItem(itemIndex);
    m_form->ShowItem(itemIndex);
}

void ItemNavigation::goBack()
{
    if (m_history.canGoBack())
        showItem(m_history.goBack());
    // Refreshed after every move, because moving through the history changes which directions
    // remain available.
    updateActions();
}

void ItemNavigation::goForward()
{
    if (m_history.canGoForward())
        showItem(m_history.goForward());
    updateActions();
}

void ItemNavigation::itemShown(qint32 itemIndex)
{
    // A cleared card (a rebuild) keeps the history as it is.
    if (itemIndex >= 0)
        m_history.visit(itemIndex);
    updateActions();
}

void ItemNavigation::updateActions()
{
    m_menus->backAction->setEnabled(m_history.canGoBack());
    m_menus->forwardAction->setEnabled(m_history.canGoForward());
}

std::vector<ItemNavigation::Link> ItemNavigation::cardLinks() const
{
    std::vector<Link> links;
    // With no card shown there are no links, so the Linked items menu gets only its placeholder.
    if (m_form->shownItem() < 0)
        return links;
    for (const kv::PanelText *panel : {&m_form->propertiesLines(), &m_form->blacksmithingLines()}) {
        for (const kv::PanelLine &line : panel->lines()) {
            // Only lines that name an item whose target is a record count. The properties panel's
            // links come before the blacksmithing panel's.
            if (line.namesItem() && isLinkTarget(line.target))
                links.push_back({*line.role, line.target});
        }
    }
    return links;
}

QString ItemNavigation::entryText(const QString &role, qint32 itemIndex) const
{
    // The language follows the window's language check box, so names in the menu match the list.
    const kv::NameLanguage language =
        m_form->CheckBoxLanguage->isChecked() ? kv::NameLanguage::Alternate : kv::NameLanguage::Primary;
    // A name that can't be read is shown as none; a menu reports no errors.
    const kv::NameLookupResult name = kv::LookupItemName(m_form->itemsFileName(), itemIndex, language);
    // Example: role "Ingredient" and item 42 with no readable name give "Ingredient: 42. -".
    const QString shown = name.name.isEmpty() ? QStringLiteral("-") : m_form->codec().decode(name.name);
    return QStringLiteral("%1: %2. %3").arg(role).arg(itemIndex).arg(FrameMenus::literalMenuText(shown));
}

void ItemNavigation::addItemEntry(QMenu *menu, const QString &role, qint32 itemIndex)
{
    QAction *entry = menu->addAction(entryText(role, itemIndex));
    // itemIndex is captured by value because the entry outlives this call.
    connect(entry, &QAction::triggered, this, [this, itemIndex] { guarded([&] { showItem(itemIndex); }); });
}

void ItemNavigation::fillLinkedItemsMenu()
{
    QMenu *menu = m_menus->linkedItemsMenu;
    // Rebuilt on each opening from the card shown at that moment.
    menu->clear();
    const std::vector<Link> links = cardLinks();
    for (const Link &link : links)
        addItemEntry(menu, roleText(link.role), link.item);
    if (links.empty())
        addNoneEntry(menu);
}

void ItemNavigation::fillUsedInMenu()
{
    QMenu *menu = m_menus->usedInMenu;
    menu->clear();
    const qint32 shown = m_form->shownItem();
    // A separator goes between runs of one kind, so entries are grouped in the order usedIn
    // returns them; a kind that appears in two separate runs gets two groups.
    const std::vector<kv::Referrer> referrers = shown >= 0 ? m_index.usedIn(shown) : std::vector<kv::Referrer>();
    for (size_t i = 0; i < referrers.size(); ++i) {
        if (i > 0 && referrers[i].kind != referrers[i - 1].kind)
            menu->addSeparator();
        addItemEntry(menu, groupText(referrers[i].kind), referrers[i].item);
    }
    if (referrers.empty())
        addNoneEntry(menu);
}

bool ItemNavigation::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
        return false;
    const auto *press = static_cast<QMouseEvent *>(event);
    if (press->button() != Qt::BackButton && press->button() != Qt::ForwardButton)
        return false;
    // Presses in other top-level windows, such as dialogs, are left to them.
    if (static_cast<QWidget *>(watched)->window() != m_form->window())
        return false;
    guarded([&] {
        if (press->button() == Qt::BackButton)
            goBack();
        else
            goForward();
    });
    // The press is consumed so the widget under the mouse does not also act on it.
    return true;
}
