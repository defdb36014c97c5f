/*
 * Types property terms into the find field and checks the items kept, the status label's text, the
 * field's error marking and the button that lists items hidden by filters. Each test opens its own
 * frame over a five-item file priced 100, 500, 1500, 50 and 2000, written once in initTestCase.
 * Kept rows are compared as item numbers read from the database's list model, in row order.
 * Message boxes are answered automatically, and one left unchecked fails cleanup.
 */
#include "ListingFrame.h"
#include "features/find/FindController.h"
#include "form/ListBoxes.h"
#include "form/TFormMain.h"
#include "frame/MainFrame.h"
#include "platform/MessageBox.h"
#include "fixtures/RecordFiles.h"

#include "database/ItemDatabase.h"
#include "list/ItemListModel.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using kv::fixtures::makeItem;

namespace {

// Clearing Weapons hides Sword, Axe and Spear; SmithingOnly is expected to stay unchecked.
enum FilterRow { Weapons = 5, SmithingOnly = 10 };

using Items = QList<qint32>;

} // namespace

// The find field's property terms as the window applies them: the rows kept,
// a bad term marked without emptying the list, and the items the filters
// hide counted and listed on request.
class TestFindQuery : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_items;

    std::unique_ptr<MainFrame> openFrame() { return openListingFrame(m_items); }

    static Items shownItems(const MainFrame &frame)
    {
        // Item numbers of the model's rows in row order, so a narrowed list gives a subset of 0 to
        // 4.
        const kv::ItemListModel *model = frame.database().listModel();
        Items items;
        for (int row = 0; row < model->rowCount(); ++row)
            items.append(model->itemIndexAt(row));
        return items;
    }

    static QLabel *statusLabel(const MainFrame &frame)
    {
        return frame.findChild<QLabel *>(QStringLiteral("LabelFindStatus"));
    }

    static QToolButton *showHiddenButton(const MainFrame &frame)
    {
        return frame.findChild<QToolButton *>(QStringLiteral("ButtonShowHidden"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        MessageBox::setAnswerAllForTesting(true);
        m_items = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("items.dat")));
        std::vector<ItemRecord> records{makeItem("Sword", "Schwert", 2), makeItem("Shield", "Schild", 3),
                                        makeItem("Axe", "Topor", 2), makeItem("Spear", "Speer", 2),
                                        makeItem("Ring", "Ring", 4)};
        // Sword 100, Shield 500, Axe 1500, Spear 50, Ring 2000; the price terms below are checked
        // against these.
        const quint16 prices[] = {100, 500, 1500, 50, 2000};
        for (size_t i = 0; i < records.size(); ++i)
            records[i].setPrice(prices[i]);
        QVERIFY(kv::fixtures::writeItemsFile(m_items, records));
    }

    void init() { MessageBox::takeShown(); }

    void cleanup() { QVERIFY2(MessageBox::takeShown().isEmpty(), "a message box was left unchecked"); }

    void queriesKeepRows_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Items>("kept");
        QTest::newRow("name only, as before") << "s" << Items{0, 1, 3};
        QTest::newRow("alternate name") << "topor" << Items{2};
        // Keeps Shield 500, Axe 1500 and Ring 2000.
        QTest::newRow("price at least") << "price>=500" << Items{1, 2, 4};
        // Terms combine: s keeps 0, 1 and 3, and price>60 drops Spear at 50.
        QTest::newRow("name and price") << "s price>60" << Items{0, 1};
        // Field names ignore case; 60 < price <= 500 keeps Sword 100 and Shield 500.
        QTest::newRow("two terms, any case") << "PRICE>60 Price<=500" << Items{0, 1};
        QTest::newRow("not equal") << "price!=100" << Items{1, 2, 3, 4};
        // itemindex matches the item number, here Axe.
        QTest::newRow("item number") << "itemindex=2" << Items{2};
        QTest::newRow("text field") << "name:sh" << Items{1};
        // Quoted, price>5 is searched as name text, which no name holds.
        QTest::newRow("quoted term is a name") << "\"price>5\"" << Items{};
        QTest::newRow("nothing holds") << "s price>5000" << Items{};
        // Whitespace alone is no query, so all five stay.
        QTest::newRow("spaces only") << "   " << Items{0, 1, 2, 3, 4};
    }

    void queriesKeepRows()
    {
        QFETCH(QString, typed);
        QFETCH(Items, kept);
        const auto frame = openFrame();
        // The rows are checked right after setText, so the narrowing must follow it without
        // waiting.
        frame->findField()->setText(typed);
        QCOMPARE(shownItems(*frame), kept);
        QCOMPARE(frame->findController()->errorMessage(), QString());
        QVERIFY(frame->findField()->styleSheet().isEmpty());
        // With no query the label gives the total, 5 items; with one it gives kept of total, such
        // as 3 of 5 items for s.
        QCOMPARE(statusLabel(*frame)->text(), typed.trimmed().isEmpty()
                                                   ? QStringLiteral("5 items")
                                                   : QStringLiteral("%1 of 5 items").arg(kept.size()));
        // No filter hides anything here, so the button stays hidden.
        QVERIFY(showHiddenButton(*frame)->isHidden());
    }

    // The field says what is wrong, and where, in the counts' place and to
    // screen readers; the rows of the terms before the bad one stay; mending
    // the text takes the mark away.
    void badTerms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Items>("kept");
        const Items all{0, 1, 2, 3, 4};
        // The first term is bad, so no term before it narrows and all five stay.
        QTest::newRow("unknown field") << "pryce>3" << "Unknown field \"pryce\" (term 1)" << all;
        // s still narrows to 0, 1 and 3; the bad second term adds nothing.
        QTest::newRow("doubled operator after a name") << "s price>>3" << "\"price>>3\" is not a term (term 2)"
                                                       << Items{0, 1, 3};
        QTest::newRow("missing number after a term") << "price>=500 price>" << "\"price>\" is not a term (term 2)"
                                                     << Items{1, 2, 4};
        QTest::newRow("text on a number") << "price:abc" << "\"price:abc\" is not a term (term 1)" << all;
        // One past the largest signed 64-bit value does not parse as a number.
        QTest::newRow("beyond 64 bits") << "price<9223372036854775808"
                                        << "\"price<9223372036854775808\" is not a term (term 1)" << all;
        // The term typed is said as typed, whatever it holds.
        QTest::newRow("placeholder typed") << "price>%2" << "\"price>%2\" is not a term (term 1)" << all;
        // s and a before the lone quote keep only Spear, the one name with both letters.
        QTest::newRow("lone quote, third term") << "s a \"sw" << "\"\"sw\" is not a term (term 3)"
                                                << Items{3};
    }

    void badTerms()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(Items, kept);
        const auto frame = openFrame();
        QLineEdit *field = frame->findField();
        // The field's own tooltip, which the error replaces and mending must restore.
        const QString toolTip = field->toolTip();
        field->setText(typed);
        QCOMPARE(shownItems(*frame), kept);
        QCOMPARE(frame->findController()->errorMessage(), message);
        QCOMPARE(field->toolTip(), message);
        QCOMPARE(field->accessibleDescription(), message);
        // The mark is a border in the field's style sheet, emptied again once the text is mended.
        QVERIFY(field->styleSheet().contains(QStringLiteral("border")));
        QCOMPARE(statusLabel(*frame)->text(), message);

        // price>=0 holds for every item, so all five come back and the label reads 5 of 5 items.
        field->setText(QStringLiteral("price>=0"));
        QCOMPARE(shownItems(*frame), (Items{0, 1, 2, 3, 4}));
        QVERIFY(frame->findController()->errorMessage().isEmpty());
        QVERIFY(field->styleSheet().isEmpty());
        QCOMPARE(field->toolTip(), toolTip);
        QVERIFY(field->accessibleDescription().isEmpty());
        QCOMPARE(statusLabel(*frame)->text(), QStringLiteral("5 of 5 items"));
    }

    // Items the find keeps that the filters hide are counted, and "Show them"
    // lists them with the find text kept and the filter controls showing it.
    void hiddenByFilters()
    {
        const auto frame = openFrame();
        TFormMain *form = frame->form();
        // Weapons cleared and the list rebuilt: Shield and Ring remain, and Sword, Axe and Spear
        // are hidden.
        form->CheckListBoxFilter->setChecked(Weapons, false);
        form->ReloadItemList();
        QCOMPARE(shownItems(*frame), (Items{1, 4}));
        // Said without a find too.
        QCOMPARE(statusLabel(*frame)->text(), QStringLiteral("2 items \u00b7 3 more hidden by filters"));
        QVERIFY(showHiddenButton(*frame)->isVisible());

        // s keeps Shield of the two listed; Sword and Spear match but are hidden.
        frame->findField()->setText(QStringLiteral("s"));
        QCOMPARE(shownItems(*frame), Items{1});
        // Counted once typing pauses.
        QTRY_COMPARE(frame->findController()->hiddenCount(), 2);
        QCOMPARE(statusLabel(*frame)->text(), QStringLiteral("1 of 2 items \u00b7 2 more hidden by filters"));
        QVERIFY(showHiddenButton(*frame)->isVisible());

        // price>=1000 keeps Ring listed, with Axe the one hidden match.
        frame->findField()->setText(QStringLiteral("price>=1000"));
        QCOMPARE(shownItems(*frame), Items{4});
        QTRY_COMPARE(statusLabel(*frame)->text(), QStringLiteral("1 of 2 items \u00b7 1 more hidden by filters"));

        // ring matches nothing hidden, so the hidden part and the button go.
        frame->findField()->setText(QStringLiteral("ring"));
        QCOMPARE(statusLabel(*frame)->text(), QStringLiteral("1 of 2 items"));
        QVERIFY(showHiddenButton(*frame)->isHidden());

        frame->findField()->setText(QStringLiteral("s"));
        QTRY_VERIFY(showHiddenButton(*frame)->isVisible());
        // The click lists all three s matches of five and keeps the text.
        QTest::mouseClick(showHiddenButton(*frame), Qt::LeftButton);
        QCOMPARE(frame->findField()->text(), QStringLiteral("s"));
        QCOMPARE(shownItems(*frame), (Items{0, 1, 3}));
        QCOMPARE(statusLabel(*frame)->text(), QStringLiteral("3 of 5 items"));
        frame->findField()->clear();
        QCOMPARE(statusLabel(*frame)->text(), QStringLiteral("5 items"));
        QVERIFY(showHiddenButton(*frame)->isHidden());
        // Weapons is checked again, in the control and in the database's filter, while
        // SmithingOnly stays off and unnamed items stay on.
        QVERIFY(form->CheckListBoxFilter->checked(Weapons));
        QVERIFY(!form->CheckListBoxFilter->checked(SmithingOnly));
        QVERIFY(form->CheckBoxFilterUnnamedItems->isChecked());
        QCOMPARE(frame->database().filter().rows[Weapons], true);
    }
};

QTEST_MAIN(TestFindQuery)
#include "tst_findquery.moc"
