/*
 * Builds the Go ▸ History, File ▸ Open version and Name the game actions, and carries out the last
 * two against the history store at m_storePath. Each call opens its own kv::VersionStore and finds
 * the game by the folder of the database's game items file; when any step fails, the user is told
 * in a message box. Opening a version has the store write its files into a QTemporaryDir, which
 * m_versionFolder keeps alive while the database reads from it; the next open replaces it. Panels
 * made here are held as guarded pointers, so refill reaches each one still alive and visible,
 * whether it is docked or in the classic window made by showWindow.
 */
#include "features/history/HistoryActions.h"

#include "features/history/VersionHistoryPanel.h"
#include "actions/ActionRegistry.h"
#include "platform/LanguageChange.h"
#include "platform/Handler.h"
#include "platform/WindowPlace.h"

#include "database/ItemDatabase.h"
#include "history/GameFiles.h"
#include "history/VersionStore.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>

HistoryActions::HistoryActions(kv::ItemDatabase &database, kv::ShownItem &shown, ActionRegistry &actions,
                               QString storePath, QWidget *window)
    : QObject(window)
    , m_database(database)
    , m_shown(shown)
    , m_storePath(std::move(storePath))
    , m_window(window)
{
    setObjectName(QStringLiteral("HistoryActions"));
    m_history = makeAction(this, "ActionHistory", QString(), QKeySequence::UnknownKey,
                           QKeySequence(Qt::CTRL | Qt::Key_H));
    onLanguageChange(m_history, [this] { m_history->setText(tr("&History")); });
    actions.add(m_history, {ActionRegistry::Menu::Go, 5, 20});
    // Triggering only re-emits historyRequested; this object shows nothing itself, and whoever
    // listens picks the classic window or a panel.
    connect(m_history, &QAction::triggered, this, &HistoryActions::historyRequested);

    m_openVersion = makeAction(this, "ActionOpenVersion", tr("Open &version\u2026"), QKeySequence::UnknownKey);
    actions.add(m_openVersion, {ActionRegistry::Menu::File, 1, 30});
    connect(m_openVersion, &QAction::triggered, this, [this] { runHandler(m_window, [this] { chooseVersion(); }); });

    // Placed in View ▸ History by the frame, beside Record versions.
    m_nameGame = new QAction(tr("&Name the game\u2026"), this);
    m_nameGame->setObjectName(QStringLiteral("ActionNameGame"));
    connect(m_nameGame, &QAction::triggered, this, [this] { runHandler(m_window, [this] { askGameName(); }); });
}

HistoryActions::~HistoryActions() = default;

void HistoryActions::askGameName()
{
    // An empty name means no game's items file is open, so there is no folder to name a game for.
    const QString gameFile = m_database.gameItemsFileName();
    if (gameFile.isEmpty()) {
        MessageBox::show(m_window, tr("Name the game"), tr("Open the game's items file first: its game is named then."));
        return;
    }
    const QString folder = kv::GameFolderOf(gameFile);
    QString current;
    // Only the prefill is looked up here: a missing store file, a failed open or an unknown folder
    // all leave the field empty.
    if (QFileInfo::exists(m_storePath)) {
        kv::VersionStore store;
        if (store.open(m_storePath, false)) {
            if (const std::optional<kv::GameInfo> game = store.gameByFolder(folder))
                current = game->name;
        }
    }
    bool chosen = false;
    const QString name = QInputDialog::getText(m_window, tr("Name the game"),
                                               tr("Name of the game in \"%1\" (for --game; empty: none):").arg(folder),
                                               QLineEdit::Normal, current, &chosen);
    // Cancel, or a trimmed answer equal to the present name, writes nothing; an empty answer goes
    // through and clears the name.
    if (chosen && name.trimmed() != current)
        nameGame(name.trimmed());
}

bool HistoryActions::nameGame(const QString &name)
{
    // Unlike the look-ups, this opens the store with its default second argument and finds the
    // game with gameForRecording, the same call VersionRecorder makes before recording.
    const QString folder = kv::GameFolderOf(m_database.gameItemsFileName());
    kv::VersionStore store;
    std::optional<kv::GameInfo> game;
    // The chain stops at the first step that fails, and the store's errorMessage is shown for it.
    if (!store.open(m_storePath) || !(game = store.gameForRecording(folder, QString()))
        || !store.renameGame(game->id, name)) {
        MessageBox::show(m_window, tr("Name the game"), store.errorMessage());
        return false;
    }
    return true;
}

// Every message from the version actions carries the "Open version" title.
void HistoryActions::tell(const QString &text)
{
    MessageBox::show(m_window, tr("Open version"), text);
}

void HistoryActions::chooseVersion()
{
    const QString gameFile = m_database.gameItemsFileName();
    if (gameFile.isEmpty()) {
        tell(tr("Open the game's items file first: the versions recorded of its game are listed then."));
        return;
    }
    const QString folder = kv::GameFolderOf(gameFile);
    // A missing store file means nothing was ever recorded; it gets the same message as an empty
    // version list.
    if (!QFileInfo::exists(m_storePath)) {
        tell(tr("No version of the game in \"%1\" has been recorded yet.").arg(folder));
        return;
    }
    kv::VersionStore store;
    std::optional<kv::GameInfo> game;
    std::optional<std::vector<kv::VersionInfo>> versions;
    // Opening, finding the game and listing its versions each end the chain on failure with the
    // store's errorMessage.
    if (!store.open(m_storePath, false) || !(game = store.gameByFolder(folder)) || !(versions = store.versions(game->id))) {
        tell(store.errorMessage());
        return;
    }
    if (versions->empty()) {
        tell(tr("No version of the game in \"%1\" has been recorded yet.").arg(folder));
        return;
    }
    // Newest first, as the history lists them; the version shown is chosen.
    QStringList choices;
    // Preselected row: the one whose label equals the version the database shows now. It stays 0,
    // the newest, when no label matches, as when live files are shown.
    int current = 0;
    for (auto version = versions->rbegin(); version != versions->rend(); ++version) {
        if (version->label == m_database.versionLabel())
            current = int(choices.size());
        choices.append(tr("%1 (recorded %2)")
                           .arg(version->label,
                                version->recordedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
    }
    bool chosen = false;
    const QString choice = QInputDialog::getItem(m_window, tr("Open version"),
                                                 tr("Versions recorded of the game in \"%1\":").arg(folder), choices,
                                                 current, false, &chosen);
    // The dialog returns the text, not the row, so the row is found again by text. indexOf gives
    // the first match. The list is reversed, so row i is versions[size-1-i]: with 4 versions, row
    // 0 is versions[3] and row 3 is versions[0].
    const qsizetype index = choices.indexOf(choice);
    if (chosen && index >= 0)
        openVersion((*versions)[size_t(versions->size() - 1 - size_t(index))].id);
}

bool HistoryActions::openVersion(qint64 versionId)
{
    // versionId is checked against the versions of the game that owns the current items file; an
    // id from another game is refused.
    const QString gameFile = m_database.gameItemsFileName();
    kv::VersionStore store;
    if (!store.open(m_storePath, false)) {
        tell(store.errorMessage());
        return false;
    }
    const std::optional<kv::GameInfo> game = store.gameByFolder(kv::GameFolderOf(gameFile));
    // With no game, versions stays empty and the message comes from the failed gameByFolder.
    const std::optional<std::vector<kv::VersionInfo>> versions = game ? store.versions(game->id) : std::nullopt;
    if (!versions) {
        tell(store.errorMessage());
        return false;
    }
    const auto version = std::find_if(versions->begin(), versions->end(),
                                      [versionId](const kv::VersionInfo &v) { return v.id == versionId; });
    if (version == versions->end()) {
        tell(tr("The game in \"%1\" has no such version.").arg(game->folder));
        return false;
    }
    // Held on the heap so it can outlive this call: a QTemporaryDir removes its folder when
    // destroyed, and the database keeps reading from it afterwards.
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid()) {
        tell(tr("Can't make a folder for the version: %1.").arg(folder->errorString()));
        return false;
    }
    if (!store.writeVersionFiles(*version, folder->path())) {
        tell(store.errorMessage());
        return false;
    }
    // The version shown before is read until the new one is open.
    m_database.openVersion(QDir::toNativeSeparators(folder->filePath(QStringLiteral("items.dat"))), gameFile,
                           version->label);
    // The move must come after the database has switched: assigning destroys the previous folder,
    // and with it the files of the version shown until now.
    m_versionFolder = std::move(folder);
    return true;
}

VersionHistoryPanel *HistoryActions::makePanel(QWidget *parent)
{
    // The panel gets only the store path and opens the store itself for each fill.
    auto *panel = new VersionHistoryPanel(m_database, m_shown, m_storePath, parent);
    // A QPointer turns null when its panel is deleted; entries are never removed, so the vector
    // grows by one with each call.
    m_panels.emplace_back(panel);
    return panel;
}

void HistoryActions::showWindow()
{
    // Made on the first call, and made again if the window has been deleted since.
    if (!m_classicWindow) {
        m_classicWindow = new QWidget(m_window, Qt::Window);
        m_classicWindow->setObjectName(QStringLiteral("HistoryWindow"));
        onLanguageChange(m_classicWindow, [this] { m_classicWindow->setWindowTitle(tr("History")); });
        auto *layout = new QVBoxLayout(m_classicWindow);
        // Zero margins, so the one panel fills the whole window.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(makePanel(m_classicWindow));
        m_classicWindow->resize(480, 420);
        placeBeside(m_classicWindow, m_window);
    }
    m_classicWindow->show();
    m_classicWindow->raise();
    m_classicWindow->activateWindow();
}

void HistoryActions::refill()
{
    // Only visible panels are refilled; hidden ones fill themselves in their showEvent when they
    // appear.
    for (const QPointer<VersionHistoryPanel> &panel : m_panels) {
        if (panel && panel->isVisible())
            panel->refill();
    }
}
