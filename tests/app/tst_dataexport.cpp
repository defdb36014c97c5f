// Taking the data out of the window: the card copied as text (menu, Ctrl+C
// and where Ctrl+C gives way) and as an image, the card's context menu, and
// the list or every item exported through the save dialog.

#include "form/CardText.h"
#include "features/export/DataExportActions.h"
#include "platform/FileDialog.h"
#include "FrameMenuEntries.h"
#include "ListingFrame.h"
#include "form/ListBoxes.h"
#include "frame/MainFrame.h"
#include "platform/MessageBox.h"
#include "form/TFormMain.h"
#include "fixtures/RecordFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QContextMenuEvent>
#include <QTemporaryDir>
#include <QtTest>

using kv::fixtures::makeItem;

namespace {

// Item 1 has a card with every block; the others only names.
std::vector<ItemRecord> items()
{
    // Sword becomes item 1 and the only item with a full card; it, Bow and Axe share the third
    // argument 2 and make up the three rows still listed once the export test unchecks its filter
    // row.
    ItemRecord sword = makeItem("Sword", "Schwert", 2);
    sword.setDescription("A plain blade.");
    sword.setDescriptionAlternate("Eine schlichte Klinge.");
    sword.setBonusStrength(5);
    sword.setBonusSword(2);
    sword.setReqLevel(20);
    sword.setAttack(40);
    sword.setWeight(3);
    sword.setPrice(120);
    // The component is item 0, so the Blacksmithing panel reads "Iron Ore - 2", or "Eisenerz - 2"
    // in the alternate language, with the count set on the next line.
    sword.setComponent1(0);
    sword.setComponentCount1(2);
    sword.setDraftFlag(1);
    sword.setSmithExperience(30);
    // The order fixes the item indexes every test uses: 0 Iron Ore, 1 Sword, 2 Bow, 3 Axe.
    return {makeItem("Iron Ore", "Eisenerz"), sword, makeItem("Bow", "Bogen", 2), makeItem("Axe", "Axt", 2)};
}

// Takes the first comma-separated field of each line after the header, skipping empty lines such
// as the one after a trailing newline; "ItemIndex,…\n3,…\n2,…\n" gives ["3", "2"]. An unreadable
// file gives a one-entry marker list, so the comparison fails and shows that marker.
QStringList csvItemIndexes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<unreadable>")};
    QStringList indexes;
    const QList<QByteArray> records = file.readAll().split('\n');
    for (qsizetype i = 1; i < records.size(); ++i) {
        if (!records[i].isEmpty())
            indexes.append(QString::fromUtf8(records[i].left(records[i].indexOf(','))));
    }
    return indexes;
}

// Returns marker bytes for an unreadable file, so comparisons against expected contents fail
// instead of matching an empty array.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

// Each test builds its own window over the items file written once in initTestCase. Message boxes,
// the save dialog and the clipboard are process-wide, so each test function starts from the state
// that init leaves.
class TestDataExport : public QObject
{
    Q_OBJECT

private:
    // Every file the tests write lives here and goes when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_items;

    // Paths use native separators because the dialog answers use them and the expected notes and
    // error texts must embed the same string.
    QString path(const QString &name) const { return QDir::toNativeSeparators(m_dir.filePath(name)); }

    // A window on its own settings with every category shown and unnamed items too.
    std::unique_ptr<MainFrame> openWindow() { return openListingFrame(m_items); }

    // Sets the selected row and then emits Click, which is what the tests use to put that row's
    // card on show.
    static void showRow(TFormMain *form, int row)
    {
        form->ListBoxItems->setSelectedRow(row);
        emit form->ListBoxItems->Click();
    }

private slots:
    void initTestCase()
    {
        // Runs once, before any test function.
        QVERIFY(m_dir.isValid());
        // Put into this mode before any window opens; the boxes that are shown are read back, and
        // emptied, through takeShown.
        MessageBox::setAnswerAllForTesting(true);
        m_items = path(QStringLiteral("items.dat"));
        // Later tests share this file. exportCancelledOrFailed deletes its items file, so it
        // writes its own copy instead.
        QVERIFY(kv::fixtures::writeItemsFile(m_items, items()));
    }

    void init()
    {
        // Emptying the recorded boxes makes each test's size checks count only its own messages.
        MessageBox::takeShown();
        // Clearing the clipboard means a copy that does nothing cannot pass on text left over from
        // an earlier test.
        QGuiApplication::clipboard()->clear();
    }

    void copyCard_data()
    {
        // Each row gives the language switch and the full text the copy must produce: number and
        // shown name, then the other name, then the description in both languages (shown one
        // first), then the panels.
        QTest::addColumn<bool>("alternate");
        QTest::addColumn<QString>("expected");
        // Names in the panels follow the shown language too.
        const QString panels = QStringLiteral("Stat & skill bonuses\n Strength: +5\n\n Sword: +2\n\n"
                                              "Requirements\n Level: 20\n\n"
                                              "Properties\n Attack: 40\n Defense: 0\n\n Attack length: 0\n"
                                              " Weapon type: sword\n\n Weight: 3\n Price: 120\n Item type: weapon\n\n"
                                              "Blacksmithing\n %1 - 2\n\n Experience: 30\n");
        // The placeholder in the panels takes the component's name in the shown language.
        QTest::newRow("primary language")
            << false
            << QStringLiteral("1. Sword\nSchwert\n\nA plain blade.\n\nEine schlichte Klinge.\n\n")
                   + panels.arg(QStringLiteral("Iron Ore"));
        QTest::newRow("alternate language")
            << true
            << QStringLiteral("1. Schwert\nSword\n\nEine schlichte Klinge.\n\nA plain blade.\n\n")
                   + panels.arg(QStringLiteral("Eisenerz"));
    }

    // The menu entry, and Ctrl+C in a list box instead of the row's name.
    void copyCard()
    {
        QFETCH(bool, alternate);
        QFETCH(QString, expected);
        const auto frame = openWindow();
        TFormMain *form = frame->form();
        // The language is chosen before the row is shown, so the card is built in that language
        // from the start.
        form->CheckBoxLanguage->setChecked(alternate);
        showRow(form, 1);
        // This confirms that row 1 of the list is item 1 (Sword).
        QCOMPARE(form->shownItem(), 1);

        menusOf(*frame)->copyCardAction->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);

        // Clearing the clipboard between the two copies proves the key press wrote the text
        // itself.
        QGuiApplication::clipboard()->clear();
        // Ctrl+C is pressed in the list box of the shown language, which is the alternate list
        // when the switch is on.
        TListBox *list = alternate ? form->ListBoxItemsAlternate : form->ListBoxItems;
        list->setFocus();
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        // Neither the menu entry nor the key may raise a message box.
        QCOMPARE(MessageBox::takeShown().size(), 0);
    }

    // The shown item as a template call, every field that has a value by
    // its export name in lower case.
    void copyWikiInfobox()
    {
        const auto frame = openWindow();
        TFormMain *form = frame->form();
        const FrameMenuEntries menus = menusOf(*frame);
        // The entry stays disabled until a card is shown.
        QVERIFY(!menus->copyWikiInfoboxAction->isEnabled());
        showRow(form, 1);
        QVERIFY(menus->copyWikiInfoboxAction->isEnabled());
        menus->copyWikiInfoboxAction->trigger();
        const QString text = QGuiApplication::clipboard()->text();
        // Only the leading fields are checked in order; the others below are checked by
        // containment, so their order is free.
        QVERIFY2(text.startsWith(QStringLiteral("{{Item|number=1|name=Sword|alternate_name=Schwert|description=A plain blade."
                                                "|descriptionalternate=Eine schlichte Klinge.|")),
                 qPrintable(text));
        // The reqlevel check has no trailing '|', so it matches whether or not another field
        // follows it.
        for (const char *field : {"|bonusstrength=5|", "|reqlevel=20", "|price=120|", "|smithexperience=30|"})
            QVERIFY2(text.contains(QLatin1String(field)), qPrintable(text));
        // The component was set to item 0 in the fixture, yet no component1 field may appear.
        QVERIFY(!text.contains(QStringLiteral("component1=")));
        QVERIFY(text.endsWith(QStringLiteral("}}")));
        QCOMPARE(MessageBox::takeShown().size(), 0);
    }

    // View ▸ Wiki template… names the template of Copy as wiki infobox and
    // of the export of infoboxes; a name that would break the call is
    // refused, an empty one is the default again.
    void wikiTemplateSetting()
    {
        const auto frame = openWindow();
        // The actions object and the menu entry are both looked up by object name.
        auto *actions = frame->findChild<DataExportActions *>(QStringLiteral("DataExportActions"));
        QVERIFY(actions);
        auto *entry = frame->findChild<QAction *>(QStringLiteral("ActionWikiTemplate"));
        QVERIFY(entry);
        QCOMPARE(entry->text(), QStringLiteral("&Wiki template\u2026"));
        // "Item" is the default name.
        QCOMPARE(actions->wikiTemplate(), QStringLiteral("Item"));

        const QString named = QStringLiteral("Karvellan item");
        // Once set, the name is used both by the clipboard copy below and by the infobox export
        // that follows.
        actions->chooseWikiTemplate(&named);
        showRow(frame->form(), 1);
        menusOf(*frame)->copyWikiInfoboxAction->trigger();
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("{{Karvellan item|number=1|")));
        // This answers the next save dialog with this file and filter.
        FileDialog::setNextAnswer(path(QStringLiteral("boxes.wikitext")), QStringLiteral("Wiki infoboxes (*.wikitext)"));
        menusOf(*frame)->exportAllAction->trigger();
        // The export of all items puts item 0 first, so item 1's call begins after a newline.
        QVERIFY(readFile(path(QStringLiteral("boxes.wikitext"))).contains("\n{{Karvellan item|number=1|"));
        QVERIFY(QFile::remove(path(QStringLiteral("boxes.wikitext"))));

        const QString broken = QStringLiteral("A|B");
        // A '|' would split the template call, so the name is refused with one message box.
        actions->chooseWikiTemplate(&broken);
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.constFirst().text, QStringLiteral("\"A|B\" is not a template name: it holds '|', '{' or '}'."));
        // A refused name leaves the previous setting in place.
        QCOMPARE(actions->wikiTemplate(), named);
        const QString empty;
        // An empty name restores the default "Item".
        actions->chooseWikiTemplate(&empty);
        QCOMPARE(actions->wikiTemplate(), QStringLiteral("Item"));
        frame->noteLabel()->clear();
    }

    // Disabled while no card is shown; the menu does nothing then.
    void copyNeedsACard()
    {
        const auto frame = openWindow();
        TFormMain *form = frame->form();
        const FrameMenuEntries menus = menusOf(*frame);
        QVERIFY(!menus->copyCardAction->isEnabled());
        QVERIFY(!menus->copyCardImageAction->isEnabled());
        showRow(form, 0);
        QVERIFY(menus->copyCardAction->isEnabled());
        QVERIFY(menus->copyCardImageAction->isEnabled());
        // ShowItem(-1) clears the card, and both copy entries are disabled again.
        form->ShowItem(-1);
        QVERIFY(!menus->copyCardAction->isEnabled());
        QVERIFY(!menus->copyCardImageAction->isEnabled());
        // The marker text lets the test see whether calling the methods directly, past the
        // disabled entries, writes anything.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        auto *actions = frame->findChild<DataExportActions *>(QStringLiteral("DataExportActions"));
        QVERIFY(actions);
        actions->copyCard();
        actions->copyCardImage();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    }

    // Where text is selected, Ctrl+C copies that selection; a control with
    // nothing selected in the card copies the card.
    void ctrlCGivesWayToSelectedText()
    {
        const auto frame = openWindow();
        TFormMain *form = frame->form();
        showRow(form, 1);

        frame->findField()->setText(QStringLiteral("Sword of Fire"));
        frame->findField()->setFocus();
        // In "Sword of Fire", position 9 with length 4 selects "Fire".
        frame->findField()->setSelection(9, 4);
        // The find field has a selection, so Ctrl+C copies only that selection and not the card.
        QTest::keyClick(frame->findField(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Fire"));

        // A card panel: with nothing selected the card, else the selection.
        TCardText *panel = form->LabelItemRequirements;
        panel->setFocus();
        QVERIFY(panel->hasFocus());
        QTest::keyClick(panel, Qt::Key_C, Qt::ControlModifier);
        // With nothing selected in the panel, the whole card is copied; it starts with the number
        // and name.
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("1. Sword\n")));
        QTextCursor cursor = panel->textCursor();
        // The range from 2 to 7 holds "Level", so the key now copies only that word.
        cursor.setPosition(2);
        cursor.setPosition(7, QTextCursor::KeepAnchor);
        panel->setTextCursor(cursor);
        QVERIFY(cursor.hasSelection());
        QTest::keyClick(panel, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Level"));
    }

    // The card area as shown, picture included, at the device pixel ratio.
    void copyCardAsImage()
    {
        const auto frame = openWindow();
        TFormMain *form = frame->form();
        showRow(form, 1);
        menusOf(*frame)->copyCardImageAction->trigger();
        const QImage image = QGuiApplication::clipboard()->image();
        // The reference is the card panel as Qt grabs it on screen.
        const QImage expected = form->PanelItemInfo->grab().toImage();
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), expected.size());
        // Matching the ratio means the copy is taken at device pixels and not at logical size.
        QCOMPARE(image.devicePixelRatio(), expected.devicePixelRatio());
        // Both images are converted to RGB32, so a difference in pixel format alone does not fail
        // the comparison.
        QCOMPARE(image.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
    }

    void contextMenuOfTheCard()
    {
        const auto frame = openWindow();
        const TFormMain *form = frame->form();
        // With ActionsContextMenu, Qt builds the panel's right-click menu from its action list, in
        // the order checked below.
        QCOMPARE(form->PanelItemInfo->contextMenuPolicy(), Qt::ActionsContextMenu);
        QCOMPARE(form->PanelItemInfo->actions(),
                 QList<QAction *>({menusOf(*frame)->copyCardAction, menusOf(*frame)->copyCardImageAction,
                                   menusOf(*frame)->copyWikiInfoboxAction, menusOf(*frame)->addToComparisonAction}));
    }

    // One menu wherever the card is right-clicked; over a text, that text's
    // entries as well.
    void cardMenuWhereverClicked_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("copied");
        // The comparison adds its entry to the card's menu too.
        const QStringList card{"&Copy card", "Copy card as &image", "Copy as &wiki infobox", "A&dd to comparison"};
        // Over a text, Copy text, a separator (recorded as an empty string) and Select all follow
        // the card entries.
        const QStringList text = card + QStringList{"Copy &text", "", "Select &all"};
        QTest::newRow("heading") << "heading" << false << card << "";
        QTest::newRow("picture") << "picture" << false << card << "";
        QTest::newRow("item number") << "number" << false << card << "";
        QTest::newRow("name") << "name" << false << text << "";
        // Positions 2 to 7 of "A plain blade." select "plain", the text the copy is expected to
        // give.
        QTest::newRow("description, part selected") << "description" << true << text << "plain";
        QTest::newRow("panel") << "panel" << false << text << "";
    }

    void cardMenuWhereverClicked()
    {
        QFETCH(QString, part);
        QFETCH(bool, selected);
        QFETCH(QStringList, entries);
        QFETCH(QString, copied);
        const auto frame = openWindow();
        TFormMain *form = frame->form();
        showRow(form, 1);
        QWidget *target = nullptr;
        TCardText *text = nullptr;
        if (part == u"heading")
            target = form->GroupBoxProperties;
        else if (part == u"picture")
            target = form->ImageItem;
        else if (part == u"number")
            target = form->LabelItemNum;
        else if (part == u"name")
            text = form->LabelItemName;
        else if (part == u"description")
            text = form->LabelItemDescription;
        else
            text = form->LabelItemProperties;
        if (text) {
            // The text's document is brought up to date before its viewport becomes the click
            // target and a selection is set in it.
            text->updateDocument();
            // The event goes to the viewport, the widget that receives mouse events for a
            // scrolling text.
            target = text->viewport();
            if (selected) {
                QTextCursor cursor = text->textCursor();
                cursor.setPosition(2);
                cursor.setPosition(7, QTextCursor::KeepAnchor);
                text->setTextCursor(cursor);
            }
        }
        // A hidden target would make the event prove nothing, so visibility is checked first.
        QVERIFY(target && target->isVisible());

        const QPoint at(4, 4);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
        // The menu is read as the active popup, so it must still be open when sendEvent returns.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QStringList shown;
        QAction *copyText = nullptr;
        QAction *selectAll = nullptr;
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            // Separators are recorded as empty strings, to match the "" in the expected list.
            shown.append(action->isSeparator() ? QString() : action->text());
            if (action->text() == u"Copy &text")
                copyText = action;
            if (action->text() == u"Select &all")
                selectAll = action;
        }
        QCOMPARE(shown, entries);
        // The first entry, Copy card, must be usable from every part of the card.
        QVERIFY(menu->actions().constFirst()->isEnabled());
        if (text) {
            QVERIFY(copyText && selectAll);
            // Copy text is enabled only while the text has a selection.
            QCOMPARE(copyText->isEnabled(), selected);
            QGuiApplication::clipboard()->clear();
            if (selected) {
                copyText->trigger();
                QCOMPARE(QGuiApplication::clipboard()->text(), copied);
            }
            selectAll->trigger();
            // QTextCursor::selectedText marks line breaks as U+2029, so the plain text's newlines
            // are replaced before the comparison.
            QCOMPARE(text->textCursor().selectedText(), text->toPlainText().replace(u'\n', QChar::ParagraphSeparator));
        }
        // Closing the menu keeps it from lingering as the active popup into the next data row.
        menu->close();
    }

    // The image shows the card as it reads: a selection and the focus in a
    // panel are not drawn, and are there again afterwards.
    void cardImageWithoutSelection()
    {
        const auto frame = openWindow();
        TFormMain *form = frame->form();
        showRow(form, 1);
        menusOf(*frame)->copyCardImageAction->trigger();
        // This is the reference image, taken while nothing is selected or focused in a panel.
        const QImage plain = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        QVERIFY(!plain.isNull());

        TCardText *description = form->LabelItemDescription;
        description->setFocus();
        QTextCursor cursor = description->textCursor();
        cursor.setPosition(2);
        cursor.setPosition(7, QTextCursor::KeepAnchor);
        description->setTextCursor(cursor);
        // The live grab now differs from the reference, which proves the selection is drawn on
        // screen.
        QVERIFY(form->PanelItemInfo->grab().toImage().convertToFormat(QImage::Format_RGB32) != plain);

        QGuiApplication::clipboard()->clear();
        menusOf(*frame)->copyCardImageAction->trigger();
        // The copied image still equals the reference, so the selection and focus were left out of
        // it.
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), plain);
        // Afterwards the selection is back.
        QCOMPARE(description->textCursor().selectedText(), QStringLiteral("plain"));
        // Afterwards the focus is back.
        QVERIFY(description->hasFocus());
    }

    // The rows listed now in list order (find text included), or every
    // record in file order; the extension decides the format, a name without
    // one gets the filter's.
    void exportThroughTheSaveDialog_data()
    {
        QTest::addColumn<bool>("listOnly");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("csv");
        QTest::addColumn<QStringList>("expected");
        // This is the list order after sorting by name: Axe 3, Bow 2, Sword 1.
        const QStringList listed{"3", "2", "1"};
        const QStringList all{"0", "1", "2", "3"};
        // A name without an extension takes the filter's extension, giving list.csv.
        QTest::newRow("list, CSV filter, no extension")
            << true << "" << "list" << "CSV files (*.csv)" << "list.csv" << true << listed;
        // The name's own ".CSV" wins over the JSON filter, whatever the letter case.
        QTest::newRow("list, JSON filter, .CSV name")
            << true << "" << "list2.CSV" << "JSON files (*.json)" << "list2.CSV" << true << listed;
        // "bo" leaves only Bow, item 2.
        QTest::newRow("list narrowed by the find field")
            << true << "bo" << "found" << "CSV files (*.csv)" << "found.csv" << true << QStringList{"2"};
        QTest::newRow("all, JSON filter, no extension")
            << false << "" << "all" << "JSON files (*.json)" << "all.json" << false << all;
        // Exporting every item ignores the find text, and the ".json" name wins over the CSV
        // filter.
        QTest::newRow("all, CSV filter, .json name, find text ignored")
            << false << "bo" << "all2.json" << "CSV files (*.csv)" << "all2.json" << false << all;
    }

    void exportThroughTheSaveDialog()
    {
        QFETCH(bool, listOnly);
        QFETCH(QString, find);
        QFETCH(QString, answer);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        QFETCH(bool, csv);
        QFETCH(QStringList, expected);
        const auto frame = openWindow();
        TFormMain *form = frame->form();
        // The weapons by name: Axe, Bow, Sword.
        constexpr int OtherRow = 9;
        // Unchecking this filter row leaves the three weapons listed, as the comparison below
        // checks.
        form->CheckListBoxFilter->setChecked(OtherRow, false);
        // This is sorting by name, A to Z, with ASC unchecked, and it rebuilds the list.
        form->ComboBoxItemSort->setCurrentIndex(1); // by name, A to Z with ASC unchecked; rebuilds
        QCOMPARE((QList<qint32>{form->listedItem(0), form->listedItem(1), form->listedItem(2)}),
                 (QList<qint32>{3, 2, 1}));
        frame->findField()->setText(find);
        // With find text, only one row remains listed.
        QCOMPARE(form->listedCount(), find.isEmpty() ? 3 : 1);

        // The answer is set before the entry is triggered, because the dialog reads it when it
        // opens.
        FileDialog::setNextAnswer(path(answer), filter);
        (listOnly ? menusOf(*frame)->exportListAction : menusOf(*frame)->exportAllAction)->trigger();
        QCOMPARE(MessageBox::takeShown().size(), 0);
        // The last dialog's options record its title and filter, with JSON listed first.
        const FileDialog::Options options = FileDialog::lastOptions();
        QCOMPARE(options.title, listOnly ? QStringLiteral("Export list") : QStringLiteral("Export all items"));
        QCOMPARE(options.filter, QStringLiteral("JSON files (*.json);;CSV files (*.csv);;Wiki tables (*.wiki);;Wiki infoboxes (*.wikitext)"));

        if (csv) {
            QCOMPARE(csvItemIndexes(path(written)), expected);
        } else {
            QStringList indexes;
            // The JSON export is an array of objects, each of which carries its ItemIndex.
            for (const QJsonValue &item : QJsonDocument::fromJson(readFile(path(written))).array())
                indexes.append(QString::number(item.toObject()[QStringLiteral("ItemIndex")].toInt()));
            QCOMPARE(indexes, expected);
        }
        // The file is removed so the shared directory holds no exports for later tests.
        QVERIFY(QFile::remove(path(written)));
    }

    // A written export is told in a note beside the menus, which goes away by
    // itself: no box to close.
    void exportSaysWhatItWrote()
    {
        const auto frame = openWindow();
        FileDialog::setNextAnswer(path(QStringLiteral("told.json")), QStringLiteral("JSON files (*.json)"));
        menusOf(*frame)->exportAllAction->trigger();
        QVERIFY(MessageBox::takeShown().isEmpty());
        QLabel *note = frame->noteLabel();
        QVERIFY(note->isVisible());
        // The note counts all 4 items and shows the path exactly as it was answered.
        QCOMPARE(note->text(), QStringLiteral("Exported 4 items to \"%1\".").arg(path(QStringLiteral("told.json"))));
        QCOMPARE(note->accessibleName(), QStringLiteral("Status"));
        // With PlainText, the file name is shown literally and is never read as markup.
        QCOMPARE(note->textFormat(), Qt::PlainText);
        // The test waits up to ten seconds for the note to hide by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!note->isVisible(), 10000);
        QVERIFY(QFile::remove(path(QStringLiteral("told.json"))));
    }

    // Cancelled: nothing written. Failed: the message names the file and the
    // reason, and an existing file is left as it was.
    void exportCancelledOrFailed()
    {
        // A private copy in a subfolder is used, because this test deletes its items file.
        const QString items = path(QStringLiteral("vanishing/items.dat"));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("vanishing")));
        QVERIFY(kv::fixtures::writeItemsFile(items, ::items()));
        auto frame = std::make_unique<MainFrame>(items, std::make_unique<kv::MemorySettingsStore>());
        const QString target = path(QStringLiteral("vanishing/export.json"));

        // An empty answer is a cancelled dialog.
        FileDialog::setNextAnswer(QString());
        menusOf(*frame)->exportAllAction->trigger();
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(MessageBox::takeShown().size(), 0);

        // An existing export stands in the target path, to see whether a failed export leaves it
        // alone.
        QVERIFY(kv::fixtures::writeBytes(target, "an older export"));
        // The items file is deleted after the window opened it, so the export fails when it reads
        // the file.
        QVERIFY(QFile::remove(items));
        FileDialog::setNextAnswer(target, QStringLiteral("JSON files (*.json)"));
        menusOf(*frame)->exportAllAction->trigger();
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QStringLiteral("Error"));
        // The error names the items file, not the target, together with the system's reason.
        QCOMPARE(shown[0].text, QStringLiteral("Can't open file \"%1\": No such file or directory.").arg(items));
        QCOMPARE(readFile(target), QByteArray("an older export"));
        // Only the old export remains in the folder: no other file was left behind.
        QCOMPARE(QDir(path(QStringLiteral("vanishing"))).entryList(QDir::Files), QStringList{"export.json"});
    }

    // The window's export keeps the command line's rules for its target: a
    // game file or a folder is refused with a message box, nothing touched.
    void exportRefusesGameFilesAndFolders_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        // On a file system that tells names apart by case, Items.dat is a separate file and is
        // written below. Elsewhere it is the items.dat written first, and it stays untouched.
        QTest::newRow("another game's items file") << "other/Items.dat" << "it is a game file";
        QTest::newRow("a game's picture") << "other/12.bmp000.png" << "it is a game file";
        // This target is created as a folder, which is why its name ends in .json.
        QTest::newRow("a folder") << "folder.json" << "it is a folder";
    }

    void exportRefusesGameFilesAndFolders()
    {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString output = QDir::toNativeSeparators(dir.filePath(target));
        QVERIFY(QDir().mkpath(dir.filePath("other")));
        QVERIFY(kv::fixtures::writeBytes(dir.filePath("other/items.dat"), "another game"));
        if (target.endsWith(".json"))
            QVERIFY(QDir().mkpath(output));
        else if (!QFileInfo::exists(output))
            QVERIFY(kv::fixtures::writeBytes(output, "the game's own"));
        // A folder has no contents to keep, so before is empty for it.
        const QByteArray before = QFileInfo(output).isFile() ? readFile(output) : QByteArray();

        const auto frame = openWindow();
        FileDialog::setNextAnswer(output, QStringLiteral("JSON files (*.json)"));
        menusOf(*frame)->exportAllAction->trigger();
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        // The message names the target and the reason it was refused.
        QCOMPARE(shown[0].text, QStringLiteral("Can't write file \"%1\": %2.").arg(output, reason));
        // A refused file keeps its bytes, and a folder is still a folder.
        if (QFileInfo(output).isFile())
            QCOMPARE(readFile(output), before);
        else
            QVERIFY(QFileInfo(output).isDir());
        // The other game's items file stays as it was in every case.
        QCOMPARE(readFile(dir.filePath("other/items.dat")), QByteArray("another game"));
    }

    // Without an items file there is nothing to export.
    void exportNeedsAFile()
    {
        // The window opens with no items file, so both exports start disabled.
        MainFrame frame(QString(), std::make_unique<kv::MemorySettingsStore>());
        QVERIFY(!menusOf(frame)->exportListAction->isEnabled());
        QVERIFY(!menusOf(frame)->exportAllAction->isEnabled());
        FileDialog::setNextAnswer(m_items);
        // Opening a file through the dialog enables both exports.
        menusOf(frame)->openAction->trigger();
        QVERIFY(menusOf(frame)->exportListAction->isEnabled());
        QVERIFY(menusOf(frame)->exportAllAction->isEnabled());
    }
};

QTEST_MAIN(TestDataExport)
#include "tst_dataexport.moc"
