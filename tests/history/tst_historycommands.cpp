// The history commands run as the built program with no display: --import,
// --record, --versions, --history and --changes, each error one line with
// exit status 2, a broken store that the other commands don't notice, and
// imports killed at random moments that leave the store whole.

#include "fixtures/RecordFiles.h"
#include "history/GameFiles.h"
#include "history/VersionStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using kv::fixtures::makeItem;

namespace {

// Outcome of one run of the viewer. exitCode stays -1 when the run timed out or crashed, so it
// never equals an expected status; after a timeout out and err stay empty.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// XDG_DATA_HOME gives the viewer a private data folder, which is where its history store lands, as
// the error texts below show. The display and platform variables are dropped. TZ is set to UTC so
// that times the viewer prints don't depend on the host's zone.
QProcessEnvironment environmentWithData(const QString &dataHome)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    return environment;
}

// Runs the built viewer, whose path comes from KV_VIEWER, in workingFolder so that relative file
// arguments resolve under the temporary folder. A run not finished within 120 seconds is killed
// and reported as exit code -1 with no output.
Run runViewer(const QString &dataHome, const QStringList &arguments, const QString &workingFolder)
{
    QProcess process;
    process.setProcessEnvironment(environmentWithData(dataHome));
    process.setWorkingDirectory(workingFolder);
    process.start(QStringLiteral(KV_VIEWER), arguments);
    Run run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // A crash, which includes being killed, maps to -1 instead of whatever exitCode() holds at
    // that point.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// A missing or unreadable file gives a marker in place of empty bytes, so it never compares equal
// to an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// setFileTime needs an open file, hence the read-write open. Any failure ends the whole run, since
// imports order versions by this time.
void setModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(time, QFileDevice::FileModificationTime))
        qFatal("cannot set the time of a fixture");
}

} // namespace

class TestHistoryCommands : public QObject
{
    Q_OBJECT

private:
    // One temporary folder for the whole case: the rows of commands share the store inside it, so
    // each row sees what the rows before it recorded.
    QTemporaryDir m_dir;
    QString m_data; // XDG_DATA_HOME of the commands

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Writes items.dat and itemcreations.dat into folder, creating it, and sets the modification
    // time of items.dat only; any failed write stops the run.
    void writeGame(const QString &folder, const std::vector<ItemRecord> &items, const std::vector<CreationRecord> &recipes,
                   const QDateTime &modified)
    {
        if (!QDir().mkpath(path(folder)) || !kv::fixtures::writeItemsFile(path(folder + "/items.dat"), items)
            || !kv::fixtures::writeCreationsFile(path(folder + "/itemcreations.dat"), recipes))
            qFatal("cannot write fixture");
        setModified(path(folder + "/items.dat"), modified);
    }

private slots:
    // 1.0 holds Ore, Sword priced 120 and Shield. 1.1 raises Sword to 150, gives it a recipe and
    // appends Crown: added 1, changed 1, unchanged 2. 1.2 renames Ore and erases Shield: items 0
    // and 2 changed, 3 removed, 1 unchanged. live holds the bytes of 1.2 with a later time.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_data = path("data");
        std::vector<ItemRecord> items = {makeItem("Ore"), makeItem("Sword"), makeItem("Shield")};
        items[1].setPrice(120);
        const QDateTime start(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
        writeGame("versions/1.0", items, {}, start);
        CreationRecord recipe;
        // Sword, item 1, is made from item 0; the History section below expects every other recipe
        // field to read 0.
        recipe.setProduct(1);
        recipe.setIngredient1(0);
        items[1].setPrice(150);
        items.push_back(makeItem("Crown"));
        writeGame("versions/1.1", items, {recipe}, start.addDays(30));
        items[0].setName("Iron Ore");
        // Erasing item 2 moves Crown from item 3 to item 2, which the store counts as item 2
        // changed and item 3 removed.
        items.erase(items.begin() + 2);
        writeGame("versions/1.2", items, {recipe}, start.addDays(60));
        writeGame("live", items, {recipe}, start.addDays(61));
    }

    // One store, the commands in the order of the rows.
    void commands_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out"); // "*text": stdout holds the text; "=diff OLD NEW": what --diff prints
        QTest::addColumn<QString>("err"); // the one line on standard error, without the program's name

        // Runs before any import, so the store holds nothing yet; from here on the order of the
        // rows matters.
        QTest::newRow("nothing recorded yet") << QStringList{"--versions"} << 2 << ""
                                              << "History store \"" + path("data/Karvellan/KV Item Viewer/history.sqlite")
                + "\": no version has been recorded yet.";
        // The folders are given out of order, but the versions are recorded in order of the
        // items.dat modification times, with the counts traced in initTestCase.
        QTest::newRow("import, in the order of the files' times")
            << QStringList{"--import", "--game", "Karvellan", "versions/1.2", "versions/1.0", "versions/1.1"} << 0
            << "Recorded \"1.0\": added 3, changed 0, removed 0, unchanged 0\n"
               "Recorded \"1.1\": added 1, changed 1, removed 0, unchanged 2\n"
               "Recorded \"1.2\": added 0, changed 2, removed 1, unchanged 1\n"
            << "";
        // live/items.dat has the same bytes as 1.2, so no version is added and all 3 of its items
        // count as unchanged.
        QTest::newRow("the same files again") << QStringList{"--record", "--game", "Karvellan", "live/items.dat"} << 0
                                              << "Already recorded as \"1.2\": added 0, changed 0, removed 0, unchanged 3\n"
                                              << "";
        // A leading * checks only a substring, because the full listing holds more than the label.
        QTest::newRow("versions") << QStringList{"--versions", "--game", "Karvellan"} << 0
                                  << "*1.0  recorded " << "";
        QTest::newRow("the game by its folder") << QStringList{"--versions", "--game", "versions"} << 0
                                                << "*1.0  recorded " << "";
        QTest::newRow("an item's history")
            << QStringList{"--history", "1", "--game", "Karvellan"} << 0
            << "*1.1 (recorded " << "";
        QTest::newRow("an item's history as JSON")
            << QStringList{"--history", "1", "--format", "json", "--game", "Karvellan"} << 0
            << "*\"field\": \"Price\",\n          \"old\": 120,\n          \"new\": 150" << "";
        // --changes exits 1 when the versions differ and prints exactly what --diff prints for the
        // matching folders' files; without --to it compares against the newest, 1.2.
        QTest::newRow("changes since a version") << QStringList{"--changes", "--from", "1.0", "--game", "Karvellan"} << 1
                                                 << "=--diff versions/1.0/items.dat versions/1.2/items.dat" << "";
        QTest::newRow("changes between two, as JSON")
            << QStringList{"--changes", "--from", "1.0", "--to", "1.1", "--format", "json", "--game", "Karvellan"} << 1
            << "=--diff --format json versions/1.0/items.dat versions/1.1/items.dat" << "";
        QTest::newRow("no changes") << QStringList{"--changes", "--from", "1.2", "--to", "1.2", "--game", "Karvellan"} << 0
                                    << "" << "";
        // No version of the game in live's folder has been recorded yet; the next row records one
        // as a second game, so this row has to come first.
        QTest::newRow("the game by its items file") << QStringList{"--versions", "live/items.dat"} << 2 << ""
                                                    << "History store \"" + path("data/Karvellan/KV Item Viewer/history.sqlite")
                + "\": it holds no version of the game in \"" + path("live") + "\".";
        QTest::newRow("recording names the folder's game")
            << QStringList{"--record", "--label", "live", "--game", "Live", "live/items.dat"} << 0
            << "Recorded \"live\": added 3, changed 0, removed 0, unchanged 0\n" << "";
        // With two games in the store, a command without --game or an items file can't choose one
        // and stops with status 2.
        QTest::newRow("two games: which one") << QStringList{"--history", "1"} << 2 << ""
                                              << "The history store holds 2 games: name one with --game NAME, or give its items file.";
        QTest::newRow("not an item number") << QStringList{"--history", "x"} << 2 << ""
                                            << "--history: \"x\" is not an item number.";
        QTest::newRow("an item never recorded") << QStringList{"--history", "99", "--game", "Karvellan"} << 2 << ""
                                                << "--history: item 99 is in no recorded version of the game.";
        QTest::newRow("--changes without --from") << QStringList{"--changes", "--game", "Karvellan"} << 2 << ""
                                                  << "--changes needs --from LABEL.";
        QTest::newRow("an unknown label") << QStringList{"--changes", "--from", "0.9", "--game", "Karvellan"} << 2 << ""
                                          << "History store \"" + path("data/Karvellan/KV Item Viewer/history.sqlite")
                + "\": the game holds no version labelled \"0.9\".";
        QTest::newRow("an unknown game") << QStringList{"--versions", "--game", "Nobody"} << 2 << ""
                                         << "History store \"" + path("data/Karvellan/KV Item Viewer/history.sqlite")
                + "\": it holds no game named \"Nobody\".";
        QTest::newRow("--label without --record") << QStringList{"--versions", "--label", "x"} << 2 << ""
                                                  << "--label goes with --record only.";
        // --game without a history command or an html export is refused, even when an items file
        // is given.
        QTest::newRow("--game alone") << QStringList{"--game", "x", "live/items.dat"} << 2 << ""
                                      << "--game goes with a history command (--record, --import, --versions, --history, --changes) or --export html only.";
        QTest::newRow("two commands") << QStringList{"--record", "--diff", "a", "b"} << 2 << ""
                                      << "--record and --diff can't be used together.";
        QTest::newRow("--record without a file") << QStringList{"--record"} << 2 << ""
                                                 << "--record takes one items file, 0 given.";
        QTest::newRow("--format with --versions") << QStringList{"--versions", "--format", "json"} << 2 << ""
                                                  << "--format doesn't go with --versions.";
        // The data folder holds the store but no items.dat, so it counts as no game folder.
        QTest::newRow("a folder without items") << QStringList{"--import", "data"} << 2 << ""
                                                << "--import: \"" + path("data") + "\" is no folder holding an items.dat.";
    }
    // Standard error must be empty or exactly one line starting with the program's name. Standard
    // output is checked by the form of the out column: * for a substring, = for the output of a
    // second run with those arguments, anything else for the exact text.
    void commands()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Run run = runViewer(m_data, arguments, m_dir.path());
        QCOMPARE(run.exitCode, exitCode);
        if (err.isEmpty())
            QCOMPARE(run.err, QByteArray());
        else
            QCOMPARE(QString::fromUtf8(run.err), "kv-item-viewer: " + err + "\n");
        if (out.startsWith('*')) {
            QVERIFY2(run.out.contains(out.mid(1).toUtf8()), run.out.constData());
        } else if (out.startsWith('=')) {
            // The --diff run uses the same store and working folder; its arguments are split on
            // spaces, so they must not contain any.
            const Run diff = runViewer(m_data, out.mid(1).split(' '), m_dir.path());
            // Without this check, two empty outputs would pass as equal.
            QVERIFY(!diff.out.isEmpty());
            QCOMPARE(run.out, diff.out);
        } else {
            QCOMPARE(QString::fromUtf8(run.out), out);
        }
    }

    // The catalogue's item pages list the versions an item changed in, when
    // the game has two or more; --game picks the game.
    void catalogueHistory_data()
    {
        QTest::addColumn<QStringList>("arguments"); // before the output folder and the items file
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("section"); // of items/1.html; empty: no History section
        QTest::addColumn<QString>("err");

        // 1.1 gave the item a recipe: each of its fields is new.
        QString recipeLines;
        // Recipe fields in the order the page prints them, each going from none to 0 because 1.1
        // gave Sword its first recipe.
        for (const char *field : {"Ingredient1", "Ingredient2", "Ingredient3", "ReqStrength", "ReqEndurance", "ReqWisdom",
                                  "ReqLuck", "ReqMagicPower", "ReqAgility", "ReqIntellect"})
            recipeLines += QStringLiteral("\nRecipe.%1: none → 0").arg(QLatin1String(field));
        // The whole History section of items/1.html, newest first: 1.2 is missing because Sword
        // didn't change in it, and 1.0 shows only that it was added.
        QTest::newRow("the game named, three versions")
            << QStringList{"--game", "Karvellan"} << 0
            << "<section class=\"history\">\n<h2>History</h2>\n"
               "<h3>1.1</h3>\n<p class=\"lines\">Price: 120 → 150" + recipeLines + "</p>\n"
               "<h3>1.0</h3>\n<p class=\"lines\">added</p>\n</section>\n"
            << "";
        QTest::newRow("the game by its folder") << QStringList{"--game", "versions"} << 0 << "*<h3>1.1</h3>" << "";
        // Without --game the items file's own game is used. commands recorded that game once, so
        // it holds one version and its pages have no History section.
        QTest::newRow("the items file's game, one version") << QStringList{} << 0 << "" << "";
        QTest::newRow("an unknown game")
            << QStringList{"--game", "Nobody"} << 2 << ""
            << "History store \"" + path("data/Karvellan/KV Item Viewer/history.sqlite")
                + "\": it holds no game named \"Nobody\".";
        // An export to a single file can't take --game; the row's own --export also stops the html
        // arguments from being added.
        QTest::newRow("--game with an export to a file")
            << QStringList{"--export", "json", "--game", "Karvellan"} << 2 << "" << "--game goes with --export html only.";
    }
    void catalogueHistory()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, section);
        QFETCH(QString, err);
        // One site folder per row, named from the data tag with spaces turned into dashes.
        const QString site = path(QStringLiteral("site-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
        // Rows without their own --export run as an html export into that folder.
        if (!arguments.contains("--export"))
            arguments = QStringList{"--export", "html", "--output", site} + arguments;
        const Run run = runViewer(m_data, arguments + QStringList{"live/items.dat"}, m_dir.path());
        QCOMPARE(QString::fromUtf8(run.err), err.isEmpty() ? QString() : "kv-item-viewer: " + err + "\n");
        QCOMPARE(run.exitCode, exitCode);
        if (exitCode != 0)
            return;
        const QString page = QString::fromUtf8(fileBytes(site + "/items/1.html"));
        // Empty section: the page has no History section at all. A * prefix: only a substring is
        // checked. Otherwise the section must follow directly after the section before it and
        // close main; on failure the page is shown from the used-in section onward.
        if (section.isEmpty())
            QVERIFY2(!page.contains("class=\"history\""), qPrintable(page));
        else if (section.startsWith('*'))
            QVERIFY2(page.contains(section.mid(1)), qPrintable(page));
        else
            QVERIFY2(page.contains("</section>\n" + section + "</main>"),
                     qPrintable(page.mid(page.indexOf("<section class=\"used-in\""))));
        // The same files and store write the same pages.
        const Run again = runViewer(m_data, QStringList(arguments).replaceInStrings(site, site + "-again")
                                                + QStringList{"live/items.dat"},
                                    m_dir.path());
        QCOMPARE(again.exitCode, 0);
        // Pages 0 to 2 of both exports must match byte for byte, so nothing in them varies from
        // one run to the next.
        for (const char *item : {"0", "1", "2"}) {
            const QString name = QStringLiteral("/items/%1.html").arg(QLatin1String(item));
            QCOMPARE(fileBytes(site + "-again" + name), fileBytes(site + name));
            QProcess tidy;
            // tidy, from KV_TIDY, reports only errors and quietly; a page passes only when tidy
            // exits 0 and writes nothing to standard error.
            tidy.start(QStringLiteral(KV_TIDY), {"-errors", "-q", "-utf8", site + name});
            QVERIFY(tidy.waitForFinished(60000));
            const QString report = QString::fromUtf8(tidy.readAllStandardError()).trimmed();
            QVERIFY2(tidy.exitStatus() == QProcess::NormalExit && tidy.exitCode() == 0 && report.isEmpty(),
                     qPrintable(name + "\n" + report));
        }
    }

    // Labels and game text in the History section are text, never markup.
    void catalogueHistoryIsText()
    {
        // A data folder of its own, so the shared store and its games stay as they are.
        const QString data = path("markup-data");
        const QDateTime start(QDate(2026, 2, 1), QTime(9, 0), Qt::UTC);
        writeGame("markup", {makeItem("Ore")}, {}, start);
        // The labels passed to --record carry markup characters, and the second version renames
        // the item to a name full of them.
        QCOMPARE(runViewer(data, {"--record", "--label", "<b>1</b>", "markup/items.dat"}, m_dir.path()).exitCode, 0);
        writeGame("markup", {makeItem("<i>Ore</i> & \"co\"")}, {}, start.addDays(1));
        QCOMPARE(runViewer(data, {"--record", "--label", "2 & <3>", "markup/items.dat"}, m_dir.path()).exitCode, 0);
        const Run run = runViewer(data, {"--export", "html", "--output", path("markup-site"), "markup/items.dat"}, m_dir.path());
        QCOMPARE(run.exitCode, 0);
        const QString page = QString::fromUtf8(fileBytes(path("markup-site/items/0.html")));
        // Newest version first. Labels and names are HTML-escaped, and names are quoted, with
        // their inner quotes backslash-escaped before the escaping.
        QVERIFY2(page.contains("<h3>2 &amp; &lt;3&gt;</h3>\n<p class=\"lines\">Name: &quot;Ore&quot; → "
                               "&quot;&lt;i&gt;Ore&lt;/i&gt; &amp; \\&quot;co\\&quot;&quot;</p>\n"
                               "<h3>&lt;b&gt;1&lt;/b&gt;</h3>"),
                 qPrintable(page.mid(page.indexOf("<section class=\"history\""))));
    }

    // A store that is no database: the history commands say so in one line
    // and leave it; the others work as ever.
    void brokenStore()
    {
        const QString data = path("broken-data");
        const QString store = data + "/Karvellan/KV Item Viewer/history.sqlite";
        QVERIFY(QDir().mkpath(QFileInfo(store).absolutePath()));
        // A file of one repeated byte, which can't carry the header a SQLite database starts with.
        const QByteArray noise(5000, '\x5a');
        QFile file(store);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(noise) == noise.size());
        file.close();
        // A command that reads the store and one that writes to it must both refuse it, with the
        // same single line and status 2.
        for (const QStringList &arguments : {QStringList{"--history", "1", "live/items.dat"},
                                             QStringList{"--record", "live/items.dat"}}) {
            const Run run = runViewer(data, arguments, m_dir.path());
            QCOMPARE(run.exitCode, 2);
            QCOMPARE(QString::fromUtf8(run.err),
                     "kv-item-viewer: History store \"" + store
                         + "\": it is not a history store (not a SQLite database); it was left as it is.\n");
        }
        // An export needs no history, so it still works, and after all three runs the file still
        // holds its original bytes.
        const Run exported = runViewer(data, {"--export", "json", "live/items.dat"}, m_dir.path());
        QCOMPARE(exported.exitCode, 0);
        QCOMPARE(fileBytes(store), noise);
    }

    // An import killed at random moments, over and over: the store opens,
    // its versions are the first folders in order, each rebuilt byte for
    // byte, and none in part.
    void killedImports()
    {
        QStringList folders;
        std::vector<QByteArray> itemsOf;
        QRandomGenerator random(25);
        std::vector<ItemRecord> items;
        // 6000 items make an import long enough for a kill to land in the middle of it.
        for (int i = 0; i < 6000; ++i)
            items.push_back(makeItem(QByteArray("Item ") + QByteArray::number(i)));
        const QDateTime start(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
        // Each of the eight versions changes the prices of 300 random items; the fixed seed makes
        // every run of the test the same.
        for (int v = 0; v < 8; ++v) {
            for (int e = 0; e < 300; ++e)
                items[size_t(random.bounded(int(items.size())))].setPrice(quint16(random.bounded(65536)));
            const QString folder = QStringLiteral("kill/v%1").arg(v);
            writeGame(folder, items, {}, start.addDays(v));
            folders.append(path(folder));
            // itemsOf keeps the exact items.dat bytes of each folder for the rebuilds to match.
            itemsOf.push_back(fileBytes(path(folder + "/items.dat")));
        }
        QElapsedTimer clock;
        clock.start();
        // One uninterrupted import into its own data folder must succeed and sets the time scale;
        // the floor of 50 ms keeps the bound of the random delays positive.
        const Run whole = runViewer(path("kill-data/whole"), QStringList{"--import"} + folders, m_dir.path());
        QCOMPARE(whole.exitCode, 0);
        const qint64 duration = std::max<qint64>(clock.elapsed(), 50);

        int cutShort = 0;
        int partial = 0; // rounds that left some of the versions, not all
        for (int round = 0; round < 20; ++round) {
            const QString data = path(QStringLiteral("kill-data/%1").arg(round));
            QProcess process;
            // Each round imports into a fresh data folder and is killed after a random delay
            // shorter than one whole import.
            process.setProcessEnvironment(environmentWithData(data));
            process.start(QStringLiteral(KV_VIEWER), QStringList{"--import"} + folders);
            QVERIFY(process.waitForStarted());
            QThread::msleep(ulong(random.bounded(int(duration))));
            process.kill();
            process.waitForFinished();
            // A run that ends on its own before the kill exits normally and isn't counted.
            if (process.exitStatus() == QProcess::CrashExit)
                ++cutShort;

            const QString storePath = data + "/Karvellan/KV Item Viewer/history.sqlite";
            if (!QFileInfo::exists(storePath))
                continue; // killed before the store was made
            kv::VersionStore store;
            // Whatever the moment of the kill, the store must open and list its games.
            QVERIFY2(store.open(storePath, false), qPrintable(store.errorMessage()));
            const std::optional<std::vector<kv::GameInfo>> games = store.games();
            QVERIFY2(games, qPrintable(store.errorMessage()));
            // The kill came after the file existed but before a game was stored.
            if (games->empty())
                continue;
            const std::optional<std::vector<kv::VersionInfo>> versions = store.versions(games->front().id);
            QVERIFY2(versions, qPrintable(store.errorMessage()));
            // Some of the versions were stored, but not all.
            if (!versions->empty() && versions->size() < itemsOf.size())
                ++partial;
            // The stored versions must be the first folders in order, from v0 on, each rebuilding
            // to its folder's exact bytes, so no version is kept half written.
            for (size_t v = 0; v < versions->size(); ++v) {
                QCOMPARE((*versions)[v].label, QStringLiteral("v%1").arg(v));
                const std::optional<kv::GameFiles> rebuilt = store.rebuild((*versions)[v]);
                QVERIFY2(rebuilt, qPrintable(store.errorMessage()));
                QVERIFY(rebuilt->items == itemsOf[v]);
            }
        }
        qInfo("%d of 20 imports were killed before they ended, %d of them part-way (a whole import took %lld ms)",
              cutShort, partial, duration);
        // At least one round must have been cut off between versions, or the case of a partial
        // import was never tested.
        QVERIFY(partial > 0);
    }
};

QTEST_GUILESS_MAIN(TestHistoryCommands)
#include "tst_historycommands.moc"
