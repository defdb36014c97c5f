// The command line: what the window is started with, and the built program
// run as a process with no display at all (no DISPLAY, no QT_QPA_PLATFORM):
// help, version, export, comparison, every error and the exit statuses.

#include "cli/CommandLine.h"
#include "data/CodePages.h"
#include "data/GameText.h"
#include "fixtures/RecordFiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using kv::fixtures::makeItem;

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run runViewer(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KV_VIEWER), arguments);
    Run run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // A crash (an abort without a display, say) is no exit status at all.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_items;    // three items and a recipe
    QString m_changed;  // the same with item 1 changed and an item added
    QString m_cut;      // the three items and 100 bytes more

    QString path(const QString &name) const { return QDir::toNativeSeparators(m_dir.filePath(name)); }

    QString writeGame(const QString &folder, const std::vector<ItemRecord> &items, int trailing = 0)
    {
        CreationRecord recipe;
        recipe.setProduct(2);
        recipe.setIngredient1(1);
        if (!QDir(m_dir.path()).mkpath(folder) || !kv::fixtures::writeItemsFile(path(folder + "/items.dat"), items, trailing)
            || !kv::fixtures::writeCreationsFile(path(folder + "/itemcreations.dat"), {recipe}))
            qFatal("cannot write fixture");
        return path(folder + "/items.dat");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        std::vector<ItemRecord> items = {makeItem("Sword", "Schwert", 2), makeItem("Shield, round", "Schild", 3),
                                         makeItem("Ring", "Ring", 4)};
        m_items = writeGame("game", items);
        m_cut = writeGame("cut", items, 100);
        items[1].setPrice(250);
        items.push_back(makeItem("Crown"));
        m_changed = writeGame("changed", items);
    }

    // What the window is started with; Qt's own options pass on to it.
    void windowOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("itemsFile");
        QTest::addColumn<int>("codePage"); // -1: not given
        const QString absolute = QDir::toNativeSeparators(QDir::current().absoluteFilePath("items.dat"));
        QTest::newRow("nothing") << QStringList() << QString() << -1;
        QTest::newRow("relative file") << QStringList{"items.dat"} << absolute << -1;
        QTest::newRow("code page") << QStringList{"--codepage", "1251", "items.dat"} << absolute << 1251;
        QTest::newRow("automatic code page") << QStringList{"--codepage=0"} << QString() << 0;
        QTest::newRow("Qt's options")
            << QStringList{"-platform", "offscreen", "-reverse", "items.dat", "-style", "fusion"} << absolute << -1;
    }

    void windowOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, itemsFile);
        QFETCH(int, codePage);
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
        if (option.contains('v')) {
            QCOMPARE(run.out, QByteArray("KV Item Viewer 1.0.0\n"));
            return;
        }
        const QString help = QString::fromUtf8(run.out);
        for (const char *text : {"--export <json|csv>", "--query <EXPR>", "--output <FILE>", "--diff", "--format <text|json>",
                                 "--codepage <N>", "--help", "--version", "OLD_ITEMS_FILE NEW_ITEMS_FILE",
                                 "itemcreations.dat", "Exit status"})
            QVERIFY2(help.contains(QLatin1String(text)), text);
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
        const QString items = writeGame(QStringLiteral("codepage-") + QTest::currentDataTag(),
                                        {makeItem("Sword"), makeItem(name), makeItem("Ring")});
        QStringList arguments{"--export", "json", items};
        if (!codePage.isEmpty())
            arguments += {"--codepage", codePage};
        const Run run = runViewer(arguments);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QJsonParseError error;
        const QJsonArray array = QJsonDocument::fromJson(run.out, &error).array();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(array.size(), 3);
        QCOMPARE(array[1].toObject()["Name"].toString(), decoded);
        QCOMPARE(array[2].toObject()["ItemIndex"].toInt(), 2);
        QCOMPARE(array[2].toObject()["Recipe"].toObject()["Ingredient1"].toInt(), 1);
    }

    // --output replaces an existing file; nothing goes to standard output.
    void exportCsvToFile()
    {
        const QString output = path("out.csv");
        QVERIFY(kv::fixtures::writeBytes(output, "an older export"));
        const Run run = runViewer({"--export", "csv", "--output", output, m_items});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err, QByteArray());
        const QList<QByteArray> records = readFile(output).split('\n');
        QCOMPARE(records.size(), 5); // header, three items, the empty rest after the last CR LF
        QVERIFY(records[0].startsWith("ItemIndex,Name,NameAlternate,"));
        QVERIFY(records[2].startsWith("1,\"Shield, round\",Schild,"));
        QVERIFY(records[3].endsWith(",1,0,0,0,0,0,0,0,0,0\r")); // item 2's recipe
        QCOMPARE(records[4], QByteArray());
    }

    // Only the items the query keeps, in file order, whatever the format.
    void exportQuery_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<int>>("items");
        using L = QList<int>;
        QTest::newRow("property") << "json" << "itemtype>=3" << L{1, 2};
        QTest::newRow("recipe") << "json" << "HAS:recipe" << L{2};
        QTest::newRow("names in both languages") << "json" << "sch" << L{0, 1};
        QTest::newRow("name and number") << "json" << "s itemindex!=0" << L{1};
        QTest::newRow("text field, quoted") << "json" << "name:\"shield, r\"" << L{1};
        QTest::newRow("nothing kept") << "json" << "price>0" << L{};
        QTest::newRow("blank") << "json" << "  " << L{0, 1, 2};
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
            QList<QByteArray> records = run.out.split('\n');
            QVERIFY(records.takeFirst().startsWith("ItemIndex,"));
            QCOMPARE(records.takeLast(), QByteArray());
            for (const QByteArray &record : records)
                written.append(record.left(record.indexOf(',')).toInt());
        }
        QCOMPARE(written, items);
    }

    // Exit status as diff(1): 0 no differences, 1 differences.
    void diff_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("same");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("identical, text") << QStringList() << true << QByteArray();
        QTest::newRow("changed, text") << QStringList() << false
                                       << QByteArray("Added\n3. Crown\n\nChanged\n1. Shield, round\n"
                                                     "  Price: 0 \xe2\x86\x92 250\n");
        QTest::newRow("changed, --format text") << QStringList{"--format", "text"} << false
                                                << QByteArray("Added\n3. Crown\n\nChanged\n1. Shield, round\n"
                                                              "  Price: 0 \xe2\x86\x92 250\n");
        QTest::newRow("identical, json") << QStringList{"--format", "json"} << true
                                         << QByteArray("{\"added\":[],\"changed\":[],\"removed\":[]}");
        QTest::newRow("changed, json")
            << QStringList{"--format=json"} << false
            << QByteArray("{\"added\":[{\"ItemIndex\":3,\"Name\":\"Crown\"}],\"changed\":[{\"ItemIndex\":1,"
                          "\"Name\":\"Shield, round\",\"fields\":[{\"field\":\"Price\",\"new\":250,\"old\":0}]}],"
                          "\"removed\":[]}");
    }

    void diff()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, same);
        QFETCH(QByteArray, expected);
        const Run run = runViewer(QStringList{"--diff", m_items, same ? m_items : m_changed} + options);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, same ? 0 : 1);
        // Qt's JSON sorts the keys; their order is the comparison's own test's.
        if (options.join(' ').contains("json"))
            QCOMPARE(QJsonDocument::fromJson(run.out).toJson(QJsonDocument::Compact), expected);
        else
            QCOMPARE(run.out, expected);
    }

    // Whole records are used and the rest named on standard error; the exit
    // status is as without it.
    void cutShortFile_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("export") << QStringList{"--export", "csv", "%cut"} << 0;
        QTest::newRow("diff, same records") << QStringList{"--diff", "%items", "%cut"} << 0;
        QTest::newRow("diff, changed") << QStringList{"--diff", "%cut", "%changed"} << 1;
    }

    void cutShortFile()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        arguments.replaceInStrings("%items", m_items).replaceInStrings("%cut", m_cut).replaceInStrings("%changed",
                                                                                                       m_changed);
        const Run run = runViewer(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(QString::fromUtf8(run.err),
                 QStringLiteral("kv-item-viewer: warning: File \"%1\" ends with 100 bytes that make no whole record; "
                                "they were left out.\n")
                     .arg(m_cut));
        if (arguments.first() == "--export")
            QCOMPARE(run.out.count('\n'), 4);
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
                                      << "--export: unknown format \"xml\"; use json or csv.";
        QTest::newRow("--export without a file") << QStringList{"--export", "json"}
                                                 << "--export takes one items file, 0 given.";
        QTest::newRow("--export with two files") << QStringList{"--export", "json", "%items", "%changed"}
                                                 << "--export takes one items file, 2 given.";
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
        QTest::newRow("--query without --export") << QStringList{"--query", "price>3", "%items"}
                                                  << "--query goes with --export only.";
        QTest::newRow("--query, unknown field")
            << QStringList{"--export", "json", "--query", "sword pryce>3", "--output", "%existing", "%items"}
            << "--query: Unknown field \"pryce\".";
        QTest::newRow("--query, bad term") << QStringList{"--export", "csv", "--query", "price>>3", "%items"}
                                           << "--query: \"price>>3\" is not a term.";
        QTest::newRow("--query, lone quote") << QStringList{"--export", "csv", "--query", "\"iron", "%items"}
                                             << "--query: \"\"iron\" is not a term.";
        QTest::newRow("--format without --diff") << QStringList{"--format", "json", "%items"}
                                                 << "--format goes with --diff only.";
        const QString notSupported = "--codepage: \"%1\" is not a supported code page; see --help.";
        QTest::newRow("--codepage abc") << QStringList{"--export", "json", "--codepage", "abc", "%items"}
                                        << notSupported.arg("abc");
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
        QTest::newRow("output in a missing folder")
            << QStringList{"--export", "json", "--output", "%folder/none/out.json", "%items"}
            << "Can't write file \"%folder/none/out.json\": ";
        QTest::newRow("output over the items file") << QStringList{"--export", "json", "--output", "%items", "%items"}
                                                    << "Can't write file \"%items\": it is a game file being read.";
    }

    void errors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const QString existing = path("existing.json");
        QVERIFY(kv::fixtures::writeBytes(existing, "keep me"));
        const QByteArray itemsBefore = readFile(m_items);
        const QString missing = path("missing/items.dat");
        const QString folder = path("game");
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
        QCOMPARE(QDir(path("game")).entryList(QDir::Files), QStringList({"itemcreations.dat", "items.dat"}));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
