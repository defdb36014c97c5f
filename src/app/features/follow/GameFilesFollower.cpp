#include "features/follow/GameFilesFollower.h"

#include "views/ItemView.h"
#include "platform/HandlerScope.h"

#include "database/ItemDatabase.h"
#include "database/ShownItem.h"
#include "watch/FileChangeWatcher.h"

#include <QApplication>
#include <QFileInfo>
#include <QScopedValueRollback>

#include <chrono>

namespace {

// How often a change that had to wait looks again whether it may run.
constexpr std::chrono::milliseconds RetryInterval{100};

} // namespace

GameFilesFollower::GameFilesFollower(kv::ItemDatabase &database, kv::ShownItem &shown, ItemView &view,
                                     QObject *parent)
    : QObject(parent)
    , m_database(database)
    , m_shown(shown)
    , m_view(view)
{
    setObjectName(QStringLiteral("GameFilesFollower"));
    m_retry.setSingleShot(true);
    m_retry.setInterval(RetryInterval);
    connect(&m_retry, &QTimer::timeout, this, &GameFilesFollower::rebuildWhenFree);
    connect(&m_database, &kv::ItemDatabase::listBuilt, this, &GameFilesFollower::watchFilesOfDatabase);
    // The user moving on to another item lets a lost one go.
    connect(&m_shown, &kv::ShownItem::itemShown, this, [this](qint32 item) {
        if (item >= 0 && !m_rebuilding) {
            m_lostItem = -1;
            m_lostPlace.clear();
        }
    });
    setChangeSource(std::make_unique<kv::FileChangeWatcher>());
}

GameFilesFollower::~GameFilesFollower() = default;

void GameFilesFollower::setChangeSource(std::unique_ptr<kv::FileChangeSource> source)
{
    m_source = std::move(source);
    connect(m_source.get(), &kv::FileChangeSource::changed, this, &GameFilesFollower::filesChanged);
    m_pending = false;
    watchFilesOfDatabase();
}

// Every build may have come from opening another file.
void GameFilesFollower::watchFilesOfDatabase()
{
    const QStringList files = m_database.gameFiles();
    if (files == m_source->files())
        return;
    m_source->setFiles(files);
    m_pending = false;
    m_lostItem = -1;
    m_lostPlace.clear();
}

void GameFilesFollower::filesChanged()
{
    m_pending = true;
    rebuildWhenFree();
}

void GameFilesFollower::rebuildWhenFree()
{
    if (!m_pending)
        return;
    if (HandlerScope::active() || m_database.isBusy() || QApplication::activeModalWidget()
        || QApplication::activePopupWidget()) {
        m_retry.start();
        return;
    }
    m_pending = false;
    rebuild();
}

void GameFilesFollower::rebuild()
{
    const HandlerScope scope;
    const QScopedValueRollback rebuilding(m_rebuilding, true);

    const qint32 selectedNow = m_view.selectedItem();
    const bool comingBack = selectedNow < 0 && m_lostItem >= 0;
    const qint32 selected = comingBack ? m_lostItem : selectedNow;
    // A card shown for an item that isn't listed (reached from another card)
    // is kept as well.
    const qint32 shownUnlisted = selected < 0 ? m_shown.item() : -1;
    // A lost item comes back where it stood before the change that took it
    // out, not where the empty (or half-written) list stood since.
    const QVariant place = comingBack ? m_lostPlace : m_view.listPlace();

    const kv::ListBuildResult result = m_database.rebuild();

    const int row = m_view.selectItem(selected);
    if (row < 0 && selected >= 0) {
        m_lostItem = selected;
        m_lostPlace = place;
    } else {
        m_lostItem = -1;
        m_lostPlace.clear();
    }
    m_view.restoreListPlace(place, row);
    // One message per change at most: after a failed build the card is
    // left empty rather than failing a second time.
    if (result.failed())
        return;
    // A view that showed the kept item's card after the build (the
    // workspace) has read it afresh already.
    if (row >= 0 && m_shown.item() != selected)
        m_shown.show(selected);
    else if (shownUnlisted >= 0 && QFileInfo::exists(m_database.itemsFileName()))
        m_shown.show(shownUnlisted);
}
