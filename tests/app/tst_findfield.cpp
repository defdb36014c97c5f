/*
 * Drives the main window's find field with real key and mouse events and checks how it narrows the
 * two item list boxes, primary and alternate names, while the card of the shown item stays put.
 * Each test builds its own MainFrame through openFrame, over a four-item file written once in
 * initTestCase. Message boxes are answered automatically; init drops any recorded ones and cleanup
 * fails the test if one was shown and not taken. selectedRow ties the two boxes together, so each
 * check of it also checks that both agree.
 */
#include "SharedSettingsStore.h"
#include "ListBoxRows.h"
#include "form/CardText.h"
#include "form/ListBoxes.h"
#include "frame/MainFrame.h"
#include "platform/MessageBox.h"
#include "form/TFormMain.h"
#include "fixtures/RecordFiles.h"
#include "list/ItemListModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using kv::fixtures::makeItem;

namespace {

// Filter rows the tests toggle: openFrame leaves SmithingOnly unchecked, and clearing Weapons in
// rebuildKeepsFindText leaves only Shield of the three s matches.
enum FilterRow { Weapons = 5, SmithingOnly = 10 };


} // namespace

class TestFindField : public QObject
{
    Q_OBJECT

private:
    // Holds every file written here; QTemporaryDir removes it when the test object goes.
    QTemporaryDir m_dir;
    // Native-separator path of the shared file: Sword/Schwert, Shield/Schild, Axe/Topor,
    // Spear/Speer, items 0 to 3 in that order.
    QString m_items;

    // The window on its own settings, every category shown, in the language
    // asked for.
    std::unique_ptr<MainFrame> openFrame(const QString &itemsFile, bool alternate = false,
                                         std::unique_ptr<kv::SettingsStore> settings = nullptr)
    {
        // A fresh MemorySettingsStore unless a store is passed, so no test sees settings written
        // by another.
        auto frame = std::make_unique<MainFrame>(
            itemsFile, settings ? std::move(settings) : std::make_unique<kv::MemorySettingsStore>());
        TFormMain *form = frame->form();
        // Every filter row checked except SmithingOnly; the enum values must stay below
        // kv::FilterRowCount for this loop to reach them.
        for (int row = 0; row < kv::FilterRowCount; ++row)
            form->CheckListBoxFilter->setChecked(row, row != SmithingOnly);
        form->CheckBoxFilterUnnamedItems->setChecked(true); // rebuilds
        // Checked hides the primary box and shows the alternate one, which shownBox relies on.
        form->CheckBoxLanguage->setChecked(alternate);
        frame->show();
        // Key clicks go to the focused widget of the active window, so the frame is made active
        // before any typing; failing that only warns, and the test's own checks then report.
        QApplication::setActiveWindow(frame.get());
        if (!QTest::qWaitForWindowActive(frame.get()))
            qWarning("the window did not become active");
        return frame;
    }

    // The alternate box whenever the primary one is hidden, else the primary one.
    static TListBox *shownBox(const MainFrame &frame)
    {
        TFormMain *form = frame.form();
        return form->ListBoxItems->isHidden() ? form->ListBoxItemsAlternate : form->ListBoxItems;
    }

    // Clicks the centre of the row's rectangle in the viewport, so selection and card go through
    // the box's own mouse handling; a row scrolled out of view would not be hit.
    static void clickRow(TListBox *box, int row)
    {
        const QRect rect = box->visualRect(box->model()->index(row, box->modelColumn()));
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Focus first, so the key clicks arrive as text typed into the field.
    static void type(MainFrame &frame, const QString &text)
    {
        frame.findField()->setFocus();
        QTest::keyClicks(frame.findField(), text);
    }

    // Both boxes select the same row (or none).
    static int selectedRow(const MainFrame &frame)
    {
        const int row = frame.form()->ListBoxItems->selectedRow();
        // Disagreement yields -2, distinct from any row and from the -1 that means no selection,
        // so a comparison against either fails.
        if (frame.form()->ListBoxItemsAlternate->selectedRow() != row)
            return -2;
        return row;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Every message box is answered at once instead of blocking; those shown are recorded for
        // takeShown.
        MessageBox::setAnswerAllForTesting(true);
        m_items = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("items.dat")));
        QVERIFY(kv::fixtures::writeItemsFile(m_items, {makeItem("Sword", "Schwert", 2), makeItem("Shield", "Schild", 3),
                                                        makeItem("Axe", "Topor", 2), makeItem("Spear", "Speer", 2)}));
    }

    // Drops messages recorded before this test, so cleanup sees only this test's boxes.
    void init() { MessageBox::takeShown(); }

    void cleanup() { QVERIFY2(MessageBox::takeShown().isEmpty(), "a message box was left unchecked"); }

    void narrowingKeepsCardAndSelection()
    {
        // A copy, so deleting it below leaves m_items for the other tests.
        const QString path = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("narrowing.dat")));
        QVERIFY(QFile::copy(m_items, path));
        const auto frame = openFrame(path);
        TFormMain *form = frame->form();
        // Row 1 is Shield, item 1; the click shows its card.
        clickRow(form->ListBoxItems, 1);
        QCOMPARE(form->LabelItemName->text(), QStringLiteral("Shield"));
        // Narrowing works on the list read already: the file is not needed.
        QVERIFY(QFile::remove(path));

        // s keeps Sword, Shield and Spear: the match ignores case, since each holds only a capital
        // S.
        type(*frame, QStringLiteral("s"));
        QCOMPARE(rows(form->ListBoxItems), (QStringList{"Sword", "Shield", "Spear"}));
        QCOMPARE(rows(form->ListBoxItemsAlternate), (QStringList{"Schwert", "Schild", "Speer"}));
        // Shield is row 1 in the narrowed list as in the whole one, and both boxes select it.
        QCOMPARE(selectedRow(*frame), 1);
        // Narrowed row 2 maps back to item 3, Spear, through listedItem.
        QCOMPARE(form->listedItem(2), 3);

        // The shown item no longer matches: no row selected, the card stays.
        QTest::keyClick(frame->findField(), Qt::Key_W);
        QCOMPARE(rows(form->ListBoxItems), QStringList{"Sword"});
        QCOMPARE(selectedRow(*frame), -1);
        QCOMPARE(form->shownItem(), 1);
        // The number label shows the item number followed by a dot and a space, here 1.
        QCOMPARE(form->LabelItemNum->text(), QStringLiteral("1. "));
        QCOMPARE(form->LabelItemName->text(), QStringLiteral("Shield"));

        // It matches again: selected again.
        QTest::keyClick(frame->findField(), Qt::Key_Backspace);
        // Backspace brings back s and Shield is selected again without a click: the selection
        // follows the shown item.
        QCOMPARE(selectedRow(*frame), 1);
        QTest::keyClick(frame->findField(), Qt::Key_H);
        QCOMPARE(rows(form->ListBoxItems), QStringList{"Shield"});
        // Under sh Shield is the only row, so the shown item now sits at row 0.
        QCOMPARE(selectedRow(*frame), 0);

        // A match in the alternate name lists the row in both boxes.
        frame->findField()->clear();
        // SCHW matches only the alternate name Schwert, and its item is listed as Sword in the
        // primary box too.
        type(*frame, QStringLiteral("SCHW"));
        QCOMPARE(rows(form->ListBoxItems), QStringList{"Sword"});
        QCOMPARE(rows(form->ListBoxItemsAlternate), QStringList{"Schwert"});
        // No box was shown by any of this, the deleted file included.
        QCOMPARE(MessageBox::takeShown().size(), 0);
    }

    // With nothing to find, the list is the built list, row for row.
    void fieldWithoutSearchShowsTheWholeList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("emptied") << "";
        // A space, a no-break space and a tab: whitespace alone, Unicode spaces included, counts
        // as no search.
        QTest::newRow("blanks") << " \u00a0\t";
    }

    void fieldWithoutSearchShowsTheWholeList()
    {
        QFETCH(QString, text);
        const auto frame = openFrame(m_items);
        TFormMain *form = frame->form();
        const QStringList whole = rows(form->ListBoxItems);
        QCOMPARE(whole, (QStringList{"Sword", "Shield", "Axe", "Spear"}));
        type(*frame, QStringLiteral("ax"));
        QCOMPARE(rows(form->ListBoxItems), QStringList{"Axe"});
        frame->findField()->setText(text);
        // The model reports itself not narrowed, not only listing the same four rows.
        QVERIFY(!form->listModel()->isNarrowed());
        QCOMPARE(rows(form->ListBoxItems), whole);
        QCOMPARE(rows(form->ListBoxItemsAlternate), (QStringList{"Schwert", "Schild", "Topor", "Speer"}));
        // Row 3 is Spear again, so clicks map onto the whole list, not a stale narrowed one.
        clickRow(form->ListBoxItems, 3);
        QCOMPARE(form->LabelItemName->text(), QStringLiteral("Spear"));
    }

    void escapeEmptiesFieldAndGoesToList_data()
    {
        QTest::addColumn<bool>("alternate");
        QTest::newRow("primary") << false;
        QTest::newRow("alternate") << true;
    }

    void escapeEmptiesFieldAndGoesToList()
    {
        QFETCH(bool, alternate);
        const auto frame = openFrame(m_items, alternate);
        TFormMain *form = frame->form();
        clickRow(shownBox(*frame), 1);
        // sw hides Shield, so neither box selects a row.
        type(*frame, QStringLiteral("sw"));
        QCOMPARE(selectedRow(*frame), -1);
        // Escape empties the field, restores the four rows, selects Shield at row 1 again and
        // moves focus to the visible box, which is polled below.
        QTest::keyClick(frame->findField(), Qt::Key_Escape);
        QVERIFY(frame->findField()->text().isEmpty());
        QCOMPARE(form->listedCount(), 4);
        QCOMPARE(selectedRow(*frame), 1);
        QCOMPARE(form->shownItem(), 1);
        QTRY_COMPARE(QApplication::focusWidget(), shownBox(*frame));
    }

    void enterOrDownGoesToFirstRow_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("alternate");
        QTest::addColumn<bool>("cardBefore"); // else the list never had a current row
        for (bool alternate : {false, true}) {
            const char *language = alternate ? "alternate" : "primary";
            QTest::addRow("Return, %s", language) << int(Qt::Key_Return) << int(Qt::NoModifier) << alternate << true;
            QTest::addRow("keypad Enter, %s", language) << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
                                                        << alternate << true;
            QTest::addRow("Down, %s", language) << int(Qt::Key_Down) << int(Qt::NoModifier) << alternate << true;
            // No click first, so the list never had a current row; Down must still land on row 0.
            QTest::addRow("Down, %s, first card", language) << int(Qt::Key_Down) << int(Qt::NoModifier) << alternate
                                                            << false;
        }
    }

    void enterOrDownGoesToFirstRow()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, alternate);
        QFETCH(bool, cardBefore);
        const auto frame = openFrame(m_items, alternate);
        TFormMain *form = frame->form();
        // Row 3 is Spear; under s it becomes row 2, as the check below expects.
        if (cardBefore)
            clickRow(shownBox(*frame), 3);
        type(*frame, QStringLiteral("s"));
        QCOMPARE(selectedRow(*frame), cardBefore ? 2 : -1);
        // The key must leave the text alone and only move focus and selection to row 0, under s
        // item 0, Sword.
        QTest::keyClick(frame->findField(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(frame->findField()->text(), QStringLiteral("s"));
        QTRY_COMPARE(QApplication::focusWidget(), shownBox(*frame));
        QCOMPARE(selectedRow(*frame), 0);
        QCOMPARE(shownBox(*frame)->currentIndex().row(), 0);
        QCOMPARE(form->shownItem(), 0);
        // Item 0 is Sword: its card reads 0. and shows the alternate name Schwert.
        QCOMPARE(form->LabelItemNum->text(), QStringLiteral("0. "));
        QCOMPARE(form->LabelItemNameAlternate->text(), QStringLiteral("Schwert"));

        // The list goes on from there as with any key in it.
        QTest::keyClick(shownBox(*frame), Qt::Key_Down);
        // Down from row 0 reaches row 1, Shield, item 1, and the card follows.
        QCOMPARE(selectedRow(*frame), 1);
        QCOMPARE(form->shownItem(), 1);
    }

    void enterWithNothingListedStaysInField()
    {
        const auto frame = openFrame(m_items);
        clickRow(frame->form()->ListBoxItems, 2);
        // zzz matches nothing, so Return has no row to go to: focus stays in the field and Axe,
        // item 2, stays on the card.
        type(*frame, QStringLiteral("zzz"));
        QCOMPARE(frame->form()->listedCount(), 0);
        QTest::keyClick(frame->findField(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), frame->findField());
        QCOMPARE(frame->form()->shownItem(), 2);
    }

    // A rebuild of any kind keeps the text and narrows the new list; its
    // names are folded anew.
    void rebuildKeepsFindText()
    {
        const auto frame = openFrame(m_items);
        TFormMain *form = frame->form();
        type(*frame, QStringLiteral("s"));
        QCOMPARE(rows(form->ListBoxItems), (QStringList{"Sword", "Shield", "Spear"}));

        form->CheckListBoxFilter->setChecked(Weapons, false);
        // Called after setChecked to rebuild with the changed filter.
        form->CheckListBoxFilterClick();
        QCOMPARE(frame->findField()->text(), QStringLiteral("s"));
        QCOMPARE(rows(form->ListBoxItems), QStringList{"Shield"});

        form->CheckListBoxFilter->setChecked(Weapons, true);
        form->CheckListBoxFilterClick();
        // The sort change rebuilds too; row 0 is then Shield, still item 1.
        form->ComboBoxItemSort->setCurrentIndex(1); // by name
        QCOMPARE(rows(form->ListBoxItems), (QStringList{"Shield", "Spear", "Sword"}));
        QCOMPARE(form->listedItem(0), 1);

        const QString other = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("other.dat")));
        QVERIFY(kv::fixtures::writeItemsFile(other, {makeItem("Bow", "Bogen", 2), makeItem("Sling", "Schleuder", 2),
                                                      makeItem("Staff", "Stab", 2)}));
        // Of Bow, Sling and Staff only Sling and Staff hold an s, and Sling is item 1 of the new
        // file.
        form->setItemsFileName(other);
        form->ReloadItemList();
        QCOMPARE(rows(form->ListBoxItems), (QStringList{"Sling", "Staff"}));
        QCOMPARE(form->listedItem(0), 1);

        // All three come back, so the narrowing was applied to the new file's list.
        frame->findField()->clear();
        QCOMPARE(rows(form->ListBoxItems), (QStringList{"Bow", "Sling", "Staff"}));
    }

    // The card's item stays shown through the language box while no row of
    // it is listed.
    void languageBoxKeepsCardNotListed()
    {
        const auto frame = openFrame(m_items);
        TFormMain *form = frame->form();
        // Shield shown; axe then unlists it.
        clickRow(form->ListBoxItems, 1);
        type(*frame, QStringLiteral("axe"));
        QCOMPARE(selectedRow(*frame), -1);
        // Switching language while Shield is unlisted keeps its card, now with Schild, and selects
        // no row.
        form->CheckBoxLanguage->setChecked(true);
        QCOMPARE(form->shownItem(), 1);
        QCOMPARE(form->LabelItemNameAlternate->text(), QStringLiteral("Schild"));
        QCOMPARE(selectedRow(*frame), -1);
    }

    // The hidden list box is left alone while the find field narrows; once
    // shown (the language box) it stands on the card's row like the other.
    void hiddenListCatchesUpWhenShown()
    {
        const QString path = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("many.dat")));
        std::vector<ItemRecord> records;
        // Names Item 100 to Item 399, so item 250 is Item 350.
        for (int i = 0; i < 300; ++i) {
            const QByteArray name = "Item " + QByteArray::number(100 + i);
            records.push_back(makeItem(name, name + " alt"));
        }
        QVERIFY(kv::fixtures::writeItemsFile(path, records));
        const auto frame = openFrame(path);
        TFormMain *form = frame->form();
        // selectListedItem returns the row; in the whole list item 250 is row 250.
        QCOMPARE(form->selectListedItem(250), 250);
        form->ShowItem(250);
        // item 3 keeps Item 300 to Item 399, items 200 to 299, putting item 250 at row 50 of 100,
        // far enough down for the hidden box to need scrolling.
        type(*frame, QStringLiteral("item 3"));
        const int row = selectedRow(*frame);
        QVERIFY(row > 30);
        QCOMPARE(form->listedItem(row), 250);

        // click() emits clicked as well as toggled, unlike setChecked.
        form->CheckBoxLanguage->click();
        TListBox *alternate = form->ListBoxItemsAlternate;
        QVERIFY(alternate->isVisible());
        QCOMPARE(alternate->selectedRow(), row);
        const QRect rowRect = alternate->visualRect(alternate->model()->index(row, 0));
        // The selected row lies wholly inside the viewport: the alternate box scrolled to it when
        // shown.
        QVERIFY(alternate->viewport()->rect().contains(rowRect));
        QCOMPARE(form->LabelItemNameAlternate->text(), QStringLiteral("Item 350 alt"));
    }

    void findTextIsNotSaved()
    {
        // The store's backing map outlives the first frame, so what it saved can be searched and
        // reused.
        QMap<QString, QVariant> saved;
        {
            const auto frame = openFrame(m_items, false, std::make_unique<SharedSettingsStore>(saved));
            type(*frame, QStringLiteral("shield"));
            // Closed and destroyed inside the scope, so whatever it writes lands in saved before
            // the checks.
            frame->close();
        }
        QVERIFY(!saved.isEmpty());
        // No saved value of any key holds the find text; values that do not convert to text give
        // an empty string and pass.
        for (auto it = saved.cbegin(); it != saved.cend(); ++it)
            QVERIFY2(!it.value().toString().contains(QStringLiteral("shield")), qPrintable(it.key()));

        // A second frame on the same map starts with an empty field and all four items.
        const auto again = openFrame(m_items, false, std::make_unique<SharedSettingsStore>(saved));
        QVERIFY(again->findField()->text().isEmpty());
        QCOMPARE(again->form()->listedCount(), 4);
    }
};

QTEST_MAIN(TestFindField)
#include "tst_findfield.moc"
