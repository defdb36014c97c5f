/*
 * Tests the main window's features around the item form: the guard that wraps user actions, file
 * drops onto the frame, the card and the find field, the Open Recent menu and how it persists, and
 * the Text encoding menu with stored and one-run code pages. Most tests build a MainFrame on item
 * files that initTestCase writes into a temporary directory. Settings live either in memory or in
 * an INI file, so a second frame can read what the first one wrote. MessageBox answers every
 * prompt and records what it showed. init clears that record before each test, and cleanup fails
 * any test that leaves a shown message untaken.
 */
#include "ListBoxRows.h"
#include "form/CardText.h"
#include "features/encoding/CodePageMenu.h"
#include "platform/FileDialog.h"
#include "features/drops/FileDrops.h"
#include "features/find/FindController.h"
#include "platform/HandlerScope.h"
#include "database/ItemDatabase.h"
#include "FrameMenuEntries.h"
#include "actions/ActionRegistry.h"
#include "form/ListBoxes.h"
#include "frame/MainFrame.h"
#include "platform/MessageBox.h"
#include "features/recent/RecentFilesMenu.h"
#include "form/TFormMain.h"
#include "data/GameText.h"
#include "fixtures/RecordFiles.h"
#include "list/ItemListModel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QSignalSpy>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using kv::fixtures::makeItem;

namespace {

// The one filter row that showEveryItem leaves unchecked; every other row is checked.
constexpr int SmithingOnlyRow = 10;

// Sets the filters so that the listed counts checked later equal the number of items written to
// the file: 2 for m_items, 3 for m_other.
void showEveryItem(TFormMain *form)
{
    for (int row = 0; row < kv::FilterRowCount; ++row)
        form->CheckListBoxFilter->setChecked(row, row != SmithingOnlyRow);
    form->CheckBoxFilterUnnamedItems->setChecked(true);
}

// The texts of a menu's entries, "-" for a separator.
QStringList entries(const QMenu *menu)
{
    QStringList texts;
    const QList<QAction *> actions = menu->actions();
    for (const QAction *action : actions)
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Opens the file as INI settings and returns every key as "Group/Key", so a test can check which
// groups were written.
QStringList settingsKeys(const QString &path)
{
    QSettings settings(path, QSettings::IniFormat);
    return settings.allKeys();
}

// Builds the drag payload for one drops_data row. "file" gives one local URL, "two files" gives
// path and then second, "web" gives a remote https URL, and "text" gives the path as plain text.
// Any other kind, such as "none", yields empty mime data.
std::unique_ptr<QMimeData> mimeWith(const QString &kind, const QString &path, const QString &second)
{
    auto mime = std::make_unique<QMimeData>();
    if (kind == u"file")
        mime->setUrls({QUrl::fromLocalFile(path)});
    else if (kind == u"two files")
        mime->setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(second)});
    else if (kind == u"web")
        mime->setUrls({QUrl(QStringLiteral("https://example.org/items.dat"))});
    else if (kind == u"text")
        mime->setText(path);
    return mime;
}

// Tells `probe` of every event of one type that reaches one object.
class EventProbe final : public QObject
{
public:
    explicit EventProbe(std::function<void()> probe)
        : m_probe(std::move(probe))
    {
    }
    // Only one type is kept. A later call replaces m_type and installs the filter on the new
    // object as well.
    void watch(QObject *watched, QEvent::Type type)
    {
        m_type = type;
        watched->installEventFilter(this);
    }
    // Returns false so the watched object still handles every event; the probe only observes.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            m_probe();
        return false;
    }

private:
    std::function<void()> m_probe;
    QEvent::Type m_type = QEvent::None;
};

} // namespace

// What the window offers around the form: drops, recent files, code pages.
class TestFrameFeatures : public QObject
{
    Q_OBJECT

private:
    // Holds every fixture file for the whole run. QTemporaryDir removes it when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    // Items file with two items, the file most frames open at start.
    QString m_items;
    QString m_otherFolder;
    // Items file with three items inside m_otherFolder, whose name contains a space.
    QString m_other;

    // Native separators, so fixture paths compare equal to the paths the frame reports, such as
    // itemsFileName and the recent-file entries.
    QString path(const QString &name) const { return QDir::toNativeSeparators(m_dir.filePath(name)); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Every message box is answered at once and recorded, so no test blocks on a dialog and
        // each can read the texts back through takeShown.
        MessageBox::setAnswerAllForTesting(true);
        m_items = path(QStringLiteral("items.dat"));
        QVERIFY(kv::fixtures::writeItemsFile(m_items, {makeItem("Dagger"), makeItem("Helm")}));
        m_otherFolder = path(QStringLiteral("other game"));
        QVERIFY(QDir().mkpath(m_otherFolder));
        m_other = QDir::toNativeSeparators(QDir(m_otherFolder).filePath(QStringLiteral("items.dat")));
        QVERIFY(kv::fixtures::writeItemsFile(m_other, {makeItem("Ring"), makeItem("Bow"), makeItem("Axe")}));
        // A folder with no items file in it, used by the drop row that opens a path which does not
        // exist.
        QVERIFY(QDir().mkpath(path(QStringLiteral("empty folder"))));
    }

    // Runs before each test function and each data row, discarding whatever earlier work showed.
    void init() { MessageBox::takeShown(); }

    // Each test has to take and check every message it caused; taking them is what empties the
    // record.
    void cleanup() { QVERIFY2(MessageBox::takeShown().isEmpty(), "a message box was left unchecked"); }

    // ---- the handler guard ----

    // Every action of the user runs inside the guard that keeps the files'
    // follower from rebuilding under it; seen from inside the action's work.
    void actionsRunGuarded_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("a code page chosen") << "code page";
        QTest::newRow("typing in the find field") << "typing";
        QTest::newRow("Escape in the find field") << "escape";
        QTest::newRow("Open Recent, Clear list") << "clear list";
        QTest::newRow("Dark theme") << "dark theme";
        QTest::newRow("Quit") << "quit";
    }

    void actionsRunGuarded()
    {
        QFETCH(QString, action);
        MainFrame frame(m_items, std::make_unique<kv::MemorySettingsStore>());
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // seen counts every time the probe fires; outside counts the times it fired while
        // HandlerScope was not active.
        int seen = 0;
        int outside = 0;
        // The same lambda serves as a slot and as EventProbe's callback, so each row observes its
        // action from inside the work: either a signal the work emits or an event the work causes.
        const auto probe = [&] {
            ++seen;
            outside += HandlerScope::active() ? 0 : 1;
        };
        EventProbe events(probe);
        if (action == u"code page") {
            // codePageChanged is emitted while the triggered action is being handled, so the probe
            // sees the scope as it was at that moment.
            connect(&frame.database(), &kv::ItemDatabase::codePageChanged, this, probe);
            frame.findChild<QAction *>(QStringLiteral("ActionCodePage1251"))->trigger();
        } else if (action == u"typing") {
            // keyClicks sends two key presses, so the status change fires while each keystroke is
            // handled.
            connect(frame.findController(), &FindController::statusChanged, this, probe);
            QTest::keyClicks(frame.findField(), QStringLiteral("he"));
        } else if (action == u"escape") {
            // The text is set before connecting, so only the change made by Escape reaches the
            // probe.
            frame.findField()->setText(QStringLiteral("he"));
            connect(frame.findController(), &FindController::statusChanged, this, probe);
            QTest::keyClick(frame.findField(), Qt::Key_Escape);
            QVERIFY(frame.findField()->text().isEmpty());
        } else if (action == u"clear list") {
            // Clearing the list removes actions from the Open Recent menu, and each removal sends
            // ActionRemoved to the menu.
            events.watch(frame.findChild<QMenu *>(QStringLiteral("MenuOpenRecent")), QEvent::ActionRemoved);
            frame.findChild<QAction *>(QStringLiteral("ActionClearRecentFiles"))->trigger();
        } else if (action == u"dark theme") {
            // The palette change made by the action reaches the application object as
            // ApplicationPaletteChange.
            events.watch(qApp, QEvent::ApplicationPaletteChange);
            QAction *dark = frame.findChild<QAction *>(QStringLiteral("ActionDarkTheme"));
            dark->trigger();
            dark->trigger();
        } else {
            // Quit closes the frame, so the Close event shows whether the closing happens inside
            // the guard.
            events.watch(&frame, QEvent::Close);
            frame.findChild<QAction *>(QStringLiteral("ActionQuit"))->trigger();
        }
        // Without this, outside == 0 would also pass if the probe never fired at all.
        QVERIFY(seen > 0);
        QCOMPARE(outside, 0);
    }

    // ---- drops ----

    void drops_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<Qt::DropActions>("offered");
        QTest::addColumn<QString>("opens"); // empty: refused
        // Offers all three actions, the usual case for a drag from a file manager.
        const Qt::DropActions usual = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QTest::newRow("items file") << "file" << m_other << usual << m_other;
        // The same file as m_other, built by joining a relative name and offered for copying only.
        // The expected path is still m_other.
        QTest::newRow("any other file, as the dialog takes it")
            << "file" << path(QStringLiteral("other game/items.dat")) << Qt::DropActions(Qt::CopyAction) << m_other;
        // A dropped folder resolves to the items.dat inside it.
        QTest::newRow("folder") << "file" << m_otherFolder << usual << m_other;
        // The drop is accepted even though the named file does not exist, and the test then
        // expects the message that the file can't be opened.
        QTest::newRow("folder without an items file")
            << "file" << path(QStringLiteral("empty folder")) << usual << path(QStringLiteral("empty folder/items.dat"));
        // Linking alone is enough to take the drop.
        QTest::newRow("offered for linking only") << "file" << m_other << Qt::DropActions(Qt::LinkAction) << m_other;
        // Move-only drops are refused, since the frame never moves a file.
        QTest::newRow("offered for moving only") << "file" << m_other << Qt::DropActions(Qt::MoveAction) << QString();
        // Unlike a folder without an items file, a missing file is refused outright.
        QTest::newRow("missing file") << "file" << path(QStringLiteral("gone.dat")) << usual << QString();
        QTest::newRow("two files") << "two files" << m_other << usual << QString();
        QTest::newRow("web address") << "web" << QString() << usual << QString();
        QTest::newRow("text") << "text" << m_other << usual << QString();
        QTest::newRow("nothing") << "none" << QString() << usual << QString();
    }

    void drops()
    {
        QFETCH(QString, kind);
        QFETCH(QString, dropped);
        QFETCH(Qt::DropActions, offered);
        QFETCH(QString, opens);
        const auto mime = mimeWith(kind, dropped, m_items);
        // itemsFileForDrop receives only the mime data. The move-only row, refused because of its
        // offered actions, is therefore left out of this direct check.
        if (offered & Qt::CopyAction || offered & Qt::LinkAction)
            QCOMPARE(itemsFileForDrop(mime.get()), opens);

        MainFrame frame(m_items, std::make_unique<kv::MemorySettingsStore>());
        // All filters are opened so listedCount below reflects every item of whichever file is
        // shown.
        showEveryItem(frame.form());
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QVERIFY(frame.acceptDrops());
        QSignalSpy opened(frame.form(), &TFormMain::itemsFileOpened);

        // Over the list, the drag reaches the frame; the cursor tells whether
        // the drop would be taken.
        const QPoint over = frame.form()->ListBoxItems->mapTo(&frame, QPoint(20, 20));
        QDragEnterEvent enter(over, offered, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &enter);
        // Enter, move and drop are each accepted exactly when the row expects a file to open.
        QCOMPARE(enter.isAccepted(), !opens.isEmpty());
        QDragMoveEvent move(over + QPoint(5, 5), offered, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &move);
        QCOMPARE(move.isAccepted(), !opens.isEmpty());

        QDropEvent drop(over + QPoint(5, 5), offered, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &drop);
        QCOMPARE(drop.isAccepted(), !opens.isEmpty());
        if (opens.isEmpty()) {
            // Gives any queued open a chance to run, then confirms that the frame still shows
            // m_items with its two items.
            QTest::qWait(50);
            QCOMPARE(opened.count(), 0);
            QCOMPARE(frame.form()->itemsFileName(), m_items);
            QCOMPARE(frame.form()->listedCount(), 2);
            return;
        }
        // Nothing is ever moved.
        QVERIFY(drop.dropAction() == Qt::CopyAction || drop.dropAction() == Qt::LinkAction);
        // The file opens once the drop has been answered.
        QCOMPARE(opened.count(), 0);
        // QTRY_COMPARE keeps the event loop running until the deferred open has happened or its
        // time runs out.
        QTRY_COMPARE(opened.count(), 1);
        QCOMPARE(frame.form()->itemsFileName(), opens);
        // 3 for m_other; 0 for the empty folder's items.dat, which does not exist.
        QCOMPARE(frame.form()->listedCount(), QFileInfo::exists(opens) ? 3 : 0);
        // The dropped path becomes the newest recent file even when opening it fails.
        QCOMPARE(frame.recentFiles()->files().paths().constFirst(), opens);
        // A dropped folder without an items file: the file it names can't be
        // opened, and the user is told so once.
        const QStringList told = [] {
            QStringList texts;
            for (const MessageBox::Shown &shown : MessageBox::takeShown())
                texts.append(shown.text);
            return texts;
        }();
        const QString missing = QStringLiteral("Can't open file \"%1\": No such file or directory.").arg(opens);
        // Only the missing-file row expects a message, and exactly one.
        QCOMPARE(told, QFileInfo::exists(opens) ? QStringList() : QStringList{missing});
    }

    // Over the card's read-only text the drop reaches the frame as well.
    void dropOnTheCard()
    {
        MainFrame frame(m_items, std::make_unique<kv::MemorySettingsStore>());
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // In a scroll area the viewport is the widget that receives drag events, so sending to it
        // checks that the drop travels up to the frame.
        QWidget *card = frame.form()->LabelItemProperties->viewport();
        QMimeData file;
        file.setUrls({QUrl::fromLocalFile(m_other)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(card, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPoint(5, 5), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(card, &drop);
        QVERIFY(drop.isAccepted());
        QTRY_COMPARE(frame.form()->itemsFileName(), m_other);
    }

    // A text field takes dropped text, and a dropped file opens there too.
    void dropsOnTheFindField()
    {
        MainFrame frame(m_items, std::make_unique<kv::MemorySettingsStore>());
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QLineEdit *find = frame.findField();
        // The line edit accepts drops itself, so plain text must still be taken as text.
        QVERIFY(find->acceptDrops());

        QMimeData text;
        text.setText(QStringLiteral("dagger"));
        QDragEnterEvent textEnter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(find, &textEnter);
        QVERIFY(textEnter.isAccepted());

        QMimeData file;
        file.setUrls({QUrl::fromLocalFile(m_other)});
        // The payload also carries the path as text, which the field could insert. The empty text
        // afterwards shows the drop opened the file instead.
        file.setText(m_other);
        QDragEnterEvent fileEnter(QPoint(5, 5), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(find, &fileEnter);
        QVERIFY(fileEnter.isAccepted());
        QDropEvent drop(QPoint(5, 5), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(find, &drop);
        QTRY_COMPARE(frame.form()->itemsFileName(), m_other);
        QVERIFY(find->text().isEmpty());
    }

    // ---- recent files ----

    void recentFiles()
    {
        // An INI file, so the second and third frames read what the first one wrote.
        const QString conf = path(QStringLiteral("recent.conf"));
        const QString missing = path(QStringLiteral("gone/items.dat"));
        // A name with '&', which menu texts treat as a mnemonic marker.
        const QString ampersand = path(QStringLiteral("Salt & Pepper.dat"));
        QVERIFY(kv::fixtures::writeItemsFile(ampersand, {makeItem("Salt")}));
        {
            // An empty path means nothing is opened from the command line, so the list starts
            // empty.
            MainFrame frame({}, std::make_unique<kv::QSettingsStore>(conf));
            showEveryItem(frame.form());
            const FrameMenuEntries menus = menusOf(frame);
            QCOMPARE(menus->recentMenu->title(), QStringLiteral("Open &Recent"));
            // Open Recent sits directly after Open in the File menu.
            QCOMPARE(menus->fileMenu->actions().indexOf(menus->recentMenu->menuAction()),
                     menus->fileMenu->actions().indexOf(menus->openAction) + 1);
            // Nothing opened yet.
            QCOMPARE(entries(menus->recentMenu), (QStringList{"-", "&Clear list"}));
            // The submenu is disabled while the list has no entries.
            QVERIFY(!menus->recentMenu->menuAction()->isEnabled());

            // By the dialog, by a drop, and again by the dialog.
            FileDialog::setNextAnswer(m_items);
            menus->openAction->trigger();
            frame.openItemsFile(ampersand);
            FileDialog::setNextAnswer(missing);
            menus->openAction->trigger();
            // Newest first: missing, then ampersand, then m_items. The '&' is doubled so the menu
            // shows it literally instead of using it as a mnemonic.
            QCOMPARE(entries(menus->recentMenu),
                     (QStringList{missing, QString(ampersand).replace(u'&', QStringLiteral("&&")), m_items, "-",
                                  "&Clear list"}));
            QVERIFY(menus->recentMenu->menuAction()->isEnabled());

            // Choosing an entry opens it and moves it to the top.
            menus->recentMenu->actions().at(2)->trigger();
            QCOMPARE(frame.form()->itemsFileName(), m_items);
            QCOMPARE(frame.form()->listedCount(), 2);
            QCOMPARE(frame.recentFiles()->files().paths(), (QStringList{m_items, missing, ampersand}));
            // A file that is gone stays listed; opening it is opening a
            // missing file: an empty list and the message that says why, as
            // when the dialog opened it above.
            menus->recentMenu->actions().at(1)->trigger();
            QCOMPARE(frame.form()->itemsFileName(), missing);
            QCOMPARE(frame.form()->listedCount(), 0);
            const QString gone = QStringLiteral("Can't open file \"%1\": No such file or directory.").arg(missing);
            const QList<MessageBox::Shown> told = MessageBox::takeShown();
            // Two messages: one from opening the missing file through the dialog earlier, and one
            // from opening it now through the menu.
            QCOMPARE(told.size(), 2);
            QCOMPARE(told[0].text, gone);
            QCOMPARE(told[1].text, gone);
            QCOMPARE(frame.recentFiles()->files().paths(), (QStringList{missing, m_items, ampersand}));
            // m_other is opened last, so the next frame starts with it.
            frame.openItemsFile(m_other);
            frame.close();
        }
        {
            // Kept between runs; the remembered file counts as opened.
            MainFrame frame({}, std::make_unique<kv::QSettingsStore>(conf));
            QCOMPARE(frame.form()->itemsFileName(), m_other);
            // Four entries, newest first; opening m_other added it at the top.
            QCOMPARE(frame.recentFiles()->files().paths(), (QStringList{m_other, missing, m_items, ampersand}));
            menusOf(frame)->clearRecentAction->trigger();
            QCOMPARE(entries(menusOf(frame)->recentMenu), (QStringList{"-", "&Clear list"}));
            QVERIFY(!menusOf(frame)->recentMenu->menuAction()->isEnabled());
            frame.close();
        }
        // After the clear, the remembered file stays but the File1 to File8 slots read back empty.
        QSettings settings(conf, QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("Preferences/Filename")).toString(), m_other);
        for (int slot = 1; slot <= 8; ++slot)
            QVERIFY(settings.value(QStringLiteral("Recent files/File%1").arg(slot)).toString().isEmpty());
        {
            // From the command line.
            MainFrame frame(m_items, std::make_unique<kv::QSettingsStore>(conf));
            QCOMPARE(frame.recentFiles()->files().paths(), QStringList{m_items});
        }
    }

    // Without a file and without a choice, the frame writes nothing of its
    // own: the settings are the form's alone.
    void unusedFeaturesWriteNothing()
    {
        const QString conf = path(QStringLiteral("unused.conf"));
        {
            MainFrame frame({}, std::make_unique<kv::QSettingsStore>(conf));
            frame.close();
        }
        const QStringList keys = settingsKeys(conf);
        // The form always writes some keys, so the loop below checks more than nothing.
        QVERIFY(!keys.isEmpty());
        // Any key outside the Preferences and Sorting groups would be one the frame wrote.
        for (const QString &key : keys)
            QVERIFY2(key.startsWith(u"Preferences/") || key.startsWith(u"Sorting/"), qPrintable(key));
    }

    // ---- code pages ----

    void encodingMenu()
    {
        MainFrame frame(m_items, std::make_unique<kv::MemorySettingsStore>());
        QStringList titles;
        const QList<QAction *> menus = frame.menuBar()->actions();
        for (const QAction *menu : menus)
            titles.append(menu->text());
        // The View menu sits between Go and Help.
        const qsizetype view = titles.indexOf(QStringLiteral("&View"));
        QCOMPARE(titles.at(view - 1), QStringLiteral("&Go"));
        QCOMPARE(titles.at(view + 1), QStringLiteral("&Help"));

        // The encoding submenu is the View menu's first entry.
        QCOMPARE(menusOf(frame)->viewMenu->actions().constFirst()->menu(), menusOf(frame)->encodingMenu);
        QCOMPARE(menusOf(frame)->encodingMenu->title(), QStringLiteral("Text &encoding"));
        // The Automatic entry names the page the system codec uses on this machine.
        const QString automatic =
            QStringLiteral("Automatic (Windows-%1)").arg(kv::GameTextCodec::system().codePage());
        QCOMPARE(entries(menusOf(frame)->encodingMenu),
                 (QStringList{automatic, "Thai (Windows-874)", "Central European (Windows-1250)",
                              "Cyrillic (Windows-1251)", "Western (Windows-1252)", "Greek (Windows-1253)",
                              "Turkish (Windows-1254)", "Hebrew (Windows-1255)", "Arabic (Windows-1256)",
                              "Baltic (Windows-1257)", "Vietnamese (Windows-1258)", "Japanese (Windows-932)",
                              "Chinese Simplified (Windows-936)", "Korean (Windows-949)",
                              "Chinese Traditional (Windows-950)"}));
        const QList<QAction *> encodings = menusOf(frame)->encodingActions;
        for (const QAction *action : encodings) {
            QVERIFY(action->isCheckable());
            QVERIFY(action->isEnabled());
            // Data 0 stands for Automatic, which is the only checked entry when nothing is stored.
            QCOMPARE(action->isChecked(), action->data().toInt() == 0);
        }
    }

    // Names and texts in Cyrillic and Central European bytes: switching shows
    // the list and the card in the chosen page at once; the list keeps its
    // raw-byte order and its selection; the choice is kept.
    void switchCodePage()
    {
        const QString items = path(QStringLiteral("pages.dat"));
        // The second item swaps the first item's two byte strings, so each list box lists both of
        // them.
        ItemRecord sword = makeItem("\xcc\xe5\xf7", "\xa3uk");
        sword.setDescription("\xc4\xf0\xe0\xea\xee\xed");
        QVERIFY(kv::fixtures::writeItemsFile(items, {sword, makeItem("\xa3uk", "\xcc\xe5\xf7")}));
        const QString conf = path(QStringLiteral("pages.conf"));
        {
            MainFrame frame(items, std::make_unique<kv::QSettingsStore>(conf));
            TFormMain *form = frame.form();
            showEveryItem(form);
            form->ComboBoxItemSort->setCurrentIndex(1); // by name
            QCOMPARE(form->selectListedItem(0), 1);
            // Shows the first item on the card, so the card's labels can be checked after each
            // switch.
            form->ShowItem(0);
            // Automatic here: Western.
            QCOMPARE(rows(form->ListBoxItems), (QStringList{"\u00a3uk", "\u00cc\u00e5\u00f7"}));

            // Triggers the entry whose data equals page; 0 would pick Automatic.
            const auto choose = [&](int page) {
                const QList<QAction *> encodings = menusOf(frame)->encodingActions;
                for (QAction *action : encodings) {
                    if (action->data().toInt() == page)
                        action->trigger();
                }
            };
            // What each list box is told by its own model: every row's text
            // changed, so the rows it draws are drawn anew at once.
            QSignalSpy primaryChanged(form->ListBoxItems->model(), &QAbstractItemModel::dataChanged);
            QSignalSpy alternateChanged(form->ListBoxItemsAlternate->model(), &QAbstractItemModel::dataChanged);
            choose(1251);
            for (QSignalSpy *changed : {&primaryChanged, &alternateChanged}) {
                // One dataChanged per model covering rows 0 through 1, that is, the whole two-row
                // list in a single signal.
                QCOMPARE(changed->count(), 1);
                QCOMPARE(changed->constFirst().at(0).toModelIndex().row(), 0);
                QCOMPARE(changed->constFirst().at(1).toModelIndex().row(), 1);
            }
            QCOMPARE(rows(form->ListBoxItems), (QStringList{"\u0408uk", "Меч"}));
            QCOMPARE(rows(form->ListBoxItemsAlternate), (QStringList{"Меч", "\u0408uk"}));
            // The selection stays on row 1, since the order follows the bytes and not the decoded
            // text.
            QCOMPARE(form->ListBoxItems->selectedRow(), 1);
            QCOMPARE(form->LabelItemName->text(), QStringLiteral("Меч"));
            QCOMPARE(form->LabelItemDescription->text(), QStringLiteral("Дракон"));
            QCOMPARE(form->LabelItemNameAlternate->text(), QStringLiteral("\u0408uk"));

            choose(1250);
            // Ordered by the bytes: "Ł" (A3) before "Ě" (CC), though not in
            // Unicode.
            QCOMPARE(rows(form->ListBoxItems), (QStringList{"Łuk", "Ěĺ÷"}));
            QCOMPARE(form->ListBoxItems->selectedRow(), 1);
            QCOMPARE(form->ListBoxItemsAlternate->selectedRow(), 1);
            // The card still shows item 0; only its texts are decoded anew.
            QCOMPARE(form->shownItem(), 0);
            QCOMPARE(form->LabelItemName->text(), QStringLiteral("Ěĺ÷"));
            QCOMPARE(form->LabelItemDescription->text(), QStringLiteral("Äđŕęîí"));
            // Entry 2 is Windows-1250 in the menu's order: Automatic, 874, then 1250.
            QVERIFY(menusOf(frame)->encodingActions.at(2)->isChecked());
            QCOMPARE(frame.codePages()->storedChoice(), 1250);

            // The find field finds the names (of either language) as they
            // now read.
            frame.findField()->setText(QStringLiteral("łuk"));
            // Under 1250 both items carry the searched text, one as name and one as alternate
            // name, so both are listed. Under 1251 the same bytes read differently and neither
            // matches.
            QCOMPARE(form->listedCount(), 2);
            choose(1251);
            QCOMPARE(form->listedCount(), 0);
            frame.findField()->setText(QStringLiteral("меч"));
            // Searching is done in the decoded text of the current page, and both items match here
            // as well.
            QCOMPARE(rows(form->ListBoxItems), (QStringList{"\u0408uk", "Меч"}));
            frame.findField()->clear();
            choose(1250);
            frame.close();
        }
        // The choice is written under Display/Code page when the frame closes.
        QCOMPARE(QSettings(conf, QSettings::IniFormat).value(QStringLiteral("Display/Code page")).toInt(), 1250);
        {
            // The next run starts in the chosen page.
            MainFrame frame(items, std::make_unique<kv::QSettingsStore>(conf));
            QCOMPARE(frame.form()->codec().codePage(), 1250);
            QCOMPARE(rows(frame.form()->ListBoxItems), (QStringList{"Łuk", "Ěĺ÷"}));
            QVERIFY(menusOf(frame)->encodingActions.at(2)->isChecked());
        }
    }

    // A page given for one run is shown without changing the stored choice.
    void codePageForOneRun_data()
    {
        QTest::addColumn<int>("forRun");
        QTest::addColumn<int>("shown");
        QTest::newRow("a page") << 1251 << 1251;
        QTest::newRow("automatic") << 0 << kv::GameTextCodec::system().codePage();
    }

    void codePageForOneRun()
    {
        QFETCH(int, forRun);
        QFETCH(int, shown);
        auto store = std::make_unique<kv::MemorySettingsStore>();
        // 1250 is stored beforehand, so each row shows that the run's page wins over it.
        store->setValue(QStringLiteral("Display"), QStringLiteral("Code page"), 1250);
        kv::MemorySettingsStore *settings = store.get();
        // The fourth argument gives the page for this run; 0 asks for Automatic.
        MainFrame frame(m_items, std::move(store), nullptr, forRun);
        QCOMPARE(frame.form()->codec().codePage(), shown);
        const QList<QAction *> encodings = menusOf(frame)->encodingActions;
        for (const QAction *action : encodings)
            QCOMPARE(action->isChecked(), action->data().toInt() == forRun);
        frame.close();
        // Closing leaves the stored page as it was.
        QCOMPARE(settings->value(QStringLiteral("Display"), QStringLiteral("Code page")), QVariant(1250));
    }

    // Stored values edited by hand, and pages the converters lack.
    void unusableStoredPage_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("lacking"); // a page the converters lack, or 0
        QTest::addColumn<int>("checked"); // 0: automatic
        // A stored page the converters lack falls back to Automatic and is shown disabled.
        QTest::newRow("a page the converters lack") << QVariant(949) << 949 << 0;
        // Only 949 is disabled here; the stored 1251 is usable and checked.
        QTest::newRow("another page lacking") << QVariant(1251) << 949 << 1251;
        // A number that no entry offers falls back to Automatic.
        QTest::newRow("no page offered") << QVariant(1234) << 0 << 0;
        QTest::newRow("text") << QVariant(QStringLiteral("Cyrillic")) << 0 << 0;
        // Text that converts to a number offered in the menu is accepted as that page.
        QTest::newRow("page as text") << QVariant(QStringLiteral("1251")) << 0 << 1251;
    }

    void unusableStoredPage()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, lacking);
        QFETCH(int, checked);
        kv::MemorySettingsStore store;
        store.setValue(QStringLiteral("Display"), QStringLiteral("Code page"), stored);
        QWidget window;
        ActionRegistry actions;
        TFormMain form(m_items, std::make_unique<kv::MemorySettingsStore>());
        const kv::RegistryIniFile ini(store);
        // The predicate tells the menu which pages the converters provide; here every page except
        // lacking.
        CodePageMenu pages(form.database(), actions, ini, std::nullopt, [&](int page) { return page != lacking; },
                           &window);
        QMenuBar bar;
        actions.fillMenuBar(&bar);
        const FrameMenuEntries menus(window);
        for (const QAction *action : menus.encodingActions) {
            // Only the lacking page is disabled; with lacking 0, every entry is enabled.
            QCOMPARE(action->isEnabled(), lacking == 0 || action->data().toInt() != lacking);
            QCOMPARE(action->isChecked(), action->data().toInt() == checked);
        }
        // The form's codec follows the checked entry, and Automatic means the system's page.
        QCOMPARE(form.codec().codePage(), checked == 0 ? kv::GameTextCodec::system().codePage() : checked);
        // Nothing chosen, nothing written.
        kv::RegistryIniFile writable(store);
        // Saving without a choice made leaves even an unusable stored value untouched, text
        // included.
        pages.save(writable);
        QCOMPARE(store.value(QStringLiteral("Display"), QStringLiteral("Code page")), std::optional(stored));
    }
};

// Creates the QApplication that the widgets need and runs every private slot as a test, each data
// row separately.
QTEST_MAIN(TestFrameFeatures)
#include "tst_framefeatures.moc"
