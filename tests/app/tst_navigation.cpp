// Following items in the window: the Go menu's linked items and "Used in"
// entries, what showing a followed item does to the list boxes, and going
// back and forward through the cards shown.

#include "form/CardText.h"
#include "FrameMenuEntries.h"
#include "ListingFrame.h"
#include "features/navigation/ItemNavigation.h"
#include "form/ListBoxes.h"
#include "frame/MainFrame.h"
#include "platform/MessageBox.h"
#include "form/TFormMain.h"
#include "fixtures/RecordFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTextBlock>
#include <QTemporaryDir>
#include <QtTest>

using kv::fixtures::makeItem;

namespace {

enum FilterRow { Armors = 0, Weapons = 5, SmithingOnly = 10 };

// The game folder of every test:
//   0 Nail                 named by a slot in use of 3 with component 0
//   1 Ore                  the ingredient of 2's recipe (-1 and 40 are none)
//   2 Ingot                ingredient of 4 (twice), component of 3 and 6, 6 turns into it
//   3 Sword draft          draft of 4; slots 2, 0, -5 and 40 (no record)
//   4 Sword                turns into 5; a second recipe that uses 1 is never shown
//   5 Scrap & Rust         no alternate name
//   6 Mail                 an armor: hidden when armors are filtered out
//   7 Mirror               turns into itself
//   8 Line<CR LF>break     names that break the line they stand on
//   9 Lone<CR>return
//  10 Breaks               components 8, 9 and 2
std::vector<ItemRecord> gameItems()
{
    ItemRecord draft = makeItem("Sword draft", "Schwertentwurf", 99);
    draft.setDraftOf(4);
    draft.setDraftFlag(1);
    draft.setComponent1(2);
    draft.setComponentCount1(2);
    draft.setComponentCount2(1);
    draft.setComponent3(-5);
    draft.setComponentCount3(1);
    draft.setComponent4(40);
    draft.setComponentCount4(1);
    ItemRecord sword = makeItem("Sword", "Schwert", 2);
    sword.setTransformsTo(5);
    ItemRecord mail = makeItem("Mail", "Kette", 6);
    mail.setComponent1(2);
    mail.setComponentCount1(3);
    mail.setTransformsTo(2);
    ItemRecord mirror = makeItem("Mirror", "Spiegel");
    mirror.setTransformsTo(7);
    ItemRecord breaks = makeItem("Breaks", "Umbrüche");
    breaks.setComponent1(8);
    breaks.setComponentCount1(1);
    breaks.setComponent2(9);
    breaks.setComponentCount2(1);
    breaks.setComponent3(2);
    breaks.setComponentCount3(1);
    return {makeItem("Nail", "Nagel"), makeItem("Ore", "Erz"), makeItem("Ingot", "Barren"), draft, sword,
            makeItem("Scrap & Rust", ""), mail, mirror, makeItem("Line\r\nbreak"), makeItem("Lone\rreturn"), breaks};
}

std::vector<CreationRecord> gameRecipes()
{
    const auto recipe = [](qint16 product, qint16 a, qint16 b, qint16 c) {
        CreationRecord record;
        record.setProduct(product);
        record.setIngredient1(a);
        record.setIngredient2(b);
        record.setIngredient3(c);
        return record;
    };
    return {recipe(0, 1, 1, 1), recipe(2, 1, -1, 40), recipe(4, 2, 2, 0), recipe(4, 1, 0, 0)};
}

// What a menu holds once it is about to open (the submenus fill themselves
// then).
void open(QMenu *menu)
{
    emit menu->aboutToShow();
}

// The entries of a menu as it opens, separators as "--".
QStringList entries(QMenu *menu)
{
    open(menu);
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("--")
                                           : action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)")));
    return texts;
}

QAction *entry(QMenu *menu, const QString &text)
{
    open(menu);
    QAction *found = nullptr;
    for (QAction *action : menu->actions())
        found = action->text() == text ? action : found;
    if (!found)
        qFatal("no menu entry %s", qPrintable(text));
    return found;
}

// The middle of the text of the `occurrence`th line of `view` that reads
// `line`, in the view's viewport; a null point when there is none.
QPoint pointOfLine(TCardText *view, const QString &line, int occurrence)
{
    view->updateDocument();
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        if (block.text() != line || occurrence-- > 0)
            continue;
        QTextCursor cursor(block);
        const QRect start = view->cursorRect(cursor);
        cursor.movePosition(QTextCursor::EndOfLine);
        const QRect end = view->cursorRect(cursor);
        return QPoint((start.left() + end.right()) / 2, start.center().y());
    }
    return {};
}

} // namespace

class TestNavigation : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_items;

    // The window on the game folder, every category shown, unnamed items too.
    std::unique_ptr<MainFrame> openWindow() { return openListingFrame(m_items); }

    static void clickRow(TFormMain *form, int row)
    {
        TListBox *box = form->CheckBoxLanguage->isChecked() ? form->ListBoxItemsAlternate : form->ListBoxItems;
        const QRect rect = box->visualRect(box->model()->index(row, box->modelColumn()));
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // The item shown, and the row selected in each list box.
    static QString state(TFormMain *form)
    {
        return QStringLiteral("item %1 row %2/%3")
            .arg(form->shownItem())
            .arg(form->ListBoxItems->selectedRow())
            .arg(form->ListBoxItemsAlternate->selectedRow());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        MessageBox::setAnswerAllForTesting(true);
        m_items = m_dir.filePath(QStringLiteral("items.dat"));
        QVERIFY(kv::fixtures::writeItemsFile(m_items, gameItems()));
        QVERIFY(kv::fixtures::writeCreationsFile(m_dir.filePath(QStringLiteral("itemcreations.dat")), gameRecipes()));
    }

    void cleanup() { QVERIFY2(MessageBox::takeShown().isEmpty(), "a message box was left unchecked"); }

    void goMenu()
    {
        const auto frame = openWindow();
        const FrameMenuEntries menus = menusOf(*frame);
        QCOMPARE(menus->goMenu->title(), QStringLiteral("&Go"));
        QCOMPARE(menus->backAction->text(), QStringLiteral("&Back"));
        QCOMPARE(menus->forwardAction->text(), QStringLiteral("&Forward"));
        QVERIFY(menus->backAction->shortcuts().contains(QKeySequence(Qt::ALT | Qt::Key_Left)));
        QVERIFY(menus->forwardAction->shortcuts().contains(QKeySequence(Qt::ALT | Qt::Key_Right)));
        for (const QKeySequence &key : QKeySequence::keyBindings(QKeySequence::Back))
            QVERIFY(menus->backAction->shortcuts().contains(key));
        QCOMPARE(menus->linkedItemsMenu->title(), QStringLiteral("&Linked items"));
        QCOMPARE(menus->usedInMenu->title(), QStringLiteral("&Used in"));
        QCOMPARE(entries(menus->goMenu),
                 (QStringList{"&Back (off)", "&Forward (off)", "--", "&Linked items", "&Used in", "--",
                              "&Crafting tree", "--", "&History"}));
        // No card yet.
        QCOMPARE(entries(menus->linkedItemsMenu), QStringList{"(none) (off)"});
        QCOMPARE(entries(menus->usedInMenu), QStringList{"(none) (off)"});
    }

    void menuEntries_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("alternate");
        QTest::addColumn<QStringList>("linked");
        QTest::addColumn<QStringList>("usedIn");

        // Card order; -5 and 40 are no records, so no links.
        QTest::newRow("draft") << 3 << false
                               << QStringList{"Draft of: 4. Sword", "Component: 2. Ingot", "Component: 0. Nail"}
                               << QStringList{"(none) (off)"};
        QTest::newRow("draft, alternate names")
            << 3 << true << QStringList{"Draft of: 4. Schwert", "Component: 2. Barren", "Component: 0. Nagel"}
            << QStringList{"(none) (off)"};
        QTest::newRow("every group")
            << 2 << false << QStringList{"Ingredient: 1. Ore"}
            << QStringList{"Ingredient of: 4. Sword", "--", "Component of: 3. Sword draft", "Component of: 6. Mail",
                           "Component of: 10. Breaks", "--", "Transformed from: 6. Mail"};
        // Each line of the card is a link, also when two name the same item.
        QTest::newRow("transformation and recipe")
            << 4 << false << QStringList{"Transforms to: 5. Scrap && Rust", "Ingredient: 2. Ingot", "Ingredient: 2. Ingot"}
            << QStringList{"Draft: 3. Sword draft"};
        QTest::newRow("empty name") << 4 << true
                                    << QStringList{"Transforms to: 5. -", "Ingredient: 2. Barren", "Ingredient: 2. Barren"}
                                    << QStringList{"Draft: 3. Schwertentwurf"};
        // Only the first recipe of a product is shown, so only it uses items.
        QTest::newRow("second recipe") << 1 << false << QStringList{"(none) (off)"}
                                       << QStringList{"Ingredient of: 2. Ingot"};
        QTest::newRow("item 0") << 0 << false << QStringList{"(none) (off)"}
                                << QStringList{"Component of: 3. Sword draft"};
        QTest::newRow("self-reference") << 7 << false << QStringList{"Transforms to: 7. Mirror"}
                                        << QStringList{"Transformed from: 7. Mirror"};
    }

    void menuEntries()
    {
        QFETCH(int, item);
        QFETCH(bool, alternate);
        QFETCH(QStringList, linked);
        QFETCH(QStringList, usedIn);
        const auto frame = openWindow();
        TFormMain *form = frame->form();
        form->CheckBoxLanguage->setChecked(alternate);
        clickRow(form, item);
        QCOMPARE(form->shownItem(), item);
        QCOMPARE(entries(menusOf(*frame)->linkedItemsMenu), linked);
        QCOMPARE(entries(menusOf(*frame)->usedInMenu), usedIn);

        // A rebuild clears the card: nothing to follow.
        form->CheckBoxAscendingOrder->toggle();
        QCOMPARE(entries(menusOf(*frame)->linkedItemsMenu), QStringList{"(none) (off)"});
        QCOMPARE(entries(menusOf(*frame)->usedInMenu), QStringList{"(none) (off)"});
    }

    // The menus name items from what the database read for the list, once
    // per build: not by opening the file for every entry of every card.
    void namesFromTheBuild()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString items = dir.filePath(QStringLiteral("items.dat"));
        std::vector<ItemRecord> records = gameItems();
        QVERIFY(kv::fixtures::writeItemsFile(items, records));
        const auto frame = openListingFrame(items);
        clickRow(frame->form(), 2);
        QCOMPARE(entries(menusOf(*frame)->usedInMenu).constFirst(), QStringLiteral("Component of: 3. Sword draft"));
        // Changed behind the viewer's back, not yet followed.
        records[3].setName("Plan");
        records[5].setName("Junk");
        QVERIFY(kv::fixtures::writeItemsFile(items, records));
        clickRow(frame->form(), 4);
        QCOMPARE(entries(menusOf(*frame)->linkedItemsMenu).constFirst(),
                 QStringLiteral("Transforms to: 5. Scrap && Rust"));
        clickRow(frame->form(), 2);
        QCOMPARE(entries(menusOf(*frame)->usedInMenu).constFirst(), QStringLiteral("Component of: 3. Sword draft"));
    }

    void followedItemListedOrNot()
    {
        const auto frame = openWindow();
        TFormMain *form = frame->form();
        const FrameMenuEntries menus = menusOf(*frame);
        clickRow(form, 3);

        // Listed: its row in both boxes, scrolled to.
        entry(menus->linkedItemsMenu, QStringLiteral("Draft of: 4. Sword"))->trigger();
        QCOMPARE(state(form), QStringLiteral("item 4 row 4/4"));
        QCOMPARE(form->LabelItemName->text(), QStringLiteral("Sword"));

        // Armors filtered out: the mail is shown with no row selected.
        form->CheckListBoxFilter->setChecked(Armors, false);
        form->CheckListBoxFilterClick();
        QCOMPARE(form->listedCount(), 10);
        clickRow(form, 2);
        QCOMPARE(state(form), QStringLiteral("item 2 row 2/2"));
        entry(menus->usedInMenu, QStringLiteral("Component of: 6. Mail"))->trigger();
        QCOMPARE(state(form), QStringLiteral("item 6 row -1/-1"));
        QCOMPARE(form->LabelItemName->text(), QStringLiteral("Mail"));
        QCOMPARE(form->LabelItemNum->text(), QStringLiteral("6. "));

        // The language box shows it again, in the other language.
        form->CheckBoxLanguage->setChecked(true);
        QCOMPARE(state(form), QStringLiteral("item 6 row -1/-1"));
        QCOMPARE(entries(menus->linkedItemsMenu), (QStringList{"Transforms to: 2. Barren", "Component: 2. Barren"}));
    }

    void languageBoxAfterCtrlClick()
    {
        const auto frame = openWindow();
        TFormMain *form = frame->form();
        // A Ctrl+click can't take the selection away: the row and the card
        // stay together, and the language box shows the row's item again.
        clickRow(form, 4);
        const QRect rect = form->ListBoxItems->visualRect(form->ListBoxItems->model()->index(4, 0));
        QTest::mouseClick(form->ListBoxItems->viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());
        QCOMPARE(form->shownItem(), 4);
        QCOMPARE(form->ListBoxItems->selectedRow(), 4);
        form->CheckBoxLanguage->setChecked(true);
        QCOMPARE(form->shownItem(), 4);
        QCOMPARE(form->ListBoxItemsAlternate->selectedRow(), 4);
        QCOMPARE(form->LabelItemNum->text(), QStringLiteral("4. "));
    }

    void linkClick_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("blacksmithing");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("occurrence");
        QTest::addColumn<bool>("hideWeapons");
        QTest::addColumn<bool>("link");
        QTest::addColumn<QString>("expected");

        QTest::newRow("draft, listed") << 3 << true << " Draft of \"Sword\"" << 0 << false << true << "item 4 row 4/4";
        QTest::newRow("draft, not listed")
            << 3 << true << " Draft of \"Sword\"" << 0 << true << true << "item 4 row -1/-1";
        QTest::newRow("component") << 3 << true << " Ingot - 2" << 0 << false << true << "item 2 row 2/2";
        QTest::newRow("component item 0") << 3 << true << " Nail - 1" << 0 << false << true << "item 0 row 0/0";
        QTest::newRow("negative component") << 3 << true << "  - 1" << 0 << false << false << "item 3 row 3/3";
        QTest::newRow("component without a record") << 3 << true << "  - 1" << 1 << false << false << "item 3 row 3/3";
        QTest::newRow("experience") << 3 << true << " Experience: 0" << 0 << false << false << "item 3 row 3/3";
        QTest::newRow("transformation") << 4 << false << " Transforms to \"Scrap & Rust\" after use" << 0 << false
                                        << true << "item 5 row 5/5";
        QTest::newRow("second ingredient") << 4 << false << "  Ingot" << 1 << false << true << "item 2 row 2/2";
        QTest::newRow("recipe header") << 4 << false << " Ingredients: " << 0 << false << false << "item 4 row 4/4";
        QTest::newRow("self-reference") << 7 << false << " Transforms to \"Mirror\" after use" << 0 << false << true
                                        << "item 7 row 7/7";
        // A name may hold line breaks of its own: the line still ends where
        // the panel's next line begins.
        QTest::newRow("name with CR LF, first part") << 10 << true << " Line" << 0 << false << true << "item 8 row 8/8";
        QTest::newRow("name with CR LF, second part") << 10 << true << "break - 1" << 0 << false << true
                                                      << "item 8 row 8/8";
        QTest::newRow("name with a lone CR") << 10 << true << "return - 1" << 0 << false << true << "item 9 row 9/9";
        QTest::newRow("after names with breaks") << 10 << true << " Ingot - 1" << 0 << false << true
                                                 << "item 2 row 2/2";
    }

    void linkClick()
    {
        QFETCH(int, item);
        QFETCH(bool, blacksmithing);
        QFETCH(QString, line);
        QFETCH(int, occurrence);
        QFETCH(bool, hideWeapons);
        QFETCH(bool, link);
        QFETCH(QString, expected);
        const auto frame = openWindow();
        TFormMain *form = frame->form();
        if (hideWeapons) {
            form->CheckListBoxFilter->setChecked(Weapons, false);
            form->CheckListBoxFilterClick();
        }
        clickRow(form, item);
        TCardText *panel = blacksmithing ? form->LabelItemBlacksmithing : form->LabelItemProperties;
        const QString text = panel->text();
        const QPoint at = pointOfLine(panel, line, occurrence);
        QVERIFY2(!at.isNull(), qPrintable(panel->text()));

        // The hand over a link, the usual cursor elsewhere.
        QTest::mouseMove(panel->viewport(), at);
        QCOMPARE(panel->viewport()->cursor().shape() == Qt::PointingHandCursor, link);
        QTest::mouseMove(panel->viewport(), QPoint(panel->viewport()->width() - 2, at.y()));
        QVERIFY(panel->viewport()->cursor().shape() != Qt::PointingHandCursor);

        QTest::mouseClick(panel->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        QCOMPARE(state(form), expected);
        if (!link)
            QCOMPARE(panel->text(), text);
    }

    void selectingOnALinkFollowsNothing()
    {
        const auto frame = openWindow();
        TFormMain *form = frame->form();
        clickRow(form, 3);
        TCardText *panel = form->LabelItemBlacksmithing;
        const QPoint at = pointOfLine(panel, QStringLiteral(" Draft of \"Sword\""), 0);
        QTest::mousePress(panel->viewport(), Qt::LeftButton, {}, at - QPoint(20, 0));
        QTest::mouseMove(panel->viewport(), at + QPoint(20, 0));
        QTest::mouseRelease(panel->viewport(), Qt::LeftButton, {}, at + QPoint(20, 0));
        QCoreApplication::processEvents();
        QVERIFY(panel->textCursor().hasSelection());
        QCOMPARE(state(form), QStringLiteral("item 3 row 3/3"));
    }

    void backAndForward()
    {
        const auto frame = openWindow();
        TFormMain *form = frame->form();
        const FrameMenuEntries menus = menusOf(*frame);
        const auto can = [&] {
            return QStringLiteral("%1%2").arg(menus->backAction->isEnabled() ? "<" : "-",
                                              menus->forwardAction->isEnabled() ? ">" : "-");
        };

        clickRow(form, 1);
        QCOMPARE(can(), QStringLiteral("--"));
        entry(menus->usedInMenu, QStringLiteral("Ingredient of: 2. Ingot"))->trigger();
        entry(menus->usedInMenu, QStringLiteral("Component of: 3. Sword draft"))->trigger();
        QCOMPARE(state(form), QStringLiteral("item 3 row 3/3"));
        QCOMPARE(can(), QStringLiteral("<-"));

        // The same item again, or through the language box, adds nothing.
        clickRow(form, 3);
        form->CheckBoxLanguage->setChecked(true);
        form->CheckBoxLanguage->setChecked(false);
        menus->backAction->trigger();
        QCOMPARE(state(form), QStringLiteral("item 2 row 2/2"));
        QCOMPARE(can(), QStringLiteral("<>"));
        menus->backAction->trigger();
        QCOMPARE(state(form), QStringLiteral("item 1 row 1/1"));
        QCOMPARE(can(), QStringLiteral("->"));
        menus->backAction->trigger(); // disabled: nothing happens
        QCOMPARE(form->shownItem(), 1);
        menus->forwardAction->trigger();
        QCOMPARE(state(form), QStringLiteral("item 2 row 2/2"));

        // A rebuild clears the card and keeps the history.
        form->CheckBoxAscendingOrder->toggle();
        QCOMPARE(state(form), QStringLiteral("item -1 row -1/-1"));
        QCOMPARE(can(), QStringLiteral("<>"));
        menus->forwardAction->trigger();
        QCOMPARE(form->shownItem(), 3);

        // The mouse's back button anywhere in the window, Alt+Left from the keyboard.
        QTest::mouseClick(form->LabelItemName, Qt::BackButton);
        QCOMPARE(form->shownItem(), 2);
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        QTest::keyClick(frame.get(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(form->shownItem(), 1);
        QTest::mouseClick(form->ListBoxItems->viewport(), Qt::ForwardButton);
        QCOMPARE(form->shownItem(), 2);

        // Another item after going back drops the forward part.
        entry(menus->linkedItemsMenu, QStringLiteral("Ingredient: 1. Ore"))->trigger();
        QCOMPARE(can(), QStringLiteral("<-"));
        menus->backAction->trigger();
        QCOMPARE(form->shownItem(), 2);
        menus->backAction->trigger();
        QCOMPARE(form->shownItem(), 1);
        QCOMPARE(can(), QStringLiteral("->"));
    }
};

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
