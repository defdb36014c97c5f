#include "FailingDevice.h"
#include "SystemErrorTexts.h"
#include "card/ItemCard.h"
#include "card/ItemPicture.h"
#include "database/ItemDatabase.h"
#include "database/ShownItem.h"
#include "fixtures/RecordFiles.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using kv::fixtures::makeItem;
using Outcome = kv::ListBuildResult::Outcome;

Q_DECLARE_METATYPE(kv::ItemCard::Status)

namespace {

// A nail, a sword that transforms into a hammer and needs an ore by its
// recipe, the hammer, and the ore.
std::vector<ItemRecord> game()
{
    std::vector<ItemRecord> records = {makeItem("Nail", "Nagel"), makeItem("Sword", "Schwert"),
                                       makeItem("Hammer", "Hammer"), makeItem("Ore", "Erz")};
    records[1].setTransformsTo(2);
    records[1].setPictureId(7);
    return records;
}

kv::ListFilter everything()
{
    kv::ListFilter filter;
    filter.rows.fill(true);
    filter.rows[kv::SmithingOnlyRow] = false;
    filter.showUnnamed = true;
    return filter;
}

} // namespace

// The item database and the shown item without any window: what a build
// answers, what it reports and when, and the card as a value.
class TestItemDatabase : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_items;

    QString path(const QString &name) const { return QDir::toNativeSeparators(m_dir.filePath(name)); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_items = path(QStringLiteral("items.dat"));
        QVERIFY(kv::fixtures::writeItemsFile(m_items, game(), 100));
        CreationRecord recipe;
        recipe.setProduct(1);
        recipe.setIngredient1(3);
        QVERIFY(kv::fixtures::writeCreationsFile(path(QStringLiteral("itemcreations.dat")), {recipe}));
    }

    // Every way a build ends, what it reports, and that listeners hear of
    // each build once, after the list was emptied for it.
    void buildOutcomes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("justNamed");
        QTest::addColumn<bool>("failing");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("message");
        QTest::newRow("no file") << "" << true << false << int(Outcome::NoFile) << 0 << "";
        QTest::newRow("built, bytes left over") << "items.dat" << false << false << int(Outcome::Built) << 4 << "";
        QTest::newRow("bytes left over, named just now")
            << "items.dat" << true << false << int(Outcome::Built) << 4
            << "\"%1\" is not a whole number of item records (100 bytes left over).";
        QTest::newRow("missing, named just now") << "missing.dat" << true << false << int(Outcome::NotOpened) << 0
                                                 << "Can't open file \"%1\": " + kv::testing::missingFileReason();
        QTest::newRow("missing, rebuilt") << "missing.dat" << false << false << int(Outcome::NotOpened) << 0 << "";
        QTest::newRow("read failure") << "items.dat" << false << true << int(Outcome::Failed) << 1
                                      << "Can't process file \"%1\"!";
    }

    void buildOutcomes()
    {
        QFETCH(QString, file);
        QFETCH(bool, justNamed);
        QFETCH(bool, failing);
        QFETCH(int, outcome);
        QFETCH(int, rows);
        QFETCH(QString, message);
        const QString items = file.isEmpty() ? QString() : path(file);
        std::unique_ptr<FailingFileOpener> failure;
        if (failing)
            failure = std::make_unique<FailingFileOpener>(items, 738 + 10);

        kv::ItemDatabase database;
        QStringList heard;
        connect(&database, &kv::ItemDatabase::listCleared, this, [&] { heard << QStringLiteral("cleared"); });
        connect(&database, &kv::ItemDatabase::problem, this, [&](const QString &text) { heard << text; });
        connect(&database, &kv::ItemDatabase::listBuilt, this, [&] { heard << QStringLiteral("built"); });
        database.setItemsFileName(items, justNamed);
        const kv::ListBuildResult result = database.rebuild(everything(), {});
        QCOMPARE(int(result.outcome), outcome);
        QCOMPARE(database.listedCount(), rows);
        QStringList expected{QStringLiteral("cleared")};
        if (!message.isEmpty())
            expected << message.arg(items);
        expected << QStringLiteral("built");
        QCOMPARE(heard, expected);
        if (result.outcome == Outcome::Built)
            QCOMPARE(result.leftoverBytes, qint64(100));
        // Only the build right after naming a file reports that it can't be
        // opened: the next one is silent.
        heard.clear();
        failure.reset();
        database.rebuild();
        QVERIFY(!heard.contains(message.arg(items)) || result.outcome == Outcome::Failed);
    }

    // The references and the records follow each build.
    void answersForTheLastBuild()
    {
        kv::ItemDatabase database;
        database.setItemsFileName(m_items);
        database.rebuild(everything(), {});
        QVERIFY(database.isItem(3));
        QVERIFY(!database.isItem(4));
        QCOMPARE(database.references().usedIn(3).size(), size_t(1));
        QCOMPARE(database.rowOf(2), 2);
        QCOMPARE(database.listedItem(5), -1);
        QCOMPARE(database.records().count(), 4);
        QCOMPARE(database.records().record(2).Name(), QByteArrayView("Hammer"));
    }

    // The records read after a build are long work like the build: shown
    // through the progress, stopped by Cancel (asked again, read again), a
    // failure told once however often they are asked for, and read again
    // once a new request retries.
    void recordsAsLongWork_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("read to the end") << "read";
        QTest::newRow("cancelled") << "cancelled";
        QTest::newRow("read failure") << "failure";
    }

    void recordsAsLongWork()
    {
        QFETCH(QString, ending);
        // Enough records for the progress to be asked on the way.
        const QString many = path(QStringLiteral("many.dat"));
        std::vector<ItemRecord> records(9000, makeItem("Pebble"));
        QVERIFY(kv::fixtures::writeItemsFile(many, records));
        kv::ItemDatabase database;
        database.setItemsFileName(many);
        database.rebuild(everything(), {});

        QStringList whats;
        int asked = 0;
        bool goOn = ending != u"cancelled";
        database.setProgressFactory([&](const QString &what) {
            whats << what;
            return [&](qint64, qint64) {
                ++asked;
                return goOn;
            };
        });
        QStringList told;
        connect(&database, &kv::ItemDatabase::problem, this, [&](const QString &text) { told << text; });
        auto failing = ending == u"failure" ? std::make_unique<FailingFileOpener>(many, 738 * 5000 + 1) : nullptr;

        const qint32 expected = ending == u"read" ? 9000 : 0;
        QCOMPARE(database.records().count(), expected);
        QCOMPARE(whats, QStringList{QStringLiteral("Reading the items file")});
        QVERIFY(asked >= 1);
        QCOMPARE(told, ending == u"failure" ? QStringList{QStringLiteral("Can't process file \"%1\"!").arg(many)}
                                            : QStringList());
        // Asked again: a failure stays told once, a cancelled read starts over.
        goOn = true;
        failing.reset();
        QCOMPARE(database.records().count(), ending == u"failure" ? 0 : 9000);
        QCOMPARE(told.size(), ending == u"failure" ? 1 : 0);
        QCOMPARE(database.recordsFailed(), ending == u"failure");
        database.retryRecords();
        QCOMPARE(database.records().count(), 9000);
        QCOMPARE(database.itemName(8999), QByteArray("Pebble"));
    }

    // Work asked for inside a build (a timer in the progress's events) runs
    // once, from the event loop after the build, and never reads the file
    // inside the build.
    void workAskedDuringABuildWaits()
    {
        const QString many = path(QStringLiteral("many.dat"));
        QVERIFY(kv::fixtures::writeItemsFile(many, std::vector<ItemRecord>(300, makeItem("Pebble"))));
        kv::ItemDatabase database;
        database.setItemsFileName(many);
        QObject context;
        int ran = 0;
        bool busyWhenRun = true;
        qint32 recordsInside = -1;
        database.setProgressFactory([&](const QString &) {
            return [&](qint64, qint64) {
                if (recordsInside < 0) {
                    recordsInside = database.records().count();
                    database.whenIdle(&context, [&] {
                        ++ran;
                        busyWhenRun = database.isBusy();
                    });
                }
                return true;
            };
        });
        database.rebuild(everything(), {});
        QCOMPARE(recordsInside, 0);
        QCOMPARE(ran, 0);
        QTRY_COMPARE(ran, 1);
        QVERIFY(!busyWhenRun);
        QCoreApplication::processEvents();
        QCOMPARE(ran, 1);
        // Not busy: at once.
        database.whenIdle(&context, [&] { ++ran; });
        QCOMPARE(ran, 2);
    }

    // What the views ask instead of going to the files themselves.
    void answersForTheViews()
    {
        kv::ItemDatabase database;
        QCOMPARE(database.gameFiles(), QStringList());
        database.setItemsFileName(m_items);
        database.rebuild(everything(), {});
        QCOMPARE(database.gameFiles(), (QStringList{m_items, kv::CreationsFileNameFor(m_items)}));
        QCOMPARE(database.itemName(1), QByteArray("Sword"));
        database.setLanguage(kv::NameLanguage::Alternate);
        QCOMPARE(database.itemName(1), QByteArray("Schwert"));
        QCOMPARE(database.itemName(4), QByteArray());
        QCOMPARE(database.picturePathOf(1), kv::PicturePathFor(m_items, 7));
        QCOMPARE(database.picturePathOf(9), QString());
    }

    // The card as a value: its status for each way the record can be read,
    // and the result the form's ShowItem gives for it.
    void cardStatus_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<qint32>("item");
        QTest::addColumn<kv::ItemCard::Status>("status");
        QTest::addColumn<int>("result");
        QTest::addColumn<qint32>("shown");
        QTest::newRow("none") << "items.dat" << -1 << kv::ItemCard::Status::Empty << 0 << -1;
        QTest::newRow("shown") << "items.dat" << 1 << kv::ItemCard::Status::Shown << 0 << 1;
        QTest::newRow("past the end") << "items.dat" << 4 << kv::ItemCard::Status::Absent << -1 << -1;
        QTest::newRow("file gone") << "missing.dat" << 0 << kv::ItemCard::Status::NotOpened << -1 << -1;
    }

    void cardStatus()
    {
        QFETCH(QString, file);
        QFETCH(qint32, item);
        QFETCH(kv::ItemCard::Status, status);
        QFETCH(int, result);
        QFETCH(qint32, shown);
        kv::ItemDatabase database;
        kv::ShownItem current(database);
        database.setItemsFileName(m_items);
        database.rebuild(everything(), {});
        database.setItemsFileName(path(file));
        QCOMPARE(current.show(item), result);
        QCOMPARE(current.card().status, status);
        QCOMPARE(current.item(), shown);
    }

    void cardTexts()
    {
        kv::ItemDatabase database;
        kv::ShownItem current(database);
        database.setItemsFileName(m_items);
        database.rebuild(everything(), {});
        current.show(1);
        const kv::ItemCard &card = current.card();
        QCOMPARE(card.number, QByteArray("1. "));
        QCOMPARE(card.nameIn(kv::NameLanguage::Alternate), QByteArray("Schwert"));
        QCOMPARE(card.pictureId, qint16(7));
        QVERIFY(card.drawsPicture);
        // The transformation and the recipe's ingredient name their items.
        QStringList links;
        for (const kv::PanelLine &line : card.properties.lines()) {
            if (line.namesItem())
                links << QString::number(line.target);
        }
        QCOMPARE(links, (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
        QVERIFY(card.properties.render().contains("Hammer"));

        // The names in the other language, looked up anew.
        database.setLanguage(kv::NameLanguage::Alternate);
        current.refresh();
        QVERIFY(current.card().properties.render().contains("Erz"));
    }

    // A look-up that fails part-way: the card as far as it got is announced
    // before the failure is told, and composing goes on afterwards.
    void failurePartWay()
    {
        kv::ItemDatabase database;
        kv::ShownItem current(database);
        database.setItemsFileName(m_items);
        database.rebuild(everything(), {});
        QStringList heard;
        connect(&current, &kv::ShownItem::cardChanged, this, [&](const kv::ItemCard &card) {
            heard << QStringLiteral("card %1").arg(int(card.composed));
        });
        connect(&database, &kv::ItemDatabase::problem, this, [&](const QString &) { heard << QStringLiteral("told"); });
        // Record 1 reads; the name of record 2 (its transformation) fails.
        const FailingFileOpener failing(m_items, 2 * 738 + 10);
        QCOMPARE(current.show(1), 0);
        const QString properties = QString::number(int(kv::ItemCard::Part::Properties));
        const QString blacksmithing = QString::number(int(kv::ItemCard::Part::Blacksmithing));
        QCOMPARE(heard.mid(0, 2), (QStringList{QStringLiteral("card ") + properties, QStringLiteral("told")}));
        QCOMPARE(heard.constLast(), QStringLiteral("card ") + blacksmithing);
        QCOMPARE(current.item(), 1);
    }

    void history()
    {
        kv::ItemDatabase database;
        kv::ShownItem current(database);
        database.setItemsFileName(m_items);
        database.rebuild(everything(), {});
        for (qint32 item : {0, 1, 1, 2})
            current.show(item);
        QCOMPARE(current.goBack(), 1);
        QCOMPARE(current.goBack(), 0);
        QCOMPARE(current.goBack(), -1);
        // A rebuild clears the card but keeps the history.
        database.rebuild();
        QCOMPARE(current.item(), -1);
        QCOMPARE(current.goForward(), 1);
    }
};

QTEST_GUILESS_MAIN(TestItemDatabase)
#include "tst_itemdatabase.moc"
