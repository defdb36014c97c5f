#include "frame/MainFrame.h"

#include "features/drops/FileDrops.h"
#include "features/encoding/CodePageMenu.h"
#include "features/export/DataExportActions.h"
#include "features/find/FindController.h"
#include "features/follow/GameFilesFollower.h"
#include "features/navigation/ItemNavigation.h"
#include "features/recent/RecentFilesMenu.h"
#include "form/TFormMain.h"
#include "frame/ActionRegistry.h"
#include "frame/AppIcon.h"
#include "platform/Handler.h"
#include "platform/ListBuildProgress.h"

#include "database/ItemDatabase.h"
#include "database/ShownItem.h"

#include <QAccessible>
#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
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

    const kv::RegistryIniFile ini(*m_settings);
    // The database starts in the page the menu shows: nothing is decoded twice.
    m_database = std::make_unique<kv::ItemDatabase>(
        CodePageMenu::codecFor(CodePageMenu::startingChoice(ini, codePageForRun)));
    m_shown = std::make_unique<kv::ShownItem>(*m_database);
    connect(m_database.get(), &kv::ItemDatabase::problem, this, &MainFrame::showProblem);
    m_database->setProgressFactory([this](const QString &) {
        auto progress = std::make_shared<TListBuildProgress>(this);
        return [progress](qint64 done, qint64 total) { return (*progress)(done, total); };
    });
    m_actions = new ActionRegistry(this);

    // The menu bar and the find field side by side in a row of their own: a
    // corner widget of the menu bar would be hidden from screen readers.
    auto *topRow = new QWidget(this);
    topRow->setObjectName(QStringLiteral("FrameTopRow"));
    m_menuBar = new QMenuBar(topRow);
    m_menuBar->setObjectName(QStringLiteral("MenuBar"));
    m_menuBar->setNativeMenuBar(false);
    m_findField = new QLineEdit(topRow);
    m_findField->setObjectName(QStringLiteral("LineEditFind"));
    m_findField->setAccessibleName(QStringLiteral("Find item"));
    m_findField->setPlaceholderText(QStringLiteral("Find item (Ctrl+F)"));
    m_findField->setClearButtonEnabled(true);
    m_findField->setFixedWidth(FindFieldWidth);
    m_note = new QLabel(topRow);
    m_note->setObjectName(QStringLiteral("LabelNote"));
    m_note->setAccessibleName(QStringLiteral("Status"));
    m_note->setTextFormat(Qt::PlainText);
    m_note->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_note->hide();
    m_noteTimer = new QTimer(this);
    m_noteTimer->setSingleShot(true);
    m_noteTimer->setInterval(NoteShownFor);
    connect(m_noteTimer, &QTimer::timeout, m_note, [this] {
        m_note->hide();
        m_note->clear();
    });
    auto *rowLayout = new QHBoxLayout(topRow);
    rowLayout->setContentsMargins(0, 0, 4, 0);
    rowLayout->setSpacing(4);
    rowLayout->addWidget(m_menuBar, 0);
    rowLayout->addWidget(m_note, 1);
    rowLayout->addStretch(0);
    rowLayout->addWidget(m_findField, 0, Qt::AlignVCenter);

    m_form = new TFormMain(*m_database, *m_shown, *m_settings, this);

    // The features, each with its own actions.
    createFrameActions();
    m_recent = new RecentFilesMenu(kv::RecentFiles::load(ini), *m_actions, this);
    m_export = new DataExportActions(*m_database, *m_shown, *m_form, *m_actions, this);
    connect(m_export, &DataExportActions::exported, this, &MainFrame::showNote);
    m_find = new FindController(m_findField, *m_database, *m_shown, *m_form, *m_actions, this);
    m_navigation = new ItemNavigation(*m_database, *m_shown, *m_form, *m_actions, this);
    m_codePages = new CodePageMenu(*m_database, *m_actions, ini, codePageForRun, {}, this);
    m_follower = new GameFilesFollower(*m_database, *m_shown, *m_form, this);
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
        runHandler(this, [&] { m_navigation->showItem(item); });
    });
    connect(m_database.get(), &kv::ItemDatabase::itemsFileOpened, m_recent, &RecentFilesMenu::add);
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
    m_form->LoadPreferences(itemsFileArgument);
    // The file the form opened at start counts as opened.
    if (!m_database->itemsFileName().isEmpty())
        m_recent->add(m_database->itemsFileName());
}

MainFrame::~MainFrame() = default;

void MainFrame::createFrameActions()
{
    QAction *open = makeAction(this, "ActionOpen", QStringLiteral("&Open\u2026"), QKeySequence::Open);
    QAction *quit = makeAction(this, "ActionQuit", QStringLiteral("&Quit"), QKeySequence::Quit,
                               QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    QAction *about = new QAction(QStringLiteral("&About KV Item Viewer"), this);
    about->setObjectName(QStringLiteral("ActionAbout"));
    about->setMenuRole(QAction::AboutRole);
    m_actions->add(open, {ActionRegistry::Menu::File, 1, 10});
    m_actions->add(quit, {ActionRegistry::Menu::File, 3, 10});
    m_actions->add(about, {ActionRegistry::Menu::Help, 1, 10});
    connect(open, &QAction::triggered, m_form, &TFormMain::BitBtnOpenClick);
    connect(quit, &QAction::triggered, this, &QWidget::close);
    connect(about, &QAction::triggered, this, [this] { runHandler(this, [this] { showAbout(); }); });
}

void MainFrame::closeEvent(QCloseEvent *event)
{
    saveSettings();
    // The form saves its preferences when it closes.
    m_form->close();
    event->accept();
}

// Only what changed in this run is written: a run that used none of the
// frame's features leaves the settings as the form alone would.
void MainFrame::saveSettings()
{
    kv::RegistryIniFile ini(*m_settings);
    if (m_recent->changed())
        m_recent->files().save(ini);
    m_codePages->save(ini);
    ini.UpdateFile();
}

void MainFrame::openItemsFile(const QString &fileName)
{
    runHandler(this, [&] { m_form->OpenItemsFile(fileName); });
}

void MainFrame::showNote(const QString &text)
{
    m_note->setText(text);
    m_note->setToolTip(text);
    m_note->show();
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
    MessageBox::show(this, kv::errorCaption(), message);
}

void MainFrame::showAbout()
{
    MessageBox::show(this, QStringLiteral("About KV Item Viewer"),
                     QStringLiteral("KV Item Viewer %1\n\n"
                                    "A viewer for the item database of the online role-playing game Karvellan: "
                                    "every item in two languages, filtered and sorted, with its bonuses, "
                                    "requirements, properties, recipe, smithing data and picture. "
                                    "It only reads the game's files.")
                         .arg(QStringLiteral(KV_VERSION)));
}
