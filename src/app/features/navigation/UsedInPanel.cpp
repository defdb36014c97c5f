/*
 * Builds a filterable tree from ItemNavigation::usedInEntries(): a top-level group row for each
 * run of entries with the same group name, and under it entry rows that keep their item index in
 * ItemRole. The tree is refilled on show when the shown item changed since the last fill, on
 * itemShown while visible, and on a language change once it has rows. Typing hides entries and
 * emptied groups, and following an entry is put off to the event loop.
 */
#include "features/navigation/UsedInPanel.h"
#include "platform/LanguageChange.h"

#include "features/navigation/ItemNavigation.h"
#include "platform/Handler.h"

#include "database/ShownItem.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Only entry rows carry data in this role; group rows and the "(none)" row have none, which is how
// follow() tells them apart.
constexpr int ItemRole = Qt::UserRole + 1;

} // namespace

UsedInPanel::UsedInPanel(ItemNavigation &navigation, kv::ShownItem &shown, QWidget *parent)
    : QWidget(parent)
    , m_navigation(navigation)
    , m_shown(shown)
    , m_filter(new QLineEdit(this))
    , m_tree(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("UsedInPanel"));
    m_filter->setObjectName(QStringLiteral("UsedInFilter"));
    // Refilling here puts the group names and "(none)" into the new language; an empty tree is
    // left for showEvent to fill.
    onLanguageChange(this, [this] {
        m_filter->setPlaceholderText(tr("Filter"));
        if (m_tree->topLevelItemCount() > 0)
            refill();
    });
    m_filter->setClearButtonEnabled(true);
    m_tree->setObjectName(QStringLiteral("UsedInTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setUniformRowHeights(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_filter);
    layout->addWidget(m_tree);
    connect(m_filter, &QLineEdit::textChanged, this, [this] { runHandler(window(), [this] { applyFilter(); }); });
    // Enter in the filter follows the first entry left.
    connect(m_filter, &QLineEdit::returnPressed, this, [this] {
        // Hidden groups have only hidden entries, so looking at entries alone is enough; with
        // every entry hidden, Enter does nothing.
        for (int g = 0; g < m_tree->topLevelItemCount(); ++g) {
            QTreeWidgetItem *group = m_tree->topLevelItem(g);
            for (int e = 0; e < group->childCount(); ++e) {
                if (!group->child(e)->isHidden()) {
                    follow(group->child(e));
                    return;
                }
            }
        }
    });
    // A click or Enter on an entry (activated covers both, as the platform
    // has it; a single click is asked for here as well).
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *entry) { follow(entry); });
    // A click can fire both signals; follow()'s m_following flag lets only the first through.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *entry) { follow(entry); });
    connect(&m_shown, &kv::ShownItem::itemShown, this, [this] {
        if (isVisible())
            refill();
    });
}

void UsedInPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // m_filledFor starts at -2, so the first show fills the tree unless the shown item is -2.
    if (m_filledFor != m_shown.item())
        refill();
}

void UsedInPanel::refill()
{
    m_filledFor = m_shown.item();
    m_tree->clear();
    QTreeWidgetItem *group = nullptr;
    for (const ItemNavigation::UsedInEntry &entry : m_navigation.usedInEntries()) {
        // Only consecutive entries share a group row: entries in groups A, A, B, A give three
        // group rows, two of them named A.
        if (!group || group->text(0) != entry.group) {
            group = new QTreeWidgetItem(m_tree, {entry.group});
            // Enabled but not selectable, so only entries take the selection.
            group->setFlags(Qt::ItemIsEnabled);
            group->setExpanded(true);
        }
        auto *line = new QTreeWidgetItem(group, {entry.text});
        line->setData(0, ItemRole, entry.item);
    }
    if (m_tree->topLevelItemCount() == 0) {
        // Gets no flags and no children; applyFilter treats a childless row as kept, so it stays
        // visible whatever is typed.
        auto *none = new QTreeWidgetItem(m_tree, {QCoreApplication::translate("ItemNavigation", "(none)")});
        none->setFlags(Qt::NoItemFlags);
    }
    applyFilter();
}

void UsedInPanel::applyFilter()
{
    const QString text = m_filter->text().trimmed();
    for (int g = 0; g < m_tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = m_tree->topLevelItem(g);
        bool any = group->childCount() == 0;
        for (int e = 0; e < group->childCount(); ++e) {
            QTreeWidgetItem *entry = group->child(e);
            // Only the entry's own text is matched, not its group's name: " gear " is trimmed to
            // "gear" and keeps "12. Iron Gear".
            const bool keep = text.isEmpty() || entry->text(0).contains(text, Qt::CaseInsensitive);
            entry->setHidden(!keep);
            any = any || keep;
        }
        group->setHidden(!any);
    }
}

QStringList UsedInPanel::shownEntries() const
{
    QStringList entries;
    for (int g = 0; g < m_tree->topLevelItemCount(); ++g) {
        const QTreeWidgetItem *group = m_tree->topLevelItem(g);
        for (int e = 0; e < group->childCount(); ++e) {
            if (!group->child(e)->isHidden())
                entries.append(group->text(0) + QStringLiteral(": ") + group->child(e)->text(0));
        }
    }
    return entries;
}

void UsedInPanel::follow(QTreeWidgetItem *entry)
{
    // Ignores group rows and the "(none)" row, which have no ItemRole data.
    if (!entry || !entry->data(0, ItemRole).isValid())
        return;
    // After the click is handled: the new card refills the tree, which must
    // not go while the tree still tells of the click. A click that is an
    // activation as well follows once.
    if (m_following)
        return;
    m_following = true;
    // Read now, while the entry exists: the refill that showItem triggers clears the tree.
    const qint32 item = entry->data(0, ItemRole).toInt();
    QTimer::singleShot(0, this, [this, item] {
        // Cleared before showItem, so a later click can follow even if showItem fails.
        m_following = false;
        runHandler(window(), [&] { m_navigation.showItem(item); });
    });
}
