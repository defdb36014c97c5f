// The built viewer itself in a real X session: it comes up on a generated game
// folder, a row is clicked, a link on its card is followed and Alt+Left goes
// back, the language box is clicked, the window is closed the way a window
// manager closes it, and what it wrote at close is read back. Then once more
// at twice the resolution, where the picture must stay sharp.
// The run is meant for xvfb-run; the screenshots are kept as test artifacts.

#include "XClose.h"

#include "settings/FilterRows.h"
#include "card/ItemPicture.h"
#include "data/ItemRecord.h"
#include "data/RecordFile.h"
#include "fixtures/DemoData.h"
#include "list/ItemList.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The item viewer's form; the window adds a row above it for the menu bar
// and the find field.
constexpr QSize FormSize(792, 566);
// Form coordinates of what the test clicks.
constexpr QPoint FirstRow(60, 22);
constexpr QPoint LanguageBox(640, 540);
// The first row's card (the copper ingot) names its first smithing component
// (copper ore, which the first-run filters don't list) on the second line of
// the blacksmithing panel.
constexpr QPoint FirstComponentLine(650, 387);
// Areas that must change: the list rows, and the card where the About panel
// gives way to the item's picture.
constexpr QRect ListRows(18, 18, 168, 60);
constexpr QRect CardArea(199, 16, 594, 489);
// The item picture inside the form.
constexpr QRect PictureArea(207, 261, 241, 242);

struct Run {
    int exitCode = -1;
    QByteArray output;
};

// Runs a helper tool to its end.
Run tool(const QString &program, const QStringList &arguments, int timeoutMs = 30000)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.output = "timed out: " + program.toLocal8Bit();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAll();
    return run;
}

QImage screenshot(const QString &window, const QString &path)
{
    const Run run = tool(QStringLiteral("import"), {QStringLiteral("-window"), window, path});
    if (run.exitCode != 0)
        return {};
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// Screenshots until two in a row agree: the window has painted what it has.
QImage settledScreenshot(const QString &window, const QString &path)
{
    QImage last = screenshot(window, path);
    for (int attempt = 0; attempt < 40; ++attempt) {
        QTest::qWait(250);
        const QImage next = screenshot(window, path);
        if (!next.isNull() && next == last)
            return next;
        last = next;
    }
    return last;
}

bool differs(const QImage &a, const QImage &b, const QRect &area)
{
    return a.copy(area) != b.copy(area);
}

struct FileState {
    QByteArray sha1;
    qint64 mtimeNs = 0;
    friend bool operator==(const FileState &, const FileState &) = default;
};

// Runs the built viewer on `items` in its own settings folder.
void startViewer(QProcess &viewer, const QString &config, const QString &items,
                 const QList<std::pair<QString, QString>> &extraEnvironment = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    for (const auto &[name, value] : extraEnvironment)
        environment.insert(name, value);
    viewer.setProcessEnvironment(environment);
    viewer.setProcessChannelMode(QProcess::ForwardedChannels);
    viewer.start(QStringLiteral(KV_VIEWER), {items});
}

// A home of the test's own: the demo game in game/, the viewer's settings in
// config/; the screenshots go to the build's test artifacts.
struct DemoHome {
    QTemporaryDir home;
    QString game;
    QString items;
    QString config;
    QString artifacts = QStringLiteral(KV_ARTIFACTS);

    bool make()
    {
        game = home.filePath(QStringLiteral("game"));
        items = QDir(game).filePath(QStringLiteral("items.dat"));
        config = home.filePath(QStringLiteral("config"));
        return home.isValid() && QDir().mkpath(game) && kv::fixtures::writeDemoSet(game).ok
            && QDir().mkpath(artifacts);
    }
    QString settingsFile() const { return QDir(config).filePath(QStringLiteral("Karvellan/KV Item Viewer.conf")); }
    QString artifact(const char *name) const { return QDir(artifacts).filePath(QLatin1String(name)); }
};

// The built viewer's process, ended with the test if it still runs.
struct ViewerProcess : QProcess {
    // Whether the viewer has ended, waited for up to `timeoutMs`. The test's
    // own waits run the event loop, so it may have been seen to end already
    // (and waitForFinished then says false).
    bool ends(int timeoutMs)
    {
        return state() == QProcess::NotRunning || waitForFinished(timeoutMs);
    }
    ~ViewerProcess() override
    {
        if (state() != QProcess::NotRunning) {
            kill();
            waitForFinished();
        }
    }
};

// A window manager (Debian's openbox) on the test's display for as long as
// this lives: frames with title bars, placement, focus as users have them.
struct WindowManager : QProcess {
    bool start()
    {
        setProgram(QStringLiteral("openbox"));
        // --replace: the one a test before ended may still hold the screen a moment.
        setArguments({QStringLiteral("--sm-disable"), QStringLiteral("--replace")});
        setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcess::start();
        if (!waitForStarted())
            return false;
        // Running once it names itself on the root window.
        return QTest::qWaitFor(
            [] {
                return tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                    .output.contains("window id");
            },
            20000);
    }
    ~WindowManager() override
    {
        if (state() != QProcess::NotRunning) {
            terminate();
            if (!waitForFinished(5000)) {
                kill();
                waitForFinished();
            }
        }
    }
};

// The frame around a window as the window manager draws it (title bar
// included), from the frame extents it sets; the window's own place when it
// sets none.
QRect frameGeometry(const QString &window, const QRect &client)
{
    const Run extents = tool(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_FRAME_EXTENTS")});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(QString::fromLatin1(extents.output));
    if (!match.hasMatch())
        return client;
    return client.marginsAdded(QMargins(match.captured(1).toInt(), match.captured(3).toInt(),
                                        match.captured(2).toInt(), match.captured(4).toInt()));
}

// The viewer's window, once it shows.
QString viewerWindow(const QProcess &viewer)
{
    const Run search = tool(QStringLiteral("xdotool"),
                            {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                             QStringLiteral("--all"), QStringLiteral("--pid"), QString::number(viewer.processId()),
                             QStringLiteral("--name"), QStringLiteral("^KV Item Viewer$")},
                            60000);
    if (search.exitCode != 0)
        return {};
    return QString::fromLatin1(search.output.trimmed().split('\n').constFirst());
}

// A visible window of `pid` titled `title` exactly: waited for up to
// `timeoutMs`, or only looked for when `wait` is false. Empty when none.
QString findWindow(qint64 pid, const QString &title, bool wait, int timeoutMs = 60000)
{
    QStringList arguments = {QStringLiteral("search")};
    if (wait)
        arguments << QStringLiteral("--sync");
    arguments << QStringLiteral("--onlyvisible") << QStringLiteral("--all") << QStringLiteral("--pid")
              << QString::number(pid) << QStringLiteral("--name") << QLatin1Char('^') + title + QLatin1Char('$');
    const Run search = tool(QStringLiteral("xdotool"), arguments, timeoutMs);
    if (search.exitCode != 0)
        return {};
    return QString::fromLatin1(search.output.trimmed().split('\n').constFirst());
}

QSize windowSize(const QString &window)
{
    const Run info = tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    const QRegularExpressionMatch width =
        QRegularExpression(QStringLiteral("Width: (\\d+)\n")).match(QString::fromLatin1(info.output));
    const QRegularExpressionMatch height =
        QRegularExpression(QStringLiteral("Height: (\\d+)\n")).match(QString::fromLatin1(info.output));
    if (!width.hasMatch() || !height.hasMatch())
        return {};
    return QSize(width.captured(1).toInt(), height.captured(1).toInt());
}

// Where a window is on the screen and how large, as X has it.
QRect windowGeometry(const QString &window)
{
    const Run info = tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    const QString text = QString::fromLatin1(info.output);
    const auto number = [&](const char *label) {
        const QRegularExpressionMatch match =
            QRegularExpression(QLatin1String(label) + QStringLiteral(":\\s+(-?\\d+)\n")).match(text);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    };
    return QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height"));
}

QString placeText(const QRect &place)
{
    return QStringLiteral("%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
}

QSize rootSize()
{
    const Run info = tool(QStringLiteral("xwininfo"), {QStringLiteral("-root")});
    const QString text = QString::fromLatin1(info.output);
    const QRegularExpressionMatch width = QRegularExpression(QStringLiteral("Width: (\\d+)\n")).match(text);
    const QRegularExpressionMatch height = QRegularExpression(QStringLiteral("Height: (\\d+)\n")).match(text);
    if (!width.hasMatch() || !height.hasMatch())
        return {};
    return QSize(width.captured(1).toInt(), height.captured(1).toInt());
}

// Keys typed into `window` as xdotool names them, one after another.
bool typeKeys(const QString &window, const QStringList &keys)
{
    for (const QString &key : keys) {
        const Run run = tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--window"), window, key});
        if (run.exitCode != 0)
            return false;
        QTest::qWait(300);
    }
    return true;
}

bool clickAt(const QString &window, QPoint at)
{
    const Run run = tool(QStringLiteral("xdotool"),
                         {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(at.x()),
                          QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
    return run.exitCode == 0;
}

QMap<QString, FileState> gameFolderState(const QString &directory)
{
    QMap<QString, FileState> state;
    const QFileInfoList files = QDir(directory).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &info : files) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        struct stat st {};
        ::stat(QFile::encodeName(info.filePath()).constData(), &st);
        state.insert(info.fileName(), {QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1),
                                       qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec});
    }
    return state;
}

} // namespace

class TestEndToEndWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("needs an X display: run it through xvfb-run, as CTest does");
        for (const char *program : {"xdotool", "xwininfo", "import"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                QFAIL(qPrintable(QStringLiteral("%1 is missing: run scripts/setup.sh").arg(QString::fromLatin1(program))));
        }
    }

    // The workspace with a window manager, by the keys: Tab leaves the table
    // for the filters (Space there unticks a category and the table
    // changes), Shift+F6 goes from the table to the filters' pane too, and
    // Ctrl+Q or File ▸ Quit ends the viewer.
    void workspaceKeysAndQuit_data()
    {
        QTest::addColumn<QStringList>("quitKeys");
        QTest::newRow("Ctrl+Q") << QStringList{QStringLiteral("ctrl+q")};
        QTest::newRow("File, Quit") << QStringList{QStringLiteral("alt+f"), QStringLiteral("q")};
    }

    void workspaceKeysAndQuit()
    {
        QFETCH(QStringList, quitKeys);
        const QSize root = rootSize();
        if (root.width() < 1600 || root.height() < 1000)
            QSKIP("needs a screen of at least 1600x1000");
        WindowManager manager;
        QVERIFY2(manager.start(), "openbox did not start: run scripts/setup.sh");
        DemoHome demo;
        QVERIFY(demo.make());
        {
            QSettings settings(demo.settingsFile(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Display/Layout"), QStringLiteral("workspace"));
            // Every category listed, so that unticking one takes rows away.
            for (int row = 0; row < kv::FilterRowCount; ++row)
                settings.setValue(QStringLiteral("Preferences/") + kv::FilterRowCaptions[size_t(row)].toString(),
                                  row == kv::SmithingOnlyRow ? QStringLiteral("0") : QStringLiteral("1"));
        }
        ViewerProcess viewer;
        startViewer(viewer, demo.config, demo.items);
        QVERIFY2(viewer.waitForStarted(), qPrintable(viewer.errorString()));
        const QString window = findWindow(viewer.processId(), QStringLiteral("items.dat — KV Item Viewer"), true);
        QVERIFY2(!window.isEmpty(), "the workspace did not come up");
        const QSize size = windowSize(window);
        const QRect screen(QPoint(0, 0), root);
        QVERIFY2(screen.contains(frameGeometry(window, windowGeometry(window))),
                 qPrintable(placeText(frameGeometry(window, windowGeometry(window)))));
        const QImage start = settledScreenshot(window, demo.artifact("e2e-workspace-keys-start.png"));
        // The table's columns start at its left edge: "#" is in sight.
        const QRect table(size.width() / 5 + 8, 30, size.width() * 2 / 5 - 16, size.height() - 80);

        for (const QString &key : {QStringLiteral("Tab"), QStringLiteral("shift+F6")}) {
            // A row of the table, then the key, then Space where it went.
            QVERIFY(clickAt(window, QPoint(table.left() + 60, table.top() + 40)));
            const QImage before = settledScreenshot(window, demo.artifact("e2e-workspace-keys-before.png"));
            QVERIFY(typeKeys(window, {key, QStringLiteral("space")}));
            const QImage after = settledScreenshot(
                window, demo.artifact(key == QLatin1String("Tab") ? "e2e-workspace-tab.png" : "e2e-workspace-f6.png"));
            QVERIFY2(differs(before, after, table), qPrintable(key + QStringLiteral(" did not reach the filters")));
            // Ticked again for the next key.
            QVERIFY(typeKeys(window, {QStringLiteral("space")}));
            settledScreenshot(window, demo.artifact("e2e-workspace-keys-before.png"));
        }
        Q_UNUSED(start);

        QVERIFY(clickAt(window, QPoint(table.left() + 60, table.top() + 40)));
        settledScreenshot(window, demo.artifact("e2e-workspace-quit.png"));
        // xdotool may fail on the last key's release: the window it names is
        // gone by then. Whether the viewer ended is what counts.
        typeKeys(window, quitKeys);
        QVERIFY2(viewer.ends(30000), "Quit did not end the viewer in the workspace");
        QCOMPARE(viewer.exitCode(), 0);
        QSettings settings(demo.settingsFile(), QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("Display/Layout")).toString(), QStringLiteral("workspace"));
    }

    // The window in German, as LANG gives it (no locale of the C library
    // needed): its menus open by their German access keys, and File ▸ Quit
    // is Alt+D, B. The screenshots show the German texts whole.
    void germanWindow()
    {
        WindowManager manager;
        QVERIFY2(manager.start(), "openbox did not start: run scripts/setup.sh");
        DemoHome demo;
        QVERIFY(demo.make());
        ViewerProcess viewer;
        startViewer(viewer, demo.config, demo.items,
                    {{QStringLiteral("LC_ALL"), QString()}, {QStringLiteral("LANGUAGE"), QString()},
                     {QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8")}});
        QVERIFY2(viewer.waitForStarted(), qPrintable(viewer.errorString()));
        const QString window = viewerWindow(viewer);
        QVERIFY2(!window.isEmpty(), "the window did not come up");
        const QImage start = settledScreenshot(window, demo.artifact("e2e-german.png"));
        QVERIFY(!start.isNull());
        // Ansicht (Alt+A) opens; its Sprache submenu (S) shows the languages.
        QVERIFY(typeKeys(window, {QStringLiteral("alt+a")}));
        QVERIFY(typeKeys(window, {QStringLiteral("s")}));
        const QImage menu = settledScreenshot(QStringLiteral("root"), demo.artifact("e2e-german-language-menu.png"));
        QVERIFY(!menu.isNull());
        QVERIFY(typeKeys(window, {QStringLiteral("Escape"), QStringLiteral("Escape")}));
        settledScreenshot(window, demo.artifact("e2e-german-closed-menu.png"));
        // Datei ▸ Beenden: Alt+D, B. In English neither key would quit.
        typeKeys(window, {QStringLiteral("alt+d"), QStringLiteral("b")});
        QVERIFY2(viewer.ends(30000), "Alt+D, B (Datei ▸ Beenden) did not end the German viewer");
        QCOMPARE(viewer.exitCode(), 0);
    }

    void openSelectToggleClose()
    {
        DemoHome demo;
        QVERIFY(demo.make());
        const QString &game = demo.game;
        const QString &items = demo.items;
        const auto before = gameFolderState(game);
        const QString &config = demo.config;
        const QString &artifacts = demo.artifacts;

        ViewerProcess viewer;
        startViewer(viewer, config, items);
        QVERIFY2(viewer.waitForStarted(), qPrintable(viewer.errorString()));

        // The window comes up, titled, at its fixed size.
        const QString window = viewerWindow(viewer);
        QVERIFY2(!window.isEmpty(), "the window did not come up");
        const Run name = tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window});
        QCOMPARE(name.output.trimmed(), QByteArray("KV Item Viewer"));
        const Run info = tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
        QVERIFY2(info.output.contains("Width: " + QByteArray::number(FormSize.width()) + '\n'), info.output.constData());
        const QRegularExpressionMatch height =
            QRegularExpression(QStringLiteral("Height: (\\d+)\n")).match(QString::fromLatin1(info.output));
        QVERIFY2(height.hasMatch(), info.output.constData());
        // The row above the form: a menu bar's height.
        const int top = height.captured(1).toInt() - FormSize.height();
        QVERIFY2(top >= 16 && top <= 60, info.output.constData());
        const QSize clientSize(FormSize.width(), FormSize.height() + top);
        const QPoint formOrigin(0, top);

        const QImage start = settledScreenshot(window, QDir(artifacts).filePath(QStringLiteral("e2e-start.png")));
        QCOMPARE(start.size(), clientSize);

        // A click on the first row shows its card in place of the About panel.
        const auto click = [&](QPoint at) { return clickAt(window, at + formOrigin); };
        QVERIFY(click(FirstRow));
        const QImage selected = settledScreenshot(window, QDir(artifacts).filePath(QStringLiteral("e2e-selected.png")));
        QVERIFY2(differs(start, selected, CardArea.translated(formOrigin)), "the card did not change after the click on a row");
        QVERIFY2(differs(start, selected, ListRows.translated(formOrigin)), "the row did not show as selected");

        // A click on the component's line shows the component's card; it
        // isn't listed, so no row stays selected.
        QVERIFY(click(FirstComponentLine));
        const QImage linked = settledScreenshot(window, QDir(artifacts).filePath(QStringLiteral("e2e-link.png")));
        QVERIFY2(differs(selected, linked, CardArea.translated(formOrigin)), "the card did not change after the click on a link");
        QVERIFY2(differs(selected, linked, ListRows.translated(formOrigin)), "the row stayed selected for an item not listed");

        // Alt+Left goes back to the first row's card and row.
        const Run back = tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--window"), window,
                                                          QStringLiteral("alt+Left")});
        QVERIFY2(back.exitCode == 0, back.output.constData());
        const QImage backAgain = settledScreenshot(window, QDir(artifacts).filePath(QStringLiteral("e2e-back.png")));
        QVERIFY2(!differs(selected, backAgain, CardArea.translated(formOrigin)), "Alt+Left did not show the first card again");
        QVERIFY2(differs(linked, backAgain, ListRows.translated(formOrigin)), "Alt+Left did not select the row again");

        // The language box swaps the visible list.
        QVERIFY(click(LanguageBox));
        const QImage alternate = settledScreenshot(window, QDir(artifacts).filePath(QStringLiteral("e2e-window.png")));
        QVERIFY2(differs(backAgain, alternate, ListRows.translated(formOrigin)), "the list did not change with the language");

        // Closed as a window manager closes it: the close handler saves.
        QVERIFY2(sendDeleteWindow(window.toULong()), "the window does not accept WM_DELETE_WINDOW");
        QVERIFY2(viewer.waitForFinished(60000), "the viewer did not end after its window was closed");
        QCOMPARE(viewer.exitStatus(), QProcess::NormalExit);
        QCOMPARE(viewer.exitCode(), 0);

        const QString settingsPath = demo.settingsFile();
        QVERIFY2(QFileInfo::exists(settingsPath), qPrintable(settingsPath));
        QSettings settings(settingsPath, QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("Preferences/Filename")).toString(), items);
        QCOMPARE(settings.value(QStringLiteral("Preferences/Alternate language")).toString(), QStringLiteral("1"));
        QCOMPARE(settings.value(QStringLiteral("Preferences/Show unnamed items")).toString(), QStringLiteral("0"));
        // First-run filter rows: armors hidden, the rest checked.
        QCOMPARE(settings.value(QStringLiteral("Preferences/Show armors")).toString(), QStringLiteral("0"));
        QCOMPARE(settings.value(QStringLiteral("Preferences/Show weapons")).toString(), QStringLiteral("1"));
        QCOMPARE(settings.value(QStringLiteral("Preferences/Smithing items only")).toString(), QStringLiteral("1"));
        QCOMPARE(settings.value(QStringLiteral("Sorting/Sort type")).toInt(), 0);
        QCOMPARE(settings.value(QStringLiteral("Sorting/Sort by bonus type")).toInt(), 0);

        // The game folder is as it was.
        QCOMPARE(gameFolderState(game), before);
    }

    // At a device pixel ratio of 2 the window is twice as large, and the
    // picture is enlarged without smoothing: only its own colours show, and
    // the group box's background where it is transparent.
    void twiceTheResolution()
    {
        DemoHome demo;
        QVERIFY(demo.make());
        const QString &items = demo.items;
        const QString &config = demo.config;
        const QString &artifacts = demo.artifacts;

        // Every category listed, in file order: the first row is the first
        // named item that isn't smithing-only material.
        kv::ListFilter filter;
        filter.rows.fill(true);
        filter.rows[kv::SmithingOnlyRow] = false;
        {
            QSettings settings(demo.settingsFile(), QSettings::IniFormat);
            for (int row = 0; row < kv::FilterRowCount; ++row)
                settings.setValue(QStringLiteral("Preferences/") + kv::FilterRowCaptions[size_t(row)].toString(),
                                  filter.rows[size_t(row)] ? QStringLiteral("1") : QStringLiteral("0"));
        }
        const kv::ItemListBuild list = kv::BuildItemList(items, filter, kv::SortSettings());
        QVERIFY(!list.rows.empty());
        ItemRecord first;
        const auto file = kv::openGameFile(items);
        QVERIFY(file);
        QCOMPARE(kv::readRecordAt(*file, list.rows.front().itemIndex, first.data(), ItemRecord::Size), kv::ReadStatus::Ok);
        const QImage source = QImage(kv::PicturePathFor(items, first.PictureId())).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!source.isNull(), "the first item has no picture");
        QSet<QRgb> pictureColours;
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x)
                pictureColours.insert(source.pixel(x, y));
        }

        ViewerProcess viewer;
        startViewer(viewer, config, items, {{QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2")}});
        QVERIFY2(viewer.waitForStarted(), qPrintable(viewer.errorString()));
        const QString window = viewerWindow(viewer);
        QVERIFY2(!window.isEmpty(), "the window did not come up");
        const QSize size = windowSize(window);
        QCOMPARE(size.width(), FormSize.width() * 2);
        const int top = size.height() - FormSize.height() * 2;
        QVERIFY2(top >= 32 && top <= 120, qPrintable(QString::number(top)));

        QVERIFY(clickAt(window, QPoint(FirstRow.x() * 2, FirstRow.y() * 2 + top)));
        const QImage shot = settledScreenshot(window, QDir(artifacts).filePath(QStringLiteral("e2e-scale2.png")));
        QCOMPARE(shot.size(), size);

        const QRect area(PictureArea.x() * 2, PictureArea.y() * 2 + top, PictureArea.width() * 2,
                         PictureArea.height() * 2);
        // The picture's own background (its bottom-left colour) is left out,
        // and the picture box's edges show through there: the test looks at
        // what the picture covers.
        pictureColours.remove(source.pixel(0, source.height() - 1));
        QRect drawn;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (pictureColours.contains(shot.pixel(x, y)))
                    drawn |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY2(drawn.width() > area.width() / 4 && drawn.height() > area.height() / 4, "the picture is not shown");
        const QRgb background = shot.pixel(area.left() + 4, area.center().y());
        int blended = 0;
        for (int y = drawn.top(); y <= drawn.bottom(); ++y) {
            for (int x = drawn.left(); x <= drawn.right(); ++x) {
                const QRgb pixel = shot.pixel(x, y);
                if (pixel != background && !pictureColours.contains(pixel))
                    ++blended;
            }
        }
        QCOMPARE(blended, 0);
        QVERIFY2(sendDeleteWindow(window.toULong()), "the window does not accept WM_DELETE_WINDOW");
        QVERIFY(viewer.waitForFinished(60000));
    }

    // On a 1280 x 1024 screen at twice the resolution (its own CTest entry
    // gives that screen), with a window manager: the fixed classic window
    // doesn't fit, so it comes in a window of the screen's size, its title
    // bar in sight, that scrolls to the rest of the form; the workspace,
    // reached from the View menu with the keys, fits whole.
    void smallScreenBothLayouts()
    {
        if (rootSize() != QSize(1280, 1024))
            QSKIP("for a 1280x1024 screen: the tst_e2ewindow_smallscreen entry runs it");
        WindowManager manager;
        QVERIFY2(manager.start(), "openbox did not start: run scripts/setup.sh");
        DemoHome demo;
        QVERIFY(demo.make());
        const QString &items = demo.items;
        const QString &config = demo.config;
        const QRect screen(QPoint(0, 0), QSize(1280, 1024));

        ViewerProcess viewer;
        startViewer(viewer, config, items, {{QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2")}});
        QVERIFY2(viewer.waitForStarted(), qPrintable(viewer.errorString()));
        const QString classic = viewerWindow(viewer);
        QVERIFY2(!classic.isEmpty(), "the classic window did not come up");
        // The window manager may place it once more after it shows.
        QRect classicPlace;
        QRect classicFrame;
        QTest::qWaitFor(
            [&] {
                classicPlace = windowGeometry(classic);
                classicFrame = frameGeometry(classic, classicPlace);
                return screen.contains(classicFrame) && classicFrame != classicPlace;
            },
            10000);
        QVERIFY2(screen.contains(classicFrame) && classicFrame != classicPlace,
                 qPrintable(QStringLiteral("frame %1, window %2").arg(placeText(classicFrame), placeText(classicPlace))));
        const QImage top = settledScreenshot(QStringLiteral("root"), demo.artifact("e2e-small-classic.png"));
        // A click low in the vertical scroll bar's groove pages down.
        QVERIFY(clickAt(classic, QPoint(classicPlace.width() - 8, classicPlace.height() - 80)));
        const QImage scrolled = settledScreenshot(QStringLiteral("root"),
                                                  demo.artifact("e2e-small-classic-scrolled.png"));
        QVERIFY2(top != scrolled, "the form did not scroll");
        // The row of menus stays in sight above it (the find field's focus
        // mark may go with the click).
        const QRect menuRow(classicPlace.x(), classicPlace.y(), classicPlace.width() / 2, 40);
        QVERIFY2(!differs(top, scrolled, menuRow), "the menu row scrolled away with the form");
        QVERIFY(typeKeys(classic, {QStringLiteral("ctrl+f"), QStringLiteral("g"), QStringLiteral("o"), QStringLiteral("l"),
                                   QStringLiteral("d")}));
        const QImage found = settledScreenshot(QStringLiteral("root"), demo.artifact("e2e-small-find.png"));
        QVERIFY2(differs(scrolled, found, menuRow), "the find field is not in sight");
        QVERIFY(typeKeys(classic, {QStringLiteral("Escape")}));

        QVERIFY(typeKeys(classic, {QStringLiteral("alt+v"), QStringLiteral("y"), QStringLiteral("w")}));
        const QString workspace = findWindow(viewer.processId(), QStringLiteral("items.dat — KV Item Viewer"), true);
        QVERIFY2(!workspace.isEmpty(), "the workspace did not come up");
        QRect workspaceFrame;
        QTest::qWaitFor(
            [&] {
                workspaceFrame = frameGeometry(workspace, windowGeometry(workspace));
                return screen.contains(workspaceFrame);
            },
            10000);
        QVERIFY2(screen.contains(workspaceFrame), qPrintable(placeText(workspaceFrame)));
        QVERIFY(findWindow(viewer.processId(), QStringLiteral("KV Item Viewer"), false).isEmpty());
        settledScreenshot(QStringLiteral("root"), demo.artifact("e2e-small-workspace.png"));

        QVERIFY2(sendDeleteWindow(workspace.toULong()), "the workspace does not accept WM_DELETE_WINDOW");
        QVERIFY2(viewer.waitForFinished(60000), "the viewer did not end after its window was closed");
        QCOMPARE(viewer.exitCode(), 0);
        QSettings settings(demo.settingsFile(), QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("Display/Layout")).toString(), QStringLiteral("workspace"));
    }

    // The workspace grows to 1600 x 1000 and comes back to its size showing
    // what it showed; a row clicked shows its card. The README shows its
    // screenshot at 1600 x 1000.
    void workspaceResizedAndBack()
    {
        const QSize root = rootSize();
        if (root.width() < 1600 || root.height() < 1000)
            QSKIP("needs a screen of at least 1600x1000");
        DemoHome demo;
        QVERIFY(demo.make());
        const QString &items = demo.items;
        const QString &config = demo.config;
        const QString &artifacts = demo.artifacts;
        {
            QSettings settings(demo.settingsFile(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Display/Layout"), QStringLiteral("workspace"));
            settings.setValue(QStringLiteral("Workspace/Columns"), QStringLiteral("Price,ReqLevel"));
        }

        ViewerProcess viewer;
        startViewer(viewer, config, items);
        QVERIFY2(viewer.waitForStarted(), qPrintable(viewer.errorString()));
        const QString window = findWindow(viewer.processId(), QStringLiteral("items.dat — KV Item Viewer"), true);
        QVERIFY2(!window.isEmpty(), "the workspace did not come up");
        const QSize size = windowSize(window);
        QVERIFY(size.width() >= 640 && size.height() >= 480);
        const QImage start = settledScreenshot(window, QDir(artifacts).filePath(QStringLiteral("e2e-workspace-start.png")));

        // The sixth row of the table, right of the filters.
        QVERIFY(clickAt(window, QPoint(size.width() / 5 + 110, 50 + 5 * 20)));
        const QImage shown = settledScreenshot(window, QDir(artifacts).filePath(QStringLiteral("e2e-workspace.png")));
        QVERIFY2(differs(start, shown, QRect(size.width() * 3 / 5, 0, size.width() * 2 / 5, size.height() / 2)),
                 "the card did not change after the click on a row");

        // Moved to the screen's corner first: the window is kept on the screen.
        const Run move = tool(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QStringLiteral("--sync"), window,
                                                          QStringLiteral("0"), QStringLiteral("0")});
        QVERIFY2(move.exitCode == 0, move.output.constData());
        const Run grow = tool(QStringLiteral("xdotool"), {QStringLiteral("windowsize"), QStringLiteral("--sync"), window,
                                                          QStringLiteral("1600"), QStringLiteral("1000")});
        QVERIFY2(grow.exitCode == 0, grow.output.constData());
        // The status bar and the parts above it follow the bottom edge, once
        // the window has painted its new part (a slow build takes a while).
        const QString largePath = QDir(artifacts).filePath(QStringLiteral("e2e-workspace-1600.png"));
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QImage shot = screenshot(window, largePath);
                         return shot.size() == QSize(1600, 1000) && shot.pixel(1599, 999) != qRgb(0, 0, 0);
                     },
                     30000),
                 "nothing drawn in the grown part");
        const QImage large = settledScreenshot(window, largePath);
        QCOMPARE(large.size(), QSize(1600, 1000));

        const Run shrink = tool(QStringLiteral("xdotool"), {QStringLiteral("windowsize"), QStringLiteral("--sync"), window,
                                                            QString::number(size.width()), QString::number(size.height())});
        QVERIFY2(shrink.exitCode == 0, shrink.output.constData());
        const QImage back = settledScreenshot(window, QDir(artifacts).filePath(QStringLiteral("e2e-workspace-back.png")));
        QCOMPARE(back.size(), size);
        // The parts where they were; only a scroll bar's handle may stand
        // elsewhere (the table scrolled as it grew).
        int changed = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x)
                changed += back.pixel(x, y) != shown.pixel(x, y) ? 1 : 0;
        }
        QVERIFY2(changed < size.width() * size.height() / 200,
                 qPrintable(QStringLiteral("%1 pixels differ after growing and coming back").arg(changed)));

        QVERIFY2(sendDeleteWindow(window.toULong()), "the workspace does not accept WM_DELETE_WINDOW");
        QVERIFY2(viewer.waitForFinished(60000), "the viewer did not end after its window was closed");
        QCOMPARE(viewer.exitCode(), 0);
        QSettings settings(demo.settingsFile(), QSettings::IniFormat);
        QVERIFY(!settings.value(QStringLiteral("Workspace/Geometry")).toString().isEmpty());
    }

    // Settings that can't be written at close (a file in the settings
    // folder's place): one message box, nothing at start, exit status 0.
    void unwritableSettingsAtClose()
    {
        DemoHome demo;
        QVERIFY(demo.make());
        const QString &config = demo.config;
        QVERIFY(QDir().mkpath(config));
        QFile blocker(QDir(config).filePath(QStringLiteral("Karvellan")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString &artifacts = demo.artifacts;

        ViewerProcess viewer;
        startViewer(viewer, config, demo.items);
        QVERIFY2(viewer.waitForStarted(), qPrintable(viewer.errorString()));
        const QString window = viewerWindow(viewer);
        QVERIFY2(!window.isEmpty(), "no window titled KV Item Viewer");
        settledScreenshot(window, QDir(artifacts).filePath(QStringLiteral("e2e-unwritable-start.png")));
        QVERIFY2(findWindow(viewer.processId(), QStringLiteral("Error"), false).isEmpty(), "a message at start");

        QVERIFY2(sendDeleteWindow(window.toULong()), "the window does not accept WM_DELETE_WINDOW");
        const QString message = findWindow(viewer.processId(), QStringLiteral("Error"), true);
        QVERIFY2(!message.isEmpty(), "no message box about the settings");
        settledScreenshot(QStringLiteral("root"),
                          QDir(artifacts).filePath(QStringLiteral("e2e-unwritable-message.png")));
        QCOMPARE(viewer.state(), QProcess::Running);
        // Answered with the keyboard, as a user would.
        const Run key = tool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                                         message, QStringLiteral("key"), QStringLiteral("Return")});
        QVERIFY2(key.exitCode == 0, key.output.constData());
        QVERIFY2(viewer.waitForFinished(60000), "the viewer did not end after its message was closed");
        QCOMPARE(viewer.exitStatus(), QProcess::NormalExit);
        QCOMPARE(viewer.exitCode(), 0);
        QVERIFY(QFileInfo(blocker.fileName()).isFile());
    }
};

QTEST_GUILESS_MAIN(TestEndToEndWindow)
#include "tst_e2ewindow.moc"
