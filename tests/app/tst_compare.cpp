// The comparison window: the menus' and the card's entries, adding items (a
// ninth drops the oldest), removing them and choosing the reference, the
// cells and their colours, "Only differences" and its setting, the copy in
// both forms, a dropped row, and following the game's files when they change.

#include "FrameMenuEntries.h"
#include "ListingFrame.h"
#include "features/compare/ComparisonActions.h"
#include "features/compare/ComparisonWindow.h"
#include "fixtures/RecordFiles.h"
#include "form/ListBoxes.h"
#include "form/TFormMain.h"
#include "frame/MainFrame.h"
#include "platform/MessageBox.h"

#include "database/ItemDatabase.h"
#include "database/ShownItem.h"
#include "settings/RegistryIniFile.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using kv::fixtures::makeItem;

namespace {

// 0 Short sword, 1 Long sword (better attack, higher requirement and price),
// 2 Club (the attack of 0, no price), 3..9 stones: ten items in all.
std::vector<ItemRecord> gameItems(qint16 longSwordAttack = 9, bool withClub = true)
{
    ItemRecord shortSword = makeItem("Short sword", "Kurzschwert", 2);
    shortSword.setPictureId(1);
    shortSword.setAttack(5);
    shortSword.setPrice(40);
    shortSword.setReqStrength(10);
    ItemRecord longSword = makeItem("Long sword", "Langschwert", 2);
    longSword.setPictureId(2);
    // A parameter so followsFileChange can rewrite the file with another attack: 12 against the
    // short sword's 5 shows as +7.
    longSword.setAttack(longSwordAttack);
    longSword.setPrice(90);
    longSword.setReqStrength(14);
    std::vector<ItemRecord> items{shortSword, longSword};
    // Without the club and stones the file holds only items 0 and 1, so item 2 is gone from it.
    if (!withClub)
        return items;
    ItemRecord club = makeItem("Club", "Keule", 2);
    // Attack 5 like the short sword, so the Attack row of items 0 and 2 holds one value.
    club.setAttack(5);
    items.push_back(club);
    // Stones 3 to 9 make ten items, enough for ninthDropsOldest to add nine.
    for (int stone = 3; stone <= 9; ++stone)
        items.push_back(makeItem("Stone " + QByteArray::number(stone)));
    return items;
}

// Row 0 holds the columns' remove buttons, not a field, so labels start at row 1.
QStringList rowLabels(const QTableWidget *grid)
{
    QStringList labels;
    for (int row = 1; row < grid->rowCount(); ++row)
        labels.append(grid->verticalHeaderItem(row)->text());
    return labels;
}

QStringList headers(const QTableWidget *grid)
{
    QStringList texts;
    for (int column = 0; column < grid->columnCount(); ++column)
        texts.append(grid->horizontalHeaderItem(column)->text());
    return texts;
}

// The cell of `field`'s row in `column`, or null.
QTableWidgetItem *cell(const QTableWidget *grid, const QString &field, int column)
{
    // From row 1 for the same reason as rowLabels.
    for (int row = 1; row < grid->rowCount(); ++row) {
        if (grid->verticalHeaderItem(row)->text() == field)
            return grid->item(row, column);
    }
    return nullptr;
}

} // namespace

class TestCompare : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_items;

    // A fresh frame for each test over the shared items file, which init rewrites before each
    // test.
    std::unique_ptr<MainFrame> openWindow() { return openListingFrame(m_items, true); }

    // Shows each item's card and adds it with Edit ▸ Add to comparison.
    static ComparisonWindow *addItems(MainFrame &frame, const std::vector<qint32> &items)
    {
        // Showing a card is what enables the add action, so each item is shown before the trigger.
        QAction *add = menusOf(frame)->addToComparisonAction;
        for (qint32 item : items) {
            frame.shown().show(item);
            add->trigger();
        }
        // The window the adds went to; tests use it without opening it through the View menu
        // first.
        return frame.comparison()->window();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        MessageBox::setAnswerAllForTesting(true);
        m_items = m_dir.filePath(QStringLiteral("items.dat"));
        QVERIFY(kv::fixtures::writeItemsFile(m_items, gameItems()));
        // The pictures the card draws for 1 and 2.
        for (int picture = 1; picture <= 2; ++picture) {
            QImage image(32, 32, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.fillRect(14, 2, 4, 24, picture == 1 ? QColor(Qt::darkGray) : QColor(Qt::darkBlue));
            painter.fillRect(8, 22, 16, 3, QColor(Qt::darkYellow));
            painter.end();
            QVERIFY(image.save(m_dir.filePath(QString::number(picture) + QStringLiteral(".bmp000.png"))));
        }
    }

    // Rewritten before each test, as followsFileChange leaves a different file behind.
    void init() { QVERIFY(kv::fixtures::writeItemsFile(m_items, gameItems())); }
    void cleanup() { QVERIFY2(MessageBox::takeShown().isEmpty(), "a message box was left unchecked"); }

    void menuEntries()
    {
        const auto frame = openWindow();
        QAction *open = menusOf(*frame)->comparisonAction;
        QAction *add = menusOf(*frame)->addToComparisonAction;
        QVERIFY(open && add);
        const FrameMenuEntries menus = menusOf(*frame);
        QVERIFY(menus->viewMenu->actions().contains(open));
        QVERIFY(menus->editMenu->actions().contains(add));
        QCOMPARE(open->text(), QStringLiteral("&Comparison"));
        QCOMPARE(add->text(), QStringLiteral("A&dd to comparison"));
        QVERIFY(open->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_K)));
        QVERIFY(add->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_D)));
        // On the card too; nothing to add without a card.
        QVERIFY(frame->form()->PanelItemInfo->actions().contains(add));
        QVERIFY(!add->isEnabled());
        frame->shown().show(1);
        QVERIFY(add->isEnabled());

        // One window per viewer, opened empty.
        QVERIFY(!frame->comparison()->window());
        // Opened with no columns; its status names the add action as the way to fill it.
        open->trigger();
        ComparisonWindow *window = frame->comparison()->window();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Compare items"));
        QCOMPARE(window->grid()->columnCount(), 0);
        QVERIFY(window->statusText().contains(QStringLiteral("Add to comparison")));
        // A second trigger shows the same window rather than making another.
        open->trigger();
        QCOMPARE(frame->findChildren<ComparisonWindow *>().size(), 1);
    }

    // Columns in the order added, the first the reference; a second add of
    // one keeps its place; the remove button and "Set as reference".
    void addRemoveReorder()
    {
        const auto frame = openWindow();
        // Item 0 twice: the second add appends nothing and says so in the status.
        ComparisonWindow *window = addItems(*frame, {0, 1, 0});
        QTableWidget *grid = window->grid();
        QCOMPARE(window->items(), (std::vector<qint32>{0, 1}));
        QCOMPARE(window->statusText(), QStringLiteral("0. Short sword is compared already."));
        QCOMPARE(headers(grid), (QStringList{"0. Short sword", "1. Long sword"}));
        // Beside the reference, each value carries its difference in brackets: 9 − 5 gives +4.
        QCOMPARE(cell(grid, "Attack", 1)->text(), QStringLiteral("9 (+4)"));
        QCOMPARE(cell(grid, "ReqStrength", 1)->text(), QStringLiteral("14 (+4)"));
        QCOMPARE(cell(grid, "Attack", 0)->text(), QStringLiteral("5"));
        // Higher attack is better, a higher requirement worse: two colours,
        // neither the plain text's.
        const QColor plain = cell(grid, "Attack", 0)->foreground().color();
        const QColor better = cell(grid, "Attack", 1)->foreground().color();
        const QColor worse = cell(grid, "ReqStrength", 1)->foreground().color();
        QVERIFY(better != worse && better != plain && worse != plain);
        // Price counts as worse when higher, like the requirement: 90 against 40.
        QCOMPARE(cell(grid, "Price", 1)->foreground().color(), worse);
        QVERIFY(cell(grid, "Attack", 1)->toolTip().contains(QStringLiteral("better")));
        QVERIFY(!grid->verticalHeaderItem(1)->toolTip().isEmpty());

        // The header's context menu makes the long sword the reference.
        QMenu menu;
        // Column 1's header menu; its first entry moves that column to the front.
        window->fillHeaderMenu(&menu, 1);
        QCOMPARE(menu.actions().first()->text(), QStringLiteral("Set as &reference"));
        menu.actions().first()->trigger();
        // Polled until it holds, so a reorder done later in the event loop still passes.
        QTRY_COMPARE(window->items(), (std::vector<qint32>{1, 0}));
        // Now the short sword is measured against the long one: 5 − 9, with a true minus sign, and
        // the colours swap with it.
        QCOMPARE(cell(grid, "Attack", 1)->text(), QStringLiteral("5 (\u22124)"));
        QCOMPARE(cell(grid, "Attack", 1)->foreground().color(), worse);
        QCOMPARE(cell(grid, "Price", 1)->foreground().color(), better);

        // The reference's remove button: the short sword is the reference now.
        auto *remove = grid->cellWidget(0, 0)->findChild<QToolButton *>();
        QVERIFY(remove);
        QTest::mouseClick(remove, Qt::LeftButton);
        // The reference removed, the short sword is left alone as the reference.
        QTRY_COMPARE(window->items(), std::vector<qint32>{0});
        QCOMPARE(window->statusText(), QStringLiteral("Removed 1. Long sword."));
        QCOMPARE(headers(grid), QStringList{"0. Short sword"});
        QCOMPARE(cell(grid, "Attack", 0)->text(), QStringLiteral("5"));
    }

    // Ctrl+D from the list shows the comparison beside the window without
    // taking the keys away: Down and Ctrl+D again add the next row.
    void addWithTheKeys()
    {
        const auto frame = openWindow();
        TFormMain *form = frame->form();
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        // Unticks the smithing-only filter and reloads, so the row count doesn't hang on what that
        // filter keeps.
        form->CheckListBoxFilter->setChecked(kv::SmithingOnlyRow, false);
        form->ReloadItemList();
        TListBox *list = form->ListBoxItems;
        QVERIFY(list->model()->rowCount() >= 2);
        // Clicks the first row, giving the list focus and a selection.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
        const qint32 first = form->selectedItem();
        QVERIFY(first >= 0);
        QTest::keyClick(list, Qt::Key_D, Qt::ControlModifier);
        ComparisonWindow *window = frame->comparison()->window();
        QVERIFY(window && window->isVisible());
        // A short wait so any activation the new window might take has happened before the frame
        // is checked.
        QTest::qWait(50);
        QCOMPARE(QApplication::activeWindow(), frame.get());
        QVERIFY(list->hasFocus());
        // Keys go to the focus widget, which must still be the list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        const qint32 second = form->selectedItem();
        QVERIFY(second >= 0 && second != first);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
        // Both added in the order picked, each the item of its row.
        QCOMPARE(window->items(), (std::vector<qint32>{first, second}));

        // View ▸ Comparison brings the window to the front, for its own keys.
        menusOf(*frame)->comparisonAction->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), window);
    }

    void ninthDropsOldest()
    {
        const auto frame = openWindow();
        // Eight fit: items 0 to 7 fill the window.
        ComparisonWindow *window = addItems(*frame, {0, 1, 2, 3, 4, 5, 6, 7});
        QCOMPARE(window->items().size(), size_t(8));
        QCOMPARE(window->statusText(), QStringLiteral("Added 7. Stone 7."));
        // Taken before the long status, to compare with after.
        const int width = window->width();
        addItems(*frame, {8});
        QCOMPARE(window->items(), (std::vector<qint32>{1, 2, 3, 4, 5, 6, 7, 8}));
        const QString said = QStringLiteral("Added 8. Stone 8; at most 8 items are compared, so the oldest, 0. Short "
                                            "sword, was removed.");
        QCOMPARE(window->statusText(), said);
        // A long status never widens the window (it wraps, whole in its tooltip),
        // however narrow the window is.
        QApplication::processEvents();
        QCOMPARE(window->width(), width);
        // The window's least width is below the status's one-line width, so the label must be
        // wrapping.
        QVERIFY(window->minimumSizeHint().width() < QFontMetrics(window->font()).horizontalAdvance(said));
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("LabelComparisonStatus"))->toolTip(), said);
        // Still eight columns: 0 went from the front, the rest moved left and 8 came in at the
        // end.
        QCOMPARE(window->grid()->columnCount(), 8);
        QCOMPARE(window->grid()->horizontalHeaderItem(0)->text(), QStringLiteral("1. Long sword"));
    }

    // The rows whose values are all one go; the choice is kept for the next
    // window.
    void onlyDifferences()
    {
        const auto frame = openWindow();
        ComparisonWindow *window = addItems(*frame, {0, 2});
        QTableWidget *grid = window->grid();
        QVERIFY(!window->onlyDifferences());
        // Items 0 and 2 differ in only some rows; with the box off all seven show.
        QCOMPARE(rowLabels(grid),
                 (QStringList{"Name", "NameAlternate", "PictureId", "Price", "ItemType", "Attack", "ReqStrength"}));
        window->findChild<QCheckBox *>(QStringLiteral("CheckBoxOnlyDifferences"))->click();
        // Attack and ItemType go: the two items hold the same values there.
        QCOMPARE(rowLabels(grid), (QStringList{"Name", "NameAlternate", "PictureId", "Price", "ReqStrength"}));

        // A store of its own, empty, so nothing the frame kept decides how a new window starts.
        kv::MemorySettingsStore settings;
        {
            // Scoped: the choice is read back after this window is gone.
            ComparisonWindow first(frame->database(), settings);
            QVERIFY(!first.onlyDifferences());
            first.setOnlyDifferences(true);
        }
        // Kept under Compare, Only differences; value_or gives an invalid QVariant if nothing was
        // kept, which fails the compare.
        QCOMPARE(settings.value(QStringLiteral("Compare"), QStringLiteral("Only differences")).value_or(QVariant()),
                 QVariant(true));
        ComparisonWindow second(frame->database(), settings);
        QVERIFY(second.onlyDifferences());
    }

    // Ctrl+C in the window: tab-separated text, and the same as CSV.
    void copy()
    {
        const auto frame = openWindow();
        ComparisonWindow *window = addItems(*frame, {0, 1});
        // Only differences on, so rows the two swords share, such as ItemType, aren't copied.
        window->setOnlyDifferences(true);
        QApplication::clipboard()->clear();
        window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), window);
        // Sent to the grid of the active window.
        QTest::keyClick(window->grid(), Qt::Key_C, Qt::ControlModifier);
        const QMimeData *mime = QApplication::clipboard()->mimeData();
        // Text form: tabs and \n, a header row of the column titles, then one row per shown field,
        // differences included.
        QCOMPARE(mime->text(), QStringLiteral("Field\t0. Short sword\t1. Long sword\n"
                                              "Name\tShort sword\tLong sword\n"
                                              "NameAlternate\tKurzschwert\tLangschwert\n"
                                              "PictureId\t1\t2\n"
                                              "Price\t40\t90 (+50)\n"
                                              "Attack\t5\t9 (+4)\n"
                                              "ReqStrength\t10\t14 (+4)\n"));
        // CSV under text/csv: the same cells with commas and \r\n line ends.
        QCOMPARE(mime->data(QStringLiteral("text/csv")),
                 QByteArray("Field,0. Short sword,1. Long sword\r\n"
                            "Name,Short sword,Long sword\r\n"
                            "NameAlternate,Kurzschwert,Langschwert\r\n"
                            "PictureId,1,2\r\n"
                            "Price,40,90 (+50)\r\n"
                            "Attack,5,9 (+4)\r\n"
                            "ReqStrength,10,14 (+4)\r\n"));
        // Six rows: the header row isn't counted.
        QCOMPARE(window->statusText(), QStringLiteral("Copied 6 rows."));
    }

    // A row dropped on the window (its number, or "<n>. <name>") is added.
    void droppedRow_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<std::vector<qint32>>("items");
        // Item numbers one to a line, added in the order given: 2, then 1, after the 0 already
        // there.
        QTest::newRow("list rows") << "application/x-kv-item-numbers" << QByteArray("2\n1") << std::vector<qint32>{0, 2, 1};
        // Text that starts with a number and a dot names that item.
        QTest::newRow("a row's text") << "text/plain" << QByteArray("2. Club") << std::vector<qint32>{0, 2};
        // A name alone adds nothing.
        QTest::newRow("other text") << "text/plain" << QByteArray("Club") << std::vector<qint32>{0};
    }

    void droppedRow()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, data);
        QFETCH(std::vector<qint32>, items);
        const auto frame = openWindow();
        ComparisonWindow *window = addItems(*frame, {0});
        QMimeData mime;
        mime.setData(format, data);
        const QPoint at = window->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(window, &enter);
        // The enter is accepted only when the data names an item to add.
        QCOMPARE(enter.isAccepted(), items.size() > 1);
        // The drop is sent even after a refused enter, and must then add nothing.
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(window, &drop);
        QCOMPARE(window->items(), items);
    }

    // The items are read afresh when the files change; one gone keeps its
    // column, greyed and headed "(not in the file)".
    void followsFileChange()
    {
        const auto frame = openWindow();
        ComparisonWindow *window = addItems(*frame, {0, 1, 2});
        QTableWidget *grid = window->grid();
        // Attack 12 and no club or stones: item 2 is no longer in the file.
        QVERIFY(kv::fixtures::writeItemsFile(m_items, gameItems(12, false)));
        // Rebuilt directly, so the test doesn't wait on the file watcher.
        frame->database().rebuild();
        // The missing item keeps its column and place.
        QCOMPARE(window->items(), (std::vector<qint32>{0, 1, 2}));
        QCOMPARE(headers(grid), (QStringList{"0. Short sword", "1. Long sword", "2. (not in the file)"}));
        // 12 − 5 gives +7 against the short sword.
        QCOMPARE(cell(grid, "Attack", 1)->text(), QStringLiteral("12 (+7)"));
        QCOMPARE(cell(grid, "Attack", 2)->text(), QString());
        // The gone item's grey is the palette's disabled text colour.
        const QColor grey = window->palette().color(QPalette::Disabled, QPalette::Text);
        QCOMPARE(grid->horizontalHeaderItem(2)->foreground().color(), grey);
        QCOMPARE(cell(grid, "Attack", 2)->foreground().color(), grey);

        // The language box names the columns.
        frame->form()->CheckBoxLanguage->setChecked(true);
        QCOMPARE(headers(grid), (QStringList{"0. Kurzschwert", "1. Langschwert", "2. (not in the file)"}));

        // Closed, it reads the file again when it opens.
        window->close();
        QVERIFY(kv::fixtures::writeItemsFile(m_items, gameItems()));
        frame->database().rebuild();
        menusOf(*frame)->comparisonAction->trigger();
        // The same grid pointer as before the close, so closing hid the window without deleting
        // it.
        QCOMPARE(headers(grid), (QStringList{"0. Kurzschwert", "1. Langschwert", "2. Keule"}));
        QCOMPARE(cell(grid, "Attack", 1)->text(), QStringLiteral("9 (+4)"));
    }

    // For the README.
    void screenshot()
    {
        const auto frame = openWindow();
        ComparisonWindow *window = addItems(*frame, {1, 0, 2});
        // A fixed size, so each run's picture is alike.
        window->resize(640, 400);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The folder is given by the build through KV_TEST_ARTIFACTS.
        const QString folder = QStringLiteral(KV_TEST_ARTIFACTS);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(window->grab().save(folder + QStringLiteral("/compare-window.png")));
    }
};

QTEST_MAIN(TestCompare)
#include "tst_compare.moc"
