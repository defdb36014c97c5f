#include "MainFrame.h"

#include "AppIcon.h"
#include "CodePageMenu.h"
#include "DataExportActions.h"
#include "FileDrops.h"
#include "FindController.h"
#include "FrameMenus.h"
#include "GameFilesFollower.h"
#include "HandlerScope.h"
#include "ItemNavigation.h"
#include "MessageBox.h"
#include "RecentFilesMenu.h"
#include "TFormMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int FindFieldWidth = 200;

} // namespace

MainFrame::MainFrame(const QString &itemsFileArgument, std::unique_ptr<kv::SettingsStore> settings,
                     QWidget *parent, std::optional<int> codePageForRun)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MainFrame"));
    setWindowTitle(QStringLiteral("KV Item Viewer"));
    setWindowIcon(kv::appIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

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
    auto *rowLayout = new QHBoxLayout(topRow);
    rowLayout->setContentsMargins(0, 0, 4, 0);
    rowLayout->setSpacing(4);
    rowLayout->addWidget(m_menuBar, 1);
    rowLayout->addWidget(m_findField, 0, Qt::AlignVCenter);

    m_menus = new FrameMenus(m_menuBar);

    if (!settings)
        settings = std::make_unique<kv::QSettingsStore>();
    m_settings = settings.get();
    const kv::RegistryIniFile ini(*m_settings);
    // The form starts in the page the menu shows: nothing is decoded twice.
    m_form = new TFormMain(itemsFileArgument, std::move(settings), this, &m_references,
                           CodePageMenu::codecFor(CodePageMenu::startingChoice(ini, codePageForRun)));
    m_navigation = new ItemNavigation(m_form, m_menus, m_references, this);
    m_find = new FindController(m_findField, m_form, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(topRow);
    layout->addWidget(m_form);
    // The form keeps its own size; the window grows by the row above it.
    const int rowHeight = std::max(m_menuBar->sizeHint().height(), m_findField->sizeHint().height());
    topRow->setFixedHeight(rowHeight);
    setFixedSize(m_form->width(), m_form->height() + rowHeight);

    connect(m_menus->openAction, &QAction::triggered, m_form, &TFormMain::BitBtnOpenClick);
    connect(m_menus->quitAction, &QAction::triggered, this, &QWidget::close);
    connect(m_menus->findAction, &QAction::triggered, this, &MainFrame::focusFindField);
    connect(m_menus->aboutAction, &QAction::triggered, this, &MainFrame::showAbout);
    new DataExportActions(m_menus, m_form, this);

    m_codePages = new CodePageMenu(m_menus, m_form, ini, codePageForRun, {}, this);
    // The names are found as they are shown: in the new page, found anew.
    connect(m_codePages, &CodePageMenu::codePageChanged, m_find, &FindController::refresh);

    // The file the form opened at start counts as opened.
    m_recent = new RecentFilesMenu(m_menus, kv::RecentFiles::load(ini), this);
    if (!m_form->itemsFileName().isEmpty())
        m_recent->add(m_form->itemsFileName());
    connect(m_form, &TFormMain::itemsFileOpened, m_recent, &RecentFilesMenu::add);
    connect(m_recent, &RecentFilesMenu::openRequested, this, &MainFrame::openItemsFile);

    m_follower = new GameFilesFollower(m_form, this);

    m_drops = new FileDropHandler(this);
    connect(m_drops, &FileDropHandler::itemsFileDropped, this, &MainFrame::openItemsFile);
    setAcceptDrops(true);
    installEventFilter(m_drops);
    // Text fields take dropped text, but a dropped file opens there too.
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (child->acceptDrops())
            child->installEventFilter(m_drops);
    }

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

MainFrame::~MainFrame() = default;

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
    const HandlerScope scope;
    m_form->OpenItemsFile(fileName);
}

void MainFrame::focusFindField()
{
    m_findField->setFocus(Qt::ShortcutFocusReason);
    m_findField->selectAll();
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
