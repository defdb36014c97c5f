/*
 * Shows the shown item's recorded history as a tree and, for the chosen row, the item's card as
 * that version had it. refill asks the store for the game of the current items file and for the
 * item's history. It then writes a status line and one top-level row per version, with that
 * version's field changes as child rows; every row carries the version id under VersionRole.
 * showVersion rebuilds that version's files, writes them into a temporary folder and composes the
 * card from them. m_game, set by refill, is what showVersion looks versions up by.
 */
#include "features/history/VersionHistoryPanel.h"
#include "platform/LanguageChange.h"

#include "platform/Handler.h"

#include "card/ItemCard.h"
#include "data/GameText.h"
#include "database/ItemDatabase.h"
#include "database/ShownItem.h"
#include "export/CardClipboard.h"
#include "history/GameFiles.h"
#include "history/ItemVersions.h"
#include "history/VersionStore.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Both version rows and their change lines carry the version id, so choosing a change line shows
// the same version's card.
constexpr int VersionRole = Qt::UserRole;

// Returns untranslated source text, marked for the VersionHistoryPanel context; the caller
// translates it with tr. Any kind not listed falls through to "changed".
const char *changeWord(kv::ItemVersionEntry::Kind kind)
{
    switch (kind) {
    case kv::ItemVersionEntry::Kind::Added:
        return QT_TRANSLATE_NOOP("VersionHistoryPanel", "added");
    case kv::ItemVersionEntry::Kind::Removed:
        return QT_TRANSLATE_NOOP("VersionHistoryPanel", "removed");
    case kv::ItemVersionEntry::Kind::Changed:
        break;
    }
    return QT_TRANSLATE_NOOP("VersionHistoryPanel", "changed");
}

} // namespace

VersionHistoryPanel::VersionHistoryPanel(kv::ItemDatabase &database, kv::ShownItem &shown, const QString &storePath,
                                         QWidget *parent)
    : QWidget(parent)
    , m_database(database)
    , m_shown(shown)
    , m_storePath(storePath)
    , m_status(new QLabel(this))
    , m_tree(new QTreeWidget(this))
    , m_card(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("VersionHistoryPanel"));
    m_status->setObjectName(QStringLiteral("LabelHistoryStatus"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_tree->setObjectName(QStringLiteral("TreeHistory"));
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_card->setObjectName(QStringLiteral("TextHistoryCard"));
    m_card->setReadOnly(true);
    // Each path of refill sets the status text, so a non-empty status means a fill has already
    // run; it is run again so its texts come out in the new language.
    onLanguageChange(this, [this] {
        m_tree->setAccessibleName(tr("Versions"));
        m_tree->setHeaderLabels({tr("Version"), tr("Change")});
        m_card->setAccessibleName(tr("Card of the chosen version"));
        m_card->setPlaceholderText(tr("Choose a version to see the card as it was then."));
        if (!m_status->text().isEmpty())
            refill();
    });
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_tree);
    split->addWidget(m_card);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_status);
    layout->addWidget(split, 1);

    // Hidden panels skip this; showEvent fills them when they appear.
    connect(&m_shown, &kv::ShownItem::itemShown, this, [this] {
        if (isVisible())
            refill();
    });
    // A null entry, as after the tree is cleared, only clears the card in showVersion.
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *entry) { runHandler(this, [&] { showVersion(entry); }); });
}

void VersionHistoryPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refill();
}

void VersionHistoryPanel::refill()
{
    // m_game is reset with the rows, so a choice made before a game is found does nothing.
    m_tree->clear();
    m_card->clear();
    m_game = 0;
    const qint32 item = m_shown.item();
    const QString itemsFile = m_database.gameItemsFileName();
    // A negative item means nothing is shown.
    if (item < 0 || itemsFile.isEmpty()) {
        m_status->setText(tr("No item is shown."));
        return;
    }
    kv::VersionStore store;
    // No store file means nothing was recorded; the store is not opened, so this read-only view
    // leaves no file behind.
    if (!QFileInfo::exists(m_storePath)) {
        m_status->setText(tr("No version of the game has been recorded yet."));
        return;
    }
    std::optional<kv::GameInfo> game;
    if (store.open(m_storePath, false))
        game = store.gameByFolder(kv::GameFolderOf(itemsFile));
    // A failed open and an unknown folder both end here with the store's errorMessage.
    if (!game) {
        m_status->setText(store.errorMessage());
        return;
    }
    m_game = game->id;
    // The database's codec is passed in, presumably to decode the item's name as it was stored.
    const std::optional<kv::ItemVersionHistory> history = kv::ItemHistoryOf(store, game->id, item, m_database.codec());
    if (!history) {
        m_status->setText(store.errorMessage());
        return;
    }
    // With item 12, name "Sword" and 3 entries this reads "12. Sword: 3 version(s) with changes,
    // newest first."; %Ln takes the plural form for the count, and an empty name prints "-".
    m_status->setText(history->entries.empty()
                          ? tr("Item %1 is in no recorded version of the game.").arg(item)
                          : tr("%1. %2: %Ln version(s) with changes, newest first.", nullptr,
                               int(history->entries.size()))
                                .arg(item)
                                .arg(history->name.isEmpty() ? QStringLiteral("-") : history->name));
    for (const kv::ItemVersionEntry &entry : history->entries) {
        auto *version = new QTreeWidgetItem(m_tree, {entry.version.label, tr(changeWord(entry.kind))});
        version->setData(0, VersionRole, entry.version.id);
        version->setToolTip(0, tr("Recorded %1")
                                   .arg(entry.version.recordedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
        for (const kv::FieldChange &change : entry.fields) {
            // Change lines leave the version column empty and put kv::FieldChangeText into the
            // change column.
            auto *line = new QTreeWidgetItem(version, {QString(), kv::FieldChangeText(change)});
            line->setData(0, VersionRole, entry.version.id);
        }
        version->setExpanded(true);
    }
}

void VersionHistoryPanel::showVersion(QTreeWidgetItem *entry)
{
    m_card->clear();
    // With no row chosen, or no game found by the last refill, the card stays empty.
    if (!entry || m_game == 0)
        return;
    const qint64 versionId = entry->data(0, VersionRole).toLongLong();
    kv::VersionStore store;
    if (!store.open(m_storePath, false)) {
        m_card->setPlainText(store.errorMessage());
        return;
    }
    std::optional<kv::VersionInfo> version;
    // A fresh store is opened for each choice and searched linearly for the id; an id not found
    // leaves version empty, and the rebuild is skipped.
    if (const std::optional<std::vector<kv::VersionInfo>> versions = store.versions(m_game)) {
        for (const kv::VersionInfo &v : *versions) {
            if (v.id == versionId)
                version = v;
        }
    }
    const std::optional<kv::GameFiles> files = version ? store.rebuild(*version) : std::nullopt;
    if (!files) {
        m_card->setPlainText(store.errorMessage());
        return;
    }
    const qint32 item = m_shown.item();
    // An item index past the version's record count, such as item 500 in a version with 480
    // records, has no record in that version.
    if (item >= files->recordCount()) {
        m_card->setPlainText(tr("Item %1 is no record of version \"%2\".").arg(item).arg(version->label));
        return;
    }
    // The card reads files: the version is written into a folder of its own.
    QTemporaryDir folder;
    // error starts as the folder's own error text, which is shown when the folder is invalid;
    // WriteGameFiles is handed the same string for its own failure.
    QString error = folder.errorString();
    if (!folder.isValid() || !kv::WriteGameFiles(*files, folder.path(), error)) {
        m_card->setPlainText(error);
        return;
    }
    // The folder is local and is removed when this function returns, after the card text has been
    // built.
    const QString itemsFile = folder.filePath(QStringLiteral("items.dat"));
    const kv::RecipeBook recipes = files->recipes();
    // Only the items, creations and recipes come from the version; the pictures file and the
    // language come from the live database.
    kv::CardSource source{itemsFile, kv::CreationsFileNameFor(itemsFile), m_database.picturesFileName(), &recipes,
                          m_database.language()};
    ItemRecord record;
    const kv::ItemCard card = kv::ComposeItemCard(item, source, record, {});
    kv::CardContent content = kv::CardContentOf(card, m_database.codec(), m_database.language());
    // itemIndex is filled in on the content before it is turned into text.
    content.itemIndex = item;
    m_card->setPlainText(tr("As it was in \"%1\":\n\n").arg(version->label)
                         + kv::CardPlainText(content, QStringLiteral("\n")));
}
