#include "frame/MainFrame.h"
#include "platform/LanguageChange.h"

#include "features/catalogue/CatalogueExportAction.h"
#include "features/compare/ComparisonActions.h"
#include "features/crafting/CraftingTreeActions.h"
#include "features/drops/FileDrops.h"
#include "features/encoding/CodePageMenu.h"
#include "features/export/DataExportActions.h"
#include "features/find/FindController.h"
#include "features/find/FindStatus.h"
#include "features/follow/GameFilesFollower.h"
#include "features/navigation/ItemNavigation.h"
#include "features/navigation/UsedInPanel.h"
#include "features/recent/RecentFilesMenu.h"
#include "features/history/ChangedColumn.h"
#include "features/history/HistoryActions.h"
#include "features/history/VersionHistoryPanel.h"
#include "features/history/VersionRecorder.h"
#include "features/language/LanguageMenu.h"
#include "form/TFormMain.h"
#include "actions/ActionRegistry.h"
#include "frame/ActiveItemView.h"
#include "platform/AppIcon.h"
#include "platform/FileDialog.h"
#include "platform/ViewerStyle.h"
#include "platform/Handler.h"
#include "platform/ListBuildProgress.h"
#include "platform/WindowPlace.h"
#include "workspace/ItemTableModel.h"
#include "workspace/WorkspaceCard.h"
#include "workspace/WorkspaceWindow.h"

#include "database/ItemDatabase.h"
#include "database/ShownItem.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QActionGroup>
#include <QMenu>
#include <QScrollArea>
#include <QShowEvent>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QStatusBar>
#include <QUrl>
#include <QDockWidget>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace {

constexpr int FindFieldWidth = 200;
// Long enough to be read, short enough not to go stale.
constexpr std::chrono::milliseconds NoteShownFor{6000};

} // namespace

MainFrame::MainFrame(const QString &itemsFileArgument, std::unique_ptr<kv::SettingsStore> settings,
                     QWidget *parent, std::optional<int> codePageForRun)
    : QWidget(parent)
    , m_settings(settings ? std::move(settings) : std::make_unique<kv::QSettingsStore>())
{
    setObjectName(QStringLiteral("MainFrame"));
    setWindowTitle(QStringLiteral("KV Item Viewer"));
    setWindowIcon(kv::appIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    // The platform's style with the viewer's touches, for every window.
    if (!dynamic_cast<ViewerStyle *>(QApplication::style())) {
        m_lightStyle = QApplication::style()->name();
        if (QStyle *style = QStyleFactory::create(m_lightStyle))
            QApplication::setStyle(new ViewerStyle(style));
    } else {
        m_lightStyle = static_cast<ViewerStyle *>(QApplication::style())->baseStyle()->name();
    }

    const kv::RegistryIniFile ini(*m_settings);
    // The database starts in the page the menu shows: nothing is decoded twice.
    m_database = std::make_unique<kv::ItemDatabase>(
        CodePageMenu::codecFor(CodePageMenu::startingChoice(ini, codePageForRun)));
    m_shown = std::make_unique<kv::ShownItem>(*m_database);
    connect(m_database.get(), &kv::ItemDatabase::problem, this, &MainFrame::showProblem);
    m_database->setProgressFactory([this](const QString &) {
        auto progress = std::make_shared<TListBuildProgress>(userWindow());
        return [progress](qint64 done, qint64 total) { return (*progress)(done, total); };
    });
    m_actions = new ActionRegistry(this);
    // The language first: every text below is set in it.
    m_language = new LanguageMenu(*m_actions, *m_settings, this);

    // The menu bar and the find field side by side in a row of their own: a
    // corner widget of the menu bar would be hidden from screen readers.
    auto *topRow = new QWidget(this);
    topRow->setObjectName(QStringLiteral("FrameTopRow"));
    m_menuBar = new QMenuBar(topRow);
    m_menuBar->setObjectName(QStringLiteral("MenuBar"));
    m_menuBar->setNativeMenuBar(false);
    m_findField = new QLineEdit(topRow);
    m_findField->setObjectName(QStringLiteral("LineEditFind"));
    m_findField->setClearButtonEnabled(true);
    m_findField->setFixedWidth(FindFieldWidth);
    m_note = new QLabel(topRow);
    m_note->setObjectName(QStringLiteral("LabelNote"));
    m_note->setTextFormat(Qt::PlainText);
    m_note->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_note->hide();
    // The note's link (the catalogue just written), opened by the desktop.
    m_noteLink = new QLabel(topRow);
    m_noteLink->setObjectName(QStringLiteral("LabelNoteLink"));
    m_noteLink->setTextFormat(Qt::RichText);
    m_noteLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_noteLink->hide();
    connect(m_noteLink, &QLabel::linkActivated, this,
            [](const QString &link) { QDesktopServices::openUrl(QUrl(link)); });
    m_noteTimer = new QTimer(this);
    m_noteTimer->setSingleShot(true);
    m_noteTimer->setInterval(NoteShownFor);
    connect(m_noteTimer, &QTimer::timeout, m_note, [this] {
        m_note->hide();
        m_note->clear();
        m_noteLink->hide();
        m_noteLink->clear();
    });
    auto *rowLayout = m_topRowLayout = new QHBoxLayout(topRow);
    rowLayout->setContentsMargins(0, 0, 4, 0);
    rowLayout->setSpacing(4);
    rowLayout->addWidget(m_menuBar, 0);
    rowLayout->addWidget(m_note, 1);
    rowLayout->addWidget(m_noteLink, 0);
    rowLayout->addStretch(0);
    rowLayout->addWidget(m_findField, 0, Qt::AlignVCenter);

    onLanguageChange(this, [this] {
        m_findField->setAccessibleName(tr("Find item"));
        m_findField->setPlaceholderText(tr("Find item (Ctrl+F)"));
        m_note->setAccessibleName(tr("Status"));
    });

    m_form = new TFormMain(*m_database, *m_shown, *m_settings, this);
    // The features reach whichever layout is shown through this one.
    m_view = std::make_unique<ActiveItemView>(m_form);

    // The features, each with its own actions.
    createFrameActions();
    m_recent = new RecentFilesMenu(kv::RecentFiles::load(ini), *m_actions, this);
    m_export = new DataExportActions(*m_database, *m_shown, *m_view, *m_actions, *m_settings, this);
    connect(m_export, &DataExportActions::exported, this, [this](const QString &note) { showNote(note); });
    auto *catalogue = new CatalogueExportAction(*m_database, *m_view, *m_actions, *m_settings, this);
    connect(catalogue, &CatalogueExportAction::written, this, &MainFrame::showNote);
    m_find = new FindController(m_findField, *m_database, *m_shown, *m_view, *m_actions, this);
    // The find's counts between the menus and the field.
    m_findStatus = new FindStatus(m_find, topRow);
    rowLayout->insertWidget(1, m_findStatus, 0, Qt::AlignVCenter);
    m_navigation = new ItemNavigation(*m_database, *m_shown, *m_view, *m_actions, this);
    m_codePages = new CodePageMenu(*m_database, *m_actions, ini, codePageForRun, {}, this);
    m_follower = new GameFilesFollower(*m_database, *m_shown, *m_view, this);
    m_comparison = new ComparisonActions(*m_database, *m_shown, *m_view, *m_actions, *m_settings, this);
    m_craftingTree = new CraftingTreeActions(*m_database, *m_shown, *m_view, *m_actions, this);
    m_recorder = new VersionRecorder(*m_database, *m_actions, *m_settings, this);
    // Told once beside the menus: the viewer goes on without history.
    connect(m_recorder, &VersionRecorder::failed, this, [this](const QString &note) { showNote(note); });
    m_history = new HistoryActions(*m_database, *m_shown, *m_actions, m_recorder->storePath(), this);
    if (auto *historyMenu = qobject_cast<QMenu *>(m_recorder->recordAction()->parent()))
        historyMenu->addAction(m_history->nameGameAction());
    connect(m_recorder, &VersionRecorder::versionRecorded, m_history, &HistoryActions::refill);
    connect(m_history, &HistoryActions::historyRequested, this,
            [this] { runHandler(userWindow(), [this] { showHistory(); }); });
    createLayoutActions();
    connect(m_navigation, &ItemNavigation::usedInPanelRequested, this, &MainFrame::showUsedInPanel);
    m_drops = new FileDropHandler(this);
    m_actions->fillMenuBar(m_menuBar);
    // The platform gives menus a font of their own, larger than the form's;
    // the row and its menus read as part of the form.
    topRow->setFont(m_form->font());
    m_menuBar->setFont(m_form->font());
    m_findField->setFont(m_form->font());
    const QList<QMenu *> menus = findChildren<QMenu *>();
    for (QMenu *menu : menus)
        menu->setFont(m_form->font());

    connect(m_form, &TFormMain::linkActivated, m_navigation, [this](qint32 item) {
        runHandler(userWindow(), [&] { m_navigation->showItem(item); });
    });
    connect(m_database.get(), &kv::ItemDatabase::itemsFileOpened, m_recent, &RecentFilesMenu::add);
    // A recorded version is shown read-only, and the title says which.
    connect(m_database.get(), &kv::ItemDatabase::versionShown, this, [this](const QString &label) {
        // The window system adds the program's name after any other title.
        setWindowTitle(label.isEmpty() ? QStringLiteral("KV Item Viewer")
                                       : tr("Version \u201c%1\u201d (read-only)").arg(label));
    });
    connect(m_recent, &RecentFilesMenu::openRequested, this, &MainFrame::openItemsFile);
    connect(m_drops, &FileDropHandler::itemsFileDropped, this, &MainFrame::openItemsFile);
    setAcceptDrops(true);
    installEventFilter(m_drops);
    // Text fields take dropped text, but a dropped file opens there too.
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (child->acceptDrops())
            child->installEventFilter(m_drops);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(topRow);
    layout->addWidget(m_form);
    // The form keeps its own size; the window grows by the row above it.
    const int rowHeight = std::max(m_menuBar->sizeHint().height(), m_findField->sizeHint().height());
    topRow->setFixedHeight(rowHeight);
    setFixedSize(m_form->width(), m_form->height() + rowHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Everything is wired: the first list.
    m_form->LoadPreferences(itemsFileAt(itemsFileArgument));
    // The file the form opened at start counts as opened.
    if (!m_database->itemsFileName().isEmpty())
        m_recent->add(m_database->itemsFileName());
}

MainFrame::~MainFrame()
{
    // The palette is the application's: it goes back with the window.
    if (m_darkTheme)
        applyTheme(false);
    delete m_workspace;
    // The form and the features point into the database and the shown item,
    // which are members and die before QWidget's destructor would delete the
    // children: they go first.
    while (!children().isEmpty())
        delete children().constFirst();
}

ItemView &MainFrame::activeView() const
{
    return *m_view;
}

void MainFrame::createLayoutActions()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("MenuLayout"));
    m_layouts = new QActionGroup(this);
    m_layouts->setExclusive(true);
    QAction *classic = menu->addAction(QString());
    classic->setObjectName(QStringLiteral("ActionLayoutClassic"));
    QAction *workspace = menu->addAction(QString());
    workspace->setObjectName(QStringLiteral("ActionLayoutWorkspace"));
    for (QAction *action : {classic, workspace}) {
        action->setCheckable(true);
        m_layouts->addAction(action);
    }
    classic->setChecked(true);
    m_actions->add(menu, {ActionRegistry::Menu::View, 5, 10});

    QAction *dark = new QAction(this);
    dark->setObjectName(QStringLiteral("ActionDarkTheme"));
    dark->setCheckable(true);
    m_actions->add(dark, {ActionRegistry::Menu::View, 5, 20});
    const std::optional<QVariant> storedDark =
        m_settings->value(QStringLiteral("Display"), QStringLiteral("Dark theme"));
    // Anything but a clear yes is the light theme.
    if (storedDark && storedDark->canConvert<QString>()) {
        const QString value = storedDark->toString().trimmed();
        dark->setChecked(value.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || value == QStringLiteral("1"));
    }
    if (dark->isChecked())
        applyTheme(true);
    connect(dark, &QAction::toggled, this, [this](bool on) {
        runHandler(userWindow(), [&] {
            applyTheme(on);
            m_themeChanged = true;
        });
    });

    // Several rows of the workspace's table, for a spreadsheet.
    m_copyRows = new QAction(this);
    m_copyRows->setObjectName(QStringLiteral("ActionCopyRows"));
    m_copyRows->setEnabled(false);
    m_actions->add(m_copyRows, {ActionRegistry::Menu::Edit, 1, 30});
    connect(m_copyRows, &QAction::triggered, this, [this] {
        if (m_workspace && m_layout == Layout::Workspace)
            runHandler(m_workspace, [this] { m_workspace->copyRows(); });
    });
    onLanguageChange(this, [=, this] {
        menu->setTitle(tr("La&yout"));
        classic->setText(tr("&Classic"));
        workspace->setText(tr("&Workspace"));
        dark->setText(tr("&Dark theme"));
        m_copyRows->setText(tr("Copy &rows"));
    });
    connect(classic, &QAction::triggered, this, [this] { runHandler(userWindow(), [this] { setLayout(Layout::Classic); }); });
    connect(workspace, &QAction::triggered, this,
            [this] { runHandler(userWindow(), [this] { setLayout(Layout::Workspace); }); });
}

// A dark Fusion palette for every window of the viewer; off, the style and
// palette the viewer started with. The picture keeps its own colours.
void MainFrame::applyTheme(bool dark)
{
    if (dark == m_darkTheme)
        return;
    if (dark) {
        m_lightPalette = QApplication::palette();
        QApplication::setStyle(new ViewerStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
        QApplication::setPalette(darkPalette());
    } else {
        if (QStyle *style = QStyleFactory::create(m_lightStyle))
            QApplication::setStyle(new ViewerStyle(style));
        QApplication::setPalette(m_lightPalette);
    }
    m_darkTheme = dark;
}

QPalette MainFrame::darkPalette()
{
    QPalette palette;
    const QColor window(45, 45, 48);
    const QColor base(30, 30, 30);
    const QColor text(230, 230, 230);
    const QColor disabled(127, 127, 127);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, disabled);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::red);
    palette.setColor(QPalette::Link, QColor(86, 156, 214));
    palette.setColor(QPalette::Highlight, QColor(38, 79, 120));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Light, QColor(70, 70, 74));
    palette.setColor(QPalette::Midlight, QColor(60, 60, 64));
    palette.setColor(QPalette::Mid, QColor(40, 40, 42));
    palette.setColor(QPalette::Dark, QColor(20, 20, 22));
    palette.setColor(QPalette::Shadow, Qt::black);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    return palette;
}

void MainFrame::showWindow()
{
    const std::optional<QVariant> stored = m_settings->value(QStringLiteral("Display"), QStringLiteral("Layout"));
    const bool workspace = stored && stored->canConvert<QString>()
        && stored->toString().compare(QStringLiteral("workspace"), Qt::CaseInsensitive) == 0;
    if (workspace) {
        showWorkspace();
        return;
    }
    fitClassicToScreen();
    m_fitFrameWhenShown = true;
    show();
}

// The form keeps its size; on a screen too small for it, the form scrolls
// under the row of menus in a window of the screen's free size, so that no
// part of it is out of reach and the menus and the find field stay in sight.
void MainFrame::fitClassicToScreen()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen || m_formScroller)
        return;
    const QRect available = screen->availableGeometry();
    if (width() <= available.width() && height() <= available.height())
        return;
    const QSize whole = size();
    m_formScroller = new QScrollArea(this);
    m_formScroller->setObjectName(QStringLiteral("ClassicScroller"));
    m_formScroller->setFrameShape(QFrame::NoFrame);
    m_formScroller->setAlignment(Qt::AlignCenter);
    auto *frameLayout = static_cast<QVBoxLayout *>(layout());
    frameLayout->removeWidget(m_form);
    m_formScroller->setWidget(m_form);
    frameLayout->addWidget(m_formScroller);
    setMinimumSize(whole.boundedTo(QSize(320, 240)));
    setMaximumSize(whole);
    setGeometry(QRect(available.topLeft(), whole.boundedTo(available.size())));
    m_fitFrameWhenShown = true;
}

// The window manager's frame counts: the whole of it on the screen, title
// bar included, once it is there.
void MainFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_fitFrameWhenShown && !event->spontaneous()) {
        m_fitFrameWhenShown = false;
        keepOnScreenOnceFramed(this);
    }
}

void MainFrame::setLayout(Layout layout)
{
    if (layout != m_layout)
        m_layoutChanged = true;
    if (layout == Layout::Workspace)
        showWorkspace();
    else
        showClassic();
}

void MainFrame::showWorkspace()
{
    if (!m_workspace) {
        // A window of its own, without a parent: closing it is closing the
        // viewer, as with this one. Deleted with the frame.
        m_workspace = new WorkspaceWindow(*m_database, *m_shown, *m_settings, *m_actions);
        m_workspace->addStatusWidget(new FindStatus(m_find, m_workspace));
        m_view->adopt(m_workspace);
        m_workspace->setCloseHandler([this] {
            if (!m_closing)
                close();
        });
        connect(m_workspace->card(), &WorkspaceCard::linkActivated, m_navigation, [this](qint32 item) {
            runHandler(userWindow(), [&] { m_navigation->showItem(item); });
        });
        m_workspace->setAcceptDrops(true);
        m_workspace->installEventFilter(m_drops);
        m_usedInDock = m_workspace->addPanel(tr("Used in"), QStringLiteral("DockUsedIn"),
                                             new UsedInPanel(*m_navigation, *m_shown), Qt::RightDockWidgetArea);
        m_historyDock = m_workspace->addPanel(tr("History"), QStringLiteral("DockHistory"),
                                              m_history->makePanel(nullptr), Qt::RightDockWidgetArea);
        onLanguageChange(m_usedInDock, [this] {
            m_usedInDock->setWindowTitle(tr("Used in"));
            m_historyDock->setWindowTitle(tr("History"));
        });
        m_historyDock->hide();
        ItemTableModel *table = m_workspace->tableModel();
        auto *changed = new ChangedColumn(*m_database, *m_recorder, *m_findField,
                                          [table] { return table->showsChangedColumn(); }, m_workspace);
        connect(changed, &ChangedColumn::textsChanged, table, &ItemTableModel::setChangedTexts);
        // The columns chosen anew are a reset of the table.
        connect(table, &QAbstractItemModel::modelReset, changed, &ChangedColumn::update);
        m_workspace->loadSettings();
    }
    m_layout = Layout::Workspace;
    m_layouts->actions().at(1)->setChecked(true);
    m_copyRows->setEnabled(true);
    m_workspace->takeFindField(m_findField);
    m_view->setView(m_workspace);
    m_workspace->showDatabaseState();
    if (m_usedInWindow)
        m_usedInWindow->hide();
    m_workspace->show();
    m_workspace->activateWindow();
    hide();
}

// The whole of Go ▸ Used in: in the workspace, its dock; in the classic
// layout, the same panel in a window of its own (the layout stays the user's
// choice).
void MainFrame::showUsedInPanel()
{
    UsedInPanel *panel = nullptr;
    if (m_layout == Layout::Workspace) {
        m_usedInDock->show();
        m_usedInDock->raise();
        panel = qobject_cast<UsedInPanel *>(m_usedInDock->widget());
    } else {
        if (!m_usedInWindow) {
            m_usedInWindow = new UsedInPanel(*m_navigation, *m_shown, this);
            m_usedInWindow->setObjectName(QStringLiteral("UsedInWindow"));
            m_usedInWindow->setWindowFlags(Qt::Window);
            onLanguageChange(m_usedInWindow, [this] { m_usedInWindow->setWindowTitle(tr("Used in")); });
            m_usedInWindow->resize(360, 420);
            placeBeside(m_usedInWindow, this);
            takeQuit(m_usedInWindow);
        }
        m_usedInWindow->show();
        m_usedInWindow->raise();
        m_usedInWindow->activateWindow();
        panel = m_usedInWindow;
    }
    if (panel) {
        panel->refill();
        panel->filterField()->setFocus(Qt::OtherFocusReason);
    }
}

// Beside Used in in the workspace, a window of its own beside the form in
// the classic layout.
void MainFrame::showHistory()
{
    if (m_layout == Layout::Workspace && m_historyDock) {
        m_historyDock->show();
        m_historyDock->raise();
        return;
    }
    m_history->showWindow();
    takeQuit(m_history->window());
}

// A window of the classic layout's own has no menus: Ctrl+Q quits from it
// as from the form.
void MainFrame::takeQuit(QWidget *window)
{
    QAction *quit = findChild<QAction *>(QStringLiteral("ActionQuit"));
    if (window && quit && !window->actions().contains(quit))
        window->addAction(quit);
}

void MainFrame::showClassic()
{
    m_layout = Layout::Classic;
    m_layouts->actions().at(0)->setChecked(true);
    m_copyRows->setEnabled(false);
    m_topRowLayout->addWidget(m_findField, 0, Qt::AlignVCenter);
    m_findField->show();
    m_view->setView(m_form);
    m_form->showDatabaseState();
    fitClassicToScreen();
    m_fitFrameWhenShown = true;
    show();
    activateWindow();
    if (m_workspace)
        m_workspace->hide();
}

void MainFrame::createFrameActions()
{
    QAction *open = makeAction(this, "ActionOpen", QString(), QKeySequence::Open);
    QAction *quit = makeAction(this, "ActionQuit", QString(), QKeySequence::Quit,
                               QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    QAction *about = new QAction(this);
    onLanguageChange(this, [=] {
        open->setText(tr("&Open\u2026"));
        quit->setText(tr("&Quit"));
        about->setText(tr("&About KV Item Viewer"));
    });
    about->setObjectName(QStringLiteral("ActionAbout"));
    about->setMenuRole(QAction::AboutRole);
    m_actions->add(open, {ActionRegistry::Menu::File, 1, 10});
    m_actions->add(quit, {ActionRegistry::Menu::File, 3, 10});
    m_actions->add(about, {ActionRegistry::Menu::Help, 1, 10});
    connect(open, &QAction::triggered, this, [this] {
        runHandler(userWindow(), [this] {
            const QString chosen = FileDialog::getItemsFileName(userWindow(), m_database->gameItemsFileName());
            if (!chosen.isEmpty())
                m_database->openItemsFile(chosen);
        });
    });
    // Quit ends the program, whichever windows are open: not only when the
    // last one closes.
    connect(quit, &QAction::triggered, this, [this] {
        runHandler(userWindow(), [this] {
            if (close())
                QCoreApplication::quit();
        });
    });
    connect(about, &QAction::triggered, this, [this] { runHandler(userWindow(), [this] { showAbout(); }); });
}

void MainFrame::closeEvent(QCloseEvent *event)
{
    // The form saves what the database was built by, whichever layout built it.
    if (m_layout == Layout::Workspace)
        m_form->showDatabaseState();
    saveSettings();
    // The form saves its preferences when it closes.
    m_form->close();
    event->accept();
    // Quit from the workspace: this window is hidden then, and the viewer
    // ends when the window the user is in closes too.
    if (m_workspace && m_workspace->isVisible()) {
        const QScopedValueRollback<bool> closing(m_closing, true);
        m_workspace->close();
    }
}

// Only what changed in this run is written: a run that used none of the
// frame's features leaves the settings as the form alone would.
void MainFrame::saveSettings()
{
    kv::RegistryIniFile ini(*m_settings);
    if (m_recent->changed())
        m_recent->files().save(ini);
    m_codePages->save(ini);
    m_recorder->save();
    if (m_layoutChanged)
        m_settings->setValue(QStringLiteral("Display"), QStringLiteral("Layout"),
                             m_layout == Layout::Workspace ? QStringLiteral("workspace") : QStringLiteral("classic"));
    m_language->save(*m_settings);
    if (m_themeChanged)
        m_settings->setValue(QStringLiteral("Display"), QStringLiteral("Dark theme"), m_darkTheme);
    if (m_workspace)
        m_workspace->saveSettings();
    ini.UpdateFile();
}

void MainFrame::openItemsFile(const QString &fileName)
{
    // The list is built as the database built it last, whichever layout
    // set its filters and order.
    runHandler(userWindow(), [&] { m_database->openItemsFile(fileName); });
}

void MainFrame::showNote(const QString &text, const QUrl &link)
{
    m_note->setText(text);
    m_note->setToolTip(text);
    m_note->show();
    if (link.isValid()) {
        m_noteLink->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(link.toString(QUrl::FullyEncoded).toHtmlEscaped(), tr("Open").toHtmlEscaped()));
        m_noteLink->show();
    } else {
        m_noteLink->hide();
        m_noteLink->clear();
    }
    // The workspace has no row of its own for it: its status bar says it.
    if (m_workspace && m_layout == Layout::Workspace)
        m_workspace->statusBar()->showMessage(text, int(NoteShownFor.count()));
    m_noteTimer->start();
    if (QAccessible::isActive()) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QAccessibleAnnouncementEvent announcement(m_note, text);
        QAccessible::updateAccessibility(&announcement);
#else
        QAccessibleEvent nameChanged(m_note, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChanged);
        QAccessibleEvent alert(m_note, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
#endif
    }
}

void MainFrame::showProblem(const QString &message)
{
    MessageBox::show(userWindow(), kv::errorCaption(), message);
}

QWidget *MainFrame::userWindow() const
{
    return m_view ? m_view->viewWidget()->window() : const_cast<MainFrame *>(this);
}

void MainFrame::showAbout()
{
    MessageBox::show(userWindow(), tr("About KV Item Viewer"),
                     tr("KV Item Viewer %1\n\n"
                        "A viewer for the item database of the online role-playing game Karvellan: "
                        "every item in two languages, filtered and sorted, with its bonuses, "
                        "requirements, properties, recipe, smithing data and picture. "
                        "It only reads the game's files.")
                         .arg(QStringLiteral(KV_VERSION)));
}
