// The two item list boxes as the user meets them: what a click, a key, the
// focus and a rebuild do to the highlighted row, the scroll position and the
// card, and what the list tells a screen reader and a tooltip.

#include "form/CardText.h"
#include "form/ListBoxes.h"
#include "platform/MessageBox.h"
#include "form/TFormMain.h"
#include "fixtures/RecordFiles.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHelpEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

using kv::fixtures::makeItem;

namespace {

enum class Rebuild { Ascending, SortByName, FilterRow };
enum class Focus { Tab, Backtab, MouseOnEmptySpace, WindowActivated };
enum class Press { CtrlClickOnSelected, ClickOnEmptySpace, RightClickOnOther, MiddleClickOnOther };

TListBox *visibleList(const TFormMain &form)
{
    return form.ListBoxItems->isHidden() ? form.ListBoxItemsAlternate : form.ListBoxItems;
}

QPoint rowCentre(const TListBox *list, int row)
{
    return list->visualRect(list->model()->index(row, list->modelColumn())).center();
}

void click(TListBox *list, QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseClick(list->viewport(), button, modifiers, at);
}

} // namespace

Q_DECLARE_METATYPE(Rebuild)
Q_DECLARE_METATYPE(Focus)
Q_DECLARE_METATYPE(Press)

class TestListBoxes : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString writeItems(const std::vector<ItemRecord> &records)
    {
        static int files = 0;
        const QString path = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("items%1.dat").arg(++files)));
        if (!kv::fixtures::writeItemsFile(path, records))
            qFatal("cannot write fixture");
        return path;
    }

    // `count` items named "Item 000", "Item 001", ... and "Ding 000", ...
    QString writeNumberedItems(int count)
    {
        std::vector<ItemRecord> records;
        for (int i = 0; i < count; ++i) {
            const QByteArray number = QByteArray::number(i).rightJustified(3, '0');
            records.push_back(makeItem("Item " + number, "Ding " + number, 99));
        }
        return writeItems(records);
    }

    // A shown window on its own settings, every item listed in file order.
    std::unique_ptr<TFormMain> openWindow(const QString &itemsFile)
    {
        auto form = std::make_unique<TFormMain>(itemsFile, std::make_unique<kv::MemorySettingsStore>());
        for (int row = 0; row < kv::FilterRowCount; ++row)
            form->CheckListBoxFilter->setChecked(row, row != kv::SmithingOnlyRow);
        form->CheckBoxFilterUnnamedItems->setChecked(true); // rebuilds
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("the window did not become active");
        return form;
    }

    // The highlighted rows of both list boxes and the card belong together.
    static void checkTogether(const TFormMain &form)
    {
        const int row = form.ListBoxItems->selectedRow();
        QCOMPARE(form.ListBoxItemsAlternate->selectedRow(), row);
        QCOMPARE(form.shownItem(), row >= 0 ? form.listedItem(row) : -1);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        MessageBox::setAnswerAllForTesting(true);
    }

    void cleanup() { QVERIFY2(MessageBox::takeShown().isEmpty(), "a message box was left unchecked"); }

    // After a rebuild both lists show their first row at the top and have no
    // current row: however the list then gets the focus, Down selects row 0.
    void rebuildStartsAtTheTop_data()
    {
        QTest::addColumn<Rebuild>("rebuild");
        QTest::addColumn<Focus>("focus");
        QTest::newRow("ASC, Tab") << Rebuild::Ascending << Focus::Tab;
        QTest::newRow("sort by name, Shift+Tab") << Rebuild::SortByName << Focus::Backtab;
        QTest::newRow("filter row, click on empty space") << Rebuild::FilterRow << Focus::MouseOnEmptySpace;
        QTest::newRow("ASC, window activated") << Rebuild::Ascending << Focus::WindowActivated;
    }

    void rebuildStartsAtTheTop()
    {
        QFETCH(Rebuild, rebuild);
        QFETCH(Focus, focus);
        // Many rows, and one item that only the first filter row hides.
        std::vector<ItemRecord> records;
        for (int i = 0; i < 120; ++i)
            records.push_back(makeItem("Item " + QByteArray::number(i), "Ding " + QByteArray::number(i), 99));
        records.push_back(makeItem("Mail", "Panzer", 6));
        const auto form = openWindow(writeItems(records));
        TListBox *list = form->ListBoxItems;
        list->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(list->selectedRow(), form->listedCount() - 1);
        QVERIFY(list->verticalScrollBar()->value() > 0);

        switch (rebuild) {
        case Rebuild::Ascending:
            form->CheckBoxAscendingOrder->click();
            break;
        case Rebuild::SortByName:
            form->ComboBoxItemSort->setCurrentIndex(1);
            break;
        case Rebuild::FilterRow: {
            form->CheckListBoxFilter->setChecked(0, false);
            form->CheckListBoxFilterClick();
            break;
        }
        }
        for (TListBox *box : {form->ListBoxItems, form->ListBoxItemsAlternate}) {
            QCOMPARE(box->verticalScrollBar()->value(), 0);
            QVERIFY(!box->currentIndex().isValid());
            QCOMPARE(box->selectedRow(), -1);
        }
        QCOMPARE(form->shownItem(), -1);

        switch (focus) {
        case Focus::Tab:
            form->BitBtnOpen->setFocus();
            // The last control but one; Tab goes round to the list.
            form->CheckBoxLanguage->setFocus(Qt::TabFocusReason);
            QTest::keyClick(form->CheckBoxLanguage, Qt::Key_Tab);
            break;
        case Focus::Backtab:
            form->ComboBoxItemSort->setFocus(Qt::TabFocusReason);
            QTest::keyClick(form->ComboBoxItemSort, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Focus::MouseOnEmptySpace:
            form->BitBtnOpen->setFocus();
            list->setFocus(Qt::MouseFocusReason);
            break;
        case Focus::WindowActivated:
            list->setFocus(Qt::OtherFocusReason);
            form->BitBtnOpen->setFocus();
            list->setFocus(Qt::ActiveWindowFocusReason);
            break;
        }
        QTRY_VERIFY(list->hasFocus());
        QCOMPARE(list->selectedRow(), -1);
        QCOMPARE(form->shownItem(), -1);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->selectedRow(), 0);
        checkTogether(*form);
    }

    // Focus is neither a click nor a keyboard move: Tab into the filter box
    // rebuilds nothing and keeps the card (the lists: rebuildStartsAtTheTop).
    void focusIsNoClick()
    {
        const auto form = openWindow(writeNumberedItems(5));
        click(form->ListBoxItems, rowCentre(form->ListBoxItems, 2));
        QCOMPARE(form->shownItem(), 2);
        QSignalSpy rebuilds(form.get(), &TFormMain::listRebuilt);
        QSignalSpy shown(form.get(), &TFormMain::itemShown);

        form->BitBtnOpen->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->BitBtnOpen, Qt::Key_Tab);
        QTRY_VERIFY(form->CheckListBoxFilter->hasFocus());
        QCOMPARE(rebuilds.size(), 0);
        QCOMPARE(shown.size(), 0);
        QVERIFY(!form->CheckListBoxFilter->currentIndex().isValid());
        QCOMPARE(form->LabelItemNum->text(), QStringLiteral("2. "));
        checkTogether(*form);

        // A key that moves in the box is a click on a row, as before.
        QTest::keyClick(form->CheckListBoxFilter, Qt::Key_Down);
        QCOMPARE(rebuilds.size(), 1);
        QCOMPARE(form->CheckListBoxFilter->currentIndex().row(), 0);
    }

    // Only a left click or a key changes a list's selection, and the other
    // list and the card always follow it.
    void selectionStaysTogether_data()
    {
        QTest::addColumn<Press>("press");
        QTest::addColumn<bool>("alternate");
        for (const bool alternate : {false, true}) {
            const char *language = alternate ? ", alternate" : ", primary";
            QTest::addRow("Ctrl+click on the selected row%s", language) << Press::CtrlClickOnSelected << alternate;
            QTest::addRow("click below the last row%s", language) << Press::ClickOnEmptySpace << alternate;
            QTest::addRow("right click on another row%s", language) << Press::RightClickOnOther << alternate;
            QTest::addRow("middle click on another row%s", language) << Press::MiddleClickOnOther << alternate;
        }
    }

    void selectionStaysTogether()
    {
        QFETCH(Press, press);
        QFETCH(bool, alternate);
        const auto form = openWindow(writeNumberedItems(5));
        form->CheckBoxLanguage->setChecked(alternate);
        TListBox *list = visibleList(*form);
        click(list, rowCentre(list, 1));
        QCOMPARE(list->selectedRow(), 1);
        checkTogether(*form);

        switch (press) {
        case Press::CtrlClickOnSelected:
            click(list, rowCentre(list, 1), Qt::LeftButton, Qt::ControlModifier);
            break;
        case Press::ClickOnEmptySpace:
            click(list, QPoint(20, list->viewport()->height() - 5));
            break;
        case Press::RightClickOnOther:
            click(list, rowCentre(list, 3), Qt::RightButton);
            break;
        case Press::MiddleClickOnOther:
            click(list, rowCentre(list, 3), Qt::MiddleButton);
            break;
        }
        QCOMPARE(list->selectedRow(), 1);
        checkTogether(*form);

        // The language twice: each time the card is the highlighted row's.
        for (int i = 0; i < 2; ++i) {
            form->CheckBoxLanguage->click();
            QCOMPARE(visibleList(*form)->selectedRow(), 1);
            checkTogether(*form);
        }
        // The keyboard still steps from the highlighted row.
        list = visibleList(*form);
        list->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->selectedRow(), 2);
        checkTogether(*form);
    }

    // A row whose name is cut shows the whole name in both languages as its
    // tooltip, as plain text; a name that fits shows none.
    void cutNamesShowTooltip_data()
    {
        QTest::addColumn<bool>("alternate");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("tip");
        const QString longName = QStringLiteral("<b>Sword of the Northern Kingdoms &amp;c</b>");
        const QString longAlternate = QStringLiteral("Miecz Starozytnych Krolestw Polnocy (12)");
        QTest::newRow("primary name cut") << false << 0 << longName.left(40) + "\nMiecz";
        QTest::newRow("primary name fits") << false << 1 << "";
        QTest::newRow("alternate name fits") << true << 0 << "";
        QTest::newRow("alternate name cut") << true << 1 << "Ring\n" + longAlternate;
        QTest::newRow("unnamed in the other language") << true << 2 << "-\n" + longAlternate;
    }

    void cutNamesShowTooltip()
    {
        QFETCH(bool, alternate);
        QFETCH(int, row);
        QFETCH(QString, tip);
        const auto form = openWindow(writeItems({
            makeItem("<b>Sword of the Northern Kingdoms &amp;c</b>", "Miecz", 2),
            makeItem("Ring", "Miecz Starozytnych Krolestw Polnocy (12)", 4),
            makeItem("", "Miecz Starozytnych Krolestw Polnocy (12)", 4),
        }));
        form->CheckBoxLanguage->setChecked(alternate);
        TListBox *list = visibleList(*form);
        QTRY_VERIFY(!QToolTip::isVisible());
        const QPoint at = rowCentre(list, row);
        QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &help);
        if (tip.isEmpty()) {
            QVERIFY(list->rowTextFits(row));
            QVERIFY(!QToolTip::isVisible());
            return;
        }
        QVERIFY(!list->rowTextFits(row));
        QVERIFY(QToolTip::isVisible());
        QTextDocument shown;
        shown.setHtml(QToolTip::text());
        QCOMPARE(shown.toPlainText().replace(QChar::Nbsp, u' '), tip);
        QToolTip::hideText();
    }

    // A screen reader hears of each list's own column only: one cell per row,
    // in the list's language.
    void listTellsOnlyItsColumn_data()
    {
        QTest::addColumn<bool>("alternate");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("primary") << false << QStringList{"Item 000", "Item 001", "Item 002"};
        QTest::newRow("alternate") << true << QStringList{"Ding 000", "Ding 001", "Ding 002"};
    }

    void listTellsOnlyItsColumn()
    {
        QFETCH(bool, alternate);
        QFETCH(QStringList, names);
        const auto form = openWindow(writeNumberedItems(3));
        form->CheckBoxLanguage->setChecked(alternate);
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(visibleList(*form));
        QVERIFY(list);
        QCOMPARE(list->childCount(), names.size());
        for (int i = 0; i < list->childCount(); ++i)
            QCOMPARE(list->child(i)->text(QAccessible::Name), names[i]);
    }
};

QTEST_MAIN(TestListBoxes)
#include "tst_listboxes.moc"
