/*
 * Qt Test cases for the window that hosts the item viewer's form under a top row holding the menu
 * bar and a find field. Each test builds its own MainFrame on its own settings store. They share
 * one temporary folder and a two-item items file written once in initTestCase. Message boxes are
 * answered automatically and recorded; tests drain them with MessageBox::takeShown so that one
 * test's messages are not counted in another's. The checks cover the fixed geometry, menu titles
 * and shortcuts, the find field, the open, about and quit actions, the warning about a partial
 * record, fonts, the empty-list hint and the escaping of menu text.
 */
#include "platform/FileDialog.h"
#include "FrameMenuEntries.h"
#include "platform/MenuText.h"
#include "form/ListBoxes.h"
#include "frame/MainFrame.h"
#include "platform/MessageBox.h"
#include "form/TFormMain.h"
#include "fixtures/RecordFiles.h"
#include "database/ItemDatabase.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QFont>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using kv::fixtures::makeItem;

namespace {

// Every named control of the form with its place inside the form.
QMap<QString, QRect> formPlaces(const TFormMain &form)
{
    // Keyed by objectName, so two widgets with the same name keep only the last one found;
    // positions are mapped into form coordinates so a hosted form and a standalone form can be
    // compared directly.
    QMap<QString, QRect> places;
    const QList<QWidget *> children = form.findChildren<QWidget *>();
    for (const QWidget *child : children) {
        // Unnamed widgets and Qt's own "qt_" children are skipped because they cannot be matched
        // between two forms.
        if (!child->objectName().isEmpty() && !child->objectName().startsWith(u"qt_"))
            places.insert(child->objectName(), QRect(child->mapTo(&form, QPoint(0, 0)), child->size()));
    }
    return places;
}

// Depth-first search of the accessibility tree that stops at the first child whose Name matches;
// the search never goes more than 8 levels below the starting node.
bool hasAccessibleChildNamed(QAccessibleInterface *node, const QString &name, int depth = 0)
{
    if (!node || depth > 8)
        return false;
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        // A null child is skipped rather than searched, and recursion happens only when the name
        // did not match.
        if (child && (child->text(QAccessible::Name) == name || hasAccessibleChildNamed(child, name, depth + 1)))
            return true;
    }
    return false;
}

} // namespace

// The window around the item viewer's form: the form keeps its size and every
// place; the menus and the find field sit in a row above it.
class TestMainFrame : public QObject
{
    Q_OBJECT

private:
    // Shared by every test; m_items is the path of the two-item file written into this folder.
    QTemporaryDir m_dir;
    QString m_items;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        MessageBox::setAnswerAllForTesting(true);
        m_items = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("items.dat")));
        QVERIFY(kv::fixtures::writeItemsFile(m_items, {makeItem("Dagger", "Dolch", 2), makeItem("Helm", "Helm", 7)}));
    }

    void formKeepsItsAreaAndPlaces()
    {
        // A standalone form built with the same file, used only as the reference for control
        // positions.
        TFormMain alone(m_items, std::make_unique<kv::MemorySettingsStore>());
        MainFrame frame(m_items, std::make_unique<kv::MemorySettingsStore>());
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));

        TFormMain *form = frame.form();
        QCOMPARE(form->size(), QSize(792, 566));
        QVERIFY(!form->isWindow());
        const QWidget *row = frame.findChild<QWidget *>(QStringLiteral("FrameTopRow"));
        QVERIFY(row);
        // The form sits at x 0, directly below the top row; if the row were 24 pixels high, the
        // frame would be 792 by 590.
        QCOMPARE(form->geometry(), QRect(0, row->height(), 792, 566));
        QCOMPARE(frame.size(), QSize(792, 566 + row->height()));
        // Equal minimum and maximum sizes mean the frame cannot be resized.
        QCOMPARE(frame.minimumSize(), frame.maximumSize());
        QVERIFY(row->height() >= frame.menuBar()->sizeHint().height());
        QCOMPARE(formPlaces(*form), formPlaces(alone));
        QCOMPARE(frame.windowTitle(), QStringLiteral("KV Item Viewer"));
    }

    void menusAndKeys()
    {
        MainFrame frame(m_items, std::make_unique<kv::MemorySettingsStore>());
        QStringList titles;
        const QList<QAction *> menus = frame.menuBar()->actions();
        for (const QAction *menu : menus)
            titles.append(menu->text());
        // Only the first three menus and the last one are checked, so menus between Go and Help
        // may change freely.
        QCOMPARE(titles.mid(0, 3), (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Go")}));
        QCOMPARE(titles.constLast(), QStringLiteral("&Help"));

        // FrameMenuEntries is used through ->, and menusOf gives access to the frame's menu
        // actions.
        const FrameMenuEntries m = menusOf(frame);
        QCOMPARE(m->openAction->text(), QStringLiteral("&Open\u2026"));
        QCOMPARE(m->openAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(m->quitAction->text(), QStringLiteral("&Quit"));
        QCOMPARE(m->quitAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        QCOMPARE(m->findAction->text(), QStringLiteral("&Find item"));
        QCOMPARE(m->findAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
        QCOMPARE(m->aboutAction->text(), QStringLiteral("&About KV Item Viewer"));
    }

    void findFieldIsReachable()
    {
        MainFrame frame(m_items, std::make_unique<kv::MemorySettingsStore>());
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QLineEdit *find = frame.findField();
        QCOMPARE(find->placeholderText(), QStringLiteral("Find item (Ctrl+F)"));
        // A screen reader lists it among the window's children.
        QVERIFY(hasAccessibleChildNamed(QAccessible::queryAccessibleInterface(&frame), QStringLiteral("Find item")));

        // The text is set before focus moves away, so Ctrl+F must both focus the field and select
        // all of its existing text.
        find->setText(QStringLiteral("dag"));
        frame.form()->ListBoxItems->setFocus();
        QTest::keyClick(&frame, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(find->hasFocus());
        QCOMPARE(find->selectedText(), QStringLiteral("dag"));
    }

    void openQuitAndAbout()
    {
        // A real INI file, so the saved preference can be read back after the frame inside the
        // inner block is destroyed.
        const QString conf = m_dir.filePath(QStringLiteral("frame.conf"));
        const QString other = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("other.dat")));
        // First-run filters list smithing items only.
        ItemRecord ring = makeItem("Ring", "Ring", 4);
        // The nonzero smithing experience is what lets the ring pass the first-run filter, so the
        // count below is 1.
        ring.setSmithExperience(1);
        QVERIFY(kv::fixtures::writeItemsFile(other, {ring}));
        {
            // An empty file name starts the frame with no items file open.
            MainFrame frame({}, std::make_unique<kv::QSettingsStore>(conf));
            frame.show();
            QVERIFY(QTest::qWaitForWindowExposed(&frame));
            FileDialog::setNextAnswer(other);
            menusOf(frame)->openAction->trigger();
            QCOMPARE(frame.form()->itemsFileName(), other);
            QCOMPARE(frame.form()->listedCount(), 1);

            // Messages left from startup are dropped so the count below covers only the About box.
            MessageBox::takeShown();
            menusOf(frame)->aboutAction->trigger();
            const QList<MessageBox::Shown> shown = MessageBox::takeShown();
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.constFirst().caption, QStringLiteral("About KV Item Viewer"));
            QVERIFY(shown.constFirst().text.contains(QCoreApplication::applicationVersion()));

            // Quit closes as the window's close button does: preferences saved.
            menusOf(frame)->quitAction->trigger();
            QVERIFY(!frame.isVisible());
        }
        // Read after the frame is gone; the stored file name must be the one chosen through the
        // Open action.
        QCOMPARE(QSettings(conf, QSettings::IniFormat).value(QStringLiteral("Preferences/Filename")).toString(), other);
    }

    // A file whose size is no whole number of records is most likely not an
    // items file: said once when it is opened, not on each rebuild.
    void notWholeRecordsToldOncePerOpening()
    {
        const QString odd = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("odd.dat")));
        // The last argument adds trailing bytes, which the expected message reports as 42 bytes
        // left over.
        QVERIFY(kv::fixtures::writeItemsFile(odd, {makeItem("Dagger", "Dolch", 2)}, 42));
        const QString told = QStringLiteral("\"%1\" is not a whole number of item records (42 bytes left over).").arg(odd);
        MessageBox::takeShown();
        {
            // Named at start.
            MainFrame frame(odd, std::make_unique<kv::MemorySettingsStore>());
            QList<MessageBox::Shown> shown = MessageBox::takeShown();
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.constFirst().text, told);

            // A reload and a database rebuild of the same opened file must not repeat the warning.
            frame.form()->ReloadItemList();
            frame.database().rebuild();
            QVERIFY(MessageBox::takeShown().isEmpty());

            // Opened (again) through the menu.
            FileDialog::setNextAnswer(odd);
            // Opening the same file again counts as a new opening, so the warning appears once
            // more.
            menusOf(frame)->openAction->trigger();
            shown = MessageBox::takeShown();
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.constFirst().text, told);
            frame.form()->ReloadItemList();
            QVERIFY(MessageBox::takeShown().isEmpty());

            // A whole file says nothing.
            frame.openItemsFile(m_items);
            QVERIFY(MessageBox::takeShown().isEmpty());
        }
    }

    // The row above the form (the menu bar, the find field) is in the form's
    // font, not the platform's larger menu font.
    void topRowUsesTheFormsFont()
    {
        MainFrame frame(m_items, std::make_unique<kv::MemorySettingsStore>());
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        const QFont font = frame.form()->font();
        QCOMPARE(frame.menuBar()->font(), font);
        QCOMPARE(frame.findField()->font(), font);
        const QList<QAction *> menus = frame.menuBar()->actions();
        for (const QAction *menu : menus) {
            // Every top-level menu bar entry must carry a submenu, and each submenu must use the
            // form's font too.
            QVERIFY(menu->menu());
            QCOMPARE(menu->menu()->font(), font);
        }
    }

    // An empty list says why, inside the list (not as a row) and to screen
    // readers: no file yet, or a find that matches nothing.
    void emptyListSaysWhy()
    {
        const QString hint = QStringLiteral("Open the game's items.dat: File \u25B8 Open\u2026 (Ctrl+O), or drop it here.");
        MainFrame frame({}, std::make_unique<kv::MemorySettingsStore>());
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        TFormMain *form = frame.form();
        QCOMPARE(form->listedCount(), 0);
        for (TListBox *list : {form->ListBoxItems, form->ListBoxItemsAlternate}) {
            QCOMPARE(list->placeholderText(), hint);
            QCOMPARE(list->accessibleDescription(), hint);
        }
        // Drawn: the list looks different without it.
        const QImage withHint = form->ListBoxItems->viewport()->grab().toImage();
        form->ListBoxItems->setPlaceholderText({});
        QVERIFY(form->ListBoxItems->viewport()->grab().toImage() != withHint);
        form->ListBoxItems->setPlaceholderText(hint);

        // Every category, not the first run's smithing items only.
        for (int row = 0; row < kv::FilterRowCount; ++row)
            form->CheckListBoxFilter->setChecked(row, row != kv::SmithingOnlyRow);
        // As a click does: the list is built with them from now on.
        form->CheckListBoxFilterClick();
        // The filters are applied before the file is opened, so both fixture items are listed and
        // the hint is cleared.
        frame.openItemsFile(m_items);
        QCOMPARE(form->listedCount(), 2);
        QVERIFY(form->ListBoxItems->placeholderText().isEmpty());
        QVERIFY(form->ListBoxItems->accessibleDescription().isEmpty());

        // The find text filters the list at once: "zzz" leaves 0 rows and its own message, while
        // "dag" matches only "Dagger", so the match ignores case.
        frame.findField()->setText(QStringLiteral("zzz"));
        QCOMPARE(form->listedCount(), 0);
        QCOMPARE(form->ListBoxItems->placeholderText(), QStringLiteral("No item matches \"zzz\"."));
        QCOMPARE(form->ListBoxItems->accessibleDescription(), QStringLiteral("No item matches \"zzz\"."));
        frame.findField()->setText(QStringLiteral("dag"));
        QCOMPARE(form->listedCount(), 1);
        QVERIFY(form->ListBoxItems->placeholderText().isEmpty());
        // None of these steps may raise a message box.
        QVERIFY(MessageBox::takeShown().isEmpty());
    }

    void literalMenuText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "Iron Dagger" << "Iron Dagger";
        // Each ampersand is doubled so the menu shows it instead of reading it as a mnemonic
        // marker.
        QTest::newRow("ampersand") << "Salt & Pepper" << "Salt && Pepper";
        QTest::newRow("two ampersands") << "&&" << "&&&&";
        // Tab, CR and LF each become one space, so the CR LF pair turns into two spaces:
        // "a\tb\r\nc" becomes "a b  c".
        QTest::newRow("tab and line break") << "a\tb\r\nc" << "a b  c";
        QTest::newRow("empty") << "" << "";
    }

    void literalMenuText()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // The :: calls the free function, not this test slot of the same name.
        QCOMPARE(::literalMenuText(text), shown);
    }
};

// The .moc include is needed because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainFrame)
#include "tst_mainframe.moc"
