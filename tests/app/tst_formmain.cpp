/*
 * Qt Test suite that drives the viewer's main window (TFormMain) through its widgets and checks
 * the list rows, the item card, the control geometry and the messages it reports. Most tests write
 * item records into a shared temporary directory with writeItems, open a window on them with
 * openWindow, then click, type or call the form's handlers and compare what the widgets show.
 * Message boxes are recorded and read back with MessageBox::takeShown: init empties that record
 * before each test and cleanup fails any test that leaves an entry unread. Dialog answers,
 * progress delays and read failures come from test hooks: FileDialog::setNextAnswer,
 * TListBuildProgress::setShowDelayForTesting and FailingFileOpener.
 */
#include "ListBoxRows.h"
#include "FailingDevice.h"
#include "form/CardText.h"
#include "platform/FileDialog.h"
#include "form/ListBoxes.h"
#include "platform/ListBuildProgress.h"
#include "frame/MainFrame.h"
#include "platform/MessageBox.h"
#include "form/TFormMain.h"
#include "fixtures/RecordFiles.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

using kv::fixtures::makeItem;

namespace {

// Filter rows by caption order.
enum FilterRow { Armors, Helms, Amulets, Rings, Gloves, Weapons, Shields, Legs, Boots, Other, SmithingOnly };

// Puts CRLF before each given line, the way the card panels separate their lines. For example,
// crlf({" Strength: +5", ""}) gives "\r\n Strength: +5\r\n", and an empty list gives an empty
// array.
QByteArray crlf(std::initializer_list<const char *> lines)
{
    QByteArray text;
    for (const char *line : lines)
        text += QByteArray("\r\n") + line;
    return text;
}

} // namespace

// Test object run by QTEST_MAIN: each private slot is one test, and a slot with a _data partner
// runs once per row that partner adds.
class TestFormMain : public QObject
{
    Q_OBJECT

private:
    // Made once for the whole run and shared by all tests, so a file written under a name used
    // before replaces the earlier one. QTemporaryDir removes the directory when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    QString m_items;

    // A window on its own settings, every filter row checked but "Smithing
    // items only" and unnamed items shown, unless the test says otherwise.
    std::unique_ptr<TFormMain> openWindow(const QString &itemsFile, bool showAll = true)
    {
        // The in-memory settings store keeps each window from reading or leaving saved choices, so
        // every window starts from first-run settings. The constructor already builds the list
        // from itemsFile; firstRunFilters reads rows straight after this call.
        auto form = std::make_unique<TFormMain>(itemsFile, std::make_unique<kv::MemorySettingsStore>());
        if (showAll) {
            // Marking the rows alone does not rebuild the list (filtersAndRows calls
            // CheckListBoxFilterClick for that). The rebuild comes from the unnamed-items box
            // below, which changes because first-run settings leave it unchecked.
            for (int row = 0; row < kv::FilterRowCount; ++row)
                form->CheckListBoxFilter->setChecked(row, row != SmithingOnly);
            form->CheckBoxFilterUnnamedItems->setChecked(true); // rebuilds
        }
        return form;
    }

    // Writes the records one after another to a file in the temporary directory and returns its
    // native path. With the default name, each call replaces the previous items.dat. A failed
    // write stops the whole run, since every later check would read a wrong file.
    QString writeItems(const std::vector<ItemRecord> &records, const QString &name = QStringLiteral("items.dat"))
    {
        // Native separators make the returned path match the form's own file name and the path it
        // quotes in its error messages, which tests compare word for word.
        const QString path = QDir::toNativeSeparators(m_dir.filePath(name));
        if (!kv::fixtures::writeItemsFile(path, records))
            qFatal("cannot write fixture");
        return path;
    }

private slots:
    // Runs once, before the first test.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        MessageBox::setAnswerAllForTesting(true);
    }

    // Runs before every test. It drops whatever an earlier window reported, so cleanup only judges
    // the messages of the current test.
    void init() { MessageBox::takeShown(); }

    // A test that expects an error must take its messages with takeShown before it ends, or this
    // check fails it.
    void cleanup() { QVERIFY2(MessageBox::takeShown().isEmpty(), "a message box was left unchecked"); }

    // Expected geometry in parent coordinates, and expected hidden state, for each named child of
    // a fresh window with no file and first-run settings. Paired controls share a rectangle, for
    // example the two lists at (16, 16, 172, 498), and only one of each pair is meant to be
    // visible at a time.
    void windowLayout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("visible");
        QTest::newRow("ListBoxItems") << "ListBoxItems" << QRect(16, 16, 172, 498) << true;
        QTest::newRow("ListBoxItemsAlternate") << "ListBoxItemsAlternate" << QRect(16, 16, 172, 498) << false;
        QTest::newRow("ComboBoxItemSort") << "ComboBoxItemSort" << QRect(16, 528, 172, 21) << true;
        QTest::newRow("bonus") << "ComboBoxItemSubSortByBonus" << QRect(200, 528, 172, 21) << false;
        QTest::newRow("requirement") << "ComboBoxItemSubSortByRequirement" << QRect(200, 528, 172, 21) << false;
        QTest::newRow("property") << "ComboBoxItemSubSortByProperty" << QRect(200, 528, 172, 21) << false;
        // First run: "Unsorted", so ASC stands in the sub-sort boxes' place.
        QTest::newRow("CheckBoxAscendingOrder") << "CheckBoxAscendingOrder" << QRect(200, 528, 43, 21) << true;
        QTest::newRow("BitBtnOpen") << "BitBtnOpen" << QRect(419, 512, 37, 37) << true;
        QTest::newRow("CheckListBoxFilter") << "CheckListBoxFilter" << QRect(473, 512, 145, 37) << true;
        QTest::newRow("unnamed") << "CheckBoxFilterUnnamedItems" << QRect(632, 512, 145, 17) << true;
        QTest::newRow("CheckBoxLanguage") << "CheckBoxLanguage" << QRect(632, 532, 145, 17) << true;
        QTest::newRow("PanelItemInfo") << "PanelItemInfo" << QRect(199, 0, 594, 505) << true;
        QTest::newRow("GroupBoxRequirements") << "GroupBoxRequirements" << QRect(272, 352, 145, 153) << true;
        QTest::newRow("GroupBoxStatAndSkillBonuses") << "GroupBoxStatAndSkillBonuses" << QRect(272, 16, 145, 329) << true;
        QTest::newRow("GroupBoxProperties") << "GroupBoxProperties" << QRect(432, 16, 145, 329) << true;
        QTest::newRow("GroupBoxDescription") << "GroupBoxDescription" << QRect(0, 16, 257, 217) << true;
        QTest::newRow("GroupBoxBlacksmithing") << "GroupBoxBlacksmithing" << QRect(432, 352, 145, 153) << true;
        QTest::newRow("PanelAbout") << "PanelAbout" << QRect(0, 246, 258, 259) << true;
        QTest::newRow("GroupBoxPicture") << "GroupBoxPicture" << QRect(0, 246, 257, 259) << false;
        QTest::newRow("ImageItem") << "ImageItem" << QRect(8, 15, 241, 242) << false; // the first build clears the card
        QTest::newRow("LabelItemNum") << "LabelItemNum" << QRect(8, 28, 41, 37) << true;
        QTest::newRow("LabelItemName") << "LabelItemName" << QRect(48, 28, 201, 37) << true;
        QTest::newRow("LabelItemNameAlternate") << "LabelItemNameAlternate" << QRect(48, 28, 201, 37) << false;
        QTest::newRow("LabelItemDescription") << "LabelItemDescription" << QRect(8, 80, 241, 129) << true;
        QTest::newRow("LabelItemDescriptionAlternate") << "LabelItemDescriptionAlternate" << QRect(8, 80, 241, 129) << false;
        QTest::newRow("LabelAbout2") << "LabelAbout2" << QRect(0, 32, 257, 17) << true;
        QTest::newRow("LabelAbout3") << "LabelAbout3" << QRect(0, 48, 257, 17) << true;
        QTest::newRow("MemoAbout") << "MemoAbout" << QRect(0, 72, 257, 186) << true;
    }

    // Finds the control by its object name, so a renamed control fails here with its name in the
    // message.
    void windowLayout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(bool, visible);
        // The window is never shown, so visibility is judged with isHidden, the widget's own hide
        // flag. isVisible would be false for every control of an unshown window.
        const auto form = openWindow({}, false);
        auto *widget = form->findChild<QWidget *>(name);
        QVERIFY2(widget, qPrintable(name));
        QCOMPARE(widget->geometry(), geometry);
        QCOMPARE(!widget->isHidden(), visible);
    }

    // Minimum and maximum sizes are equal, so the window has one fixed size of 792 by 566 pixels
    // and no maximise button.
    void windowFrame()
    {
        const auto form = openWindow({}, false);
        QCOMPARE(form->windowTitle(), QStringLiteral("KV Item Viewer"));
        QCOMPARE(form->minimumSize(), QSize(792, 566));
        QCOMPARE(form->maximumSize(), QSize(792, 566));
        QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(form->font().pixelSize(), 11);
        QCOMPARE(form->LabelItemName->font().pixelSize(), 13);
        QVERIFY(form->LabelItemName->font().bold());
        QVERIFY(form->LabelItemNum->alignment() & Qt::AlignRight);

        // In a group box title "&&" shows as a single "&", because a lone "&" would mark a
        // mnemonic.
        QCOMPARE(form->GroupBoxStatAndSkillBonuses->title(), QStringLiteral(" Stat && skill bonuses "));
        QCOMPARE(form->GroupBoxPicture->title(), QStringLiteral(" Picture "));
        QCOMPARE(form->CheckBoxAscendingOrder->text(), QStringLiteral("ASC"));
        QCOMPARE(form->CheckBoxAscendingOrder->toolTip(), QStringLiteral("Ascending order"));
        QCOMPARE(form->BitBtnOpen->toolTip(), QStringLiteral("Open item file"));
        QVERIFY(!form->LabelAbout2->toolTip().isEmpty());
        QCOMPARE(form->ComboBoxItemSort->count(), 5);
        QCOMPARE(form->ComboBoxItemSort->itemText(3), QStringLiteral("Sort by requirement"));
        QCOMPARE(form->ComboBoxItemSubSortByBonus->count(), 21);
        QCOMPARE(form->ComboBoxItemSubSortByBonus->itemText(17), QStringLiteral("Magic resist"));
        QCOMPARE(form->ComboBoxItemSubSortByRequirement->count(), 9);
        QCOMPARE(form->ComboBoxItemSubSortByProperty->count(), 8);
        QCOMPARE(form->ComboBoxItemSubSortByProperty->itemText(7), QStringLiteral("Blacksmithing experience"));
        QCOMPARE(form->CheckListBoxFilter->count(), 11);
        QCOMPARE(form->CheckListBoxFilter->model()->index(3, 0).data().toString(),
                 QStringLiteral("Show rings & bracelets"));

        // Tab order as the controls stand on the window.
        const QList<QWidget *> order = {form->ListBoxItems, form->ListBoxItemsAlternate, form->ComboBoxItemSort,
                                        form->ComboBoxItemSubSortByBonus, form->ComboBoxItemSubSortByRequirement,
                                        form->ComboBoxItemSubSortByProperty, form->CheckBoxAscendingOrder,
                                        form->BitBtnOpen, form->CheckListBoxFilter,
                                        form->CheckBoxFilterUnnamedItems, form->CheckBoxLanguage};
        // Walks Qt's focus chain from each control and expects the next focusable widget to be the
        // next control in order. Checking starts at i = 1 so every pair is compared once.
        for (qsizetype i = 1; i < order.size(); ++i) {
            QWidget *next = order[i - 1]->nextInFocusChain();
            // Labels, panels and group boxes have no focus and are stepped over.
            while (next && next->focusPolicy() == Qt::NoFocus)
                next = next->nextInFocusChain();
            // A combo box's line edit sits between it and the next control.
            if (next && next->parentWidget() == order[i - 1])
                next = next->nextInFocusChain();
            // A failure names both widgets, which shows where the chain left the expected order.
            QCOMPARE(next, order[i]);
        }
    }

    // Every specified caption, filter row and combo entry is shown whole in
    // its place, in the narrow font the window uses.
    void specifiedTextsFit_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("entry"); // filter row or combo entry; -1 for the caption
        // Built with no file and first-run settings, the same way the test function builds its
        // window.
        const auto form = openWindow({}, false);
        for (const char *name : {"CheckBoxAscendingOrder", "CheckBoxFilterUnnamedItems", "CheckBoxLanguage",
                                 "GroupBoxRequirements", "GroupBoxStatAndSkillBonuses", "GroupBoxProperties",
                                 "GroupBoxDescription", "GroupBoxBlacksmithing", "GroupBoxPicture"})
            QTest::newRow(name) << name << -1;
        for (int row = 0; row < form->CheckListBoxFilter->count(); ++row)
            QTest::addRow("CheckListBoxFilter %d", row) << "CheckListBoxFilter" << row;
        for (QComboBox *box : {form->ComboBoxItemSort, form->ComboBoxItemSubSortByBonus,
                               form->ComboBoxItemSubSortByRequirement, form->ComboBoxItemSubSortByProperty}) {
            for (int entry = 0; entry < box->count(); ++entry)
                QTest::addRow("%s %d", qPrintable(box->objectName()), entry) << box->objectName() << entry;
        }
    }

    // The window is shown and exposed so the style, palette and fonts are fully resolved before
    // any width is measured.
    void specifiedTextsFit()
    {
        QFETCH(QString, control);
        QFETCH(int, entry);
        const auto form = openWindow({}, false);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        auto *widget = form->findChild<QWidget *>(control);
        QVERIFY(widget);
        // QFontInfo reports the font actually matched, not the one asked for. With any other
        // family the widths below would be measured in the wrong font, so the test stops with a
        // hint instead.
        const QString family = QFontInfo(widget->font()).family();
        QVERIFY2(QStringList({"MS Sans Serif", "Liberation Sans", "Arial"}).contains(family),
                 qPrintable(family + " is in use: run scripts/setup.sh"));

        // For a check box the text must fit the contents area the style leaves beside the
        // indicator, not the whole widget width.
        if (auto *check = qobject_cast<QCheckBox *>(widget)) {
            QStyleOptionButton option;
            option.initFrom(check);
            option.text = check->text();
            const QRect room = check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
            QVERIFY2(check->fontMetrics().horizontalAdvance(check->text()) <= room.width(), qPrintable(check->text()));
        } else if (auto *box = qobject_cast<QGroupBox *>(widget)) {
            // A group box's minimum size hint includes the width of its title.
            QVERIFY2(box->minimumSizeHint().width() <= box->width(), qPrintable(box->title()));
        } else if (widget == form->CheckListBoxFilter) {
            // The filter list measures its own rows, since their text sits next to check marks
            // laid out by the list itself.
            QVERIFY2(form->CheckListBoxFilter->rowTextFits(entry),
                     qPrintable(form->CheckListBoxFilter->model()->index(entry, 0).data().toString()));
        } else {
            auto *combo = qobject_cast<QComboBox *>(widget);
            QVERIFY(combo);
            // Makes the entry current first, so the option built from the combo matches how it
            // looks with that entry shown.
            combo->setCurrentIndex(entry);
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            option.frame = combo->hasFrame();
            option.currentText = combo->itemText(entry);
            const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxEditField, combo);
            // Two pixels each side, as a line edit keeps them.
            QVERIFY2(combo->fontMetrics().horizontalAdvance(option.currentText) + 4 <= field.width(),
                     qPrintable(option.currentText));
        }
    }

    // Every item number is drawn whole in the bold 13-pixel font: one wider
    // than its place widens it, and the names move right by as much.
    void itemNumbersAreWhole_data()
    {
        QTest::addColumn<int>("itemIndex");
        QTest::newRow("0") << 0;
        QTest::newRow("57") << 57;
        QTest::newRow("9999") << 9999;
        QTest::newRow("12478") << 12478;
        QTest::newRow("32767") << 32767;
    }

    void itemNumbersAreWhole()
    {
        // Writing at offset itemIndex * ItemRecord::Size puts the single record exactly at the
        // index ShowItem reads, however many records come before it.
        QFETCH(int, itemIndex);
        // Only the record shown is written; the file is sparse before it.
        const QString path = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("numbered.dat")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.seek(qint64(itemIndex) * ItemRecord::Size));
        QCOMPARE(file.write(makeItem("Sword", "Schwert", 2).toByteArray()), qint64(ItemRecord::Size));
        file.close();
        const auto form = openWindow({}, false);
        // The window is opened with no file, so no list is built from this file. The card is
        // filled by ShowItem, which reads the record at the given index.
        form->setItemsFileName(path);
        // 0 means the card was filled; showItemOutcomes checks the other results.
        QCOMPARE(form->ShowItem(itemIndex), 0);

        QLabel *number = form->LabelItemNum;
        QCOMPARE(number->text(), QString::number(itemIndex) + QStringLiteral(". "));
        QCOMPARE(number->font().pixelSize(), 13);
        QVERIFY(number->font().bold());
        const qreal needed = QFontMetricsF(number->font()).horizontalAdvance(number->text());
        QVERIFY2(number->contentsRect().width() >= needed, qPrintable(QString::number(needed)));
        // extra is how far the label grew past its designed width of 41 pixels.
        const int extra = number->width() - 41;
        QVERIFY(extra >= 0);
        // Widened only as far as needed, to the right.
        QCOMPARE(number->geometry(), QRect(8, 28, 41 + extra, 37));
        // When the label grew, one pixel less would not hold the text, which proves it grew no
        // more than needed.
        if (extra > 0)
            QVERIFY(number->width() - 1 < needed);
        // The name labels move right by extra and lose the same width, so their right edge stays
        // at 48 + 201 = 249 whatever the number's width.
        QCOMPARE(form->LabelItemName->geometry(), QRect(48 + extra, 28, 201 - extra, 37));
        QCOMPARE(form->LabelItemNameAlternate->geometry(), QRect(48 + extra, 28, 201 - extra, 37));

        // An empty card has the header in its places again.
        form->ShowItem(-1);
        // ShowItem(-1) clears the card and puts the header labels back at their designed geometry.
        QCOMPARE(number->geometry(), QRect(8, 28, 41, 37));
        QCOMPARE(form->LabelItemName->geometry(), QRect(48, 28, 201, 37));
    }

    void firstRunFilters()
    {
        // First run: only items with smithing data, armors left out, unnamed hidden.
        ItemRecord armor = makeItem("Mail", "", 6);
        armor.setSmithExperience(3);
        ItemRecord helm = makeItem("Cap", "", 7);
        helm.setComponentCount4(1);
        ItemRecord plain = makeItem("Stick", "", 99);
        ItemRecord unnamed = makeItem("", "", 99);
        unnamed.setDraftFlag(1);
        const QString path = writeItems({armor, helm, plain, unnamed});
        const auto form = openWindow(path, false);
        QCOMPARE(rows(form->ListBoxItems), QStringList{QStringLiteral("Cap")});
        // listedItem maps a list row to the record index in the file: row 0 holds record 1, the
        // helm.
        QCOMPARE(form->listedItem(0), 1);
    }

    // Six records. "-" stands for a name that is empty in the language of that list. Record 3 is
    // empty in both languages, so it shows "-" in both lists.
    void filtersAndRows()
    {
        const QString path = writeItems({makeItem("Sword", "Schwert", 2), makeItem("", "Nur", 99),
                                         makeItem("Only", "", 99), makeItem("", "", 99), makeItem("Odd", "Seltsam", 9),
                                         makeItem("Ring", "Ring", 4)});
        const auto form = openWindow(path);
        QCOMPARE(rows(form->ListBoxItems), (QStringList{"Sword", "-", "Only", "-", "Odd", "Ring"}));
        QCOMPARE(rows(form->ListBoxItemsAlternate), (QStringList{"Schwert", "Nur", "-", "-", "Seltsam", "Ring"}));

        // Changing this box rebuilds at once. Only record 3 goes, because an item counts as named
        // if it has a name in either language.
        form->CheckBoxFilterUnnamedItems->setChecked(false);
        QCOMPARE(rows(form->ListBoxItems), (QStringList{"Sword", "-", "Only", "Odd", "Ring"}));
        // With record 3 gone, row 3 holds record 4 ("Odd").
        QCOMPARE(form->listedItem(3), 4);

        // Every category row unchecked: only the unnamed category code stays.
        for (int row = 0; row <= Other; ++row)
            form->CheckListBoxFilter->setChecked(row, false);
        // setChecked on the filter rows does not rebuild by itself; the click handler does.
        form->CheckListBoxFilterClick();
        // Of the six records only record 4 ("Odd", category 9) passes, so row 0 maps to it.
        QCOMPARE(rows(form->ListBoxItems), QStringList{"Odd"});
        QCOMPARE(form->listedItem(0), 4);
    }

    // Unlike setChecked, a Space press on the selected filter row toggles its mark and rebuilds
    // the list by itself.
    void filterMarkFromKeyboardRebuilds()
    {
        const QString path = writeItems({makeItem("Sword", "", 2), makeItem("Ring", "", 4)});
        const auto form = openWindow(path);
        form->CheckListBoxFilter->setSelectedRow(Weapons);
        QCOMPARE(form->listedCount(), 2);
        // First press unchecks Weapons, so the sword (category 2) goes and only the ring remains.
        // Second press checks Weapons again and both return.
        QTest::keyClick(form->CheckListBoxFilter, Qt::Key_Space);
        QVERIFY(!form->CheckListBoxFilter->checked(Weapons));
        QCOMPARE(rows(form->ListBoxItems), QStringList{"Ring"});
        QTest::keyClick(form->CheckListBoxFilter, Qt::Key_Space);
        QCOMPARE(form->listedCount(), 2);
    }

    void languageSwap()
    {
        const QString path = writeItems({makeItem("Sword", "Schwert", 2)});
        const auto form = openWindow(path);
        // The language box switches which member of each pair is shown: list, name label and
        // description label. Each pair shares one rectangle.
        form->CheckBoxLanguage->setChecked(true);
        QVERIFY(form->ListBoxItems->isHidden());
        QVERIFY(!form->ListBoxItemsAlternate->isHidden());
        QVERIFY(form->LabelItemName->isHidden());
        QVERIFY(!form->LabelItemNameAlternate->isHidden());
        QVERIFY(form->LabelItemDescription->isHidden());
        QVERIFY(!form->LabelItemDescriptionAlternate->isHidden());
        // No row selected: the card stays clear and the About panel stays.
        QVERIFY(!form->PanelAbout->isHidden());
        form->CheckBoxLanguage->setChecked(false);
        QVERIFY(!form->ListBoxItems->isHidden());
        QVERIFY(form->ListBoxItemsAlternate->isHidden());
    }

    // ascendingLeft is 200 when no sub-sort box is shown. When one is shown, ASC moves past it:
    // the box starts at 200 and is 172 wide, so it ends at 372, and ASC sits at 374. A sub-sort
    // box appears only for text that equals an entry exactly, case included.
    void sortControlLayout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("visibleBox");
        QTest::addColumn<int>("ascendingLeft");
        QTest::newRow("unsorted") << "Unsorted" << "" << 200;
        QTest::newRow("name") << "Sort by name" << "" << 200;
        QTest::newRow("bonus") << "Sort by bonus" << "ComboBoxItemSubSortByBonus" << 374;
        QTest::newRow("requirement") << "Sort by requirement" << "ComboBoxItemSubSortByRequirement" << 374;
        QTest::newRow("property") << "Sort by property" << "ComboBoxItemSubSortByProperty" << 374;
        QTest::newRow("typed, no entry") << "Sort by bon" << "" << 200;
        QTest::newRow("typed, other case") << "sort by bonus" << "" << 200;
    }

    void sortControlLayout()
    {
        QFETCH(QString, text);
        QFETCH(QString, visibleBox);
        QFETCH(int, ascendingLeft);
        const auto form = openWindow({}, false);
        // The combo is editable, and the layout follows its edit text, not its current index.
        form->ComboBoxItemSort->setEditText(text);
        for (QComboBox *box : {form->ComboBoxItemSubSortByBonus, form->ComboBoxItemSubSortByRequirement,
                               form->ComboBoxItemSubSortByProperty})
            QCOMPARE(!box->isHidden(), box->objectName() == visibleBox);
        QCOMPARE(form->CheckBoxAscendingOrder->x(), ascendingLeft);
    }

    // Sort text that matches no entry lists the records in reverse file order.
    void typedSortTextRebuildsInReverseFileOrder()
    {
        const QString path = writeItems({makeItem("A", "", 99), makeItem("B", "", 99), makeItem("C", "", 99)});
        const auto form = openWindow(path);
        QCOMPARE(rows(form->ListBoxItems), (QStringList{"A", "B", "C"}));
        // Appends "x" to the edit text, which then matches no entry, and the list is rebuilt as C,
        // B, A.
        QTest::keyClicks(static_cast<QWidget *>(form->ComboBoxItemSort->lineEdit()), QStringLiteral("x"));
        QCOMPARE(rows(form->ListBoxItems), (QStringList{"C", "B", "A"}));
        form->ComboBoxItemSort->setEditText(QStringLiteral("Sort by name"));
        form->CheckBoxAscendingOrder->setChecked(true);
        QCOMPARE(rows(form->ListBoxItems), (QStringList{"C", "B", "A"}));
    }

    // Typed text that equals an entry makes it the box's current entry, so
    // the arrow keys step from there; other text leaves no entry current.
    void typedSortTextPicksItsEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("afterUp");
        QTest::newRow("sort by property") << "Sort by property" << 4 << "Sort by requirement";
        QTest::newRow("unsorted") << "Unsorted" << 0 << "Unsorted";
        QTest::newRow("no entry") << "Sort by prop" << -1 << "";
        QTest::newRow("other case") << "sort by bonus" << -1 << "";
    }

    void typedSortTextPicksItsEntry()
    {
        QFETCH(QString, typed);
        QFETCH(int, entry);
        QFETCH(QString, afterUp);
        const auto form = openWindow({}, false);
        QComboBox *box = form->ComboBoxItemSort;
        // Starting from entry 1 means that picking entry 0 or 4 is a real change of the current
        // index.
        box->setCurrentIndex(1); // "Sort by name", as from the drop-down
        QLineEdit *edit = box->lineEdit();
        // Select all first so the typed text replaces the whole edit text instead of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QCOMPARE(box->currentText(), typed);
        QCOMPARE(box->currentIndex(), entry);
        // Picking the entry must not reset the edit or move the cursor away from the end of the
        // typed text.
        QCOMPARE(edit->cursorPosition(), typed.size());
        // With no current entry there is nothing for Up to step from, so the rows without an entry
        // stop here.
        if (entry < 0)
            return;
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->currentText(), afterUp);
    }

    void openDialog_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("chosen") << false;
        QTest::newRow("cancelled") << true;
    }

    // The window opens on first.dat. The open button then either gets second.dat from the dialog
    // or a cancel.
    void openDialog()
    {
        QFETCH(bool, cancel);
        const QString first = writeItems({makeItem("First", "", 99)}, QStringLiteral("first.dat"));
        const QString second = writeItems({makeItem("Second", "", 99)}, QStringLiteral("second.dat"));
        const auto form = openWindow(first);
        // An empty answer is treated as Cancel.
        FileDialog::setNextAnswer(cancel ? QString() : second);
        QTest::mouseClick(form->BitBtnOpen, Qt::LeftButton);
        // lastOptions returns the options the open button passed to the dialog.
        const FileDialog::Options options = FileDialog::lastOptions();
        QCOMPARE(options.title, QStringLiteral("Open items file"));
        QCOMPARE(options.filter, QStringLiteral("Items files (*.dat)"));
        // The initial file name is items.dat even though the window currently has first.dat open.
        QCOMPARE(options.initialFileName, QStringLiteral("items.dat"));
        QCOMPARE(options.defaultSuffix, QStringLiteral("dat"));
        // Cancel keeps both the current file and its list. A chosen file replaces them and
        // rebuilds the list.
        QCOMPARE(form->itemsFileName(), cancel ? first : second);
        QCOMPARE(rows(form->ListBoxItems), QStringList{cancel ? "First" : "Second"});
    }

    // The open dialog shows a file's name, size, type and date whole.
    void openDialogColumnsFit()
    {
        const QString folder = m_dir.filePath(QStringLiteral("dialog"));
        QVERIFY(QDir().mkpath(folder));
        // 1420 records: "1023.40 KiB", a long size text.
        QVERIFY(kv::fixtures::writeBytes(folder + QStringLiteral("/items.dat"), QByteArray(1420 * 738, '\0')));
        // A second .dat file, so the details view has two rows to measure.
        QVERIFY(kv::fixtures::writeBytes(folder + QStringLiteral("/itemcreations.dat"), QByteArray(62 * 40, '\0')));
        FileDialog::Options options;
        options.title = QStringLiteral("Open items file");
        options.filter = QStringLiteral("Items files (*.dat)");
        options.initialDirectory = folder;
        options.initialFileName = QStringLiteral("items.dat");
        // Qt's dialog remembers its columns from the last run; a first run
        // has none.
        QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QStringLiteral("FileDialog"));
        // Over the window, as the open button shows it.
        MainFrame frame({}, std::make_unique<kv::MemorySettingsStore>());
        frame.show();
        // The dialog is created and shown without running its event loop, so the test can inspect
        // its widgets while it is open. It is parented to the form as the open button parents it.
        const auto dialog = FileDialog::createDialog(frame.form(), options);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto *details = dialog->findChild<QTreeView *>();
        QVERIFY(details);
        QVERIFY(details->isVisible());
        // The directory rows arrive after the view is shown, so the row count is polled until both
        // files are listed.
        QTRY_COMPARE(details->model()->rowCount(details->rootIndex()), 2);
        // Lets the view finish any column resizing that followed the loading before widths are
        // read.
        QCoreApplication::processEvents();
        const QFontMetrics metrics(details->font());
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < details->header()->count(); ++column) {
                const QModelIndex index = details->model()->index(row, column, details->rootIndex());
                const QString text = index.data().toString();
                // The text, its margins and, for the name, the file's icon.
                int needed = metrics.horizontalAdvance(text) + 6;
                if (column == 0)
                    needed += details->iconSize().width() + 4;
                // A column must also be at least as wide as its header asks for, so the header
                // caption is measured as well.
                needed = std::max(needed, details->header()->sectionSizeHint(column));
                QVERIFY2(details->columnWidth(column) >= needed,
                         qPrintable(QStringLiteral("\"%1\": %2 < %3")
                                        .arg(text)
                                        .arg(details->columnWidth(column))
                                        .arg(needed)));
            }
        }
    }

    // An items file that can't be opened is reported once, with the system's
    // reason, when it is named (at start or in the open dialog); the list
    // stays empty and later rebuilds are silent. An empty file is no failure.
    void unopenableFileIsReportedOnce_data()
    {
        // The reasons are the system's error texts for the failure each row provokes. An empty
        // reason means that row expects no message at all.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason"); // empty: no message
        QTest::addColumn<bool>("fromDialog");
        QTest::newRow("missing, at start") << "nothing-here.dat" << "No such file or directory" << false;
        QTest::newRow("missing, from the dialog") << "nothing-here.dat" << "No such file or directory" << true;
        QTest::newRow("directory") << "a-directory" << "Is a directory" << false;
        QTest::newRow("symbolic link loop") << "loop.dat" << "Too many levels of symbolic links" << true;
        QTest::newRow("no permission") << "locked.dat" << "Permission denied" << false;
        QTest::newRow("empty") << "empty.dat" << "" << false;
    }

    void unopenableFileIsReportedOnce()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QFETCH(bool, fromDialog);
        // Every row prepares all the fixtures; only the file named by the row is opened.
        QDir(m_dir.path()).mkpath(QStringLiteral("a-directory"));
        writeItems({}, QStringLiteral("empty.dat"));
        // A link that points to itself, so opening it fails with a loop of symbolic links.
        QFile::link(m_dir.filePath(QStringLiteral("loop.dat")), m_dir.filePath(QStringLiteral("loop.dat")));
        const QString locked = writeItems({makeItem("Locked", "", 99)}, QStringLiteral("locked.dat"));
        // Write permission only, so reading fails. A user who can read regardless, such as root,
        // makes that row meaningless, hence the skip.
        QFile::setPermissions(locked, QFileDevice::WriteOwner);
        if (name == QStringLiteral("locked.dat") && QFile(locked).open(QIODevice::ReadOnly))
            QSKIP("this user reads files without read permission");
        const QString path = QDir::toNativeSeparators(m_dir.filePath(name));

        std::unique_ptr<TFormMain> form;
        if (fromDialog) {
            // Opens with no file first and checks that this reports nothing, so the one expected
            // message comes from the dialog path.
            form = openWindow({});
            QVERIFY(MessageBox::takeShown().isEmpty());
            FileDialog::setNextAnswer(path);
            form->BitBtnOpenClick();
        } else {
            form = openWindow(path, false);
        }
        // The list is empty whichever way the file was named. For the empty file there are simply
        // no records.
        QCOMPARE(form->listedCount(), 0);
        QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), reason.isEmpty() ? 0 : 1);
        if (!reason.isEmpty()) {
            QCOMPARE(shown[0].caption, QStringLiteral("Error"));
            QCOMPARE(shown[0].text, QStringLiteral("Can't open file \"%1\": %2.").arg(path, reason));
        }

        // Filters, sort and the card say nothing more.
        form->CheckBoxFilterUnnamedItems->click();
        form->CheckBoxAscendingOrder->click();
        form->ComboBoxItemSort->setCurrentIndex(1);
        // -1: the card cannot read the file, and reports nothing.
        QCOMPARE(form->ShowItem(0), -1);
        QVERIFY(MessageBox::takeShown().isEmpty());
        // Gives read permission back to locked.dat.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void failingFileKeepsRowsReadSoFar()
    {
        const QString path = writeItems({makeItem("A", "", 99), makeItem("B", "", 99), makeItem("C", "", 99)});
        const auto form = openWindow({});
        {
            // Reads fail from byte 2 * Size + 100, which is inside the third record. A and B are
            // read whole, C is not. The block limits the failure to this rebuild.
            FailingFileOpener failing(path, 2 * ItemRecord::Size + 100);
            form->setItemsFileName(path);
            form->ReloadItemList();
        }
        QCOMPARE(rows(form->ListBoxItems), (QStringList{"A", "B"}));
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QStringLiteral("Error"));
        // The text has no system reason and uses a different wording from the open failure.
        QCOMPARE(shown[0].text, QStringLiteral("Can't process file \"%1\"!").arg(path));
        QCOMPARE(shown[0].icon, MessageBox::Icon::None);
        // No recipes were collected after the failure.
        QVERIFY(form->creationsFileName().isEmpty());
    }

    // A build that runs long shows a modal progress dialog, its counts in the
    // locale's number format; its Cancel keeps the rows read so far, silently,
    // and collects no recipes.
    void longBuildShowsProgressAndCancels()
    {
        // German formats 3000 as "3.000", so the label check below shows that the count is
        // formatted by the default locale. The guard restores the previous locale even if a check
        // fails.
        const QLocale previousLocale;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto restoreLocale = qScopeGuard([&] { QLocale::setDefault(previousLocale); });
        std::vector<ItemRecord> records;
        for (int i = 0; i < 3000; ++i)
            records.push_back(makeItem("Item " + QByteArray::number(i), "", 99));
        const QString path = writeItems(records, QStringLiteral("long.dat"));
        const auto form = openWindow({});
        // A delay of 0 shows the progress dialog at once. The guard sets 500 again after the test.
        TListBuildProgress::setShowDelayForTesting(0);
        const auto restoreDelay = qScopeGuard([] { TListBuildProgress::setShowDelayForTesting(500); });

        // What the user sees while the file is read, and the Cancel button.
        QString dialogName;
        QString label;
        Qt::WindowModality modality = Qt::NonModal;
        // The zero timer fires only once the event loop runs, which happens inside the build while
        // the progress dialog is up. It records what the dialog shows and presses Cancel. If no
        // modal progress dialog is active it does nothing, and the checks below fail.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialogName = dialog->objectName();
            modality = dialog->windowModality();
            label = dialog->labelText();
            dialog->cancel();
        });
        FileDialog::setNextAnswer(path);
        // Returns only after the build has ended, here by the cancel.
        form->BitBtnOpenClick();
        QCOMPARE(dialogName, QStringLiteral("ProgressDialogItemList"));
        QCOMPARE(modality, Qt::ApplicationModal);
        QVERIFY2(label.endsWith(QStringLiteral(" of 3.000 records")), qPrintable(label));
        const int read = form->listedCount();
        QVERIFY2(read > 0 && read < 3000, qPrintable(QString::number(read)));
        // The window keeps first-run "Unsorted", so the rows read before Cancel are records 0, 1,
        // 2 and so on, in file order.
        for (int row = 0; row < read; ++row)
            QCOMPARE(form->listedItem(row), row);
        QVERIFY(form->creationsFileName().isEmpty());
        // After the build nothing modal is left, and no progress dialog remains as a child of the
        // form.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(form->findChild<QProgressDialog *>() == nullptr);
    }

    void clickSelectsSameRowInBothListsAndShowsCard()
    {
        ItemRecord sword = makeItem("Sword", "Schwert", 2);
        sword.setDescription("Sharp.");
        sword.setDescriptionAlternate("Scharf.");
        sword.setBonusStrength(5);
        // Sword is record 1, after the stone, so the test can show that row 1 of one list selects
        // row 1 of the other.
        const QString path = writeItems({makeItem("Stone", "Stein", 99), sword});
        const auto form = openWindow(path);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->CheckBoxLanguage->setChecked(true);
        const QRect rowRect = form->ListBoxItemsAlternate->visualRect(form->ListBoxItemsAlternate->model()->index(1, 0));
        // Clicks the middle of row 1 in the alternate list, which is the one shown after the
        // language switch.
        QTest::mouseClick(form->ListBoxItemsAlternate->viewport(), Qt::LeftButton, {}, rowRect.center());
        QCOMPARE(form->ListBoxItems->selectedRow(), 1);
        QCOMPARE(form->LabelItemNum->text(), QStringLiteral("1. "));
        QCOMPARE(form->LabelItemName->text(), QStringLiteral("Sword"));
        QCOMPARE(form->LabelItemNameAlternate->text(), QStringLiteral("Schwert"));
        QCOMPARE(form->LabelItemDescriptionAlternate->text(), QStringLiteral("Scharf."));
        // The bonus panel starts each line with CRLF, so one bonus gives "\r\n Strength: +5\r\n".
        QCOMPARE(form->LabelItemStatAndSkillBonuses->text().toLatin1(), crlf({" Strength: +5", ""}));
        QVERIFY(form->PanelAbout->isHidden());
        QVERIFY(!form->GroupBoxPicture->isHidden());

        // The keyboard moves the selection: the card follows.
        QTest::keyClick(form->ListBoxItemsAlternate, Qt::Key_Up);
        QCOMPARE(form->ListBoxItems->selectedRow(), 0);
        QCOMPARE(form->LabelItemNum->text(), QStringLiteral("0. "));

        // A rebuild clears the card and the selection; the About panel stays gone.
        form->CheckBoxAscendingOrder->setChecked(true);
        QCOMPARE(form->ListBoxItems->selectedRow(), -1);
        QCOMPARE(form->LabelItemNum->text(), QString());
        QCOMPARE(form->LabelItemStatAndSkillBonuses->text(), QString());
        QVERIFY(form->PanelAbout->isHidden());
        // The picture label is hidden on an empty card; the group box stays.
        QVERIFY(form->ImageItem->isHidden());
    }

    void languageToggleNamesOtherItemsInTheNewLanguage()
    {
        ItemRecord potion = makeItem("Potion", "Trank", 99);
        potion.setTransformsTo(0);
        potion.setDraftOf(0);
        ItemRecord bottle = makeItem("Bottle", "Flasche", 99);
        // Potion is written with record 1 (Bottle) as its transform target. The card names that
        // record in the language currently shown, and the language box refreshes the card with the
        // other name.
        potion.setTransformsTo(1);
        const QString path = writeItems({potion, bottle});
        const auto form = openWindow(path);
        form->ListBoxItems->setSelectedRow(0);
        form->ShowItem(0);
        QVERIFY(form->LabelItemProperties->text().contains(QStringLiteral(" Transforms to \"Bottle\" after use")));
        form->CheckBoxLanguage->setChecked(true);
        QVERIFY(form->LabelItemProperties->text().contains(QStringLiteral(" Transforms to \"Flasche\" after use")));
        // The refresh keeps the same record on the card.
        QCOMPARE(form->LabelItemNum->text(), QStringLiteral("0. "));
    }

    // ShowItem results as used below: 0 for a filled or cleared card, -1 when the record is past
    // the end or the file cannot be opened (no message), 1 when reading fails (with a message).
    void showItemOutcomes()
    {
        ItemRecord first = makeItem("First", "", 99);
        first.setPictureId(7);
        const QString path = writeItems({first, makeItem("Second", "", 99)});
        const auto form = openWindow(path);

        // Cleared before anything was shown: the About panel stays.
        QCOMPARE(form->ShowItem(-1), 0);
        QVERIFY(!form->PanelAbout->isHidden());
        QVERIFY(form->GroupBoxPicture->isHidden());

        QCOMPARE(form->ShowItem(0), 0);
        const QString properties = form->LabelItemProperties->text();
        QVERIFY(properties.contains(QStringLiteral(" Picture ID: 7")));

        // Beyond the end: the texts stay, the picture is drawn for the record
        // still in the buffer.
        QCOMPARE(form->ShowItem(2), -1);
        QCOMPARE(form->LabelItemName->text(), QStringLiteral("First"));
        // itemRecord returns the record buffer, which still holds record 0, so its picture (7)
        // stays on screen.
        QCOMPARE(form->itemRecord().PictureId(), 7);
        QVERIFY(!form->ImageItem->isHidden());

        // An I/O error while reading the record: message, labels kept.
        {
            // Reads fail from Size + 10 bytes, which is inside record 1, so the read for the card
            // fails.
            FailingFileOpener failing(path, ItemRecord::Size + 10);
            QCOMPARE(form->ShowItem(1), 1);
        }
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("Can't process file \"%1\"!").arg(path));
        QCOMPARE(form->LabelItemName->text(), QStringLiteral("First"));

        // The file vanished: nothing but the frame changes, no message.
        QFile::remove(path);
        // The file was removed. Opening fails, so -1 is returned with no message, and the labels
        // keep their texts.
        QCOMPARE(form->ShowItem(1), -1);
        QCOMPARE(form->LabelItemName->text(), QStringLiteral("First"));

        // No file name: a clear.
        form->setItemsFileName({});
        // With no file name ShowItem clears the card and returns 0. The picture label hides, but
        // its group box stays.
        QCOMPARE(form->ShowItem(1), 0);
        QCOMPARE(form->LabelItemName->text(), QString());
        QVERIFY(form->ImageItem->isHidden());
        QVERIFY(!form->GroupBoxPicture->isHidden());
    }

    // The picture is really drawn into the card, and the next item without a
    // picture leaves the area empty (the group box's own background).
    void pictureIsDrawnAndCleared()
    {
        const QString folder = m_dir.filePath(QStringLiteral("pictures"));
        QVERIFY(QDir().mkpath(folder));
        ItemRecord sword = makeItem("Sword", "", 2);
        sword.setPictureId(7);
        ItemRecord stone = makeItem("Stone", "", 99);
        stone.setPictureId(8); // no such picture
        // The picture is saved in the same folder, under a name beginning with the picture ID 7,
        // so the form can find it by the sword's ID.
        const QString items = QDir::toNativeSeparators(folder + QStringLiteral("/items.dat"));
        QVERIFY(kv::fixtures::writeItemsFile(items, {sword, stone}));
        // A red blade on a blue background, which the card leaves out.
        QImage picture(32, 32, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        for (int y = 4; y < 28; ++y) {
            for (int x = 12; x < 20; ++x)
                picture.setPixel(x, y, qRgb(255, 0, 0));
        }
        QVERIFY(picture.save(folder + QStringLiteral("/7.bmp000.png")));

        const auto form = openWindow(items);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The stone's picture ID matches no file, so showing it leaves the picture area empty.
        // That area is grabbed with the label hidden to use as the reference background.
        form->ShowItem(1);
        QLabel *image = form->ImageItem;
        image->hide();
        const QImage empty = form->GroupBoxPicture->grab(image->geometry()).toImage();
        image->show();

        // Counts the pixels of one exact colour.
        const auto count = [](const QImage &shown, QRgb colour) {
            int pixels = 0;
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x)
                    pixels += shown.pixel(x, y) == colour;
            }
            return pixels;
        };
        form->ShowItem(0);
        const QImage drawn =
            form->GroupBoxPicture->grab(image->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
        // The blade stretched over the area: a quarter of its width, most of its height.
        const int red = count(drawn, qRgb(255, 0, 0));
        // The blade covers 8 of 32 columns and 24 of 32 rows, that is 3/16 of the picture.
        // Stretched over the area it must cover more than 1/6 of it.
        QVERIFY2(red > image->width() * image->height() / 6, qPrintable(QString::number(red)));
        // No blue pixel at all: the picture's background is left out.
        QCOMPARE(count(drawn, qRgb(0, 0, 255)), 0);
        QCOMPARE(drawn.pixel(image->width() / 2, image->height() / 2), qRgb(255, 0, 0));
        // Where the background was, the box shows through.
        const QPoint corner(2, image->height() - 3);
        QCOMPARE(drawn.pixel(corner), empty.convertToFormat(QImage::Format_RGB32).pixel(corner));

        form->ShowItem(1);
        QCOMPARE(form->LabelItemName->text(), QStringLiteral("Stone"));
        // After an item with no picture, the area is back to exactly the empty reference.
        QCOMPARE(form->GroupBoxPicture->grab(image->geometry()).toImage(), empty);
    }

    void failingLookupShowsItsMessageAndCardCompletes()
    {
        ItemRecord potion = makeItem("Potion", "", 99);
        potion.setTransformsTo(2);
        potion.setDraftOf(1);
        const QString path = writeItems({potion, makeItem("Bottle", "", 99), makeItem("Flask", "", 99)});
        const auto form = openWindow(path);
        // The card's own record (0) reads; every look-up further in fails.
        FailingFileOpener failing(path, ItemRecord::Size);
        QCOMPARE(form->ShowItem(0), 0);
        QCOMPARE(MessageBox::takeShown().size(), 2);
        // A failed look-up leaves the name empty, and the rest of the card is still filled.
        QVERIFY(form->LabelItemProperties->text().contains(QStringLiteral(" Transforms to \"\" after use")));
        QCOMPARE(form->LabelItemBlacksmithing->text().toLatin1(), crlf({" Draft of \"\"", ""}));
    }

    // Names that look like HTML are shown as literal characters, in the list, in the card texts
    // and in the number label.
    void gameTextIsPlainText()
    {
        const QString path = writeItems({makeItem("<b>bold</b>", "<img src=x>", 99)});
        const auto form = openWindow(path);
        QCOMPARE(rows(form->ListBoxItems), QStringList{"<b>bold</b>"});
        form->ShowItem(0);
        QCOMPARE(form->LabelItemName->text(), QStringLiteral("<b>bold</b>"));
        // Brings each text's document up to date with its text before toPlainText reads it.
        for (TCardText *name : {form->LabelItemName, form->LabelItemNameAlternate})
            name->updateDocument();
        QCOMPARE(form->LabelItemName->toPlainText(), QStringLiteral("<b>bold</b>"));
        QCOMPARE(form->LabelItemNameAlternate->toPlainText(), QStringLiteral("<img src=x>"));
        QCOMPARE(form->LabelItemNum->textFormat(), Qt::PlainText);
    }

    // A panel longer than its box scrolls, so its last lines can be read.
    void longPanelScrolls()
    {
        ItemRecord crowded = makeItem("Crowded", "", 99);
        // Writes 2 into every 16-bit field from UseWithoutTarget to RuneStone, and from Unknown05
        // to Unknown09, so the properties panel gets more lines than its box can show.
        for (int offset = int(kv::ItemField::UseWithoutTarget); offset <= int(kv::ItemField::RuneStone); offset += 2)
            kv::writeU16(crowded.data(), offset, 2);
        for (int offset = int(kv::ItemField::Unknown05); offset <= int(kv::ItemField::Unknown09); offset += 2)
            kv::writeU16(crowded.data(), offset, 2);
        const QString path = writeItems({crowded, makeItem("Bottle", "", 99), makeItem("Flask", "", 99)});
        const auto form = openWindow(path);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->ShowItem(0);
        TCardText *panel = form->LabelItemProperties;
        QCOMPARE(panel->geometry(), QRect(2, 15, 141, 312));
        QVERIFY(panel->text().count(QStringLiteral("\r\n")) > 30);
        // The scroll bar appears only after the panel has laid out its text, so its visibility is
        // polled.
        QTRY_VERIFY(panel->verticalScrollBar()->isVisible());

        panel->verticalScrollBar()->setValue(panel->verticalScrollBar()->maximum());
        const QTextBlock last = panel->document()->lastBlock();
        // The last block is one of the Unknown lines, the last ones written above.
        QVERIFY(last.text().startsWith(QStringLiteral(" Unknown")));
        QTextCursor end(last);
        end.movePosition(QTextCursor::EndOfBlock);
        const QRect lastLine = panel->cursorRect(end);
        // With the bar at its maximum, the last line must lie wholly inside the viewport.
        QVERIFY2(lastLine.top() >= 0 && lastLine.bottom() <= panel->viewport()->height(),
                 "the last line can't be scrolled into view");

        // A short text needs no scroll bar; the next item starts at its top.
        form->ShowItem(1);
        QTRY_VERIFY(!panel->verticalScrollBar()->isVisible());
    }

    // A word longer than a line is broken, not cut: every line of it fits the
    // view, and there is no sideways scrolling.
    void longWordsWrap_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("alternate");
        QTest::newRow("name") << "LabelItemName" << false;
        QTest::newRow("alternate name") << "LabelItemNameAlternate" << true;
        QTest::newRow("description") << "LabelItemDescription" << false;
        QTest::newRow("alternate description") << "LabelItemDescriptionAlternate" << true;
    }

    void longWordsWrap()
    {
        QFETCH(QString, name);
        QFETCH(bool, alternate);
        // Each text is one unbroken run of 40 or 255 letters, far wider than any of the labels.
        ItemRecord record = makeItem(QByteArray(40, 'W'), QByteArray(40, 'M'), 99);
        record.setDescription(QByteArray(255, 'D'));
        record.setDescriptionAlternate(QByteArray(255, 'E'));
        const QString path = writeItems({record});
        const auto form = openWindow(path);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The alternate labels are visible only with the language box checked.
        form->CheckBoxLanguage->setChecked(alternate);
        form->ShowItem(0);
        auto *text = form->findChild<TCardText *>(name);
        QVERIFY(text);
        QVERIFY(text->isVisible());
        text->updateDocument();
        const QTextBlock block = text->document()->firstBlock();
        text->document()->documentLayout()->blockBoundingRect(block); // lays the block out
        QTextLayout *layout = block.layout();
        QVERIFY(layout->lineCount() > 1);
        int shown = 0;
        for (int i = 0; i < layout->lineCount(); ++i) {
            // Every line fits the viewport, and the line lengths together add up to the whole
            // text, so nothing was cut or hidden.
            QVERIFY(layout->lineAt(i).naturalTextWidth() <= text->viewport()->width());
            shown += layout->lineAt(i).textLength();
        }
        QCOMPARE(shown, text->text().size());
        QVERIFY(!text->horizontalScrollBar()->isVisible());
    }

    // The card's texts have no frame and no background of their own: the box
    // they sit in looks the same with them as without them.
    void cardTextsOnPanelBackground()
    {
        // The texts are empty here; the check is that the boxes look the same with and without
        // them.
        const auto form = openWindow({}, false);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QList<TCardText *> texts = form->findChildren<TCardText *>();
        // Eight card texts are expected, one per label of the card.
        QCOMPARE(texts.size(), 8);
        for (TCardText *text : texts) {
            QWidget *box = text->parentWidget();
            const bool hidden = text->isHidden();
            // Shown and then hidden around two grabs of the parent box, which must be identical.
            // The original hidden state is put back afterwards.
            text->show();
            const QImage with = box->grab().toImage();
            text->hide();
            const QImage without = box->grab().toImage();
            text->setHidden(hidden);
            QVERIFY2(with == without, qPrintable(text->objectName()));
        }
    }

    // Card text is selected with the mouse and copied with Ctrl+C, with plain
    // line breaks.
    void cardTextCopies()
    {
        ItemRecord sword = makeItem("Sword", "", 2);
        sword.setBonusStrength(5);
        sword.setBonusAgility(-2);
        const QString path = writeItems({sword});
        const auto form = openWindow(path);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->ShowItem(0);
        TCardText *panel = form->LabelItemStatAndSkillBonuses;
        // Clearing the clipboard first means the comparison below sees only what Ctrl+C copied.
        QGuiApplication::clipboard()->clear();
        // Dragged over from its first line to below its last.
        QTest::mousePress(panel->viewport(), Qt::LeftButton, {}, QPoint(1, 1));
        QTest::mouseMove(panel->viewport(), QPoint(panel->viewport()->width() - 2, panel->viewport()->height() - 2));
        QTest::mouseRelease(panel->viewport(), Qt::LeftButton, {},
                            QPoint(panel->viewport()->width() - 2, panel->viewport()->height() - 2));
        // Clicking gives the panel focus even though Tab never stops at it, as the check below
        // shows.
        QVERIFY(panel->hasFocus());
        QTest::keyClick(panel, Qt::Key_C, Qt::ControlModifier);
        // The panel keeps CRLF between lines, but the copied text has plain "\n".
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("\n Strength: +5\n Agility: -2\n"));
        // The window's tab order is unchanged: Tab does not stop at the card.
        QCOMPARE(panel->focusPolicy() & Qt::TabFocus, 0);
    }

    // Checks what accessibility tools read from the card texts and the item list.
    void accessibleTexts()
    {
        const QString path = writeItems({makeItem("Sword", "", 2)});
        const auto form = openWindow(path);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Empty, they say nothing (not the caption of their group box).
        const QList<QWidget *> card = {form->LabelItemNum, form->LabelItemName, form->LabelItemDescription,
                                       form->LabelItemStatAndSkillBonuses, form->LabelItemRequirements,
                                       form->LabelItemProperties, form->LabelItemBlacksmithing};
        for (QWidget *widget : card) {
            QAccessibleInterface *text = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(text);
            // An empty card text gives an empty accessible name.
            QCOMPARE(text->text(QAccessible::Name), QString());
        }
        form->ShowItem(0);
        QAccessibleInterface *label = QAccessible::queryAccessibleInterface(form->LabelItemProperties);
        QCOMPARE(label->text(QAccessible::Name), form->LabelItemProperties->text());
        QCOMPARE(QAccessible::queryAccessibleInterface(form->LabelItemNum)->text(QAccessible::Name),
                 QStringLiteral("0. "));
        QCOMPARE(QAccessible::queryAccessibleInterface(form->LabelItemName)->text(QAccessible::Name),
                 QStringLiteral("Sword"));
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(form->ListBoxItems);
        QVERIFY(list);
        QVERIFY(list->childCount() >= 1);
        bool found = false;
        for (int i = 0; i < list->childCount(); ++i)
            found = found || list->child(i)->text(QAccessible::Name) == QStringLiteral("Sword");
        QVERIFY(found);
    }
};

// Generates main, which creates the application object and runs every test slot of TestFormMain.
QTEST_MAIN(TestFormMain)
#include "tst_formmain.moc"
