/*
 * Records the game's items file into the version store after each successful list build, on a
 * worker thread, while Record versions is checked. listBuilt only notes the latest file in
 * m_pendingFile. startNext takes that file and runs one QThread, and finished, called back on the
 * window's thread, deletes the thread and reports. Then it starts whatever file became pending
 * meanwhile. So at most one recording runs at a time, and builds made during it collapse into one.
 */
#include "features/history/VersionRecorder.h"
#include "platform/LanguageChange.h"

#include "actions/ActionRegistry.h"

#include "database/ItemDatabase.h"
#include "history/GameFiles.h"
#include "settings/RegistryIniFile.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QMenu>
#include <QThread>

namespace {

const QString SettingsGroup = QStringLiteral("History");
const QString RecordKey = QStringLiteral("Record versions");

} // namespace

VersionRecorder::VersionRecorder(kv::ItemDatabase &database, ActionRegistry &actions, kv::SettingsStore &settings,
                                 QWidget *window, const QString &storePath)
    : QObject(window)
    , m_database(database)
    , m_settings(settings)
    , m_storePath(storePath.isEmpty() ? kv::VersionStore::defaultPath() : storePath)
{
    setObjectName(QStringLiteral("VersionRecorder"));
    // kv::VersionInfo travels in the versionRecorded signal; registering it lets queued
    // connections copy it.
    qRegisterMetaType<kv::VersionInfo>();
    auto *menu = new QMenu(window);
    menu->setObjectName(QStringLiteral("MenuHistory"));
    m_record = menu->addAction(QString());
    onLanguageChange(menu, [this, menu] {
        menu->setTitle(tr("&History"));
        m_record->setText(tr("&Record versions"));
    });
    m_record->setObjectName(QStringLiteral("ActionRecordVersions"));
    m_record->setCheckable(true);
    // On unless the settings say a clear no.
    const std::optional<QVariant> stored = m_settings.value(SettingsGroup, RecordKey);
    const QString value = stored && stored->canConvert<QString>() ? stored->toString().trimmed() : QString();
    // Missing or non-text values leave value empty, which checks the box. " False " trims to
    // "false" and unchecks it, as does "0"; "no" leaves it checked.
    m_record->setChecked(value.compare(QStringLiteral("false"), Qt::CaseInsensitive) != 0 && value != QStringLiteral("0"));
    // Any toggle marks a change, even one back to the start state; save then writes the current
    // state.
    connect(m_record, &QAction::toggled, this, [this] { m_changed = true; });
    actions.add(menu, {ActionRegistry::Menu::View, 5, 30});

    connect(&m_database, &kv::ItemDatabase::listBuilt, this, &VersionRecorder::listBuilt);
}

VersionRecorder::~VersionRecorder()
{
    // A recording under way is finished, not cut: it is one transaction
    // either way, and the store waits for it.
    m_pendingFile.clear();
    if (m_thread) {
        // Blocks until the worker returns; the thread is deleted here because finished will not
        // run for it.
        m_thread->wait();
        delete m_thread;
    }
}

bool VersionRecorder::isEnabled() const
{
    return m_record->isChecked();
}

void VersionRecorder::save()
{
    if (m_changed)
        m_settings.setValue(SettingsGroup, RecordKey, m_record->isChecked());
}

void VersionRecorder::listBuilt(const kv::ListBuildResult &result)
{
    // A recorded version shown again is no new state of the game.
    if (!isEnabled() || result.outcome != kv::ListBuildResult::Outcome::Built || m_database.itemsFileName().isEmpty()
        || !m_database.versionLabel().isEmpty())
        return;
    // One recording at a time; of the builds meanwhile only the last counts.
    m_pendingFile = m_database.itemsFileName();
    // While a recording runs, finished picks up the pending file when it is done.
    if (!m_thread)
        startNext();
}

void VersionRecorder::startNext()
{
    // exchange empties the pending name, so the same build is never started twice.
    const QString itemsFile = std::exchange(m_pendingFile, QString());
    if (itemsFile.isEmpty())
        return;
    // The worker gets copies of both paths; it uses this only as the target of its call back.
    const QString storePath = m_storePath;
    m_thread = QThread::create([this, itemsFile, storePath] {
        kv::RecordFileOutcome outcome;
        kv::VersionStore store;
        if (!QFileInfo(itemsFile).isFile()) {
            // Gone again since the build (or no regular file): nothing to keep.
            outcome.ok = true;
            // Marked as already recorded, so finished emits nothing but still clears a failure
            // told earlier.
            outcome.result.alreadyRecorded = true;
        } else if (!store.open(storePath)) {
            outcome.errorMessage = store.errorMessage();
        } else if (const std::optional<kv::GameInfo> game =
                       store.gameForRecording(kv::GameFolderOf(itemsFile), QString())) {
            outcome = kv::RecordItemsFile(store, game->id, itemsFile, QString());
            if (!outcome.ok && !QFileInfo(itemsFile).isFile()) {
                // Gone while it was read: the build that follows its return records it.
                outcome.ok = true;
                outcome.result.alreadyRecorded = true;
            }
        } else {
            outcome.errorMessage = store.errorMessage();
        }
        // Back on the window's thread; dropped if this object is gone.
        QMetaObject::invokeMethod(this, [this, outcome] { finished(outcome); }, Qt::QueuedConnection);
    });
    m_thread->setObjectName(QStringLiteral("VersionRecording"));
    // Low priority, so the recording competes less with the window for the processor.
    m_thread->start(QThread::LowPriority);
}

void VersionRecorder::finished(const kv::RecordFileOutcome &outcome)
{
    // The call back is posted from inside the thread's function, so the thread may still be
    // exiting; wait before deleting it.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    if (outcome.ok) {
        // After a success the next failure is told again.
        m_failureTold = false;
        if (!outcome.result.alreadyRecorded)
            emit versionRecorded(outcome.result.version);
    } else if (!m_failureTold) {
        m_failureTold = true;
        emit failed(tr("No version recorded: %1").arg(outcome.errorMessage));
    }
    // Starts the file built during this recording, if there is one.
    startNext();
}

bool VersionRecorder::waitUntilIdle(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // processEvents lets the queued finished run, which is what clears m_thread and starts pending
    // work. Each pass handles events for up to 20 ms and then sleeps 5 ms. A negative timeout
    // never expires.
    while (m_thread || !m_pendingFile.isEmpty()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}
