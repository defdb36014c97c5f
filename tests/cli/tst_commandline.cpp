// The command line: what the window is started with, and the built program
// run as a process with no display at all (no DISPLAY, no QT_QPA_PLATFORM):
// help, version, export, comparison of two files, items side by side, the
// crafting tree, every error and the exit statuses.

#include "cli/CommandLine.h"
#include "data/CodePages.h"
#include "data/GameText.h"
#include "fixtures/RecordFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using kv::fixtures::makeItem;

namespace {

// The outcome of one viewer run. A caller tells a hang from a crash only by the streams: after a
// timeout out and err are both empty, while after a crash they hold whatever the process wrote
// before it died.
struct Run {
    // Stays -1 when runViewer gives up after its timeout, and is set to -1 on an abnormal exit, so
    // a row expecting 0, 1 or 2 can never pass on a hung or crashed process.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// How the child process is set up. Default values give a run with no file size limit and with
// standard output read through the QProcess pipe.
struct RunOptions {
    rlim_t fileSizeLimit = 0;    // bytes a file written may hold at most (0: no limit)
    // While empty, standard output is the pipe that fills Run::out. Once set (for example
    // "/dev/full"), Run::out comes back empty, because nothing is read from a pipe.
    QString standardOutputFile;  // where standard output goes instead of a pipe
    // Closes descriptor 1 in the child before the viewer starts, so each of its writes to standard
    // output fails with "Bad file descriptor". The standardOutputFails rows marked "closed" expect
    // that error.
    bool closeStandardOutput = false;
};

// Starts the program named by KV_VIEWER with the given arguments and waits up to a minute. The
// modifier lambda runs in the forked child before exec, so the limit and the closed descriptor
// affect only the viewer, never this test process.
Run runViewer(const QStringList &arguments, const RunOptions &options = {})
{
    QProcess process;
    // The options are copied into plain values for the lambda to capture. The lambda runs later,
    // inside the child, so it should depend only on what it carries itself.
    const rlim_t fileSizeLimit = options.fileSizeLimit;
    const bool closeOutput = options.closeStandardOutput;
    process.setChildProcessModifier([fileSizeLimit, closeOutput] {
        if (fileSizeLimit > 0) {
            // Past the limit a write fails with "File too large" instead of
            // stopping the process.
            std::signal(SIGXFSZ, SIG_IGN);
            // The soft and the hard limit are equal, so the viewer can't raise its own limit. With
            // 1024, as catalogueRefused passes, any write that would take a file past 1024 bytes
            // fails.
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        // Closing descriptor 1 here undoes the pipe QProcess set up. Any file the viewer opens
        // next may then take the lowest free descriptor, 1, which
        // closedStandardOutputLeavesFilesAlone depends on.
        if (closeOutput)
            ::close(STDOUT_FILENO);
    });
    // /dev/full accepts the open but fails every write with "No space left on device", the reason
    // the "full" rows expect.
    if (!options.standardOutputFile.isEmpty())
        process.setStandardOutputFile(options.standardOutputFile);
    // The viewer starts from the test's own environment, so locale and paths still pass through.
    // Only the three display variables are removed, which makes any attempt to open a window fail
    // the way it does on a machine without a display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KV_VIEWER), arguments);
    Run run;
    // 60000 ms. On a timeout the child is killed and reaped so it can't outlive the test, and the
    // empty Run goes back with exitCode -1.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // A crash (an abort without a display, say) is no exit status at all.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Both streams are read only after the process has finished, from what QProcess buffered.
    // Stdout is empty when it went to a file or was closed.
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// A shorthand for runs that need only a file size limit, used by catalogueRefused. Passing 0 means
// no limit, exactly as in RunOptions.
Run runViewer(const QStringList &arguments, rlim_t fileSizeLimit)
{
    RunOptions options;
    options.fileSizeLimit = fileSizeLimit;
    return runViewer(arguments, options);
}

// Returns the whole file. On a missing or unreadable path it returns the marker "<unreadable>",
// which differs from every content a test expects, including an empty one, so a comparison fails
// instead of passing.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

// Fixture games are written once by initTestCase and shared by all rows. Almost every slot runs
// the built viewer as a separate process and checks its exit status, standard output and standard
// error. windowOptions is the exception: it calls ParseCommandLine directly.
class TestCommandLine : public QObject
{
    Q_OBJECT

private:
    // Every fixture folder lives here. QTemporaryDir removes it with all its contents when the
    // test object is destroyed.
    QTemporaryDir m_dir;
    QString m_items;    // three items and a recipe
    QString m_changed;  // the same with item 1 changed and two items added, one unnamed
    QString m_cut;      // the three items and 100 bytes more

    // The same native form of a path is put into both the arguments and the expected messages, so
    // the paths the viewer echoes can be compared as plain text.
    QString path(const QString &name) const { return QDir::toNativeSeparators(m_dir.filePath(name)); }

    // Writes folder/items.dat with the records plus `trailing` extra bytes, and
    // folder/itemcreations.dat with one recipe that makes item 2 from item 1, then returns the
    // items path. Every game written here gets that same recipe, whatever its items are. Any write
    // failure ends the whole run through qFatal, since no slot can check anything without its
    // fixture.
    QString writeGame(const QString &folder, const std::vector<ItemRecord> &items, int trailing = 0)
    {
        CreationRecord recipe;
        recipe.setProduct(2);
        recipe.setIngredient1(1);
        // mkpath also succeeds on a folder that already exists, so writing the same folder twice
        // replaces its files. This is why exportJson writes one folder per data tag.
        if (!QDir(m_dir.path()).mkpath(folder) || !kv::fixtures::writeItemsFile(path(folder + "/items.dat"), items, trailing)
            || !kv::fixtures::writeCreationsFile(path(folder + "/itemcreations.dat"), {recipe}))
            qFatal("cannot write fixture");
        return path(folder + "/items.dat");
    }

private slots:
    // Runs once before every other slot, so m_items, m_cut and m_changed exist for all of them.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Items 0, 1 and 2, with item types 2, 3 and 4 (the ItemType column of exportWiki shows
        // these). "Shield, round" contains a comma, which CSV has to quote and a --query term has
        // to match in quotes.
        std::vector<ItemRecord> items = {makeItem("Sword", "Schwert", 2), makeItem("Shield, round", "Schild", 3),
                                         makeItem("Ring", "Ring", 4)};
        m_items = writeGame("game", items);
        // The same three records followed by 100 bytes that make no whole record; cutShortFile
        // expects them to be named in a warning.
        m_cut = writeGame("cut", items, 100);
        // The changes come after the first two games are written, so only m_changed has them. Item
        // 1's price goes from 0 to 250 and its TransformsTo from 0 to 2, the two fields the diff
        // rows list for it.
        items[1].setPrice(250);
        items[1].setTransformsTo(2);
        items.push_back(makeItem("Crown"));
        // Item 4 has an empty name. The diff shows it as "4. -" in text and with "Name":"" in
        // JSON.
        items.push_back(makeItem(""));
        m_changed = writeGame("changed", items);
    }

    // What the window is started with; Qt's own options pass on to it.
    void windowOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("itemsFile");
        QTest::addColumn<int>("codePage"); // -1: not given
        // A relative items file comes back as an absolute path against the test's working
        // directory, in native separators.
        const QString absolute = QDir::toNativeSeparators(QDir::current().absoluteFilePath("items.dat"));
        // With no arguments the items file is an empty string, and the code page is absent, which
        // value_or turns into -1.
        QTest::newRow("nothing") << QStringList() << QString() << -1;
        QTest::newRow("relative file") << QStringList{"items.dat"} << absolute << -1;
        QTest::newRow("code page") << QStringList{"--codepage", "1251", "items.dat"} << absolute << 1251;
        // The "=" form is accepted. An explicit 0 stays a given value, told apart from an absent
        // one (-1).
        QTest::newRow("automatic code page") << QStringList{"--codepage=0"} << QString() << 0;
        // Qt's own options and their values are passed over, even around the items file, which is
        // still found and made absolute.
        QTest::newRow("Qt's options")
            << QStringList{"-platform", "offscreen", "-reverse", "items.dat", "-style", "fusion"} << absolute << -1;
    }

    void windowOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, itemsFile);
        QFETCH(int, codePage);
        // ParseCommandLine expects a full argument vector whose first entry is the program name,
        // so one is put in front of each row.
        arguments.prepend("kv-item-viewer");
        const kv::CommandLine command = kv::ParseCommandLine(arguments);
        QCOMPARE(command.action, kv::CommandLine::Action::Window);
        QCOMPARE(command.viewer.itemsFile, itemsFile);
        QCOMPARE(command.viewer.codePage.value_or(-1), codePage);
    }

    void helpAndVersion_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("--help") << "--help";
        QTest::newRow("-h") << "-h";
        QTest::newRow("-?") << "-?";
        QTest::newRow("--version") << "--version";
        QTest::newRow("-v") << "-v";
    }

    void helpAndVersion()
    {
        QFETCH(QString, option);
        const Run run = runViewer({option});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());
        // Of the rows, only "--version" and "-v" contain a 'v'. The three help spellings have
        // none, so they go on to check the text.
        if (option.contains('v')) {
            QCOMPARE(run.out, QByteArray("KV Item Viewer 1.0.0\n"));
            return;
        }
        const QString help = QString::fromUtf8(run.out);
        // QVERIFY2 reports which text was missing. The list covers each option, both ways of
        // writing --output, the two-file form of --diff, the recipes file and the exit status
        // section.
        for (const char *text : {"--export <json|csv|html|wiki|wiki-infobox>", "--columns <NAME,...>", "--wiki-template <NAME>", "--output <FILE>", "--output DIR", "--query <EXPR>", "--diff", "--format <text|json>",
                                 "--compare <ITEM[,ITEM...]>", "--tree <ITEM>", "--quantity <N>",
                                 "--codepage <N>", "--help", "--version", "OLD_ITEMS_FILE NEW_ITEMS_FILE",
                                 "itemcreations.dat", "Exit status"})
            QVERIFY2(help.contains(QLatin1String(text)), text);
        // Each supported code page must be named in the help, so a page added to
        // SupportedCodePages fails here until the help lists it.
        for (const kv::SupportedCodePage &page : kv::SupportedCodePages())
            QVERIFY(help.contains(page.displayName));
    }

    // Texts are decoded with the chosen page; without one, the window's own
    // choice for this system.
    void exportJson_data()
    {
        QTest::addColumn<QString>("codePage");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("decoded");
        // The automatic row and the "0" row expect what GameTextCodec::system() decodes on the
        // machine running the test, so their expectation follows that machine's choice and not a
        // fixed text.
        QTest::newRow("automatic") << QString() << QByteArray("\xc0\xa5")
                                   << kv::GameTextCodec::system().decode("\xc0\xa5");
        QTest::newRow("0") << "0" << QByteArray("\xc0\xa5") << kv::GameTextCodec::system().decode("\xc0\xa5");
        QTest::newRow("1251") << "1251" << QByteArray("\xc0\xa5") << QString::fromUtf8("\xd0\x90\xd2\x90");
        QTest::newRow("1250") << "1250" << QByteArray("\xc0\xa5") << QString::fromUtf8("\xc5\x94\xc4\x84");
        QTest::newRow("932") << "932" << QByteArray("\x83\x41") << QString::fromUtf8("\xe3\x82\xa2");
    }

    void exportJson()
    {
        QFETCH(QString, codePage);
        QFETCH(QByteArray, name);
        QFETCH(QString, decoded);
        // Each row writes its own folder, named after its data tag, so a row never reads another
        // row's game. Only item 1's name changes from row to row.
        const QString items = writeGame(QStringLiteral("codepage-") + QTest::currentDataTag(),
                                        {makeItem("Sword"), makeItem(name), makeItem("Ring")});
        QStringList arguments{"--export", "json", items};
        if (!codePage.isEmpty())
            arguments += {"--codepage", codePage};
        const Run run = runViewer(arguments);
        // Standard error is compared before the exit status, so a failing run reports the viewer's
        // own message first.
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QJsonParseError error;
        const QJsonArray array = QJsonDocument::fromJson(run.out, &error).array();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(array.size(), 3);
        // Item 1 is the one with the row's bytes as its name. Item 2 also checks that the export
        // carries the fixture recipe, with its Ingredient1 of 1.
        QCOMPARE(array[1].toObject()["Name"].toString(), decoded);
        QCOMPARE(array[2].toObject()["ItemIndex"].toInt(), 2);
        QCOMPARE(array[2].toObject()["Recipe"].toObject()["Ingredient1"].toInt(), 1);
    }

    // --output replaces an existing file; nothing goes to standard output.
    void exportCsvToFile()
    {
        const QString output = path("out.csv");
        // The target already holds other text, so the comparisons show the file was replaced and
        // not appended to or left alone.
        QVERIFY(kv::fixtures::writeBytes(output, "an older export"));
        const Run run = runViewer({"--export", "csv", "--output", output, m_items});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err, QByteArray());
        // Splitting on '\n' alone leaves each record's '\r' in place. Four CR LF-ended lines give
        // five pieces, as the comment on the next line counts.
        const QList<QByteArray> records = readFile(output).split('\n');
        QCOMPARE(records.size(), 5); // header, three items, the empty rest after the last CR LF
        QVERIFY(records[0].startsWith("ItemIndex,Name,NameAlternate,"));
        // The name with a comma comes out quoted, while the alternate name without one does not.
        QVERIFY(records[2].startsWith("1,\"Shield, round\",Schild,"));
        QVERIFY(records[3].endsWith(",1,0,0,0,0,0,0,0,0,0\r")); // item 2's recipe
        QCOMPARE(records[4], QByteArray());
    }

    // Where --output may write, and how: standard output by name, a device or
    // a FIFO written in place (never replaced by a file), a folder or a game
    // file refused with nothing touched, a regular file or a new name
    // replaced whole.
    void writeRules_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message"); // on standard error; empty: none
        QTest::addColumn<QString>("after");   // what the target is afterwards
        // %t stands for the target path. writeRules replaces it and puts "kv-item-viewer: " in
        // front.
        const QString gameFile = "Can't write file \"%t\": it is a game file.\n";
        QTest::newRow("device") << "device" << 0 << "" << "device";
        QTest::newRow("FIFO") << "fifo" << 0 << "" << "fifo with the export";
        // Opening a Unix socket file as a file fails with ENXIO, whose system text is the reason
        // in this message.
        QTest::newRow("socket") << "socket" << 2 << "Can't write file \"%t\": No such device or address.\n"
                                << "socket";
        QTest::newRow("-") << "-" << 0 << "" << "standard output";
        QTest::newRow("/dev/stdout") << "/dev/stdout" << 0 << "" << "standard output";
        QTest::newRow("folder") << "folder" << 2 << "Can't write file \"%t\": it is a folder.\n" << "folder";
        // Rows from here through "the game's picture" must be refused: a file named like a game
        // file, in any letter case, whether or not an items file sits beside it, a symlink into
        // another game, and a picture's name inside a game folder.
        QTest::newRow("another game's items.dat") << "other/items.dat" << 2 << gameFile << "unchanged";
        QTest::newRow("ITEMCREATIONS.DAT") << "other/ITEMCREATIONS.DAT" << 2 << gameFile << "unchanged";
        QTest::newRow("a link to a game file") << "link to game" << 2 << gameFile << "unchanged";
        QTest::newRow("the game's picture") << "game/5.bmp000.png" << 2 << gameFile << "unchanged";
        // The same picture name in a folder with no game in it is an ordinary target, and the
        // export replaces it.
        QTest::newRow("a picture's name, no game") << "pictures/5.bmp000.png" << 0 << "" << "the export";
        QTest::newRow("new file") << "new.csv" << 0 << "" << "the export";
        QTest::newRow("existing regular file") << "existing.csv" << 0 << "" << "the export";
    }

    void writeRules()
    {
        QFETCH(QString, target);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFETCH(QString, after);
        // A plain export to standard output, run first as the reference for what each target
        // should receive.
        const Run expected = runViewer({"--export", "csv", m_items});
        QCOMPARE(expected.exitCode, 0);

        QTemporaryDir dir;
        // Each row gets a fresh folder, so targets such as "other/items.dat" or "game/..." never
        // meet another row's files.
        QString output = QDir(dir.path()).filePath(target);
        QProcess reader;
        if (target == "device") {
            // Creating a character device needs root, so on other users the row is skipped and not
            // failed.
            if (geteuid() != 0)
                QSKIP("making a device file takes root");
            // The same device as /dev/null.
            QCOMPARE(::mknod(QFile::encodeName(output).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
        } else if (target == "fifo") {
            // Opening a FIFO for writing blocks until a reader has it open. Without cat at the
            // other end the viewer would hang until runViewer's timeout.
            QCOMPARE(::mkfifo(QFile::encodeName(output).constData(), 0600), 0);
            // A reader at the other end, as a shell's pipeline would have.
            reader.setStandardOutputFile(dir.filePath("read"));
            reader.start("cat", {output});
            QVERIFY(reader.waitForStarted());
        } else if (target == "socket") {
            // bind creates the socket file at the path. Closing the descriptor right away leaves
            // the file with nothing listening on it.
            const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
            QVERIFY(socket >= 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray name = QFile::encodeName(output);
            // sun_path also needs room for the terminating zero, which the zeroed address supplies
            // after memcpy.
            QVERIFY(size_t(name.size()) < sizeof(address.sun_path));
            std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
            QCOMPARE(::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
            ::close(socket);
        } else if (target == "-" || target == "/dev/stdout") {
            // These two are passed exactly as written, not placed in the temporary folder, because
            // they must reach the viewer as names for standard output.
            output = target;
        } else if (target == "folder") {
            QVERIFY(QDir().mkpath(output + "/inside"));
        } else if (target == "link to game") {
            // A symlink to another game's items file. A write through it would change m_changed,
            // which the later comparison of changedBefore catches.
            QVERIFY(QFile::link(m_changed, output));
        } else if (target.startsWith("game/")) {
            // A real items.dat beside the picture makes its folder a game folder. The row "a
            // picture's name, no game" has the same name with no game beside it.
            QVERIFY(QDir().mkpath(dir.filePath("game")));
            QVERIFY(QFile::copy(m_items, dir.filePath("game/items.dat")));
            QVERIFY(kv::fixtures::writeBytes(output, "a picture"));
        } else if (after != "the export" || target == "existing.csv" || target.startsWith("pictures/")) {
            QVERIFY(QDir().mkpath(QFileInfo(output).absolutePath()));
            QVERIFY(kv::fixtures::writeBytes(output, "keep me"));
        }
        // A snapshot of m_changed, to prove that neither the symlink nor any other row wrote into
        // another game.
        const QByteArray changedBefore = readFile(m_changed);
        // Lists every entry beside the target, hidden and system ones included, so a temporary
        // file left next to it shows up. It captures output by reference, so it uses the target as
        // finally set.
        const auto beside = [&output] {
            return QDir(QFileInfo(output).absolutePath())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        };
        const QStringList besideBefore = beside();

        const Run run = runViewer({"--export", "csv", "--output", output, m_items});
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(QString::fromUtf8(run.err),
                 message.isEmpty() ? QString() : "kv-item-viewer: " + QString(message).replace("%t", output));
        // Only the "-" and "/dev/stdout" rows expect the export on standard output. Every other
        // row, refused ones included, must write nothing there.
        QCOMPARE(run.out, after == "standard output" ? expected.out : QByteArray());

        struct stat status {};
        // lstat does not follow symlinks, so a device, FIFO or socket is checked as itself, not as
        // whatever a path leads to.
        const bool exists = ::lstat(QFile::encodeName(output).constData(), &status) == 0;
        if (after == "device") {
            QVERIFY(exists && S_ISCHR(status.st_mode));
        } else if (after.startsWith("fifo")) {
            QVERIFY(exists && S_ISFIFO(status.st_mode));
            // cat ends once the viewer closes the FIFO, so waiting for it also shows that the
            // viewer let go of the write end.
            QVERIFY(reader.waitForFinished());
            QCOMPARE(readFile(dir.filePath("read")), expected.out);
        } else if (after == "socket") {
            QVERIFY(exists && S_ISSOCK(status.st_mode));
        } else if (after == "folder") {
            QVERIFY(QFileInfo(output + "/inside").isDir());
        } else if (after == "unchanged") {
            // Reading through the symlink must still give m_changed's old bytes. A game picture
            // keeps "a picture", and the other refused files keep "keep me".
            QCOMPARE(readFile(output), target == "link to game" ? changedBefore
                                        : target.startsWith("game/") ? QByteArray("a picture")
                                                                     : QByteArray("keep me"));
            QCOMPARE(readFile(m_changed), changedBefore);
        } else if (after == "the export") {
            QVERIFY(exists && S_ISREG(status.st_mode));
            QCOMPARE(readFile(output), expected.out);
        }
        // No temporary file is left beside the target.
        if (output != "-" && output != "/dev/stdout") {
            QStringList wanted = besideBefore;
            // Only new.csv adds an entry. Every other row must leave the folder listing exactly as
            // it was, so each replacement happens without a leftover temporary file.
            if (target == "new.csv")
                wanted.append(target);
            wanted.sort();
            QCOMPARE(beside(), wanted);
        }
    }

    // A failed write to standard output is trouble, however little was
    // written: the output is flushed and checked before the exit status.
    void standardOutputFails_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output"); // "closed" or a file standard output goes to
        QTest::addColumn<QString>("reason");
        const QString full = "No space left on device";
        const QString closed = "Bad file descriptor";
        // %items and %changed are replaced in standardOutputFails. Each command, --help and
        // --version included, must notice the failure.
        QTest::newRow("--tree, full") << QStringList{"--tree", "2", "%items"} << "/dev/full" << full;
        QTest::newRow("--compare, closed") << QStringList{"--compare", "0,1", "%items"} << "closed" << closed;
        QTest::newRow("--help, full") << QStringList{"--help"} << "/dev/full" << full;
        QTest::newRow("--version, closed") << QStringList{"--version"} << "closed" << closed;
        QTest::newRow("--diff, full") << QStringList{"--diff", "%items", "%changed"} << "/dev/full" << full;
        QTest::newRow("--export, full") << QStringList{"--export", "json", "%items"} << "/dev/full" << full;
        QTest::newRow("--export -, closed") << QStringList{"--export", "csv", "--output", "-", "%items"} << "closed"
                                            << closed;
    }

    void standardOutputFails()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        QFETCH(QString, reason);
        // replaceInStrings returns the list itself, so both replacements chain on the fetched
        // copy.
        arguments.replaceInStrings("%items", m_items).replaceInStrings("%changed", m_changed);
        RunOptions options;
        if (output == "closed")
            options.closeStandardOutput = true;
        else
            options.standardOutputFile = output;
        const Run run = runViewer(arguments, options);
        // The reason is the system text for the failed write: ENOSPC from /dev/full or EBADF from
        // the closed descriptor. It is followed by exit status 2 even though the command itself
        // succeeded.
        QCOMPARE(QString::fromUtf8(run.err), "kv-item-viewer: can't write standard output: " + reason + "\n");
        QCOMPARE(run.exitCode, 2);
    }

    // With standard output closed, a file written with --output is not
    // mistaken for it.
    void closedStandardOutputLeavesFilesAlone()
    {
        QTemporaryDir dir;
        const QString output = dir.filePath("out.json");
        RunOptions options;
        options.closeStandardOutput = true;
        // With descriptor 1 closed, the output file may be opened as descriptor 1. The viewer must
        // still write the export into it and report no standard output failure.
        const Run run = runViewer({"--export", "json", "--output", output, m_items}, options);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        // The file must match an ordinary run's standard output byte for byte.
        QCOMPARE(readFile(output), runViewer({"--export", "json", m_items}).out);
    }

    // The window needs a display: without one, one line and status 2, not
    // an abort; the line in the viewer's language.
    void windowWithoutDisplay_data()
    {
        QTest::addColumn<QStringList>("language");
        QTest::addColumn<QString>("start");
        QTest::newRow("the system's") << QStringList() << "kv-item-viewer: no display found";
        QTest::newRow("Polish") << QStringList{"--ui-language", "pl"} << "kv-item-viewer: nie znaleziono ekranu";
    }

    void windowWithoutDisplay()
    {
        QFETCH(QStringList, language);
        QFETCH(QString, start);
        // Without --export, --diff, --compare or --tree the viewer tries to open the window, which
        // fails because runViewer removed the display. The language options go in front of the
        // items file.
        const Run run = runViewer(language + QStringList{m_items});
        QCOMPARE(run.exitCode, 2);
        const QString err = QString::fromUtf8(run.err);
        QVERIFY2(err.startsWith(start), qPrintable(err));
        // The one line also points to --export, the way to use the program without a display.
        QVERIFY(err.contains("--export"));
        QCOMPARE(err.count('\n'), 1);
    }

    // Only the items the query keeps, in file order, whatever the format.
    void exportQuery_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<int>>("items");
        using L = QList<int>;
        // Item types are 2, 3 and 4, so ">=3" keeps items 1 and 2.
        QTest::newRow("property") << "json" << "itemtype>=3" << L{1, 2};
        // Only item 2 is the product of the fixture recipe.
        QTest::newRow("recipe") << "json" << "HAS:recipe" << L{2};
        // "sch" matches no main name but matches Schwert and Schild, so alternate names are
        // searched as well, regardless of letter case.
        QTest::newRow("names in both languages") << "json" << "sch" << L{0, 1};
        // "s" matches items 0 and 1, and itemindex!=0 removes item 0. Both terms must hold.
        QTest::newRow("name and number") << "json" << "s itemindex!=0" << L{1};
        // The quotes keep the comma and the space inside one text term.
        QTest::newRow("text field, quoted") << "json" << "name:\"shield, r\"" << L{1};
        // Every price in m_items is 0, so nothing is kept and the export is an empty list.
        QTest::newRow("nothing kept") << "json" << "price>0" << L{};
        // A query of spaces alone narrows nothing.
        QTest::newRow("blank") << "json" << "  " << L{0, 1, 2};
        // Item types 2 and 3 are below 4, so the CSV keeps items 0 and 1.
        QTest::newRow("csv") << "csv" << "itemtype<4" << L{0, 1};
    }

    void exportQuery()
    {
        QFETCH(QString, format);
        QFETCH(QString, query);
        QFETCH(QList<int>, items);
        const Run run = runViewer({"--export", format, "--query", query, m_items});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QList<int> written;
        if (format == "json") {
            QJsonParseError error;
            const QJsonArray array = QJsonDocument::fromJson(run.out, &error).array();
            QCOMPARE(error.error, QJsonParseError::NoError);
            for (const QJsonValue &item : array)
                written.append(item.toObject()["ItemIndex"].toInt());
        } else {
            // The header goes first. The empty piece after the final newline goes last, so the
            // remaining pieces are exactly the records. Each record's ItemIndex is its first
            // field.
            QList<QByteArray> records = run.out.split('\n');
            QVERIFY(records.takeFirst().startsWith("ItemIndex,"));
            QCOMPARE(records.takeLast(), QByteArray());
            for (const QByteArray &record : records)
                written.append(record.left(record.indexOf(',')).toInt());
        }
        QCOMPARE(written, items);
    }

    // The wiki formats from the command line: the table with the columns
    // asked for, the infoboxes of the items the query keeps, under the
    // template named.
    void exportWiki()
    {
        // Column names match regardless of case and spacing ("itemtype, Price") but come out in
        // their export spelling. The number, name and alternate name columns come first in any
        // case.
        Run run = runViewer({"--export", "wiki", "--columns", "itemtype, Price", m_items});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("{| class=\"wikitable sortable\"\n"
                                     "! data-sort-type=\"number\" | # !! Name !! Alternate name !! data-sort-type=\"number\" | ItemType"
                                     " !! data-sort-type=\"number\" | Price\n"
                                     "|-\n| 0 || Sword || Schwert || 2 || 0\n"
                                     "|-\n| 1 || Shield, round || Schild || 3 || 0\n"
                                     "|-\n| 2 || Ring || Ring || 4 || 0\n|}\n"));
        // The query keeps items 1 and 2. The page starts with item 1's box, and the template named
        // appears once for each of the two items.
        run = runViewer({"--export", "wiki-infobox", "--query", "itemtype>=3", "--wiki-template", "Karvellan item", m_items});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith("<!-- Shield, round -->\n{{Karvellan item|number=1|name=Shield, round|alternate_name=Schild|"),
                 run.out.constData());
        QCOMPARE(run.out.count("{{Karvellan item|"), 2);
    }

    // Exit status as diff(1): 0 no differences, 1 differences.
    void diff_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("same");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("identical, text") << QStringList() << true << QByteArray();
        // Items 3 and 4 are the two added ones. Item 1 lists its two changed fields, and its new
        // TransformsTo value also names the item it points to.
        QTest::newRow("changed, text") << QStringList() << false
                                       << QByteArray("Added\n3. Crown\n4. -\n\nChanged\n1. Shield, round\n"
                                                     "  TransformsTo: 0 \xe2\x86\x92 2. Ring\n"
                                                     "  Price: 0 \xe2\x86\x92 250\n");
        QTest::newRow("changed, --format text") << QStringList{"--format", "text"} << false
                                                << QByteArray("Added\n3. Crown\n4. -\n\nChanged\n1. Shield, round\n"
                                                              "  TransformsTo: 0 \xe2\x86\x92 2. Ring\n"
                                                              "  Price: 0 \xe2\x86\x92 250\n");
        // Identical files still give the three keys, each with an empty list, and exit status 0.
        QTest::newRow("identical, json") << QStringList{"--format", "json"} << true
                                         << QByteArray("{\"added\":[],\"changed\":[],\"removed\":[]}");
        QTest::newRow("changed, json")
            << QStringList{"--format=json"} << false
            << QByteArray("{\"added\":[{\"ItemIndex\":3,\"Name\":\"Crown\"},{\"ItemIndex\":4,\"Name\":\"\"}],"
                          "\"changed\":[{\"ItemIndex\":1,\"Name\":\"Shield, round\",\"fields\":["
                          "{\"field\":\"TransformsTo\",\"new\":2,\"old\":0},{\"field\":\"Price\",\"new\":250,\"old\":0}]}],"
                          "\"removed\":[]}");
    }

    void diff()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, same);
        QFETCH(QByteArray, expected);
        // The options come after the two files, which shows they are accepted there too.
        const Run run = runViewer(QStringList{"--diff", m_items, same ? m_items : m_changed} + options);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, same ? 0 : 1);
        // Qt's JSON sorts the keys; their order is the comparison's own test's.
        if (options.join(' ').contains("json"))
            QCOMPARE(QJsonDocument::fromJson(run.out).toJson(QJsonDocument::Compact), expected);
        else
            QCOMPARE(run.out, expected);
    }

    // Items side by side; the reference is the first listed.
    void compare_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("expected");
        // Item 1 is the reference column. Price, equal for both items, has no row. Other fields
        // that differ are marked against the reference, and numeric ones show the difference: 0
        // against 1 gives "(−1)".
        QTest::newRow("text") << QStringList{"--compare", "1,0", "%items"}
                              << QByteArray("Field                1. Shield, round  0. Sword\n"
                                            "Name                 Shield, round     Sword (differs)\n"
                                            "NameAlternate        Schild            Schwert (differs)\n"
                                            "ItemType             3                 2 (differs)\n"
                                            "UsedIn.IngredientOf  1                 0 (\xe2\x88\x92" "1)\n");
        // Every field that differs, from names to the recipe, gets a row. Item 0 has no recipe
        // (null), while item 2's lists ingredient 1.
        QTest::newRow("json") << QStringList{"--format", "json", "--compare", "0,2", "%items"}
                              << QByteArray("{\"Items\":[0,2],\"Names\":[\"Sword\",\"Ring\"],\"Rows\":["
                                            "{\"Field\":\"Name\",\"Values\":[\"Sword\",\"Ring\"]},"
                                            "{\"Field\":\"NameAlternate\",\"Values\":[\"Schwert\",\"Ring\"]},"
                                            "{\"Field\":\"ItemType\",\"Values\":[2,4]},"
                                            "{\"Field\":\"Recipe\",\"Values\":[null,[1]]}]}");
    }

    void compare()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, expected);
        const Run run = runViewer(arguments.replaceInStrings("%items", m_items));
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        // Here "--format" and "json" are separate elements, so testing the list for the element
        // "json" is enough.
        if (arguments.contains("json"))
            QCOMPARE(QJsonDocument::fromJson(run.out).toJson(QJsonDocument::Compact), expected);
        else
            QCOMPARE(run.out, expected);
    }

    // The ring is made by its recipe, which records no quantities.
    void tree_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("expected");
        // Three rings are asked for. The recipe gives no count for the shield, so its total is
        // written "?" and marked as not recorded.
        QTest::newRow("text") << QStringList{"--tree", "2", "--quantity", "3", "%items"}
                              << QByteArray("2. Ring \xe2\x80\x94 3\n"
                                            "  Recipe\n"
                                            "    1. Shield, round \xe2\x80\x94 Recipe, quantity not recorded\n"
                                            "\n"
                                            "Totals for 3\n"
                                            "  ? \xc3\x97 1. Shield, round (quantity not recorded)\n");
        // --tree=2 with no --quantity makes 1. Count stays null wherever the recipe records no
        // quantity.
        QTest::newRow("json, quantity 1") << QStringList{"--tree=2", "--format=json", "%items"}
                                          << QByteArray("{\"Item\":2,\"Plans\":[],\"Quantity\":1,"
                                                        "\"Totals\":[{\"Count\":null,\"ItemIndex\":1,\"Mark\":null}],"
                                                        "\"Tree\":{\"Count\":1,\"ItemIndex\":2,\"Mark\":null,"
                                                        "\"Name\":\"Ring\",\"Role\":null,\"Ways\":[{\"Draft\":null,"
                                                        "\"Inputs\":[{\"Count\":null,\"ItemIndex\":1,\"Mark\":null,"
                                                        "\"Name\":\"Shield, round\",\"Role\":\"Recipe\","
                                                        "\"Ways\":[]}],\"Way\":\"Recipe\"}]}}");
        // Item 0 is made by nothing, so the tree is its heading alone and its total is the
        // quantity asked for. 9999 is the top of the range the --quantity errors give.
        QTest::newRow("no way, largest quantity") << QStringList{"--tree", "0", "--quantity", "9999", "%items"}
                                                  << QByteArray("0. Sword \xe2\x80\x94 9999\n\nTotals for 9999\n"
                                                                "  9999 \xc3\x97 0. Sword\n");
    }

    void tree()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, expected);
        const Run run = runViewer(arguments.replaceInStrings("%items", m_items));
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        // As in diff, the arguments are joined because "--format=json" is a single argument.
        if (arguments.join(' ').contains("json"))
            QCOMPARE(QJsonDocument::fromJson(run.out).toJson(QJsonDocument::Compact), expected);
        else
            QCOMPARE(run.out, expected);
    }

    // Items in headings and references: the name, else the alternate name
    // in brackets, else "-", control characters escaped as values are;
    // --compare's text cut long texts and says better and worse.
    void textOutputNames_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("lines"); // each must be a line of standard output
        // Item 1 has only an alternate name and is shown in brackets. Item 0, with no name at all,
        // is "-". Item 1 is made from two of item 0 through its first component, which gives the
        // "2 ×" total.
        QTest::newRow("--tree") << QStringList{"--tree", "1", "%names"}
                                << QStringList{"1. [Eisenbarren] \u2014 1", "    0. - \u2014 Components, 2",
                                               "  2 \u00d7 0. -"};
        // Item 1 is the reference. The 60-character description is cut to 39 characters and an
        // ellipsis. Against item 1's price of 10, item 0's 0 is −10 and better, item 2's 20 is +10
        // and worse. The fixture recipe makes item 2 from item 1.
        QTest::newRow("--compare")
            << QStringList{"--compare", "1,0,2", "%names"}
            << QStringList{"Field                1. [Eisenbarren]  0. -             2. Line\\nbreak",
                           "NameAlternate        Eisenbarren       (differs)        Zeile (differs)",
                           "Description                                             " + QString(39, 'x')
                               + "\u2026 (differs)",
                           "Price                10                0 (\u221210, better)  20 (+10, worse)",
                           "Recipe               none              none             1. [Eisenbarren] (differs)"};
        // Every item's weight changes between the two files, so all three headings appear in their
        // escaped and bracketed forms.
        QTest::newRow("--diff") << QStringList{"--diff", "%names", "%renamed"}
                                << QStringList{"0. -", "1. [Eisenbarren]", "2. Line\\nbreak"};
    }

    void textOutputNames()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, lines);
        ItemRecord unnamed = makeItem("");
        ItemRecord alternate = makeItem("", "Eisenbarren");
        alternate.setComponent1(0);
        alternate.setComponentCount1(2);
        alternate.setPrice(10);
        ItemRecord broken = makeItem("Line\nbreak", "Zeile");
        broken.setDescription(QByteArray(60, 'x'));
        broken.setPrice(20);
        const QString names = writeGame("names", {unnamed, alternate, broken});
        // The weights are set after the "names" game is written, so only "renamed" has them and
        // each of the three items differs.
        for (ItemRecord *item : {&unnamed, &alternate, &broken})
            item->setWeight(1);
        const QString renamed = writeGame("renamed", {unnamed, alternate, broken});
        arguments.replaceInStrings("%names", names).replaceInStrings("%renamed", renamed);
        const Run run = runViewer(arguments);
        QCOMPARE(run.err, QByteArray());
        // Lines are matched whole, so column padding and spacing count.
        const QStringList out = QString::fromUtf8(run.out).split('\n');
        for (const QString &line : lines)
            QVERIFY2(out.contains(line), qPrintable(line + "\n--- in ---\n" + QString::fromUtf8(run.out)));
    }

    // A missing recipes file, or a folder in its place, is said once on
    // standard error by every command; --diff then compares no recipes.
    void missingRecipesFile_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("--export") << QStringList{"--export", "json", "%bare"} << 0;
        QTest::newRow("--export html") << QStringList{"--export", "html", "--output", "%site", "%bare"} << 0;
        QTest::newRow("--compare") << QStringList{"--compare", "0,2", "%bare"} << 0;
        QTest::newRow("--tree") << QStringList{"--tree", "2", "%bare"} << 0;
        // The old file has its recipes and the new one has none, yet the status stays 0: losing
        // the recipes counts as no difference.
        QTest::newRow("--diff, recipes gone") << QStringList{"--diff", "%items", "%bare"} << 0;
    }

    void missingRecipesFile()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QTemporaryDir dir;
        // The same items; in place of the recipes file, a folder.
        const QString bare = dir.filePath("items.dat");
        QVERIFY(QFile::copy(m_items, bare));
        // A folder named itemcreations.dat takes the place of the recipes file, beside an ordinary
        // copy of the items.
        QVERIFY(QDir().mkdir(dir.filePath("itemcreations.dat")));
        arguments.replaceInStrings("%bare", bare).replaceInStrings("%items", m_items).replaceInStrings(
            "%site", dir.filePath("site"));
        const Run run = runViewer(arguments);
        // All of standard error is compared, so the warning must appear exactly once and name the
        // items file whose recipes are missing.
        QCOMPARE(QString::fromUtf8(run.err),
                 QStringLiteral("kv-item-viewer: warning: no recipes file beside \"%1\": recipes are not shown\n")
                     .arg(bare));
        QCOMPARE(run.exitCode, exitCode);
    }

    // Whole records are used and the rest named on standard error; the exit
    // status is as without it.
    void cutShortFile_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("export") << QStringList{"--export", "csv", "%cut"} << 0;
        // m_cut's whole records equal m_items, so the leftover bytes count as no difference and
        // the status is 0.
        QTest::newRow("diff, same records") << QStringList{"--diff", "%items", "%cut"} << 0;
        QTest::newRow("diff, changed") << QStringList{"--diff", "%cut", "%changed"} << 1;
        QTest::newRow("compare") << QStringList{"--compare", "0,1", "%cut"} << 0;
        QTest::newRow("tree") << QStringList{"--tree", "2", "%cut"} << 0;
    }

    void cutShortFile()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        arguments.replaceInStrings("%items", m_items).replaceInStrings("%cut", m_cut).replaceInStrings("%changed",
                                                                                                       m_changed);
        const Run run = runViewer(arguments);
        QCOMPARE(run.exitCode, exitCode);
        // Only m_cut carries leftover bytes, so it is the one file warned about, even in runs that
        // read two files.
        QCOMPARE(QString::fromUtf8(run.err),
                 QStringLiteral("kv-item-viewer: warning: File \"%1\" ends with 100 bytes that make no whole record; "
                                "they were left out.\n")
                     .arg(m_cut));
        if (arguments.first() == "--export")
            QCOMPARE(run.out.count('\n'), 4);
    }

    // The web catalogue: written into a new folder, then over its own older
    // catalogue; decoded with the code page asked for.
    void exportCatalogue()
    {
        // Neither "site" nor "catalogue" exists yet, so the export has to create nested folders.
        const QString site = path("site/catalogue");
        // The second round writes over the catalogue that the first one wrote, which is allowed. A
        // folder holding other files is refused, as catalogueRefused shows.
        for (int round = 0; round < 2; ++round) {
            const Run run = runViewer({"--export", "html", "--codepage", "1251", "--output", site, m_items});
            QCOMPARE(run.exitCode, 0);
            QCOMPARE(run.out, QByteArray());
            QCOMPARE(run.err, QByteArray());
        }
        QVERIFY(readFile(site + "/assets/items.js").contains("\n[0,\"Sword\","));
        QVERIFY(QFileInfo::exists(site + "/items/2.html"));
        QVERIFY(QFileInfo::exists(site + "/kv-catalogue.json"));
        // 0xC0 in Windows-1251 is a Cyrillic A.
        const QString cyrillic = path("cyrillic");
        const QString items = writeGame("cyrillic", {makeItem("\xc0")});
        QCOMPARE(runViewer({"--export", "html", "--codepage", "1251", "--output", cyrillic + "/site", items}).exitCode, 0);
        QVERIFY(readFile(cyrillic + "/site/items/0.html").contains("<h1>0. \xd0\x90</h1>"));

        // Told the game's languages, the pages mark its texts; the next
        // export, not told, marks them alike.
        for (const QStringList &languages : {QStringList{"--languages", "ru,en"}, QStringList()}) {
            const Run run = runViewer(QStringList{"--export", "html", "--codepage", "1251", "--output", cyrillic + "/site"}
                                      + languages + QStringList{items});
            QCOMPARE(run.exitCode, 0);
            QVERIFY(readFile(cyrillic + "/site/items/0.html").contains("<h1>0. <span lang=\"ru\">\xd0\x90</span></h1>"));
            QVERIFY(readFile(cyrillic + "/site/kv-catalogue.json").contains("\"languages\": [\n        \"ru\",\n        \"en\"\n    ]"));
        }
    }

    // --query narrows the catalogue: pages for the items it keeps, the index
    // listing them, and a card's line naming an item left out is text.
    void exportCatalogueQuery()
    {
        QTemporaryDir dir;
        const QString site = dir.filePath("site");
        // "ring" matches only item 2, so only its page should be written.
        const Run run = runViewer({"--export", "html", "--query", "ring", "--output", site, m_items});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QDir(site + "/items").entryList(QDir::Files), QStringList{"2.html"});
        // The index's rows are the script's, one a line.
        const QByteArray rows = readFile(site + "/assets/items.js");
        QCOMPARE(rows.count("\n["), 1);
        QVERIFY(rows.contains("\n[2,\"Ring\","));
        // Ring's recipe names item 1, which has no page here.
        const QByteArray page = readFile(site + "/items/2.html");
        QVERIFY(page.contains("Shield, round"));
        // Item 1 is still named on the ring's page, but with no link, since no page for it exists.
        QVERIFY(!page.contains("href=\"1.html\""));
    }

    // A refusal or a failure: exit status 2, one line, and the folder as it was.
    void catalogueRefused_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("a file") << "file" << "Can't write the catalogue to \"%out\": it is not a folder.";
        QTest::newRow("a folder of other files")
            << "other" << "Can't write the catalogue to \"%out\": the folder is not empty and holds no catalogue "
                          "written by this viewer.";
        QTest::newRow("the game's folder") << "game"
                                           << "Can't write the catalogue to \"%out\": it holds the game's file \"items.dat\".";
        // Only the start is fixed: the file named and the system's reason depend on which write
        // passes the limit.
        QTest::newRow("a file too large for the disk") << "small disk" << "Can't write file \"";
    }

    void catalogueRefused()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // In native separators, because the expected message is built from out.
        QString out = QDir::toNativeSeparators(dir.filePath("out"));
        if (setup == "file")
            QVERIFY(kv::fixtures::writeBytes(out, "keep me"));
        if (setup == "other") {
            QVERIFY(QDir().mkdir(out));
            QVERIFY(kv::fixtures::writeBytes(out + "/notes.txt", "keep me"));
        }
        if (setup == "game")
            out = QFileInfo(m_items).absolutePath();
        // A complete catalogue is written first and its index.html overwritten with a marker. The
        // failed export must leave the marker in place, not a partial new index.
        if (setup == "small disk") {
            QVERIFY(runViewer({"--export", "html", "--output", out, m_items}).exitCode == 0);
            QVERIFY(kv::fixtures::writeBytes(out + "/index.html", "keep me"));
        }
        // Every entry under the folder, recursively, with its size, sorted. A failed export has to
        // leave this listing exactly as it found it.
        const auto listing = [](const QString &folder) {
            QStringList entries;
            QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            while (it.hasNext())
                entries.append(it.next() + " " + QString::number(it.fileInfo().size()));
            entries.sort();
            return entries;
        };
        const QStringList before = listing(out);
        // The entries beside out, so a temporary folder or file left next to the target also fails
        // the slot.
        const QStringList beside = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // A file size limit makes the writes past it fail as a full disk would.
        const Run run = runViewer({"--export", "html", "--output", out, m_items}, setup == "small disk" ? 1024 : 0);
        QCOMPARE(run.exitCode, 2);
        const QString err = QString::fromUtf8(run.err);
        QVERIFY2(err.startsWith("kv-item-viewer: " + QString(message).replace("%out", out)), qPrintable(err));
        QCOMPARE(err.count('\n'), 1);
        QCOMPARE(listing(out), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), beside);
        if (setup == "small disk")
            QCOMPARE(readFile(out + "/index.html"), QByteArray("keep me"));
    }

    // One line on standard error naming the option or the file, exit status
    // 2, nothing on standard output and an existing output file untouched.
    void errors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown option") << QStringList{"--bogus"} << "Unknown option 'bogus'.";
        QTest::newRow("--export without a value") << QStringList{"--export"} << "Missing value after '--export'.";
        QTest::newRow("--export xml") << QStringList{"--export", "xml", "%items"}
                                      << "--export: unknown format \"xml\"; use json, csv, html, wiki or wiki-infobox.";
        QTest::newRow("--export html without --output") << QStringList{"--export", "html", "%items"}
                                                        << "--export html needs --output DIR.";
        // The folder is the target and no items file is given, so the missing file is reported,
        // not the folder.
        QTest::newRow("--export html without a file") << QStringList{"--export", "html", "--output", "%folder"}
                                                      << "--export takes one items file, 0 given.";
        QTest::newRow("--export without a file") << QStringList{"--export", "json"}
                                                 << "--export takes one items file, 0 given.";
        QTest::newRow("--export with two files") << QStringList{"--export", "json", "%items", "%changed"}
                                                 << "--export takes one items file, 2 given.";
        QTest::newRow("--columns unknown") << QStringList{"--export", "wiki", "--columns", "Price,Pryce", "%items"}
                                           << "--columns: no column \"Pryce\"; use a field's export name or Recipe.";
        QTest::newRow("--columns with json") << QStringList{"--export", "json", "--columns", "Price", "%items"}
                                             << "--columns goes with --export wiki only.";
        QTest::newRow("--wiki-template with wiki") << QStringList{"--export", "wiki", "--wiki-template", "Item", "%items"}
                                                   << "--wiki-template goes with --export wiki-infobox only.";
        QTest::newRow("--wiki-template markup") << QStringList{"--export", "wiki-infobox", "--wiki-template", "A|B", "%items"}
                                                << "--wiki-template: \"A|B\" is not a template name.";
        QTest::newRow("--languages with json") << QStringList{"--export", "json", "--languages", "de,en", "%items"}
                                               << "--languages goes with --export html only.";
        // A single tag is refused, since exactly two are needed.
        QTest::newRow("--languages, one") << QStringList{"--export", "html", "--output", "%folder", "--languages", "de", "%items"}
                                          << "--languages: \"de\" is not two language tags (BCP 47), such as de,en.";
        QTest::newRow("--languages, not a tag")
            << QStringList{"--export", "html", "--output", "%folder", "--languages", "de,en_GB", "%items"}
            << "--languages: \"de,en_GB\" is not two language tags (BCP 47), such as de,en.";
        // An empty --output is refused before anything else is tried.
        QTest::newRow("--output empty") << QStringList{"--export", "json", "--output", "", "%items"}
                                        << "--output: the file name is empty.";
        QTest::newRow("--diff with one file") << QStringList{"--diff", "%items"}
                                              << "--diff takes two items files, old and new, 1 given.";
        QTest::newRow("--format yaml") << QStringList{"--diff", "--format", "yaml", "%items", "%changed"}
                                       << "--format: unknown format \"yaml\"; use text or json.";
        QTest::newRow("--export and --diff") << QStringList{"--export", "json", "--diff", "%items", "%changed"}
                                             << "--export and --diff can't be used together.";
        QTest::newRow("--output without --export") << QStringList{"--output", "%existing", "%items"}
                                                   << "--output goes with --export only.";
        QTest::newRow("--format without a command") << QStringList{"--format", "json", "%items"}
                                                    << "--format goes with --diff, --compare or --tree only.";
        QTest::newRow("--compare not a number") << QStringList{"--compare", "1,x", "%items"}
                                                << "--compare: \"x\" is not an item number; list them as 12,57,3.";
        // The "=" form is parsed the same way. A negative number is not an item number.
        QTest::newRow("--compare negative") << QStringList{"--compare=1,-1", "%items"}
                                            << "--compare: \"-1\" is not an item number; list them as 12,57,3.";
        QTest::newRow("--compare empty entry") << QStringList{"--compare", "1,,2", "%items"}
                                               << "--compare: \"\" is not an item number; list them as 12,57,3.";
        QTest::newRow("--compare nothing") << QStringList{"--compare", "", "%items"}
                                           << "--compare: no items given; list them as 12,57,3.";
        QTest::newRow("--compare twice") << QStringList{"--compare", "1,2,1", "%items"}
                                         << "--compare: item 1 is listed twice.";
        // Eight items at most. Nine are refused before the file is even checked.
        QTest::newRow("--compare nine") << QStringList{"--compare", "0,1,2,3,4,5,6,7,8", "%items"}
                                        << "--compare: at most 8 items, 9 given.";
        // Items are numbered from 0, so a file with 3 items ends at item 2.
        QTest::newRow("--compare beyond the file") << QStringList{"--compare", "0,3", "%items"}
                                                   << "--compare: item 3 is not in \"%items\", which holds 3 items.";
        QTest::newRow("--compare without a file") << QStringList{"--compare", "0"}
                                                  << "--compare takes one items file, 0 given.";
        QTest::newRow("--compare, missing file") << QStringList{"--compare", "0", "%missing"}
                                                 << "Can't open file \"%missing\": No such file or directory.";
        QTest::newRow("--tree not a number") << QStringList{"--tree", "x", "%items"}
                                             << "--tree: \"x\" is not an item number.";
        QTest::newRow("--tree two items") << QStringList{"--tree", "1,2", "%items"}
                                          << "--tree: \"1,2\" is not an item number.";
        // The limit comes from the file's item count, so 70000 is refused against a 3-item file.
        QTest::newRow("--tree beyond the file") << QStringList{"--tree", "70000", "%items"}
                                                << "--tree: item 70000 is not in \"%items\", which holds 3 items.";
        QTest::newRow("--tree with two files") << QStringList{"--tree", "1", "%items", "%changed"}
                                               << "--tree takes one items file, 2 given.";
        QTest::newRow("--tree, file is a folder") << QStringList{"--tree", "1", "%folder"}
                                                  << "Can't open file \"%folder\": Is a directory.";
        // The accepted range is 1 to 9999. The next two rows try 10000 and a word.
        QTest::newRow("--quantity 0") << QStringList{"--tree", "1", "--quantity", "0", "%items"}
                                      << "--quantity: \"0\" is not a quantity from 1 to 9999.";
        QTest::newRow("--quantity 10000") << QStringList{"--tree", "1", "--quantity", "10000", "%items"}
                                          << "--quantity: \"10000\" is not a quantity from 1 to 9999.";
        QTest::newRow("--quantity abc") << QStringList{"--tree", "1", "--quantity", "abc", "%items"}
                                        << "--quantity: \"abc\" is not a quantity from 1 to 9999.";
        QTest::newRow("--quantity without --tree") << QStringList{"--compare", "1", "--quantity", "2", "%items"}
                                                   << "--quantity goes with --tree only.";
        QTest::newRow("--compare and --tree") << QStringList{"--compare", "1", "--tree", "1", "%items"}
                                              << "--compare and --tree can't be used together.";
        QTest::newRow("--query without --export") << QStringList{"--query", "price>3", "%items"}
                                                  << "--query goes with --export only.";
        // The query fails before the existing file is touched; errors checks it still says "keep
        // me".
        QTest::newRow("--query, unknown field")
            << QStringList{"--export", "json", "--query", "sword pryce>3", "--output", "%existing", "%items"}
            << "--query: Unknown field \"pryce\".";
        QTest::newRow("--query, bad term") << QStringList{"--export", "csv", "--query", "price>>3", "%items"}
                                           << "--query: \"price>>3\" is not a term.";
        QTest::newRow("--query, lone quote") << QStringList{"--export", "csv", "--query", "\"iron", "%items"}
                                             << "--query: \"\"iron\" is not a term.";
        const QString notSupported = "--codepage: \"%1\" is not a supported code page; see --help.";
        QTest::newRow("--codepage abc") << QStringList{"--export", "json", "--codepage", "abc", "%items"}
                                        << notSupported.arg("abc");
        // 65001 is refused as a code page for --diff as well, with the same message as for
        // --export.
        QTest::newRow("--codepage 65001") << QStringList{"--diff", "--codepage", "65001", "%items", "%changed"}
                                          << notSupported.arg("65001");
        QTest::newRow("--codepage empty") << QStringList{"--codepage", "", "--export", "csv", "%items"}
                                          << notSupported.arg("");
        // Refused before any window is made: no display would end in an abort.
        QTest::newRow("--codepage 1000 for the window") << QStringList{"--codepage", "1000", "%items"}
                                                        << notSupported.arg("1000");
        QTest::newRow("--codepage without a value") << QStringList{"--codepage"} << "Missing value after '--codepage'.";
        QTest::newRow("missing items file") << QStringList{"--export", "json", "--output", "%existing", "%missing"}
                                            << "Can't open file \"%missing\": No such file or directory.";
        QTest::newRow("items file is a folder") << QStringList{"--export", "csv", "--output", "%existing", "%folder"}
                                                << "Can't open file \"%folder\": Is a directory.";
        QTest::newRow("old file missing") << QStringList{"--diff", "%missing", "%items"}
                                          << "Can't open file \"%missing\": No such file or directory.";
        QTest::newRow("new file is a folder") << QStringList{"--diff", "%items", "%folder"}
                                              << "Can't open file \"%folder\": Is a directory.";
        // Only the start is fixed, since the reason comes from the system.
        QTest::newRow("output in a missing folder")
            << QStringList{"--export", "json", "--output", "%folder/none/out.json", "%items"}
            << "Can't write file \"%folder/none/out.json\": ";
        QTest::newRow("two items files for the window") << QStringList{"%items", "%changed"}
                                                        << "The window opens one items file, 2 given.";
        QTest::newRow("catalogue to standard output") << QStringList{"--export", "html", "--output", "-", "%items"}
                                                      << "--output: the catalogue is a folder, not standard output.";
        // The items file being read is refused as the output even though it is a plain file.
        QTest::newRow("output over the items file") << QStringList{"--export", "json", "--output", "%items", "%items"}
                                                    << "Can't write file \"%items\": it is a game file being read.";
    }

    void errors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // Every row's run must leave this file as it is, whether or not the row names it with
        // --output.
        const QString existing = path("existing.json");
        QVERIFY(kv::fixtures::writeBytes(existing, "keep me"));
        const QByteArray itemsBefore = readFile(m_items);
        const QString missing = path("missing/items.dat");
        // The folder behind %folder is the fixture game written by initTestCase, and it must still
        // hold only its two files afterwards.
        const QString folder = path("game");
        // The same replacements go into the arguments and the expected message, so the paths in
        // both are written the same way.
        const auto fill = [&](QString text) {
            return text.replace("%items", m_items)
                .replace("%changed", m_changed)
                .replace("%existing", existing)
                .replace("%missing", missing)
                .replace("%folder", folder);
        };
        for (QString &argument : arguments)
            argument = fill(argument);

        const Run run = runViewer(arguments);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        const QString err = QString::fromUtf8(run.err);
        QVERIFY2(err.startsWith("kv-item-viewer: " + fill(message)), qPrintable(err));
        QCOMPARE(err.count('\n'), 1);
        QVERIFY(err.endsWith('\n'));
        QCOMPARE(readFile(existing), QByteArray("keep me"));
        QCOMPARE(readFile(m_items), itemsBefore);
        // No output, temporary or partial file may appear in the game folder, even when a row
        // passed that folder as an argument.
        QCOMPARE(QDir(path("game")).entryList(QDir::Files), QStringList({"itemcreations.dat", "items.dat"}));
    }
};

// The test's own application needs no display either, so the suite runs headless like the viewer
// it starts.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
