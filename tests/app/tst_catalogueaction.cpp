/*
 * Drives File ▸ Export catalogue… on a real MainFrame with its questions answered in advance: the
 * folder through FileDialog::setNextAnswer, the game's languages through
 * CatalogueLanguagesDialog::setAnswerForTesting, and message boxes through MessageBox, whose shown
 * boxes a test takes and checks. One game folder with a two-item items file is written once for
 * the whole run. Each test builds its own frame, all but one over an in-memory settings store, so
 * an answer kept by one test never reaches another. What the export wrote is then checked on disk.
 */
#include "FrameMenuEntries.h"
#include "frame/MainFrame.h"
#include "features/catalogue/CatalogueLanguagesDialog.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "fixtures/RecordFiles.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>
#include <QTemporaryDir>
#include <QtTest>

using kv::fixtures::makeItem;

// File ▸ Export catalogue… writes the open game as a web site into the folder
// chosen, and tells of a folder it won't touch.
class TestCatalogueAction : public QObject
{
    Q_OBJECT

private:
    // Holds the game folder and every export folder; each test uses its own folder name so their
    // sites don't mix.
    QTemporaryDir m_dir;
    // The items file's path in native separators, the form the frame is given it in throughout.
    QString m_items;

    // Looked up by object name rather than by menu text; null when no child action has that name.
    QAction *exportAction(const MainFrame &frame) const
    {
        return frame.findChild<QAction *>(QStringLiteral("ActionExportCatalogue"));
    }

private slots:
    void initTestCase()
    {
        // Boxes are answered at once instead of waiting on a user, and are recorded, so cleanup
        // can fail a test that left one untaken.
        MessageBox::setAnswerAllForTesting(true);
        // The game's languages: none, unless a test says otherwise.
        CatalogueLanguagesDialog::setAnswerForTesting(QStringList());
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("game")));
        m_items = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("game/items.dat")));
        // Two items: item 0 has both names, item 1 a name holding markup that the page must show
        // as text.
        QVERIFY(kv::fixtures::writeItemsFile(m_items, {makeItem("Sword", "Schwert"), makeItem("<b>Bold</b>")}));
    }

    // Runs after each test: a box a test didn't take and check fails it here.
    void cleanup() { QVERIFY2(MessageBox::takeShown().isEmpty(), "a message box was left unchecked"); }

    void entryInTheFileMenu()
    {
        // An empty path opens no game, which is what leaves the action disabled.
        MainFrame frame(QString(), std::make_unique<kv::MemorySettingsStore>());
        QAction *action = exportAction(frame);
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("Export &catalogue\u2026"));
        QVERIFY(menusOf(frame)->fileMenu->actions().contains(action));
        // Nothing open, nothing to write.
        QVERIFY(!action->isEnabled());
    }

    void writesTheSite()
    {
        MainFrame frame(m_items, std::make_unique<kv::MemorySettingsStore>());
        const QString folder = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("site")));
        // The folder doesn't exist yet; the export makes it.
        FileDialog::setNextAnswer(folder);
        QVERIFY(exportAction(frame)->isEnabled());
        exportAction(frame)->trigger();
        QVERIFY(QFile::exists(folder + QStringLiteral("/index.html")));
        QVERIFY(QFile::exists(folder + QStringLiteral("/items/0.html")));
        QVERIFY(QFile::exists(folder + QStringLiteral("/kv-catalogue.json")));
        // Item 1's page: its name's markup must come out escaped.
        QFile page(folder + QStringLiteral("/items/1.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        QVERIFY(page.readAll().contains("&lt;b&gt;Bold&lt;/b&gt;"));
        // Said in a note, with a link that opens the index.
        QCOMPARE(frame.noteLabel()->text(), QStringLiteral("Wrote the catalogue of 2 items to \"%1\".").arg(folder));
        QVERIFY(!frame.noteLabel()->isHidden());
        QVERIFY(!frame.noteLinkLabel()->isHidden());
        // The link holds the index's file URL in its fully encoded form.
        QVERIFY(frame.noteLinkLabel()->text().contains(
            QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("index.html"))).toString(QUrl::FullyEncoded)));
    }

    // The game's languages are asked once per game and kept: the pages mark
    // its texts with them. Cancelling the question writes nothing.
    void asksTheLanguagesOnce()
    {
        MainFrame frame(m_items, std::make_unique<kv::MemorySettingsStore>());
        const QString folder = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("languages")));
        // An empty optional is a cancelled question, unlike an empty list, which is an answer of
        // no languages.
        CatalogueLanguagesDialog::setAnswerForTesting(std::optional<QStringList>());
        FileDialog::setNextAnswer(folder);
        exportAction(frame)->trigger();
        // Cancelled before anything was written: not even the folder is made.
        QVERIFY(!QFile::exists(folder));

        // Reads item 0's page, or gives empty bytes when it is missing, so the contains() check
        // fails rather than the open.
        const auto page = [&] {
            QFile file(folder + QStringLiteral("/items/0.html"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        CatalogueLanguagesDialog::setAnswerForTesting(QStringList{QStringLiteral("en"), QStringLiteral("de")});
        FileDialog::setNextAnswer(folder);
        exportAction(frame)->trigger();
        // The first language marks the first name: en for Sword.
        QVERIFY(page().contains("<h1>0. <span lang=\"en\">Sword</span></h1>"));
        // Asked no more: another answer is not taken, the first one is.
        CatalogueLanguagesDialog::setAnswerForTesting(QStringList{QStringLiteral("fr"), QStringLiteral("it")});
        // Removed so the next export starts from no folder and its page is written anew.
        QVERIFY(QDir(folder).removeRecursively());
        FileDialog::setNextAnswer(folder);
        exportAction(frame)->trigger();
        // Still the first answer's second language, so the question wasn't asked again.
        QVERIFY(page().contains("<span lang=\"de\">Schwert</span>"));
        // Put back to no languages for the tests after, as the answer is static.
        CatalogueLanguagesDialog::setAnswerForTesting(QStringList());
        frame.noteLabel()->clear();
    }

    // The answer is kept in the settings file readably: a key of the game's
    // folder, and the folder beside it. An answer an earlier version kept
    // under the items file's path is taken, without asking, and kept so.
    void keepsTheLanguagesReadably()
    {
        // A real ini file, since the test reads back what was written to it.
        const QString ini = m_dir.filePath(QStringLiteral("languages.ini"));
        const QString section = QStringLiteral("Catalogue languages");
        {
            kv::QSettingsStore earlier(ini);
            // The earlier key: the items file's clean path, percent-encoded, holding fr,it.
            earlier.setValue(section, QString::fromLatin1(QUrl::toPercentEncoding(QDir::cleanPath(m_dir.filePath(QStringLiteral("game/items.dat"))))),
                             QStringLiteral("fr,it"));
            // On disk before the frame opens the same file.
            QVERIFY(earlier.sync());
        }
        const QString folder = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("readable")));
        {
            // Scoped so the frame is destroyed before the page and the ini are read.
            MainFrame frame(m_items, std::make_unique<kv::QSettingsStore>(ini));
            CatalogueLanguagesDialog::setAnswerForTesting(QStringList{QStringLiteral("en"), QStringLiteral("de")});
            FileDialog::setNextAnswer(folder);
            exportAction(frame)->trigger();
            frame.noteLabel()->clear();
        }
        CatalogueLanguagesDialog::setAnswerForTesting(QStringList());
        QFile page(folder + QStringLiteral("/items/0.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        // fr, not the en now offered: the earlier answer was taken without asking.
        QVERIFY(page.readAll().contains("<h1>0. <span lang=\"fr\">Sword</span></h1>"));

        QFile file(ini);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The new key is game- and sixteen lowercase hex digits; the value may be quoted or not.
        const QRegularExpression kept(QStringLiteral("^(game-[0-9a-f]{16})=\"?fr,it\"?$"), QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = kept.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        QSettings settings(ini, QSettings::IniFormat);
        // The companion key, the same name plus -folder, holds the game folder's canonical path in
        // native separators.
        QCOMPARE(settings.value(section + QLatin1Char('/') + match.captured(1) + QStringLiteral("-folder")).toString(),
                 QDir::toNativeSeparators(QFileInfo(m_dir.filePath(QStringLiteral("game"))).canonicalFilePath()));
    }

    void refusesAFolderOfOtherFiles()
    {
        MainFrame frame(m_items, std::make_unique<kv::MemorySettingsStore>());
        const QString folder = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("notes")));
        // A folder already holding a file the export didn't write.
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(kv::fixtures::writeBytes(folder + QStringLiteral("/mine.txt"), "keep"));
        FileDialog::setNextAnswer(folder);
        exportAction(frame)->trigger();
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        // Exactly one box, an error naming the folder, and the folder's only file is still the one
        // it had.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.constFirst().caption, QStringLiteral("Error"));
        QVERIFY(shown.constFirst().text.contains(folder));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{QStringLiteral("mine.txt")});
    }

    void cancelledDialogWritesNothing()
    {
        MainFrame frame(m_items, std::make_unique<kv::MemorySettingsStore>());
        // An empty answer is a cancelled folder dialog.
        FileDialog::setNextAnswer(QString());
        exportAction(frame)->trigger();
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("karvellan-items"))));
    }
};

QTEST_MAIN(TestCatalogueAction)
#include "tst_catalogueaction.moc"
