/*
 * A Qt Test suite that drives the viewer's classic and workspace layouts through MainFrame, which
 * runs over an in-memory settings map that the tests read back after each frame is gone.
 * initTestCase writes three item files into one temporary directory: six plain items, a coal file
 * with 35 recipes, and 700 seeded random records. Most tests open a frame on one of these files
 * and switch it to the workspace through its layout action. They then compare the table's rows,
 * headers, selection, clipboard, saved settings or grabbed pixels with values worked out here.
 * init and cleanup empty MessageBox's record around every test, so a test must take any message
 * box it raises.
 */
#include "SharedSettingsStore.h"
#include "ListingFrame.h"
#include "form/CardText.h"
#include "features/navigation/ItemNavigation.h"
#include "features/navigation/UsedInPanel.h"
#include "form/ListBoxes.h"
#include "form/TFormMain.h"
#include "actions/ActionRegistry.h"
#include "frame/MainFrame.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "workspace/ItemTableModel.h"
#include "workspace/WorkspaceCard.h"
#include "workspace/WorkspaceWindow.h"
#include "fixtures/RecordFiles.h"

#include "database/ItemDatabase.h"
#include "database/ShownItem.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QDropEvent>
#include <QUrl>
#include <QHeaderView>
#include <QTableView>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QDialog>
#include <QTimer>
#include <QContextMenuEvent>
#include <QLabel>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <iterator>

using kv::fixtures::makeItem;

namespace {

// Rows of the filter list by position. The same numbers index the workspace's filter list, the
// classic form's check list and the database filter's rows array.
enum FilterRow { Armors = 0, Weapons = 5, SmithingOnly = 10 };

using Items = QList<qint32>;


// Reads each row back through the model's itemIndexAt, so the result is file item numbers in the
// table's current order, whatever header sort or find is active.
Items tableItems(const WorkspaceWindow &workspace)
{
    Items items;
    for (int row = 0; row < workspace.tableModel()->rowCount(); ++row)
        items.append(workspace.tableModel()->itemIndexAt(row));
    return items;
}

// Display titles of the horizontal header in column order; tests look a title up with indexOf to
// get the section that headerClicked takes.
QStringList headers(const WorkspaceWindow &workspace)
{
    QStringList titles;
    const ItemTableModel *model = workspace.tableModel();
    for (int column = 0; column < model->columnCount(); ++column)
        titles.append(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    return titles;
}

// The items of `records`, all listed in file order, as a header sort by
// `column` must put them: numbers as numbers, names byte by byte with the
// unnamed ("" or "-") below in file order either way, ties in file order.
Items sortedPlainly(const std::vector<ItemRecord> &records, const QString &column, bool descending)
{
    Items items;
    for (qint32 item = 0; item < qint32(records.size()); ++item)
        items.append(item);
    // Names compare as raw byte arrays, so bytes above 0x7f take part as they are, and a name that
    // is the start of another sorts before it.
    if (column == QLatin1String("Name")) {
        const auto name = [&](qint32 item) { return records[size_t(item)].Name().toByteArray(); };
        const auto named = [&](qint32 item) { return !name(item).isEmpty() && name(item) != "-"; };
        // Named items come before unnamed ones in either direction. Two unnamed items compare
        // equal, so stable_sort keeps them in file order. Only the comparison of two named items
        // is reversed when descending.
        std::stable_sort(items.begin(), items.end(), [&](qint32 a, qint32 b) {
            if (named(a) != named(b))
                return named(a);
            if (!named(a))
                return false;
            return descending ? name(b) < name(a) : name(a) < name(b);
        });
        return items;
    }
    // Price and BonusStrength come from the record; any other column, in practice "#", sorts by
    // the item number itself, so "#" descending is the file order reversed.
    const auto number = [&](qint32 item) -> int {
        if (column == QLatin1String("Price"))
            return records[size_t(item)].Price();
        if (column == QLatin1String("BonusStrength"))
            return records[size_t(item)].BonusStrength();
        return item;
    };
    // Strict < or > makes equal values ties, and stable_sort keeps ties in file order in both
    // directions. With m_items' prices, the three 100s (items 0, 2, 5) stay 0, 2, 5 whether the
    // sort is ascending or descending.
    std::stable_sort(items.begin(), items.end(),
                     [&](qint32 a, qint32 b) { return descending ? number(a) > number(b) : number(a) < number(b); });
    return items;
}

// WCAG's contrast ratio of two colours.
double contrast(const QColor &a, const QColor &b)
{
    // Each channel in 0..1 is linearised: small values are divided by 12.92, and larger ones go
    // through the 2.4 power curve. The linear channels are then weighted into one luminance.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter luminance goes on top, so the ratio is never below 1. Black against white gives
    // (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The best contrast to `background` of the pixels painted where an item
// view's row `index` has its check box (the left end of the row).
double checkBoxContrast(QAbstractItemView *view, const QModelIndex &index, const QColor &background)
{
    // Scrolls first so that visualRect lies inside the viewport that is grabbed next; a row out of
    // sight would sample nothing.
    view->scrollTo(index);
    // The grab is in device pixels, so logical coordinates are scaled by the image's
    // devicePixelRatio below.
    const QImage image = view->viewport()->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QRect row = view->visualRect(index);
    const int box = view->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view);
    // Takes the indicator width plus 4 logical pixels from the row's left edge, never more than
    // the row is wide, over the row's full height.
    const QRect area(row.left(), row.top(), std::min(box + 4, row.width()), row.height());
    // Starts at 1, the ratio of a colour with itself, so an area that falls wholly outside the
    // image reports no contrast at all.
    double best = 1;
    for (int y = int(area.top() * ratio); y <= int(area.bottom() * ratio); ++y) {
        for (int x = int(area.left() * ratio); x <= int(area.right() * ratio); ++x) {
            // Rounding the scaled bounds can step one pixel past the image; those points are
            // skipped.
            if (image.rect().contains(x, y))
                best = std::max(best, contrast(image.pixelColor(x, y), background));
        }
    }
    return best;
}

} // namespace

// The resizable layout: switching to it and back keeps the state, its table
// (columns, header sort, copying rows, the row kept through a rebuild), the
// Used in panel, the dark theme, and what it keeps in the settings.
class TestWorkspace : public QObject
{
    Q_OBJECT

private:
    // Holds all three fixture files for the whole run; QTemporaryDir removes it when the test
    // object is destroyed.
    QTemporaryDir m_dir;
    // Six items with prices, the fixture for order, find and copy checks; stored with native
    // separators because tests compare it with the database's file name.
    QString m_items;
    // Items 0 Anvil, 1 Coal and 2..36 Ingot N; each ingot's recipe uses Coal, giving the Used in
    // list its 35 entries.
    QString m_coal;
    // Enough rows for the table's sort to take its long way, with names
    // alike in their first eight or sixteen bytes, names that are the start
    // of others, bytes above 0x7f, and numbers either side of zero.
    QString m_many;
    // The records written to m_many, kept so sortedPlainly can work out expected orders; a
    // record's position is its item number.
    std::vector<ItemRecord> m_manyRecords;

    // Every frame opened here writes its settings into the caller's map. Tests read that map after
    // the frame closes, or hand it to the next frame.
    std::unique_ptr<MainFrame> openFrame(const QString &itemsFile, QMap<QString, QVariant> &settings)
    {
        return openListingFrame(itemsFile, false, std::make_unique<SharedSettingsStore>(settings));
    }

    // Switches the given frame by triggering the layout action found by object name, then returns
    // the frame's workspace window.
    static WorkspaceWindow *toWorkspace(MainFrame &frame)
    {
        frame.findChild<QAction *>(QStringLiteral("ActionLayoutWorkspace"))->trigger();
        return frame.workspace();
    }

private slots:
    // Runs once before any test. It builds every fixture file, and the tests only read them,
    // except those that open their own temporary directory.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Set once for the whole run, before any frame is opened.
        MessageBox::setAnswerAllForTesting(true);
        m_items = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("items.dat")));
        // Item 5 has an empty name and alternate name; it is the unnamed row that must stay last
        // in both name sorts.
        std::vector<ItemRecord> records{makeItem("Sword", "Schwert", 2), makeItem("Shield", "Schild", 3),
                                        makeItem("Axe", "Topor", 2),     makeItem("Spear", "Speer", 2),
                                        makeItem("Ring", "Ring", 4),     makeItem("", "", 99)};
        // Indexed like records. Spear (item 3) at 50 is the cheapest and Ring (item 4) at 2000 the
        // dearest, and the three 100s test that ties keep file order.
        const quint16 prices[] = {100, 500, 100, 50, 2000, 100};
        for (size_t i = 0; i < records.size(); ++i)
            records[i].setPrice(prices[i]);
        QVERIFY(kv::fixtures::writeItemsFile(m_items, records));

        // Coal, an ingredient of 35 items (0 in a recipe is no ingredient).
        QDir().mkpath(m_dir.filePath(QStringLiteral("coal")));
        m_coal = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("coal/items.dat")));
        // Anvil and Coal are items 0 and 1, so the ingot pushed for i lands at item number i.
        std::vector<ItemRecord> coal{makeItem("Anvil", {}, 99), makeItem("Coal", "Kohle", 99)};
        std::vector<CreationRecord> recipes;
        // i runs from 2 to 36, giving 35 recipes whose product is item i and whose first
        // ingredient is item 1, Coal.
        for (int i = 2; i <= 36; ++i) {
            coal.push_back(makeItem("Ingot " + QByteArray::number(i), {}, 99));
            CreationRecord recipe;
            recipe.setProduct(qint16(i));
            recipe.setIngredient1(1);
            recipes.push_back(recipe);
        }
        QVERIFY(kv::fixtures::writeItemsFile(m_coal, coal));
        QVERIFY(kv::fixtures::writeCreationsFile(m_dir.filePath(QStringLiteral("coal/itemcreations.dat")), recipes));

        QDir().mkpath(m_dir.filePath(QStringLiteral("many")));
        m_many = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("many/items.dat")));
        // Nine starts: prefixes of one another, two differing only in their last byte, one
        // beginning with a byte above 0x7f, and the two unnamed forms "-" and "".
        const char *starts[] = {"Iron Swo", "Iron Sword", "Iron Sword of Fire", "Iron Sword of Firf",
                                "\xc5" "bel Axe", "Axe", "Axe of the Deep North Wind", "-", ""};
        // A fixed seed gives the same 700 records on every run, so failures repeat.
        QRandomGenerator random(15);
        for (int i = 0; i < 700; ++i) {
            // Picks one of the nine starts with equal chance.
            QByteArray name = starts[random.bounded(int(std::size(starts)))];
            // Unnamed starts get no tail, so they stay exactly "-" or "" and are counted as
            // unnamed by sortedPlainly.
            if (!name.isEmpty() && name != "-") {
                // One time in four (when bounded(4) is 0) a tail of 1 to 13 bytes is added; each
                // byte is 'a' to 'c' or 0xe0 to 0xe2.
                for (int tail = random.bounded(4) ? 0 : random.bounded(1, 14); tail > 0; --tail)
                    name += char(random.bounded(2) ? 'a' + random.bounded(3) : 0xe0 + random.bounded(3));
            }
            ItemRecord record = makeItem(name);
            // bounded(-300, 301) excludes its upper bound, so strengths run from -300 to 300,
            // either side of zero.
            record.setBonusStrength(qint16(random.bounded(-300, 301)));
            // Covers the whole quint16 range, 0 to 65535.
            record.setPrice(quint16(random.bounded(65536)));
            m_manyRecords.push_back(record);
        }
        QVERIFY(kv::fixtures::writeItemsFile(m_many, m_manyRecords));
    }

    // Empties the record of shown message boxes, so cleanup judges only what this test raised.
    void init() { MessageBox::takeShown(); }

    // Fails any test that raised a message box without taking it from the record.
    void cleanup() { QVERIFY2(MessageBox::takeShown().isEmpty(), "a message box was left unchecked"); }

    // The file, list, filters, find text, shown item and history stay; the
    // choice is kept and the next start opens in it.
    void switchingKeepsState()
    {
        // Declared outside the inner block so it outlives the first frame; the second frame below
        // starts from what the first one saved.
        QMap<QString, QVariant> settings;
        {
            const auto frame = openFrame(m_items, settings);
            frame->navigation()->showItem(1);
            frame->navigation()->showItem(3);
            frame->findField()->setText(QStringLiteral("s"));
            // Stored as an int so the later comparison shows that switching layouts adds no
            // history step.
            const int historyBefore = int(frame->shown().history().canGoBack());

            WorkspaceWindow *workspace = toWorkspace(*frame);
            QVERIFY(workspace);
            QVERIFY(workspace->isVisible());
            QVERIFY(!frame->isVisible());
            QCOMPARE(frame->findField()->window(), workspace);
            QCOMPARE(frame->findField()->text(), QStringLiteral("s"));
            // The find "s" keeps Sword, Shield and Spear (items 0, 1, 3); Axe, Ring and the
            // unnamed item have no "s" in either name.
            QCOMPARE(tableItems(*workspace), (Items{0, 1, 3}));
            QCOMPARE(frame->shown().item(), 3);
            QCOMPARE(workspace->selectedItem(), 3);
            // Compared with the value taken before the switch: switching must neither add nor
            // remove a history step.
            QCOMPARE(int(frame->shown().history().canGoBack()), historyBefore);
            QCOMPARE(workspace->windowTitle(), QStringLiteral("items.dat \u2014 KV Item Viewer"));
            // Both minimum sides are checked, 640 wide and 480 high.
            QVERIFY(workspace->minimumSize().width() >= 640 && workspace->minimumSize().height() >= 480);
            const auto *rows = workspace->filtersDock()->findChild<QListWidget *>();
            // The filter rows show the state the classic form had: Weapons checked, the
            // smithing-only row unchecked.
            QCOMPARE(rows->item(Weapons)->checkState(), Qt::Checked);
            QCOMPARE(rows->item(SmithingOnly)->checkState(), Qt::Unchecked);

            // Going back in the workspace goes through the same history.
            frame->actions()->action(QStringLiteral("ActionBack"))->trigger();
            // History was 1 then 3, so one Back in the workspace shows item 1 again, and the
            // table's selection follows it.
            QCOMPARE(frame->shown().item(), 1);
            QCOMPARE(workspace->selectedItem(), 1);

            frame->findChild<QAction *>(QStringLiteral("ActionLayoutClassic"))->trigger();
            QVERIFY(frame->isVisible());
            QVERIFY(!workspace->isVisible());
            // The find field moves between windows with the layout; here it is back in the classic
            // frame.
            QCOMPARE(frame->findField()->window(), frame.get());
            QCOMPARE(frame->form()->ListBoxItems->selectedRow(), 1);
            QCOMPARE(frame->shown().item(), 1);
            // Switching back to the workspace means the viewer is closed from it, so the layout
            // saved at close is "workspace".
            toWorkspace(*frame);
            workspace->close(); // closes the viewer
        }
        QCOMPARE(settings.value(QStringLiteral("Display/Layout")).toString(), QStringLiteral("workspace"));

        // Built directly rather than through openFrame; showWindow must open the saved layout
        // without any action being triggered.
        MainFrame next(m_items, std::make_unique<SharedSettingsStore>(settings));
        next.showWindow();
        QCOMPARE(next.currentLayout(), MainFrame::Layout::Workspace);
        QVERIFY(next.workspace() && next.workspace()->isVisible());
        QVERIFY(!next.isVisible());
        // Switching to classic before closing must overwrite the saved layout with "classic".
        next.findChild<QAction *>(QStringLiteral("ActionLayoutClassic"))->trigger();
        next.close();
        QCOMPARE(settings.value(QStringLiteral("Display/Layout")).toString(), QStringLiteral("classic"));
    }

    // The sort key's column follows the list's sort; the columns chosen are
    // kept, unknown names left out.
    void columnsAndTheirSettings()
    {
        QMap<QString, QVariant> settings;
        {
            const auto frame = openFrame(m_items, settings);
            WorkspaceWindow *workspace = toWorkspace(*frame);
            // With no sort key column and no chosen columns, only the three fixed columns show.
            QCOMPARE(headers(*workspace), (QStringList{"#", "Name", "Alternate name"}));
            kv::SortSettings byPrice;
            // Rebuilding with these sort settings must add the sort key's column, Price, after the
            // three fixed ones.
            byPrice.mode = 4;
            byPrice.propertyEntry = 4;
            frame->database().rebuild(frame->database().filter(), byPrice);
            QCOMPARE(headers(*workspace), (QStringList{"#", "Name", "Alternate name", "Price"}));
            kv::SortSettings byStrength;
            byStrength.mode = 2;
            // A different sort key replaces the key column rather than adding a second one.
            frame->database().rebuild(frame->database().filter(), byStrength);
            QCOMPARE(headers(*workspace), (QStringList{"#", "Name", "Alternate name", "BonusStrength"}));
            QVERIFY(ItemTableModel::availableColumns().contains(QStringLiteral("BonusFishing")));

            // Names are matched without regard to case and stored in their own spelling; "Bogus"
            // is dropped, and the order given is kept.
            workspace->tableModel()->setExtraColumns({"reqlevel", "Recipe", "Bogus", "PRICE"});
            QCOMPARE(workspace->tableModel()->extraColumns(), (QStringList{"ReqLevel", "Recipe", "Price"}));
            // Columns are #, Name, Alternate name, BonusStrength (the key), then ReqLevel, Recipe
            // and Price, so column 6 of row 0 is Sword's price, 100.
            QCOMPARE(workspace->tableModel()->cellText(0, 6), QStringLiteral("100"));
            // Sorted by price, the chosen Price column is the sort key's.
            frame->database().rebuild(frame->database().filter(), byPrice);
            // Price, both chosen and the key, shows once, in the key's place after the fixed
            // columns. The chosen list still holds it third, so the choice outlives this sort.
            QCOMPARE(headers(*workspace), (QStringList{"#", "Name", "Alternate name", "Price", "ReqLevel", "Recipe"}));
            QCOMPARE(workspace->tableModel()->extraColumns(), (QStringList{"ReqLevel", "Recipe", "Price"}));
            workspace->close();
        }
        // A copy, so this frame reads exactly what the first one saved at close.
        QMap<QString, QVariant> again = settings;
        {
            MainFrame frame(m_items, std::make_unique<SharedSettingsStore>(again));
            frame.showWindow();
            QVERIFY(frame.workspace());
            QCOMPARE(frame.workspace()->tableModel()->extraColumns(), (QStringList{"ReqLevel", "Recipe", "Price"}));
            frame.workspace()->close();
        }
    }

    // The Columns dialog, by the keys: it opens in its filter; typing
    // narrows the hundred fields and makes the first one shown current; Down
    // goes into the list, Space checks the row that shows (never one the
    // filter hid); a checked one is added after those chosen before. The
    // names, columns of their own, are not offered.
    void columnsDialog_data()
    {
        // Text typed into the dialog's filter field.
        QTest::addColumn<QString>("typed");
        // Rows the dialog still shows after the typing, in list order.
        QTest::addColumn<QStringList>("shown");
        // The chosen columns once the dialog is accepted.
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("one field") << "FISH" << QStringList{"BonusFishing"} << QStringList{"Price", "BonusFishing"};
        QTest::newRow("the name hidden by the filter") << "reqle" << QStringList{"ReqLevel"}
                                                       << QStringList{"Price", "ReqLevel"};
        QTest::newRow("names not offered") << "name" << QStringList{} << QStringList{"Price"};
        QTest::newRow("nothing shown") << "zzz" << QStringList{} << QStringList{"Price"};
    }

    // Opens the dialog from an active workspace with Price already chosen, then drives it by the
    // keys alone.
    void columnsDialog()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, columns);
        QMap<QString, QVariant> settings;
        const auto frame = openFrame(m_items, settings);
        WorkspaceWindow *workspace = toWorkspace(*frame);
        workspace->tableModel()->setExtraColumns({"Price"});
        QStringList listed;
        bool startsInFilter = false;
        bool downIntoList = false;
        // chooseColumns blocks in the dialog's loop, so the keystrokes run from a zero timer that
        // fires inside that loop. If the dialog or its widgets aren't found, it rejects or
        // returns, the flags stay false and the checks below fail.
        QTimer::singleShot(0, workspace, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            auto *filter = dialog->findChild<QLineEdit *>(QStringLiteral("ColumnFilter"));
            auto *list = dialog->findChild<QListWidget *>(QStringLiteral("ColumnChoices"));
            if (!filter || !list) {
                dialog->reject();
                return;
            }
            startsInFilter = dialog->focusWidget() == filter;
            QTest::keyClicks(filter, typed);
            // Collects only the rows the filter left visible, the ones a user could see.
            for (int row = 0; row < list->count(); ++row) {
                if (!list->item(row)->isHidden())
                    listed.append(list->item(row)->text());
            }
            // Down in the filter field must move focus into the list; the flag records whether it
            // did.
            QTest::keyClick(filter, Qt::Key_Down);
            downIntoList = dialog->focusWidget() == list;
            // Space toggles the current row. When the filter hides every row, nothing may be
            // checked, and the chosen columns stay {"Price"}.
            QTest::keyClick(list, Qt::Key_Space);
            dialog->accept();
        });
        workspace->chooseColumns();
        QVERIFY(startsInFilter);
        QVERIFY(downIntoList);
        QCOMPARE(listed, shown);
        QCOMPARE(workspace->tableModel()->extraColumns(), columns);
        // Name must appear exactly once whatever was chosen, since names are never offered as
        // extra columns.
        QCOMPARE(headers(*workspace).count(QStringLiteral("Name")), 1);
        workspace->close();
    }

    // Whatever the settings hold, the workspace opens with its defaults.
    void garbageSettings_data()
    {
        // Each value below is stored raw under its key, whatever its type or content.
        QTest::addColumn<QVariant>("layout");
        QTest::addColumn<QVariant>("state");
        QTest::addColumn<QVariant>("geometry");
        QTest::addColumn<QVariant>("columns");
        QTest::newRow("wrong types") << QVariant("workspace") << QVariant(42) << QVariant(QVariantList{1, 2})
                                     << QVariant(3.5);
        QTest::newRow("truncated state") << QVariant("workspace") << QVariant(QStringLiteral("AAAA/w=="))
                                         << QVariant(QStringLiteral("AdnQywAD")) << QVariant(QStringLiteral(",,,"));
        QTest::newRow("not base64") << QVariant("WORKSPACE") << QVariant(QStringLiteral("@@@%%%"))
                                    << QVariant(QStringLiteral("\u00ff\u00fe")) << QVariant(QStringList{"nope", "Price"});
        QTest::newRow("unknown layout") << QVariant("tiles") << QVariant() << QVariant() << QVariant();
    }

    // One row of garbage per run; the frame must open without failing and must fall back to
    // defaults wherever a value can't be used.
    void garbageSettings()
    {
        QFETCH(QVariant, layout);
        QFETCH(QVariant, state);
        QFETCH(QVariant, geometry);
        QFETCH(QVariant, columns);
        // The state value is also stored as the dark theme setting, so that setting receives
        // garbage too, and the theme must stay off.
        QMap<QString, QVariant> settings{{"Display/Layout", layout}, {"Workspace/State", state},
                                         {"Workspace/Geometry", geometry}, {"Workspace/Columns", columns},
                                         {"Display/Dark theme", state}};
        MainFrame frame(m_items, std::make_unique<SharedSettingsStore>(settings));
        frame.showWindow();
        // The layout name is compared without regard to case, so "WORKSPACE" opens the workspace
        // and "tiles" falls back to classic.
        const bool workspace = layout.toString().compare(QStringLiteral("workspace"), Qt::CaseInsensitive) == 0;
        QCOMPARE(frame.currentLayout(), workspace ? MainFrame::Layout::Workspace : MainFrame::Layout::Classic);
        QVERIFY(!frame.isDarkTheme());
        // In the classic case, the window is opened by hand so the same checks cover it.
        WorkspaceWindow *window = workspace ? frame.workspace() : toWorkspace(frame);
        // Unreadable geometry must still leave a window of at least 640 by 480.
        QVERIFY(window->width() >= 640 && window->height() >= 480);
        QVERIFY(window->cardDock()->isVisibleTo(window));
        // Whatever the columns setting held, every extra column left must be one the model offers.
        for (const QString &column : window->tableModel()->extraColumns())
            QVERIFY(ItemTableModel::availableColumns().contains(column));
        window->close();
        // Replaced at the save.
        QVERIFY(!QByteArray::fromBase64(settings.value(QStringLiteral("Workspace/State")).toString().toLatin1())
                     .isEmpty());
        // After the close, the stored state must decode as base64 to something non-empty, and the
        // columns setting must be readable as a string.
        QVERIFY(settings.value(QStringLiteral("Workspace/Columns")).canConvert<QString>());
    }

    // The window opens whole on the screen's free area: by default, and with
    // a geometry stored on a larger screen or placed beyond this one.
    void wholeOnTheScreen_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::newRow("default") << QRect();
        QTest::newRow("larger than the screen") << QRect(100, 100, 3000, 2000);
        QTest::newRow("beyond the screen") << QRect(5000, 4000, 700, 500);
    }

    // The stored geometry comes from a real window placed at the given rectangle, so it is in the
    // form the workspace restores.
    void wholeOnTheScreen()
    {
        QFETCH(QRect, stored);
        QMap<QString, QVariant> settings{{"Display/Layout", "workspace"}};
        // An invalid QRect marks the default row; nothing is stored and the window places itself.
        if (stored.isValid()) {
            // A throwaway window whose saveGeometry, as base64 text, is what the workspace finds
            // under its geometry key.
            QMainWindow elsewhere;
            elsewhere.setGeometry(stored);
            settings.insert(QStringLiteral("Workspace/Geometry"), QString::fromLatin1(elsewhere.saveGeometry().toBase64()));
        }
        MainFrame frame(m_items, std::make_unique<SharedSettingsStore>(settings));
        frame.showWindow();
        WorkspaceWindow *window = frame.workspace();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect available = window->screen()->availableGeometry();
        // On failure, the message gives the frame geometry actually used.
        QVERIFY2(available.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(window->frameGeometry().x())
                                .arg(window->frameGeometry().y())
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())));
        window->close();
    }

    // The table opens at its left edge ("#" in sight), its columns sized to
    // what they show: the numbers whole, the names giving way first, and no
    // sideways scrolling unless the names are as narrow as they get.
    void opensAtTheLeftEdgeWithColumnsFitted_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::newRow("long names, the screen's room") << m_many << QSize();
        QTest::newRow("long names, a wide window") << m_many << QSize(1600, 700);
        QTest::newRow("short names") << m_items << QSize();
    }

    // The sizes of every column are checked against what each needs, then whole widths against the
    // room the viewport has.
    void opensAtTheLeftEdgeWithColumnsFitted()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QMap<QString, QVariant> settings{{"Display/Layout", "workspace"}};
        if (size.isValid()) {
            QMainWindow stored;
            // A stored window at the origin with the given size; QSize() leaves the geometry to
            // the default.
            stored.setGeometry(QRect(QPoint(0, 0), size));
            settings.insert(QStringLiteral("Workspace/Geometry"), QString::fromLatin1(stored.saveGeometry().toBase64()));
        }
        MainFrame frame(file, std::make_unique<SharedSettingsStore>(settings));
        frame.showWindow();
        WorkspaceWindow *window = frame.workspace();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTest::qWait(50); // the columns are fitted once the docks have their room
        QTableView *table = window->table();
        QHeaderView *header = table->horizontalHeader();

        QCOMPARE(table->horizontalScrollBar()->value(), 0);
        QCOMPARE(table->columnViewportPosition(0), 0);
        // The narrowest a name column may become: twelve advances of 'x' in the table's font.
        const int minimumName = table->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 12;
        int total = 0;
        bool namesCut = false;
        for (int column = 0; column < header->count(); ++column) {
            const int width = table->columnWidth(column);
            // The width a column needs to show everything: the larger of its header's hint and its
            // cells' hint.
            const int shown = std::max(header->sectionSizeHint(column), static_cast<const QAbstractItemView *>(table)->sizeHintForColumn(column));
            total += width;
            // Name columns may shrink to the smaller of their need and the minimum; namesCut
            // records whether either one is narrower than its content.
            if (column == ItemTableModel::NameColumn || column == ItemTableModel::AlternateColumn) {
                QVERIFY2(width >= std::min(shown, minimumName), qPrintable(QString::number(column)));
                namesCut = namesCut || width < shown;
            } else {
                QVERIFY2(width >= shown, qPrintable(QStringLiteral("column %1: %2 < %3").arg(column).arg(width).arg(shown)));
            }
        }
        const int room = table->viewport()->width();
        // When the columns overflow the viewport, both name columns must already be at the
        // minimum, so names give way fully before any sideways scrolling. Otherwise there is no
        // horizontal range at all.
        if (total > room) {
            QCOMPARE(table->columnWidth(ItemTableModel::NameColumn), minimumName);
            QCOMPARE(table->columnWidth(ItemTableModel::AlternateColumn), minimumName);
        } else {
            QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        }
        // The six short names must always fit in full.
        if (file == m_items)
            QVERIFY(!namesCut);
        window->close();
    }

    // Expected orders after clicking a header. For example, names ascending give Axe 2, Ring 4,
    // Shield 1, Spear 3, Sword 0, then the unnamed 5; a third click returns to file order.
    void headerSort_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<Items>("order");
        QTest::newRow("names") << "Name" << 1 << Items{2, 4, 1, 3, 0, 5};
        QTest::newRow("names down, unnamed below") << "Name" << 2 << Items{0, 3, 1, 4, 2, 5};
        QTest::newRow("names, back to the list") << "Name" << 3 << Items{0, 1, 2, 3, 4, 5};
        QTest::newRow("alternate names") << "Alternate name" << 1 << Items{4, 1, 0, 3, 2, 5};
        QTest::newRow("numbers as numbers, ties in list order") << "Price" << 1 << Items{3, 0, 2, 5, 1, 4};
        QTest::newRow("numbers down, ties in list order") << "Price" << 2 << Items{4, 1, 0, 2, 5, 3};
        QTest::newRow("item numbers down") << "#" << 2 << Items{5, 4, 3, 2, 1, 0};
    }

    // Each row clicks one header a number of times from file order, with Price chosen so the
    // numeric case has a column.
    void headerSort()
    {
        QFETCH(QString, column);
        QFETCH(int, clicks);
        QFETCH(Items, order);
        QMap<QString, QVariant> settings;
        const auto frame = openFrame(m_items, settings);
        WorkspaceWindow *workspace = toWorkspace(*frame);
        workspace->tableModel()->setExtraColumns({"Price"});
        // Looks up the header by its title so the section number follows the current columns.
        const int section = int(headers(*workspace).indexOf(column));
        QVERIFY(section >= 0);
        // Item 3 is shown before sorting, to check that the selection follows the item rather than
        // staying on the row.
        frame->navigation()->showItem(3);
        for (int i = 0; i < clicks; ++i)
            workspace->headerClicked(section);
        QCOMPARE(tableItems(*workspace), order);
        // The shown item's row moves with it.
        QCOMPARE(workspace->selectedItem(), 3);
        // Narrowing keeps the header's order.
        frame->findField()->setText(QStringLiteral("price>=100"));
        // "price>=100" drops only Spear (item 3, price 50); the others must stay in the header's
        // order, not return to file order.
        Items narrowed = order;
        narrowed.removeAll(3);
        QCOMPARE(tableItems(*workspace), narrowed);
        workspace->close();
    }

    // Four columns, each in both directions, give eight rows.
    void headerSortOfManyRows_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("descending");
        for (const char *column : {"Name", "BonusStrength", "Price", "#"}) {
            QTest::addRow("%s", column) << column << false;
            QTest::addRow("%s down", column) << column << true;
        }
    }

    // Compares the 700-row table after the header click with sortedPlainly's order for the same
    // records.
    void headerSortOfManyRows()
    {
        QFETCH(QString, column);
        QFETCH(bool, descending);
        QMap<QString, QVariant> settings;
        const auto frame = openFrame(m_many, settings);
        WorkspaceWindow *workspace = toWorkspace(*frame);
        workspace->tableModel()->setExtraColumns({"BonusStrength", "Price"});
        const int section = int(headers(*workspace).indexOf(column));
        QVERIFY(section >= 0);
        // One click sorts ascending and a second click sorts descending.
        for (int i = 0; i < (descending ? 2 : 1); ++i)
            workspace->headerClicked(section);
        QCOMPARE(tableItems(*workspace), sortedPlainly(m_manyRecords, column, descending));
        workspace->close();
    }

    // The order follows the rows the find leaves, either way.
    void headerSortFollowsTheFind()
    {
        QMap<QString, QVariant> settings;
        const auto frame = openFrame(m_many, settings);
        WorkspaceWindow *workspace = toWorkspace(*frame);
        const int name = int(headers(*workspace).indexOf(QStringLiteral("Name")));
        // The expected full sorted order narrowed to names that start with "Iron Sword of Firf".
        // Tails hold only a to c and bytes above 0x7f, so no other name can contain "Firf".
        const auto firf = [this](bool descending) {
            Items items;
            for (qint32 item : sortedPlainly(m_manyRecords, QStringLiteral("Name"), descending)) {
                if (m_manyRecords[size_t(item)].Name().startsWith("Iron Sword of Firf"))
                    items.append(item);
            }
            return items;
        };
        // At least two such rows are needed, or the order would prove nothing.
        QVERIFY(firf(false).size() > 1);
        // Sorts before the find, so the find must keep the order already chosen.
        workspace->headerClicked(name);
        frame->findField()->setText(QStringLiteral("Firf"));
        QCOMPARE(tableItems(*workspace), firf(false));
        // A second click while the find is active must reverse only the rows it left.
        workspace->headerClicked(name);
        QCOMPARE(tableItems(*workspace), firf(true));
        workspace->close();
    }

    // Enter in the find field shows the first row the table shows, in the
    // header sort's order.
    void findEnterTakesTheFirstRowShown()
    {
        QMap<QString, QVariant> settings;
        const auto frame = openFrame(m_items, settings);
        WorkspaceWindow *workspace = toWorkspace(*frame);
        workspace->tableModel()->setExtraColumns({"Price"});
        const int price = int(headers(*workspace).indexOf(QStringLiteral("Price")));
        // Two clicks sort by price from dearest to cheapest.
        workspace->headerClicked(price);
        workspace->headerClicked(price); // the dearest first
        frame->findField()->setFocus();
        QTest::keyClicks(frame->findField(), QStringLiteral("s"));
        // The find keeps 0, 1 and 3; by price descending, that is Shield 500, Sword 100, Spear 50.
        QCOMPARE(tableItems(*workspace), (Items{1, 0, 3}));
        // Return must show item 1, the first row of the table, and not item 0, the first of the
        // file.
        QTest::keyClick(frame->findField(), Qt::Key_Return);
        QCOMPARE(frame->shown().item(), 1);
        QCOMPARE(workspace->selectedItem(), 1);
        workspace->close();
    }

    // An empty list says what is true, inside the list of either layout: a
    // file that went away, an empty file, a find that keeps nothing.
    void emptyStatesSayWhy_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("inWorkspace");
        for (const char *state : {"gone", "empty", "no match"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, classic").arg(state))) << state << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, workspace").arg(state))) << state << true;
        }
    }

    void emptyStatesSayWhy()
    {
        QFETCH(QString, state);
        QFETCH(bool, inWorkspace);
        // A directory of its own, because the test deletes or empties the file.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString items = QDir::toNativeSeparators(dir.filePath(QStringLiteral("items.dat")));
        QVERIFY(kv::fixtures::writeItemsFile(items, {makeItem("Sword", "Schwert", 2)}));
        QMap<QString, QVariant> settings;
        const auto frame = openFrame(items, settings);
        WorkspaceWindow *workspace = inWorkspace ? toWorkspace(*frame) : nullptr;
        QString hint;
        if (state == QLatin1String("gone")) {
            // The file is removed before the rebuild, so the list is built from a file that is
            // gone.
            QVERIFY(QFile::remove(items));
            frame->database().rebuild();
            hint = QStringLiteral("\"%1\" is gone; the list returns when it does.").arg(items);
        } else if (state == QLatin1String("empty")) {
            QFile file(items);
            // Truncated to zero bytes: the file exists but has no records.
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.close();
            frame->database().rebuild();
            hint = QStringLiteral("\"%1\" is empty.").arg(items);
        } else {
            frame->findField()->setText(QStringLiteral("zzz"));
            hint = QStringLiteral("No item matches \"zzz\".");
        }
        // In the workspace, the file is then restored and rebuilt, to check that the hint clears
        // once a row is back.
        if (workspace) {
            QCOMPARE(workspace->tableModel()->rowCount(), 0);
            QCOMPARE(workspace->tableHint(), hint);
            QCOMPARE(workspace->table()->accessibleDescription(), hint);
            frame->findField()->clear();
            QVERIFY(kv::fixtures::writeItemsFile(items, {makeItem("Sword", "Schwert", 2)}));
            frame->database().rebuild();
            QCOMPARE(workspace->tableModel()->rowCount(), 1);
            QVERIFY(workspace->tableHint().isEmpty());
            workspace->close();
        } else {
            // The classic list gives the same text as its placeholder and its accessible
            // description.
            QCOMPARE(frame->form()->ListBoxItems->placeholderText(), hint);
            QCOMPARE(frame->form()->ListBoxItems->accessibleDescription(), hint);
        }
    }

    // A scroll bar's thumb reads as the place of the view: darker than the
    // groove, at the top while the top is shown, at the bottom at the end.
    void scrollThumbShowsThePlace()
    {
        QMap<QString, QVariant> settings;
        const auto frame = openFrame(m_many, settings);
        WorkspaceWindow *workspace = toWorkspace(*frame);
        QVERIFY(QTest::qWaitForWindowExposed(workspace));
        QScrollBar *bar = workspace->table()->verticalScrollBar();
        // Waits until layout has given the 700 rows a vertical range and the bar shows.
        QTRY_VERIFY(bar->maximum() > 0 && bar->isVisible());
        const auto lightness = [bar](bool atTop) {
            const QImage image = bar->grab().toImage();
            const qreal ratio = image.devicePixelRatio();
            // Just past the arrow button at that end.
            const int y = atTop ? bar->width() + 4 : bar->height() - bar->width() - 5;
            // Samples the bar's middle column, scaled to device pixels.
            return image.pixelColor(int(bar->width() / 2 * ratio), int(y * ratio)).lightness();
        };
        bar->setValue(bar->minimum());
        // With the view at its top, the sample at the top must be the darker one, where the thumb
        // lies, and the other way round at the end.
        QVERIFY2(lightness(true) < lightness(false), "the top of the view shows no thumb at the top");
        bar->setValue(bar->maximum());
        QVERIFY2(lightness(false) < lightness(true), "the end of the view shows no thumb at the bottom");
        workspace->close();
    }

    // Quit ends the viewer from either layout: no window of it stays.
    void quitFromEitherLayout_data()
    {
        QTest::addColumn<bool>("inWorkspace");
        QTest::newRow("classic") << false;
        QTest::newRow("workspace") << true;
    }

    void quitFromEitherLayout()
    {
        QFETCH(bool, inWorkspace);
        QMap<QString, QVariant> settings;
        const auto frame = openFrame(m_items, settings);
        if (inWorkspace)
            toWorkspace(*frame);
        frame->actions()->action(QStringLiteral("ActionQuit"))->trigger();
        // Every top-level widget must be hidden; the failing window's object name goes into the
        // message.
        for (const QWidget *window : QApplication::topLevelWidgets())
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
        // Quitting from the workspace still saves the layout as "workspace".
        if (inWorkspace)
            QCOMPARE(settings.value(QStringLiteral("Display/Layout")).toString(), QStringLiteral("workspace"));
    }

    void headerSortOfAnotherFile_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<Items>("order");
        QTest::newRow("names") << "Name" << Items{2, 4, 1, 3, 0, 5};
        // Price values come from the newly opened file's records, not from the 700-row file sorted
        // before.
        QTest::newRow("numbers from the records") << "Price" << Items{3, 0, 2, 5, 1, 4};
    }

    // Another file opened under a header sort is sorted by its own rows and
    // records.
    void headerSortOfAnotherFile()
    {
        QFETCH(QString, column);
        QFETCH(Items, order);
        QMap<QString, QVariant> settings;
        const auto frame = openFrame(m_many, settings);
        WorkspaceWindow *workspace = toWorkspace(*frame);
        workspace->tableModel()->setExtraColumns({"Price"});
        // Sorted first on the 700-row file with one click, ascending.
        workspace->headerClicked(int(headers(*workspace).indexOf(column)));
        QCOMPARE(tableItems(*workspace), sortedPlainly(m_manyRecords, column, false));
        // The six-item file opened under the active sort must come up in the orders given by the
        // data rows.
        frame->openItemsFile(m_items);
        QCOMPARE(tableItems(*workspace), order);
        workspace->close();
    }

    // Several rows go to the clipboard as a table with its header row; one
    // row with its card shown leaves Ctrl+C to Copy card.
    void copyRows()
    {
        QMap<QString, QVariant> settings;
        const auto frame = openFrame(m_items, settings);
        WorkspaceWindow *workspace = toWorkspace(*frame);
        workspace->tableModel()->setExtraColumns({"Price"});
        // The window must be active for Ctrl+C to reach the table's shortcuts.
        QApplication::setActiveWindow(workspace);
        QVERIFY(QTest::qWaitForWindowActive(workspace));
        QTableView *table = workspace->table();
        table->setFocus();
        // Selecting a row shows its item, here item 0.
        table->selectRow(0);
        QCOMPARE(frame->shown().item(), 0);
        // Adds row 2 to the selection without moving the current row, so two rows are selected.
        table->selectionModel()->select(table->model()->index(2, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
        // The plain text is tab-separated with a header row and "\n" line ends; the CSV form below
        // uses commas and "\r\n".
        QCOMPARE(copied->text(), QStringLiteral("#\tName\tAlternate name\tPrice\n"
                                                "0\tSword\tSchwert\t100\n"
                                                "2\tAxe\tTopor\t100\n"));
        QCOMPARE(copied->data(QStringLiteral("text/csv")),
                 QByteArray("#,Name,Alternate name,Price\r\n0,Sword,Schwert,100\r\n2,Axe,Topor,100\r\n"));

        // Cleared so the check that follows sees only what the next Ctrl+C copies.
        QGuiApplication::clipboard()->clear();
        // One row, both current and selected, shows item 1, so Ctrl+C falls to Copy card: the text
        // holds Shield and has no table header.
        table->selectionModel()->setCurrentIndex(table->model()->index(1, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QCOMPARE(workspace->selectedRowCount(), 1);
        QCOMPARE(frame->shown().item(), 1);
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("Shield")));
        QVERIFY(!QGuiApplication::clipboard()->text().startsWith(QStringLiteral("#\tName")));
        workspace->close();
    }

    // Unlike the classic form, a rebuild keeps the card and its row.
    void rebuildKeepsRow()
    {
        QMap<QString, QVariant> settings;
        const auto frame = openFrame(m_items, settings);
        WorkspaceWindow *workspace = toWorkspace(*frame);
        // Spear, item 3, is shown through the table's selection.
        workspace->table()->selectRow(3);
        QCOMPARE(frame->shown().item(), 3);
        auto *rows = workspace->filtersDock()->findChild<QListWidget *>();
        // Unchecking a filter row rebuilds the list at once; Spear is not an armour, so it stays
        // listed and shown.
        rows->item(Armors)->setCheckState(Qt::Unchecked); // rebuilds
        QCOMPARE(frame->database().filter().rows[Armors], false);
        QCOMPARE(frame->shown().item(), 3);
        QCOMPARE(workspace->selectedItem(), 3);
        // Unchecking Weapons drops Sword, Axe and Spear (0, 2, 3), so the shown item has no row
        // and selectedItem is -1.
        rows->item(Weapons)->setCheckState(Qt::Unchecked); // the spear goes
        QCOMPARE(tableItems(*workspace), (Items{1, 4, 5}));
        QCOMPARE(workspace->selectedItem(), -1);
        // Back in the classic form, its controls show the filters built by.
        frame->findChild<QAction *>(QStringLiteral("ActionLayoutClassic"))->trigger();
        // The classic form's check list must show the filters the workspace built with, for both
        // rows changed.
        QVERIFY(!frame->form()->CheckListBoxFilter->checked(Weapons));
        QVERIFY(!frame->form()->CheckListBoxFilter->checked(Armors));
    }

    // Every way of opening a file in the workspace builds its list with the
    // filters the workspace shows, not those the classic form had last.
    void openingKeepsTheWorkspaceFilters_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("File, Open") << "dialog";
        QTest::newRow("Open Recent") << "recent";
        QTest::newRow("a drop") << "drop";
    }

    void openingKeepsTheWorkspaceFilters()
    {
        QFETCH(QString, way);
        QMap<QString, QVariant> settings;
        const auto frame = openFrame(m_items, settings);
        WorkspaceWindow *workspace = toWorkspace(*frame);
        // Leaves items 1, 4 and 5; every way of opening must keep this.
        workspace->filtersDock()->findChild<QListWidget *>()->item(Weapons)->setCheckState(Qt::Unchecked);
        QCOMPARE(tableItems(*workspace), (Items{1, 4, 5}));
        if (way == u"dialog") {
            // The next file dialog answers with the six-item file, so Open reads it without a
            // user.
            FileDialog::setNextAnswer(m_items);
            frame->actions()->action(QStringLiteral("ActionOpen"))->trigger();
        } else if (way == u"recent") {
            // Reopens through the first entry of the recent-files menu.
            frame->findChild<QAction *>(QStringLiteral("ActionRecentFile1"))->trigger();
        } else {
            // The drop row calls openItemsFile directly; dropOpensAtTheTop sends real drag events.
            frame->openItemsFile(m_items);
        }
        // The database filter after opening must still have Weapons off, the workspace's value.
        QCOMPARE(frame->database().filter().rows[Weapons], false);
        QCOMPARE(tableItems(*workspace), (Items{1, 4, 5}));
        workspace->close();
    }

    // A file dropped on the workspace opens with its table at the top, or
    // at the row still shown.
    void dropOpensAtTheTop_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<qint32>("shown");
        QTest::addColumn<qint32>("kept");
        // Row 1: nothing shown, then the coal file is dropped, and the table must be at the top.
        QTest::newRow("nothing shown") << m_many << -1 << -1;
        // Row 2: item 650 of the 700 shown, then the 37-item coal file dropped; 650 has no row
        // there, so the table opens at the top.
        QTest::newRow("the row shown is not listed") << m_many << 650 << -1;
        // Row 3: item 30 of the coal file shown, then the 700-row file dropped; item 30 is listed
        // there, so its row stays selected and in sight.
        QTest::newRow("the row shown is listed") << m_coal << 30 << 30;
    }

    void dropOpensAtTheTop()
    {
        QFETCH(QString, first);
        QFETCH(qint32, shown);
        QFETCH(qint32, kept);
        QMap<QString, QVariant> settings;
        const auto frame = openFrame(first, settings);
        WorkspaceWindow *workspace = toWorkspace(*frame);
        QVERIFY(QTest::qWaitForWindowExposed(workspace));
        QTableView *table = workspace->table();
        // Selects the row of the shown item, which shows it in the frame.
        if (shown >= 0) {
            table->selectRow(workspace->tableModel()->rowOf(shown));
            QCOMPARE(frame->shown().item(), shown);
        }
        // Scrolled to the bottom, so a reset to the top is visible in the scroll value.
        table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());

        // The dropped file is always the other fixture: coal when nothing is to be kept, the 700
        // rows when row 30 is.
        const QString dropped = kept >= 0 ? m_many : m_coal;
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(dropped)});
        // A point 20 pixels inside the table's viewport, in workspace coordinates, because the
        // events go to the workspace window.
        const QPoint over = table->viewport()->mapTo(workspace, QPoint(20, 20));
        // Enter, move and drop are sent in that order, as a real drag delivers them.
        QDragEnterEvent enter(over, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(workspace, &enter);
        QDragMoveEvent move(over, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(workspace, &move);
        QDropEvent drop(over, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(workspace, &drop);
        // Waits, since the drop may open the file later than the event returns.
        QTRY_COMPARE(frame->database().itemsFileName(), dropped);
        // Gives the table time to settle its scroll position after the rebuild.
        QTest::qWait(100);

        QScrollBar *bar = table->verticalScrollBar();
        // Both files need scrolling, so a value of 0 proves a reset rather than a lack of range.
        QVERIFY(bar->maximum() > 0);
        if (kept < 0) {
            QCOMPARE(bar->value(), 0);
        } else {
            QCOMPARE(workspace->selectedItem(), kept);
            const QRect row = table->visualRect(workspace->tableModel()->index(workspace->tableModel()->rowOf(kept), 0));
            QVERIFY2(table->viewport()->rect().contains(row), "the row kept is out of sight");
        }
        workspace->close();
    }

    // In the workspace, the dialogs and messages centre on it, not on the
    // hidden classic window.
    void dialogsBelongToTheWorkspace_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("messageBox");
        QTest::newRow("open dialog") << "ActionOpen" << false;
        QTest::newRow("export dialog") << "ActionExportList" << false;
        QTest::newRow("catalogue dialog") << "ActionExportCatalogue" << false;
        QTest::newRow("a file that can't be opened") << "ActionOpen" << true;
        QTest::newRow("an export that fails") << "ActionExportAll" << true;
        QTest::newRow("About") << "ActionAbout" << true;
    }

    void dialogsBelongToTheWorkspace()
    {
        QFETCH(QString, action);
        QFETCH(bool, messageBox);
        QMap<QString, QVariant> settings;
        const auto frame = openFrame(m_items, settings);
        WorkspaceWindow *workspace = toWorkspace(*frame);
        // A path under a folder that doesn't exist, so reading or writing it fails and raises a
        // message box.
        const QString nowhere = m_dir.filePath(QStringLiteral("no such folder/x.json"));
        // Rows with a message box answer the next file dialog with that path.
        FileDialog::setNextAnswer(messageBox ? nowhere : QString());
        frame->actions()->action(action)->trigger();
        if (messageBox) {
            // Taking the record also leaves it empty for cleanup.
            const QList<MessageBox::Shown> shown = MessageBox::takeShown();
            QCOMPARE(shown.size(), 1);
            // Exactly one box, parented to the workspace.
            QCOMPARE(shown.constFirst().window.data(), static_cast<QWidget *>(workspace));
        } else {
            // The last file dialog's window is the workspace, not the hidden classic frame.
            QCOMPARE(FileDialog::lastWindow(), static_cast<QWidget *>(workspace));
        }
        workspace->close();
    }

    // The classic card, out of sight while the workspace is shown, is drawn
    // once the classic window shows again, not on every item shown.
    void hiddenClassicCardDrawnWhenShown()
    {
        QMap<QString, QVariant> settings;
        const auto frame = openFrame(m_items, settings);
        // Item 0, Sword, is shown while the classic window is visible.
        frame->navigation()->showItem(0);
        QCOMPARE(frame->form()->LabelItemName->text(), QStringLiteral("Sword"));
        toWorkspace(*frame);
        // Showing Ring while hidden leaves the classic card's name label at Sword.
        frame->navigation()->showItem(4);
        QCOMPARE(frame->form()->LabelItemName->text(), QStringLiteral("Sword"));
        frame->findChild<QAction *>(QStringLiteral("ActionLayoutClassic"))->trigger();
        // Switching back draws the card for the item shown now, Ring.
        QCOMPARE(frame->form()->LabelItemName->text(), QStringLiteral("Ring"));
    }

    // Go ▸ Used in lists 30 entries and "More… (5)", which opens the panel
    // with all of them (a window of its own in the classic layout, a dock in
    // the workspace), narrowed by typing and followed by a click.
    void usedInCapAndPanel()
    {
        QMap<QString, QVariant> settings;
        const auto frame = openFrame(m_coal, settings);
        // Shows Coal, item 1, an ingredient of all 35 ingots.
        frame->navigation()->showItem(1);
        QMenu *menu = frame->actions()->menu(QStringLiteral("MenuUsedIn"));
        // Emitted by hand to fill the menu as it would be just before opening.
        emit menu->aboutToShow();
        QList<QAction *> entries;
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator())
                entries.append(action);
        }
        // 30 item entries plus the More entry make 31; 35 uses minus the 30 listed leaves the 5 in
        // its text.
        QCOMPARE(entries.size(), 31);
        QCOMPARE(entries.first()->text(), QStringLiteral("Ingredient of: 2. Ingot 2"));
        QCOMPARE(entries.last()->text(), QStringLiteral("More\u2026 (5)"));
        entries.last()->trigger();

        // In the classic layout: a window of its own, the layout as it was.
        QCOMPARE(frame->currentLayout(), MainFrame::Layout::Classic);
        // Opening the panel in the classic layout creates no workspace and leaves the layout as it
        // was.
        QVERIFY(!frame->workspace());
        // Looked up by object name among the frame's children; it must be a top-level window.
        auto *window = frame->findChild<UsedInPanel *>(QStringLiteral("UsedInWindow"));
        QVERIFY(window && window->isVisible() && window->isWindow());
        QCOMPARE(window->shownEntries().size(), 35);
        window->close();

        WorkspaceWindow *workspace = toWorkspace(*frame);
        emit menu->aboutToShow();
        // Triggers the menu's last action, the More entry, now in the workspace.
        menu->actions().constLast()->trigger();
        auto *panel = workspace->findChild<UsedInPanel *>();
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(panel->shownEntries().size(), 35);
        QCOMPARE(panel->shownEntries().last(), QStringLiteral("Ingredient of: 36. Ingot 36"));
        // Matches "Ingot 3" and "Ingot 30" to "Ingot 36"; "Ingot 13" and "Ingot 23" don't contain
        // "ingot 3". The check ignores case, since "ingot" is typed in lower case.
        QTest::keyClicks(panel->filterField(), QStringLiteral("ingot 3"));
        QCOMPARE(panel->shownEntries(),
                 (QStringList{"Ingredient of: 3. Ingot 3", "Ingredient of: 30. Ingot 30", "Ingredient of: 31. Ingot 31",
                              "Ingredient of: 32. Ingot 32", "Ingredient of: 33. Ingot 33",
                              "Ingredient of: 34. Ingot 34", "Ingredient of: 35. Ingot 35",
                              "Ingredient of: 36. Ingot 36"}));
        // Return follows the first entry left, Ingot 3, which shows item 3 and selects its row.
        QTest::keyClick(panel->filterField(), Qt::Key_Return);
        QTRY_COMPARE(frame->shown().item(), 3);
        QCOMPARE(workspace->selectedItem(), 3);
        workspace->close();
    }

    // The card's lines that name an item are links, followed with the
    // keys as with the mouse; the game's text around them stays text.
    void cardLinks()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString items = QDir::toNativeSeparators(dir.filePath(QStringLiteral("items.dat")));
        // Ingot, item 2, transforms into item 1, so its card names item 1 in a line.
        ItemRecord ingot = makeItem("Ingot", {}, 99);
        ingot.setTransformsTo(1);
        // Item 1's name is written with markup characters to check they are escaped in the card
        // and kept raw in its text.
        QVERIFY(kv::fixtures::writeItemsFile(items, {makeItem("Anvil", {}, 99), makeItem("<b>Coal</b> & co", {}, 99), ingot}));
        QMap<QString, QVariant> settings;
        const auto frame = openFrame(items, settings);
        WorkspaceWindow *workspace = toWorkspace(*frame);
        QVERIFY(workspace);
        // Shows Ingot, whose properties hold the line linking to item 1.
        frame->navigation()->showItem(2);
        auto *properties = workspace->findChild<QLabel *>(QStringLiteral("WorkspaceProperties"));
        QVERIFY(properties);
        // The item link's target carries the item number, here 1.
        QVERIFY2(properties->text().contains(QStringLiteral("<a href=\"item:1\"")), qPrintable(properties->text()));
        // In the label's rich text, the name's markup characters appear as entities and are not
        // taken as markup.
        QVERIFY(properties->text().contains(QStringLiteral("&lt;b&gt;Coal&lt;/b&gt; &amp; co")));
        // The card's plain panel text keeps the name exactly as written.
        QVERIFY(workspace->card()->panelText(QStringLiteral("Properties")).contains(QStringLiteral("<b>Coal</b> & co")));

        QApplication::setActiveWindow(workspace);
        properties->setFocus();
        QTRY_VERIFY(properties->hasFocus());
        // Tab moves to the link, Return follows it.
        QTest::keyClick(properties, Qt::Key_Tab);
        // Tab selects the whole linked line as it reads, with the name shown raw.
        QCOMPARE(properties->selectedText(), QStringLiteral(" Transforms to \"<b>Coal</b> & co\" after use"));
        QTest::keyClick(properties, Qt::Key_Return);
        QTRY_COMPARE(frame->shown().item(), 1);

        // The mouse's back and forward buttons work in this window too.
        QTest::mouseClick(workspace->table()->viewport(), Qt::BackButton);
        // The back button, clicked over the table, returns to item 2; forward, clicked over the
        // card, goes to 1 again.
        QCOMPARE(frame->shown().item(), 2);
        QTest::mouseClick(properties, Qt::ForwardButton);
        QCOMPARE(frame->shown().item(), 1);

        // In the dark theme the links take the theme's link colour.
        frame->navigation()->showItem(2);
        // Item 2 is shown again first, so the card has its link to draw.
        QAction *dark = frame->actions()->action(QStringLiteral("ActionDarkTheme"));
        dark->trigger();
        const QColor link = QApplication::palette().color(QPalette::Link);
        // Waits until the theme's palette reaches the label.
        QTRY_COMPARE(properties->palette().color(QPalette::Link), link);
        const QImage drawn = properties->grab().toImage();
        int linkPixels = 0;
        // Counts pixels exactly in the link colour; any count above zero means the link was drawn
        // in it.
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x)
                linkPixels += drawn.pixelColor(x, y) == link ? 1 : 0;
        }
        // The theme is switched off before the assertion, so the application palette goes back to
        // light whatever the result.
        dark->trigger();
        QVERIFY2(linkPixels > 0, "the link is not drawn in the theme's link colour");
        workspace->close();
    }

    // One menu for the whole card, as in the classic layout: the card's
    // entries everywhere, and over a text its copy and select entries; a
    // row's menu has the card's entries too.
    void cardMenu()
    {
        QMap<QString, QVariant> settings;
        const auto frame = openFrame(m_items, settings);
        WorkspaceWindow *workspace = toWorkspace(*frame);
        QVERIFY(QTest::qWaitForWindowExposed(workspace));
        frame->navigation()->showItem(0);
        // Sends a mouse context-menu event at (4, 4) inside the widget and returns whatever popup
        // became active, or null if none did.
        const auto menuOver = [](QWidget *target) -> QMenu * {
            const QPoint at(4, 4);
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
            QApplication::sendEvent(target, &event);
            return qobject_cast<QMenu *>(QApplication::activePopupWidget());
        };
        // Separators become empty strings, so positions in the result match positions in
        // actions().
        const auto texts = [](const QMenu *menu) {
            QStringList shown;
            for (const QAction *action : menu->actions())
                shown.append(action->isSeparator() ? QString() : action->text());
            return shown;
        };
        auto *description = workspace->findChild<QLabel *>(QStringLiteral("WorkspaceItemDescription"));
        auto *name = workspace->findChild<QLabel *>(QStringLiteral("WorkspaceItemName"));
        QVERIFY(description && name);

        QMenu *menu = menuOver(name);
        QVERIFY(menu);
        const QStringList cardEntries{"&Copy card", "Copy card as &image", "Copy as &wiki infobox", "A&dd to comparison"};
        // Over a text, its own entries follow the card's.
        const int copyText = int(cardEntries.size());
        QCOMPARE(texts(menu), cardEntries + QStringList({"Copy &text", QString(), "Select &all"}));
        // With nothing selected, Copy text is disabled.
        QVERIFY(!menu->actions().at(copyText)->isEnabled());
        // Select all selects the whole name label, "Sword".
        menu->actions().at(copyText + 2)->trigger();
        QCOMPARE(name->selectedText(), QStringLiteral("Sword"));
        menu->close();

        menu = menuOver(name);
        // With the name selected, Copy text is enabled and copies exactly that text.
        QVERIFY(menu && menu->actions().at(copyText)->isEnabled());
        QGuiApplication::clipboard()->clear();
        menu->actions().at(copyText)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Sword"));
        menu->close();

        // Where there is no text: the card's entries alone.
        menu = menuOver(workspace->card());
        QVERIFY(menu);
        QCOMPARE(texts(menu), cardEntries);
        menu->close();

        // The table shows its own actions as its menu, and those must be the card's four entries
        // in the same order.
        QCOMPARE(workspace->table()->contextMenuPolicy(), Qt::ActionsContextMenu);
        QStringList rowEntries;
        for (const QAction *action : workspace->table()->actions())
            rowEntries.append(action->text());
        QCOMPARE(rowEntries, cardEntries);
        workspace->close();
    }

    // Turning the theme on changes the application palette, which the setting keeps; closing the
    // frame restores the light palette, and the next frame starts dark.
    void darkTheme()
    {
        QMap<QString, QVariant> settings;
        // The light Window colour, taken before any frame opens, which each close must restore.
        const QColor light = QApplication::palette().color(QPalette::Window);
        {
            const auto frame = openFrame(m_items, settings);
            QAction *dark = frame->actions()->action(QStringLiteral("ActionDarkTheme"));
            QVERIFY(dark->isCheckable() && !dark->isChecked());
            dark->trigger();
            // Dark theme: window lightness under 80 and text lightness over 180, in QColor's 0 to
            // 255 range.
            QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 80);
            QVERIFY(QApplication::palette().color(QPalette::Text).lightness() > 180);
            // An unchecked box keeps a frame that shows, in both layouts.
            const QColor field = QApplication::palette().color(QPalette::Base);
            TCheckListBox *rows = frame->form()->CheckListBoxFilter;
            QVERIFY(!rows->checked(SmithingOnly));
            // An unchecked box must reach a contrast of at least 3 against the field colour, in
            // the classic list and the workspace list alike.
            QVERIFY(checkBoxContrast(rows, rows->model()->index(SmithingOnly, 0), field) >= 3);
            WorkspaceWindow *workspace = toWorkspace(*frame);
            auto *filters = workspace->findChild<QListWidget *>(QStringLiteral("WorkspaceFilterRows"));
            QCOMPARE(filters->item(SmithingOnly)->checkState(), Qt::Unchecked);
            QVERIFY(checkBoxContrast(filters, filters->model()->index(SmithingOnly, 0), field) >= 3);
            // Closing saves the dark setting and puts back the light palette, both checked after
            // the block.
            frame->close();
        }
        QCOMPARE(settings.value(QStringLiteral("Display/Dark theme")).toBool(), true);
        QCOMPARE(QApplication::palette().color(QPalette::Window), light);
        {
            // Built from the same map, so it starts dark with the action checked; unchecking it
            // brings back the light palette.
            MainFrame frame(m_items, std::make_unique<SharedSettingsStore>(settings));
            QVERIFY(frame.isDarkTheme());
            QVERIFY(frame.actions()->action(QStringLiteral("ActionDarkTheme"))->isChecked());
            frame.actions()->action(QStringLiteral("ActionDarkTheme"))->trigger();
            QCOMPARE(QApplication::palette().color(QPalette::Window), light);
        }
    }
};

// QTEST_MAIN creates the application object and runs each private slot as a test in turn, with its
// _data rows where it has them.
QTEST_MAIN(TestWorkspace)
#include "tst_workspace.moc"
