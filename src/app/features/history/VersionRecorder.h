#pragma once

#include "history/VersionStore.h"

#include <QObject>
#include <QString>

class ActionRegistry;
class QAction;
class QThread;
class QWidget;

namespace kv {
class ItemDatabase;
class SettingsStore;
struct ListBuildResult;
} // namespace kv

// Records each state of the game's files the window builds a list from as a
// version in the history store, after the build and on a thread of its own,
// so that the list never waits for it. View ▸ History ▸ Record versions turns
// it off (settings "History"/"Record versions"). A failure is told once,
// until a recording succeeds again.
class VersionRecorder : public QObject
{
    Q_OBJECT

public:
    // `storePath` empty: the store at the user's data location.
    VersionRecorder(kv::ItemDatabase &database, ActionRegistry &actions, kv::SettingsStore &settings, QWidget *window,
                    const QString &storePath = {});
    ~VersionRecorder() override;

    const QString &storePath() const { return m_storePath; }
    bool isEnabled() const;
    QAction *recordAction() const { return m_record; }
    // Waits until no recording is under way or pending; false on time-out.
    bool waitUntilIdle(int timeoutMs);
    // Writes the setting when the user changed it.
    void save();

signals:
    // A version was recorded (not one that was the newest already).
    void versionRecorded(const kv::VersionInfo &version);
    void failed(const QString &message);

private:
    void listBuilt(const kv::ListBuildResult &result);
    void startNext();
    void finished(const kv::RecordFileOutcome &outcome);

    kv::ItemDatabase &m_database;
    kv::SettingsStore &m_settings;
    QString m_storePath;
    QAction *m_record = nullptr;
    bool m_changed = false;
    QThread *m_thread = nullptr;
    QString m_pendingFile; // built while a recording was under way
    bool m_failureTold = false;
};
