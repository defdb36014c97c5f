// The window and the history store: each state of the game's files that a
// list is built from is recorded once, off the window's thread, unless
// View ▸ History ▸ Record versions is off; Go ▸ History shows the item's
// changes and its card as it was; changed: and new: narrow the list.

#include <QCheckBox> // before ListingFrame.h, which checks the filters

#include "FrameMenuEntries.h"
#include "ListingFrame.h"
#include "SharedSettingsStore.h"
#include "features/history/HistoryActions.h"
#include "features/history/VersionHistoryPanel.h"
#include "features/history/VersionRecorder.h"
#include "workspace/ItemTableModel.h"
#include "workspace/WorkspaceWindow.h"
#include "fixtures/RecordFiles.h"
#include "frame/MainFrame.h"
#include "features/navigation/ItemNavigation.h"
#include "database/ItemDatabase.h"
#include "database/ShownItem.h"
#include "history/VersionStore.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using kv::fixtures::makeItem;

namespace {

std::vector<ItemRecord> firstItems()
{
    std::vector<ItemRecord> records;
    for (int i = 0; i < 10; ++i) {
        ItemRecord record = makeItem("Item " + QByteArray::number(i));
        record.setPrice(quint16(10 * i));
        records.push_back(record);
    }
    return records;
}

} // namespace

class TestVersionHistory : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_items;

    std::vector<kv::VersionInfo> versions()
    {
        kv::VersionStore store;
        if (!store.open(kv::VersionStore::defaultPath(), false))
            return {};
        const std::optional<kv::GameInfo> game = store.gameByFolder(QFileInfo(m_dir.path()).canonicalFilePath());
        return game ? store.versions(game->id).value_or(std::vector<kv::VersionInfo>()) : std::vector<kv::VersionInfo>();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The store goes where this test alone looks.
        qputenv("XDG_DATA_HOME", m_dir.filePath("data").toUtf8());
        m_items = m_dir.filePath("items.dat");
        QVERIFY(kv::fixtures::writeItemsFile(m_items, firstItems()));
    }

    void recordsAndAnswers()
    {
        QMap<QString, QVariant> settings;
        auto frame = openListingFrame(m_items, false, std::make_unique<SharedSettingsStore>(settings));
        VersionRecorder *recorder = frame->versionRecorder();
        QVERIFY(recorder->isEnabled());
        QVERIFY(recorder->waitUntilIdle(20000));
        QCOMPARE(versions().size(), size_t(1));
        QCOMPARE(versions().front().counts.added, 10);

        // The game changes: item 3's price, one item more.
        std::vector<ItemRecord> items = firstItems();
        items[3].setPrice(99);
        items.push_back(makeItem("Crown"));
        QVERIFY(kv::fixtures::writeItemsFile(m_items, items));
        frame->database().rebuild();
        // A rebuild of the same files records nothing more.
        frame->database().rebuild();
        QVERIFY(recorder->waitUntilIdle(20000));
        const std::vector<kv::VersionInfo> recorded = versions();
        QCOMPARE(recorded.size(), size_t(2));
        QCOMPARE(kv::CountsText(recorded.back().counts), QStringLiteral("added 1, changed 1, removed 0, unchanged 9"));

        // What changed since the first version, and what is new.
        QLineEdit *find = frame->findField();
        const QString first = recorded.front().label;
        find->setText(QStringLiteral("changed:\"%1\"").arg(first));
        QCOMPARE(frame->database().listedCount(), 2);
        QCOMPARE(QSet<qint32>({frame->database().listedItem(0), frame->database().listedItem(1)}), QSet<qint32>({3, 10}));
        find->setText(QStringLiteral("new:\"%1\"").arg(first));
        QCOMPARE(frame->database().listedCount(), 1);
        QCOMPARE(frame->database().listedItem(0), 10);
        find->setText(QStringLiteral("changed:nonesuch"));
        QCOMPARE(frame->database().listedCount(), 0);
        find->clear();

        // Go ▸ History on item 3: the newest change first, the card as it was.
        frame->navigation()->showItem(3);
        FrameMenuEntries menus(*frame);
        QAction *history = frame->findChild<QAction *>(QStringLiteral("ActionHistory"));
        QVERIFY(history);
        QCOMPARE(history->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
        history->trigger();
        QWidget *window = frame->history()->window();
        QVERIFY(window && window->isVisible());
        auto *panel = window->findChild<VersionHistoryPanel *>();
        QTreeWidget *tree = panel->tree();
        QCOMPARE(tree->topLevelItemCount(), 2);
        QCOMPARE(tree->topLevelItem(0)->text(0), recorded.back().label);
        QCOMPARE(tree->topLevelItem(0)->child(0)->text(1), QStringLiteral("Price: 30 \u2192 99"));
        QCOMPARE(tree->topLevelItem(1)->text(1), QStringLiteral("added"));
        tree->setCurrentItem(tree->topLevelItem(1));
        const QString card = panel->cardText()->toPlainText();
        QVERIFY2(card.startsWith(QStringLiteral("As it was in \"%1\"").arg(first)), qPrintable(card));
        QVERIFY2(card.contains(QStringLiteral("3. Item 3")), qPrintable(card));
        // The panel follows the shown item.
        frame->navigation()->showItem(10);
        QCOMPARE(tree->topLevelItemCount(), 1);
        // Ctrl+Q quits from the history's window as from the form.
        QVERIFY(window->actions().contains(frame->findChild<QAction *>(QStringLiteral("ActionQuit"))));

        // Turned off, a new state of the files is not recorded; the choice is kept.
        recorder->recordAction()->trigger();
        QVERIFY(!recorder->isEnabled());
        items[4].setPrice(1);
        QVERIFY(kv::fixtures::writeItemsFile(m_items, items));
        frame->database().rebuild();
        QVERIFY(recorder->waitUntilIdle(20000));
        QCOMPARE(versions().size(), size_t(2));
        frame->close();
        frame.reset();
        QCOMPARE(settings.value(QStringLiteral("History/Record versions")).toBool(), false);
    }

    // File ▸ Open version: a recorded version shown read-only, its title
    // saying so, its pictures the game's; it is not recorded again, and the
    // game's own file opened ends it.
    void openVersionReadOnly()
    {
        auto frame = openListingFrame(m_items);
        QVERIFY(frame->versionRecorder()->waitUntilIdle(20000));
        const std::vector<kv::VersionInfo> recorded = versions();
        QVERIFY(recorded.size() >= 2);
        const int listedNow = frame->database().listedCount();
        QAction *open = frame->findChild<QAction *>(QStringLiteral("ActionOpenVersion"));
        QVERIFY(open);
        QCOMPARE(open->text(), QStringLiteral("Open &version\u2026"));

        QVERIFY(frame->history()->openVersion(recorded.front().id));
        QCOMPARE(frame->database().versionLabel(), recorded.front().label);
        QCOMPARE(frame->database().listedCount(), 10);
        QCOMPARE(frame->windowTitle(), QStringLiteral("Version \u201c%1\u201d (read-only)").arg(recorded.front().label));
        // Go ▸ History follows the game's versions still.
        frame->navigation()->showItem(3);
        frame->history()->historyAction()->trigger();
        QTreeWidget *tree = frame->history()->window()->findChild<VersionHistoryPanel *>()->tree();
        QCOMPARE(tree->topLevelItemCount(), 2);
        QVERIFY(frame->database().itemsFileName() != m_items);
        QCOMPARE(QFileInfo(frame->database().picturePathOf(3)).absolutePath(), QFileInfo(m_items).absolutePath());
        frame->navigation()->showItem(3);
        QCOMPARE(frame->shown().card().picturePath, frame->database().picturePathOf(3));
        frame->database().rebuild();
        QVERIFY(frame->versionRecorder()->waitUntilIdle(20000));
        QCOMPARE(versions().size(), recorded.size());

        // View ▸ History ▸ Name the game: the name --game finds it by.
        QAction *name = frame->findChild<QAction *>(QStringLiteral("ActionNameGame"));
        const auto *historyMenu = qobject_cast<QMenu *>(frame->versionRecorder()->recordAction()->parent());
        QVERIFY(name && historyMenu && historyMenu->actions().contains(name));
        QVERIFY(frame->history()->nameGame(QStringLiteral("Karvellan live")));
        {
            kv::VersionStore store;
            QVERIFY(store.open(kv::VersionStore::defaultPath(), false));
            QCOMPARE(store.gameByName(QStringLiteral("Karvellan live"))->folder, QFileInfo(m_dir.path()).canonicalFilePath());
        }
        frame->database().openItemsFile(m_items);
        QVERIFY(frame->database().versionLabel().isEmpty());
        QCOMPARE(frame->windowTitle(), QStringLiteral("KV Item Viewer"));
        QCOMPARE(frame->database().listedCount(), listedNow);
    }

    // The workspace table's "Changed" column: the fields changed between the
    // version before the newest (or the one changed: names) and the newest.
    void changedColumn()
    {
        auto frame = openListingFrame(m_items);
        QVERIFY(frame->versionRecorder()->waitUntilIdle(20000));
        const std::vector<kv::VersionInfo> recorded = versions();
        QCOMPARE(recorded.size(), size_t(3)); // the last: item 4's price, written while recording was off
        frame->findChild<QAction *>(QStringLiteral("ActionLayoutWorkspace"))->trigger();
        ItemTableModel *table = frame->workspace()->tableModel();
        QVERIFY(ItemTableModel::availableColumns().contains(QStringLiteral("Changed")));
        table->setExtraColumns({QStringLiteral("changed")});
        const int column = table->columnCount() - 1;
        QCOMPARE(table->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Changed"));
        const auto cells = [&] {
            QStringList texts;
            for (int row = 0; row < table->rowCount(); ++row) {
                if (const QString text = table->cellText(row, column); !text.isEmpty())
                    texts.append(QStringLiteral("%1=%2").arg(table->itemIndexAt(row)).arg(text));
            }
            return texts.join(u' ');
        };
        QCOMPARE(cells(), QStringLiteral("4=Price"));
        QVERIFY2(table->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString().contains(recorded[1].label),
                 qPrintable(table->changedNote()));

        // changed: names the version; its items are the list's.
        frame->findField()->setText(QStringLiteral("changed:\"%1\"").arg(recorded[0].label));
        QCOMPARE(cells(), QStringLiteral("3=Price 4=Price 10=added"));
        QVERIFY(table->changedNote().contains(recorded[0].label));
        frame->findField()->clear();
        QCOMPARE(table->rowCount(), 11);
        // Sorted by it, the changed items come first, the others below.
        table->sortRows(column, Qt::AscendingOrder);
        QCOMPARE(table->cellText(0, column), QStringLiteral("Price"));
        QCOMPARE(table->cellText(1, column), QString());
        table->sortRows(column, Qt::DescendingOrder);
        QCOMPARE(table->cellText(0, column), QStringLiteral("Price"));

        // Not recording: nothing to show, and the header says why.
        frame->versionRecorder()->recordAction()->trigger();
        QCOMPARE(cells(), QString());
        QVERIFY(table->changedNote().contains(QStringLiteral("not recorded")));
        frame->versionRecorder()->recordAction()->trigger();
        QCOMPARE(cells(), QStringLiteral("4=Price"));
    }

    // A store that is no database: the list is built as ever, the failure
    // is told once beside the menus, and the file stays as it was.
    void brokenStoreToldOnce()
    {
        const QString store = kv::VersionStore::defaultPath();
        QVERIFY(QDir().mkpath(QFileInfo(store).absolutePath()));
        QFile::remove(store + "-wal");
        QFile::remove(store + "-shm");
        QFile file(store);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        file.close();
        auto frame = openListingFrame(m_items);
        // The first build's recording may be over before a spy could be
        // attached: its note says it was told.
        QVERIFY(frame->versionRecorder()->waitUntilIdle(20000));
        QCOMPARE(frame->database().listedCount(), 11);
        QVERIFY(frame->noteLabel()->text().contains(QStringLiteral("not a history store")));
        QVERIFY(frame->noteLabel()->text().contains(QDir::toNativeSeparators(store))
                || frame->noteLabel()->text().contains(store));
        QSignalSpy told(frame->versionRecorder(), &VersionRecorder::failed);
        std::vector<ItemRecord> items = firstItems();
        items[0].setPrice(5);
        QVERIFY(kv::fixtures::writeItemsFile(m_items, items));
        frame->database().rebuild();
        QVERIFY(frame->versionRecorder()->waitUntilIdle(20000));
        QCOMPARE(told.count(), 0); // told once, not at every build
        QFile again(store);
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), QByteArray(4096, 'x'));
    }
};

QTEST_MAIN(TestVersionHistory)
#include "tst_versionhistory.moc"
