#include "FailingDevice.h"
#include "form/CardText.h"
#include "FrameMenuEntries.h"
#include "features/follow/GameFilesFollower.h"
#include "features/navigation/ItemNavigation.h"
#include "workspace/WorkspaceWindow.h"
#include "database/ItemDatabase.h"
#include "database/ShownItem.h"
#include "form/ListBoxes.h"
#include "frame/MainFrame.h"
#include "platform/MessageBox.h"
#include "form/TFormMain.h"
#include "fixtures/RecordFiles.h"
#include "data/RecipeBook.h"
#include "watch/FileChangeSource.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSaveFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using kv::fixtures::makeItem;

namespace {

constexpr int SmithingOnlyRow = 10;
// The item the tests keep selected, and the first row the view shows then.
constexpr qint32 Kept = 120;
constexpr int TopRow = 110;

std::vector<ItemRecord> items(int count)
{
    std::vector<ItemRecord> records;
    for (int i = 0; i < count; ++i) {
        const QByteArray name = "Item " + QByteArray::number(100 + i);
        records.push_back(makeItem(name, name + " (alt)"));
    }
    return records;
}

// The first list, changed as the game changes it: the kept item renamed, and
// five new items at the end whose names sort before every other.
std::vector<ItemRecord> changedItems()
{
    std::vector<ItemRecord> records = items(200);
    records[Kept].setName("Item 220 reforged");
    for (int i = 0; i < 5; ++i)
        records.push_back(makeItem("Aardvark " + QByteArray::number(i)));
    return records;
}

QByteArray bytesOf(const std::vector<ItemRecord> &records)
{
    QByteArray bytes;
    for (const ItemRecord &record : records)
        bytes.append(record.data(), ItemRecord::Size);
    return bytes;
}

// Changes told by the test, as the watch on the file system tells them once
// the writes have settled (the watch itself is tested on its own).
class ManualChanges final : public kv::FileChangeSource
{
public:
    void setFiles(const QStringList &paths) override { m_files = paths; }
    QStringList files() const override { return m_files; }
    void settle() { emit changed(); }

private:
    QStringList m_files;
};

int topOf(const TListBox *view, int row)
{
    return view->visualRect(view->model()->index(row, view->modelColumn())).top();
}

} // namespace

// The window follows the game files as they change on disk: one rebuild per
// burst of writes, the user's place kept, no message for a file that went away,
// and never a rebuild inside another handler.
class TestFollowFiles : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_items;
    std::unique_ptr<MainFrame> m_frame;
    TFormMain *m_form = nullptr;
    std::unique_ptr<QSignalSpy> m_rebuilds;
    ManualChanges *m_changes = nullptr;

    // The writes settled: waits for the rebuilds, then long enough for a
    // change that had to wait to have come.
    bool rebuiltExactly(int expected)
    {
        m_changes->settle();
        if (!QTest::qWaitFor([&] { return m_rebuilds->count() >= expected; }, 5000))
            return false;
        QTest::qWait(150);
        return m_rebuilds->count() == expected;
    }

    // The kept item selected and shown, sorted by name, scrolled down.
    void selectKeptItem()
    {
        QCOMPARE(m_form->selectListedItem(Kept), int(Kept));
        m_form->ShowItem(Kept);
        m_form->ListBoxItems->verticalScrollBar()->setValue(TopRow);
        QCOMPARE(topOf(m_form->ListBoxItems, Kept), (Kept - TopRow) * 13);
    }

    void verifyKeptItemAfterChange()
    {
        // Five rows now sort before it; it stands where it stood.
        QCOMPARE(m_form->listedCount(), 205);
        QCOMPARE(m_form->ListBoxItems->selectedRow(), int(Kept) + 5);
        QCOMPARE(m_form->ListBoxItemsAlternate->selectedRow(), int(Kept) + 5);
        QCOMPARE(m_form->listedItem(m_form->ListBoxItems->selectedRow()), Kept);
        QCOMPARE(topOf(m_form->ListBoxItems, int(Kept) + 5), (Kept - TopRow) * 13);
        // Its card, read afresh.
        QCOMPARE(m_form->shownItem(), Kept);
        QCOMPARE(m_form->LabelItemName->text(), QStringLiteral("Item 220 reforged"));
    }

private slots:
    void initTestCase() { MessageBox::setAnswerAllForTesting(true); }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_items = QDir::toNativeSeparators(m_dir->filePath(QStringLiteral("items.dat")));
        QVERIFY(kv::fixtures::writeItemsFile(m_items, items(200)));
        m_frame = std::make_unique<MainFrame>(m_items, std::make_unique<kv::MemorySettingsStore>());
        m_form = m_frame->form();
        auto changes = std::make_unique<ManualChanges>();
        m_changes = changes.get();
        m_frame->filesFollower()->setChangeSource(std::move(changes));
        for (int row = 0; row < kv::FilterRowCount; ++row)
            m_form->CheckListBoxFilter->setChecked(row, row != SmithingOnlyRow);
        m_form->CheckBoxFilterUnnamedItems->setChecked(true);
        m_form->ComboBoxItemSort->setCurrentIndex(1); // by name
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
        QCOMPARE(m_form->listedCount(), 200);
        MessageBox::takeShown();
        m_rebuilds = std::make_unique<QSignalSpy>(m_form, &TFormMain::listRebuilt);
    }

    void cleanup()
    {
        m_rebuilds.reset();
        m_frame.reset();
        m_dir.reset();
        QVERIFY2(MessageBox::takeShown().isEmpty(), "a message box was left unchecked");
    }

    void keepsThePlace_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("rewritten in place, in pieces") << "pieces";
        QTest::newRow("patched and appended in place") << "patch";
        QTest::newRow("replaced by a rename") << "rename";
    }

    void keepsThePlace()
    {
        QFETCH(QString, how);
        selectKeptItem();
        const QByteArray bytes = bytesOf(changedItems());

        if (how == u"pieces") {
            QFile file(m_items);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            for (qsizetype at = 0; at < bytes.size(); at += 738 * 50) {
                QVERIFY(file.write(bytes.mid(at, 738 * 50)) > 0);
                QVERIFY(file.flush());
            }
        } else if (how == u"patch") {
            QFile file(m_items);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(qint64(Kept) * 738));
            QCOMPARE(file.write(bytes.mid(Kept * 738, 738)), qint64(738));
            QVERIFY(file.seek(200 * 738));
            QCOMPARE(file.write(bytes.mid(200 * 738)), qint64(5 * 738));
        } else {
            QSaveFile file(m_items);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), qint64(bytes.size()));
            QVERIFY(file.commit());
        }
        QVERIFY(rebuiltExactly(1));
        verifyKeptItemAfterChange();
        QVERIFY(MessageBox::takeShown().isEmpty());
    }

    // The file goes away, by whatever road, and comes back; the kept item
    // comes back selected, at the height it stood at before it went.
    void goesAndComesBack_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("listedMeanwhile");
        QTest::newRow("deleted") << "delete" << 0;
        QTest::newRow("renamed away") << "rename" << 0;
        QTest::newRow("truncated") << "truncate" << 0;
        // The first pieces of a slow write end before the kept item.
        QTest::newRow("written in pieces") << "pieces" << 100;
    }

    void goesAndComesBack()
    {
        QFETCH(QString, how);
        QFETCH(int, listedMeanwhile);
        selectKeptItem();
        const QString aside = m_items + QStringLiteral(".old");
        if (how == u"delete")
            QVERIFY(QFile::remove(m_items));
        else if (how == u"rename")
            QVERIFY(QFile::rename(m_items, aside));
        else if (how == u"truncate")
            QVERIFY(QFile::resize(m_items, 0));
        else
            QVERIFY(kv::fixtures::writeItemsFile(m_items, items(listedMeanwhile)));
        QVERIFY(rebuiltExactly(1));
        // The item out of the list, its card empty, no message.
        QCOMPARE(m_form->listedCount(), listedMeanwhile);
        QCOMPARE(m_form->shownItem(), -1);
        QVERIFY(m_form->LabelItemName->text().isEmpty());
        QVERIFY(MessageBox::takeShown().isEmpty());

        if (how == u"rename")
            QVERIFY(QFile::rename(aside, m_items));
        else
            QVERIFY(kv::fixtures::writeItemsFile(m_items, items(200)));
        QVERIFY(rebuiltExactly(2));
        QCOMPARE(m_form->listedCount(), 200);
        QCOMPARE(m_form->ListBoxItems->selectedRow(), int(Kept));
        QCOMPARE(m_form->shownItem(), Kept);
        QCOMPARE(m_form->LabelItemName->text(), QStringLiteral("Item 220"));
        QCOMPARE(topOf(m_form->ListBoxItems, Kept), (Kept - TopRow) * 13);
        QVERIFY(MessageBox::takeShown().isEmpty());
    }

    // The find field's text stays, and the list stays narrowed by it.
    void keepsTheFindText()
    {
        QCOMPARE(m_form->selectListedItem(Kept), int(Kept));
        m_form->ShowItem(Kept);
        m_frame->findField()->setText(QStringLiteral("\"item 22\""));
        QCOMPARE(m_form->listedCount(), 10);
        QCOMPARE(m_form->ListBoxItems->selectedRow(), 0);

        QVERIFY(kv::fixtures::writeItemsFile(m_items, changedItems()));
        QVERIFY(rebuiltExactly(1));
        QCOMPARE(m_frame->findField()->text(), QStringLiteral("\"item 22\""));
        QCOMPARE(m_form->listedCount(), 10);
        QCOMPARE(m_form->ListBoxItems->selectedRow(), 0);
        QCOMPARE(m_form->shownItem(), Kept);
        QCOMPARE(m_form->LabelItemName->text(), QStringLiteral("Item 220 reforged"));
    }

    void recipesFileChangeRebuilds()
    {
        selectKeptItem();
        const QString creations = QDir::toNativeSeparators(m_dir->filePath(QStringLiteral("itemcreations.dat")));
        QVERIFY(kv::fixtures::writeCreationsFile(creations, {CreationRecord()}));
        QVERIFY(rebuiltExactly(1));
        QCOMPARE(m_form->shownItem(), Kept);
        QCOMPARE(m_form->ListBoxItems->selectedRow(), int(Kept));
    }

    // A change that settles while a message box runs its own event loop waits
    // for the box to close; changes piling up meanwhile give one rebuild.
    void waitsForAnOpenMessageBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("About box") << "about";
        QTest::newRow("a card's read failure") << "card";
    }

    void waitsForAnOpenMessageBox()
    {
        QFETCH(QString, box);
        selectKeptItem();
        int rebuildsWhileOpen = -1;
        int boxes = 0;
        MessageBox::setNextResponder([&] {
            ++boxes;
            QFile file(m_items);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
                || file.write(bytesOf(changedItems())) <= 0)
                return QMessageBox::Ok;
            file.close();
            // The change settles while the box runs its own event loop.
            m_changes->settle();
            QTest::qWait(250);
            kv::fixtures::writeBytes(m_items, bytesOf(changedItems()));
            m_changes->settle();
            QTest::qWait(250);
            rebuildsWhileOpen = m_rebuilds->count();
            return QMessageBox::Ok;
        });
        if (box == u"about") {
            menusOf(*m_frame)->aboutAction->trigger();
        } else {
            FailingFileOpener failing(m_items, qint64(Kept) * 738 + 10);
            m_form->ShowItem(Kept);
        }
        QCOMPARE(boxes, 1);
        QCOMPARE(MessageBox::takeShown().size(), 1);
        QCOMPARE(rebuildsWhileOpen, 0);
        QVERIFY(QTest::qWaitFor([&] { return m_rebuilds->count() >= 1; }, 5000));
        QTest::qWait(150);
        QCOMPARE(m_rebuilds->count(), 1);
        verifyKeptItemAfterChange();
    }

    // A read failure while rebuilding after a change shows the message once,
    // not again for the card, and not again until the file changes again.
    void readFailureToldOncePerChange()
    {
        selectKeptItem();
        // The build fails past the kept item, and its card would fail too,
        // naming an item beyond.
        std::vector<ItemRecord> records = changedItems();
        records[Kept].setTransformsTo(190);
        FailingFileOpener failing(m_items, 738 * 150 + 5);
        QVERIFY(kv::fixtures::writeItemsFile(m_items, records));
        QVERIFY(rebuiltExactly(1));
        QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.constFirst().text, QStringLiteral("Can't process file \"%1\"!").arg(m_items));
        QCOMPARE(m_form->ListBoxItems->selectedRow(), int(Kept));

        QVERIFY(kv::fixtures::writeItemsFile(m_items, records, 3));
        QVERIFY(rebuiltExactly(2));
        QCOMPARE(MessageBox::takeShown().size(), 1);
    }

    // Another code page draws the card the viewer holds: the file is not
    // read again (a change not yet followed stays unseen).
    void codePageDrawsTheHeldCard()
    {
        selectKeptItem();
        kv::fixtures::writeBytes(m_items, bytesOf(changedItems()));
        m_frame->findChild<QAction *>(QStringLiteral("ActionCodePage1251"))->trigger();
        QCOMPARE(m_frame->database().codec().codePage(), 1251);
        QCOMPARE(m_form->LabelItemName->text(), QStringLiteral("Item 220"));
        QCOMPARE(m_rebuilds->count(), 0);
    }

    // In the workspace, a change shows the kept item's card once, read afresh.
    void workspaceShowsTheCardOnce()
    {
        m_frame->findChild<QAction *>(QStringLiteral("ActionLayoutWorkspace"))->trigger();
        QVERIFY(m_frame->workspace());
        m_frame->navigation()->showItem(Kept);
        QCOMPARE(m_frame->workspace()->selectedItem(), Kept);
        QSignalSpy shown(&m_frame->shown(), &kv::ShownItem::itemShown);
        QVERIFY(kv::fixtures::writeItemsFile(m_items, changedItems()));
        QVERIFY(rebuiltExactly(1));
        int keptShown = 0;
        for (const QList<QVariant> &arguments : std::as_const(shown))
            keptShown += arguments.constFirst().toInt() == Kept;
        QCOMPARE(keptShown, 1);
        QCOMPARE(m_frame->shown().card().name, QByteArray("Item 220 reforged"));
        m_frame->findChild<QAction *>(QStringLiteral("ActionLayoutClassic"))->trigger();
    }

    // Another file opened: the old one is no longer followed.
    void followsTheOpenedFile()
    {
        const QString other = QDir::toNativeSeparators(m_dir->filePath(QStringLiteral("other.dat")));
        QVERIFY(kv::fixtures::writeItemsFile(other, items(3)));
        m_form->OpenItemsFile(other);
        QCOMPARE(m_rebuilds->count(), 1);
        QCOMPARE(m_changes->files(), (QStringList{other, kv::CreationsFileNameFor(other)}));
        QVERIFY(kv::fixtures::writeItemsFile(other, items(4)));
        QVERIFY(rebuiltExactly(2));
        QCOMPARE(m_form->listedCount(), 4);
    }
};

QTEST_MAIN(TestFollowFiles)
#include "tst_followfiles.moc"
