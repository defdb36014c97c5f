// Following the game's files under load: the window runs while another
// process rewrites items.dat and itemcreations.dat in every way the game and
// its patcher do, and the user goes on clicking, finding and switching
// language and code page. The real file watch is used. At the end the window
// shows what the files hold now, the versions were recorded, and memory has
// not grown since the first rebuilds.

#include "FrameMenuEntries.h"
#include "fixtures/RecordFiles.h"
#include "form/ListBoxes.h"
#include "form/TFormMain.h"
#include "features/follow/GameFilesFollower.h"
#include "features/history/VersionRecorder.h"
#include "frame/MainFrame.h"
#include "platform/MessageBox.h"

#include "card/ItemCard.h"
#include "data/RecipeBook.h"
#include "data/RecordFile.h"
#include "database/ItemDatabase.h"
#include "database/ShownItem.h"
#include "history/VersionStore.h"
#include "list/ItemList.h"
#include "watch/FileChangeWatcher.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#if defined(__SANITIZE_ADDRESS__)
#define KV_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_UNDER_ASAN 1
#endif
#endif

using kv::fixtures::makeItem;

namespace {

constexpr int ItemCount = 3000;
// Rounds of the writer; nine in ten rewrite one of the two files.
constexpr int Rounds = 360;

std::vector<ItemRecord> itemsNamed(const char *prefix, int count, int twist)
{
    std::vector<ItemRecord> records;
    records.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const QByteArray name = prefix + QByteArray::number((i * 7919 + twist) % 10000);
        ItemRecord record = makeItem(name, name + " (alt)", qint16(i % 12));
        record.setDescription("Made for round " + QByteArray::number(twist));
        if (i % 5 == 0)
            record.setSmithExperience(qint16(i % 40));
        if (i % 9 == 0)
            record.setTransformsTo((i + 17) % count);
        records.push_back(record);
    }
    return records;
}

std::vector<CreationRecord> recipes(int count, int itemCount, int shift)
{
    std::vector<CreationRecord> records;
    records.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        records[size_t(i)].setProduct(qint16((i * 3 + shift) % itemCount));
        records[size_t(i)].setIngredient1(qint16((i * 5 + shift) % itemCount));
        records[size_t(i)].setIngredient2(qint16((i * 11 + 1) % itemCount));
    }
    return records;
}

// The writer: every way the follower knows, one round after another, each
// round a short pause after the last; it leaves b.dat and c1.dat in place.
const char WriterScript[] = R"(cd "$1" || exit 1
rounds=$2
i=0
while [ $i -lt $rounds ]; do
  case $((i % 10)) in
    0) cp a.dat items.dat ;;
    1) head -c 1000000 b.dat > items.dat; sleep 0.03; tail -c +1000001 b.dat >> items.dat ;;
    2) cp b.dat items.tmp && mv -f items.tmp items.dat ;;
    3) : > items.dat; sleep 0.04; cp a.dat items.dat ;;
    4) cat a.dat a.dat > items.dat ;;
    5) rm -f items.dat; sleep 0.04; cp b.dat items.dat ;;
    6) echo $i > notes.txt; touch other.dat; rm -f stray.tmp; echo x > stray.tmp ;;
    7) cp c1.dat itemcreations.dat ;;
    8) cp c2.dat creations.tmp && mv -f creations.tmp itemcreations.dat ;;
    9) head -c 300000 a.dat > items.dat ;;
  esac
  i=$((i + 1))
  sleep 0.1
done
cp b.dat items.dat
cp c1.dat itemcreations.dat
)";

// The process's peak resident memory so far, in kB; -1 where unknown.
qint64 peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLongLong();
    }
    return -1;
}

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { MessageBox::setAnswerAllForTesting(true); }

    void followsUnderLoad()
    {
        const QString shell = QStandardPaths::findExecutable(QStringLiteral("sh"));
        if (shell.isEmpty())
            QSKIP("needs a POSIX shell for the writer");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const auto file = [&](const char *name) { return QDir::toNativeSeparators(dir.filePath(QString::fromLatin1(name))); };
        QVERIFY(kv::fixtures::writeItemsFile(file("a.dat"), itemsNamed("Item ", ItemCount, 1)));
        QVERIFY(kv::fixtures::writeItemsFile(file("b.dat"), itemsNamed("Blade ", ItemCount + 250, 2)));
        QVERIFY(kv::fixtures::writeCreationsFile(file("c1.dat"), recipes(400, ItemCount, 0)));
        QVERIFY(kv::fixtures::writeCreationsFile(file("c2.dat"), recipes(90, ItemCount, 5)));
        QVERIFY(QFile::copy(file("a.dat"), file("items.dat")));
        QVERIFY(QFile::copy(file("c1.dat"), file("itemcreations.dat")));
        QVERIFY(kv::fixtures::writeBytes(file("writer.sh"), QByteArray(WriterScript)));
        const QString items = file("items.dat");

        // Versions are recorded as they are by default, each rewrite that
        // gets a list of its own being one; a recording reads the files a few
        // records at a time, so it adds no peak of its own.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
        MainFrame frame(items, std::make_unique<kv::MemorySettingsStore>());
        TFormMain *form = frame.form();
        // The real watch, with a short settle time so that most rounds of the
        // writer give a rebuild of their own and many race the next write.
        auto *watcher = qobject_cast<kv::FileChangeWatcher *>(frame.filesFollower()->changeSource());
        QVERIFY(watcher);
        watcher->setSettleTime(std::chrono::milliseconds(50));
        for (int row = 0; row < kv::FilterRowCount; ++row)
            form->CheckListBoxFilter->setChecked(row, row != kv::SmithingOnlyRow);
        form->CheckBoxFilterUnnamedItems->setChecked(true);
        form->ComboBoxItemSort->setCurrentIndex(1); // by name
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        MessageBox::takeShown();

        // The largest state the soak reaches, once before it: the doubled
        // file listed, its records in memory (a property query reads them).
        // The peaks below are measured after it, so that they tell what piles
        // up, not which of the writer's files happened to be read last.
        const auto readBack = [&](const QString &name) {
            QFile source(file(name.toLatin1().constData()));
            return source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
        };
        const QByteArray first = readBack(QStringLiteral("a.dat"));
        QVERIFY(kv::fixtures::writeBytes(items, first + first));
        form->ReloadItemList();
        QCOMPARE(frame.database().listedCount(), 2 * ItemCount);
        QTest::keyClicks(frame.findField(), QStringLiteral("price>=0 item"));
        QTest::qWait(1000);
        frame.findField()->clear();
        QVERIFY(kv::fixtures::writeBytes(items, first));
        form->ReloadItemList();
        QTest::qWait(200);
        MessageBox::takeShown();
        QSignalSpy builds(&frame.database(), &kv::ItemDatabase::listBuilt);

        QProcess writer;
        writer.start(shell, {file("writer.sh"), dir.path(), QString::number(Rounds)});
        QVERIFY(writer.waitForStarted());

        const FrameMenuEntries menus = menusOf(frame);
        QList<QAction *> codePages;
        for (QAction *entry : menus->encodingMenu->actions()) {
            if (entry->isCheckable())
                codePages.append(entry);
        }
        QVERIFY(codePages.size() >= 2);
        const QStringList finds{"", "item 1", "blade", "7", "zzz", "alt"};
        QRandomGenerator random(18);
        QElapsedTimer clock;
        clock.start();
        qint64 earlyPeak = -1;
        int actions = 0;
        while (writer.state() != QProcess::NotRunning && clock.elapsed() < 65000) {
            TListBox *list = form->CheckBoxLanguage->isChecked() ? form->ListBoxItemsAlternate : form->ListBoxItems;
            switch (random.bounded(8)) {
            case 0:
            case 1:
            case 2:
                if (const int rows = list->model()->rowCount(); rows > 0) {
                    const QModelIndex index = list->model()->index(random.bounded(rows), 0);
                    list->scrollTo(index);
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
                }
                break;
            case 3:
                list->setFocus();
                QTest::keyClick(list, Qt::Key_Down);
                break;
            case 4:
                frame.findField()->clear();
                QTest::keyClicks(frame.findField(), finds[random.bounded(qsizetype(finds.size()))]);
                break;
            case 5:
                form->CheckBoxLanguage->click();
                break;
            case 6:
                codePages[random.bounded(qsizetype(codePages.size()))]->trigger();
                break;
            default:
                break;
            }
            ++actions;
            QTest::qWait(10 + random.bounded(30));
            // The first rebuilds have made every structure the window keeps.
            if (earlyPeak < 0 && builds.count() >= 20)
                earlyPeak = peakResidentKb();
        }
        // On a busy machine the writer's copies take longer than the actions
        // did: it is given time to end, and its failure is what is tested.
        QVERIFY2(writer.state() == QProcess::NotRunning || writer.waitForFinished(40000), "the writer did not end");
        QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
        QCOMPARE(writer.exitCode(), 0);
        QVERIFY2(builds.count() >= 60, qPrintable(QStringLiteral("only %1 rebuilds").arg(builds.count())));
        QVERIFY(actions > 300);

        // The list as the list build gives it from the files as they are now,
        // once the last writes have settled.
        frame.findField()->clear();
        const kv::ItemDatabase &database = frame.database();
        const auto listMatchesFile = [&] {
            const kv::ItemListBuild expected = kv::BuildItemList(items, database.filter(), database.sort());
            const std::vector<kv::ListedRow> &shown = database.listModel()->builtRows();
            if (expected.status != kv::ReadStatus::Ok || expected.rows.size() != shown.size()
                || database.listedCount() != int(shown.size()))
                return false;
            for (size_t i = 0; i < shown.size(); ++i) {
                if (shown[i].itemIndex != expected.rows[i].itemIndex || shown[i].name() != expected.rows[i].name()
                    || shown[i].nameAlternate() != expected.rows[i].nameAlternate())
                    return false;
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(listMatchesFile(), 10000);
        QCOMPARE(database.listedCount(), ItemCount + 250);

        // The card: the selected item's, read afresh.
        const auto cardIsFresh = [&](qint32 item) {
            kv::RecipeBook freshRecipes;
            freshRecipes.load(kv::CreationsFileNameFor(items));
            kv::CardSource source;
            source.itemsFileName = items;
            source.creationsFileName = kv::CreationsFileNameFor(items);
            source.recipes = &freshRecipes;
            source.language = database.language();
            ItemRecord record;
            const kv::ItemCard fresh =
                kv::ComposeItemCard(item, source, record, [](const kv::ItemCard &, const QString &) {});
            const kv::ItemCard &shown = frame.shown().card();
            return frame.shown().item() == item && shown.number == fresh.number && shown.name == fresh.name
                && shown.nameAlternate == fresh.nameAlternate && shown.description == fresh.description
                && shown.bonuses == fresh.bonuses && shown.requirements == fresh.requirements
                && shown.properties.render() == fresh.properties.render()
                && shown.blacksmithing.render() == fresh.blacksmithing.render();
        };
        if (const qint32 selected = form->selectedItem(); selected >= 0)
            QVERIFY(cardIsFresh(selected));
        else
            QCOMPARE(frame.shown().item(), -1);
        TListBox *list = form->CheckBoxLanguage->isChecked() ? form->ListBoxItemsAlternate : form->ListBoxItems;
        const QModelIndex last = list->model()->index(list->model()->rowCount() - 1, 0);
        list->scrollTo(last);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(last).center());
        QCOMPARE(form->selectedItem(), form->listedItem(last.row()));
        QVERIFY(cardIsFresh(form->selectedItem()));

        // Only a read that raced a write may have been told, or one that
        // came while the writer had removed the items file.
        const QStringList expectedFailures{kv::failureMessage(items),
                                           kv::failureMessage(kv::CreationsFileNameFor(items)),
                                           kv::cantOpenMessage(items, QStringLiteral("No such file or directory"))};
        const QList<MessageBox::Shown> told = MessageBox::takeShown();
        for (const MessageBox::Shown &shown : told)
            QVERIFY2(expectedFailures.contains(shown.text), qPrintable(shown.text));
        QVERIFY(!QApplication::activeModalWidget());

        const qint64 latePeak = peakResidentKb();
#ifndef KV_UNDER_ASAN
        // Nothing piles up from one rebuild to the next (the sanitizers' own
        // bookkeeping grows by design; their leak check runs this test too).
        // The peak is the largest moment at which a build, a recording on its
        // thread and a paint meet: over the whole soak it lies 4-13 % above
        // the first rebuilds' on this window, so a fifth is what counts as
        // piling up.
        if (earlyPeak > 0 && latePeak > 0)
            QVERIFY2(latePeak <= earlyPeak + earlyPeak / 5,
                     qPrintable(QStringLiteral("peak %1 kB after the soak, %2 kB after the first rebuilds")
                                    .arg(latePeak)
                                    .arg(earlyPeak)));
#endif
        // After the peaks: the rewrites were recorded as versions of the game, the last one too.
        QVERIFY(frame.versionRecorder()->waitUntilIdle(30000));
        {
            kv::VersionStore history;
            QVERIFY2(history.open(kv::VersionStore::defaultPath(), false), qPrintable(history.errorMessage()));
            const std::optional<kv::GameInfo> game = history.gameByFolder(kv::GameFolderOf(items));
            QVERIFY2(game, qPrintable(history.errorMessage()));
            const std::optional<std::vector<kv::VersionInfo>> versions = history.versions(game->id);
            QVERIFY(versions && versions->size() >= 3);
            QFile now(items);
            QVERIFY(now.open(QIODevice::ReadOnly));
            QCOMPARE(history.rebuild(versions->back())->items, now.readAll());
        }

        qInfo("rebuilds=%d actions=%d read-failures-told=%d seconds=%.1f peak-kb early=%lld late=%lld",
              int(builds.count()), actions, int(told.size()), double(clock.elapsed()) / 1000, earlyPeak, latePeak);
    }
};

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
