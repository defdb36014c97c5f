// The web catalogue as files: which pages and pictures are written and what
// they link, game text kept as text, stable pages, the folder rules (every
// refusal and failure leaves the folder as it was), and the searches of the
// index's table as the find field answers them.

#include "CatalogueFixtures.h"
#include "SystemErrorTexts.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueFolder.h"
#include "catalogue/HtmlText.h"
#include "data/CodePages.h"
#include "data/ItemTable.h"
#include "data/RecipeBook.h"
#include "data/RecordFile.h"
#include "find/ItemFinder.h"
#include "i18n/UiLanguage.h"
#include "query/ItemQuery.h"
#include "query/QueryMatch.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <map>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace kv;
using kv::fixtures::makeItem;

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that can't be opened reads as "<unreadable>" rather than as empty bytes, so it never
    // equals an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Every file under `folder` with its bytes (a link as "link to" its target).
std::map<QString, QByteArray> snapshot(const QString &folder)
{
    std::map<QString, QByteArray> files;
    // When the path is not a folder, a file there is recorded under the empty name and a missing
    // path gives an empty map. Either way, snapshots taken before and after a refused export
    // compare directly.
    if (!QFileInfo(folder).isDir()) {
        if (QFileInfo::exists(folder))
            files[QString()] = readFile(folder);
        return files;
    }
    // Hidden and system entries are included so files such as .git/HEAD count, and NoDotAndDotDot
    // keeps the walk from climbing out.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Keys are relative to folder, so snapshots of two different folders compare entry by
        // entry.
        const QString name = QDir(folder).relativeFilePath(info.filePath());
        // A link is recorded by its target and never followed, and a folder as the word "folder"
        // so that empty folders still show.
        files[name] = info.isSymLink() ? "link to " + info.symLinkTarget().toUtf8()
                      : info.isDir()   ? QByteArray("folder")
                                       : readFile(info.filePath());
    }
    return files;
}

// The index's rows from its script, by item number: one JSON array a line
// of a single-quoted string, each line ending in a backslash.
std::map<qint32, QJsonArray> indexRows(const QString &site)
{
    std::map<qint32, QJsonArray> rows;
    for (QByteArray line : readFile(site + "/assets/items.js").split('\n')) {
        if (!line.startsWith('[') || !line.endsWith('\\'))
            continue;
        line.chop(line.endsWith(",\\") ? 2 : 1);
        QByteArray json;
        for (qsizetype i = 0; i < line.size(); ++i) {
            // Skipping the backslash keeps the character after it, so an escaped backslash or
            // apostrophe becomes the plain character JSON expects.
            if (line[i] == '\\')
                ++i; // the script's escape of a backslash or an apostrophe
            json += line[i];
        }
        const QJsonArray row = QJsonDocument::fromJson(json).array();
        // A line that doesn't parse as an array gives an empty array and is skipped; a later row
        // with the same number replaces the earlier one.
        if (!row.isEmpty())
            rows[row[0].toInt()] = row;
    }
    return rows;
}

// The pages of two catalogues alike: every file but the marker, which holds
// the time.
bool samePages(const QString &site, const QString &other)
{
    auto first = snapshot(site);
    auto second = snapshot(other);
    // The marker is dropped from both sides since it records when it was written.
    first.erase(QString::fromLatin1(CatalogueMarkerName));
    second.erase(QString::fromLatin1(CatalogueMarkerName));
    // Two missing folders would compare equal, so an empty snapshot never counts as the same
    // pages.
    return !first.empty() && first == second;
}

QStringList namesIn(const QString &folder)
{
    // Only the folder's top level is listed, sorted by name, so "10.html" comes before "2.html"
    // and a literal list can be compared.
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

CatalogueRequest requestFor(const QString &itemsFile, const QString &folder)
{
    CatalogueRequest request;
    request.itemsFile = itemsFile;
    request.outputFolder = folder;
    // The pages are checked against Windows-1252 decoding of the game's bytes, as gameTextIsText
    // expects of byte 0x80.
    request.codePage = 1252;
    return request;
}

} // namespace

// initTestCase writes one catalogue of the site game into m_site, which the tests reading page()
// share. Other tests write their own folders, some under m_dir and others in their own
// QTemporaryDir.
class TestCatalogue : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    fixtures::SiteGame m_game;
    QString m_site;
    // m_written is the first export's result, and m_progress records each call it made to the
    // callback as (done, total).
    CatalogueResult m_written;
    std::vector<std::pair<qint64, qint64>> m_progress;

    // Reads an item's page from the first export, or "<unreadable>" when that page was not
    // written.
    QByteArray page(qint32 item) const { return readFile(QStringLiteral("%1/items/%2.html").arg(m_site).arg(item)); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // As the program starts: with the translations of its language.
        QCOMPARE(i18n::ApplyUiLanguage(QStringLiteral("en")), QStringLiteral("en"));
        QVERIFY(fixtures::writeSiteGame(m_dir.path(), m_game));
        m_site = m_dir.filePath(QStringLiteral("site"));
        // The callback returns true to go on; a false return cancels the export, which
        // reexportKeepsOtherFiles relies on.
        m_written = writeCatalogue(requestFor(m_game.itemsFile, m_site), [this](qint64 done, qint64 total) {
            m_progress.emplace_back(done, total);
            return true;
        });
        // When the export fails, QVERIFY2 prints the export's own message.
        QVERIFY2(m_written.ok(), qPrintable(m_written.errorMessage));
    }

    // Named items and the items their cards name; the pictures the card would draw.
    void writesPagesAndPictures()
    {
        // Items 1 to 10 without 0 and 6 gives nine pages: 4 and 5 are unnamed but named by 3 and
        // by 2's recipe.
        QCOMPARE(namesIn(m_site), QStringList({"assets", "index.html", "items", "kv-catalogue.json", "pictures"}));
        QCOMPARE(namesIn(m_site + "/items"), QStringList({"1.html", "10.html", "2.html", "3.html", "4.html", "5.html",
                                                          "7.html", "8.html", "9.html"}));
        // Seven assets: the stylesheet and six scripts, among them the index's data (items.js) and
        // the fields that searches name (records.js).
        QCOMPARE(namesIn(m_site + "/assets"), QStringList({"catalogue.css", "find.js", "index.js", "items.js", "query-fields.js",
                                                           "query.js", "records.js"}));
        QCOMPARE(m_written.itemPages, 9);
        // Only the good picture and the file the link names, at their size
        // and at twice it; the link itself is never written.
        QCOMPARE(namesIn(m_site + "/pictures"), QStringList({"10.png", "10@2x.png", "14.png", "14@2x.png"}));
        QVERIFY(!QFileInfo(m_site + "/pictures/14.png").isSymLink());
        // pictures counts pictures, not files: each one has two sizes.
        QCOMPARE(m_written.pictures, 2);
        // As the card draws them: the background (the bottom-left corner's
        // colour) transparent, the figure kept, pixels not smoothed.
        for (const int scale : {1, 2}) {
            const QImage picture(m_site + (scale == 1 ? "/pictures/10.png" : "/pictures/10@2x.png"));
            // 8x6 is the good picture's size; the @2x file doubles it, and its one-pixel border
            // becomes two.
            QCOMPARE(picture.size(), QSize(8, 6) * scale);
            QVERIFY(picture.hasAlphaChannel());
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    // The border is scale pixels wide on each edge, matching framedPngBytes with a
                    // border of 1 after scaling.
                    const bool border = x < scale || y < scale || x >= picture.width() - scale || y >= picture.height() - scale;
                    const QRgb pixel = picture.pixel(x, y);
                    QVERIFY2(border ? qAlpha(pixel) == 0 : pixel == QColor(Qt::darkGreen).rgb(),
                             qPrintable(QStringLiteral("%1,%2 at %3x").arg(x).arg(y).arg(scale)));
                }
            }
        }
        // A picture of one colour is all background, as on the card.
        QCOMPARE(QImage(m_site + "/pictures/14.png").pixel(1, 1), qRgba(0, 0, 0, 0));

        // The page shows the @2x file with its pixel size, 16x12, as the width and height.
        QVERIFY(page(1).contains("<img class=\"picture\" src=\"../pictures/10@2x.png\" alt=\"Iron ore\" width=\"16\" "
                                 "height=\"12\">"));
        // These items' pictures can't be drawn, so their pages hold no img tag at all.
        for (const qint32 without : {2, 3, 7, 9, 10})
            QVERIFY2(!page(without).contains("<img"), qPrintable(QString::number(without)));

        QVERIFY(HoldsCatalogueMarker(m_site));
        // 9 pages, 2 pictures at two sizes, the index, the 7 assets and the marker: 22 files.
        QCOMPARE(m_written.files, 9 + 2 * 2 + 1 + 7 + 1);
        QVERIFY(!m_progress.empty());
        // The last progress call reports done equal to total.
        QCOMPARE(m_progress.back().first, m_progress.back().second);
    }

    // Told the game's languages, the pages mark its texts with them (not the
    // program's labels), the index's data says them, and the marker
    // remembers them for the next export; not told, nothing is marked.
    void marksLanguages()
    {
        // The second export into the same folder is told no languages, yet the checks below find
        // the first export's tags. The languages therefore come from the marker.
        const QString folder = m_dir.filePath(QStringLiteral("languages"));
        CatalogueRequest request = requestFor(m_game.itemsFile, folder);
        request.languages = QStringList{QStringLiteral("de"), QStringLiteral("en-GB")};
        QVERIFY(writeCatalogue(request).ok());
        request.languages.clear();
        QVERIFY(writeCatalogue(request).ok());
        const QByteArray sword = readFile(folder + QStringLiteral("/items/2.html"));
        // The name and heading carry the first language, and the alternate name the second.
        QVERIFY(sword.contains("<h1>2. <span lang=\"de\">Iron sword</span></h1>"));
        QVERIFY(sword.contains("<h2><span class=\"label\">Name:</span> <span lang=\"de\">Iron sword</span></h2>"));
        QVERIFY(sword.contains("<h2><span class=\"label\">Alternate name:</span> <span lang=\"en-GB\">Eisenschwert</span></h2>"));
        QVERIFY(sword.contains("Previous: 1. <span lang=\"de\">Iron ore</span></a>"));
        // In the panels, the names of the items a line names (the labels around them are the program's).
        QVERIFY(sword.contains("<p class=\"lines\"> <a href=\"1.html\"><span lang=\"de\">Iron ore</span> - 3</a>\n"));
        QVERIFY(sword.contains("\n  <a href=\"1.html\"><span lang=\"de\">Iron ore</span></a>\n"));
        // An unnamed target shows as empty quotes, with no lang span around them.
        QVERIFY(readFile(folder + QStringLiteral("/items/3.html"))
                    .contains("<a href=\"4.html\">Transforms to &quot;&quot; after use</a>"));
        QVERIFY(readFile(folder + QStringLiteral("/items/8.html")).contains(" Transforms to &quot;&quot; after use\n"));
        QVERIFY(readFile(folder + QStringLiteral("/items/1.html")).contains("<a href=\"2.html\">2. <span lang=\"de\">Iron sword</span></a>"));
        // "(no name)" is the program's text.
        QVERIFY(readFile(folder + QStringLiteral("/items/4.html")).contains("<h1>4. (no name)</h1>"));
        QVERIFY(readFile(folder + QStringLiteral("/assets/items.js")).contains("var KV_LANGUAGES = [\"de\",\"en-GB\"];\n"));
        QCOMPARE(CatalogueLanguagesIn(folder), (QStringList{QStringLiteral("de"), QStringLiteral("en-GB")}));

        // The first export was told no languages, so only the page's own html element carries
        // lang.
        QCOMPARE(page(2).count("lang=\""), 1); // the page's own, <html lang="en">
        QVERIFY(readFile(m_site + QStringLiteral("/assets/items.js")).contains("var KV_LANGUAGES = null;\n"));
        QVERIFY(CatalogueLanguagesIn(m_site).isEmpty());
    }

    void languageTags_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("wellFormed");
        // The rows accept a language of two letters or more, alone or followed by a region or
        // script after a hyphen. They refuse an underscore, a single letter, an empty tag or
        // subtag, and markup.
        QTest::newRow("language") << "de" << true;
        QTest::newRow("with region") << "pt-BR" << true;
        QTest::newRow("with script") << "sr-Latn" << true;
        QTest::newRow("underscore") << "en_GB" << false;
        QTest::newRow("one letter") << "e" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("markup") << "de\"><b" << false;
        QTest::newRow("empty subtag") << "de-" << false;
    }

    void languageTags()
    {
        QFETCH(QString, tag);
        QFETCH(bool, wellFormed);
        QCOMPARE(IsLanguageTag(tag), wellFormed);
    }

    void linksItems()
    {
        const QByteArray sword = page(2);
        // The component line and the recipe's ingredient lines link; an
        // ingredient's unnamed page is still a page.
        // The link covers the name, not the indent before it.
        QVERIFY(sword.contains("<p class=\"lines\"> <a href=\"1.html\">Iron ore - 3</a>"));
        // A link to an item without a name still has a text to read.
        QVERIFY(sword.contains("\n  <a href=\"5.html\">(no name)</a>\n"));
        QVERIFY(sword.contains("<a href=\"5.html\">"));
        // The title is the item's number and name followed by the catalogue's title.
        QVERIFY(sword.contains("<title>2. Iron sword \xe2\x80\x94 Karvellan items</title>"));
        QVERIFY(sword.contains("<a rel=\"prev\" href=\"1.html\">Previous: 1. Iron ore</a>"));
        // Item 3's hostile name is escaped in the link text too.
        QVERIFY(sword.contains("<a rel=\"next\" href=\"3.html\">Next: 3. &lt;script&gt;"));
        QVERIFY(sword.contains("<a href=\"../index.html\">All items</a>"));
        // The second language shows its name and description; the panels'
        // numbers and labels are shown once.
        QVERIFY(sword.contains("<span class=\"label\">Alternate name:</span> Eisenschwert</h2>\n</section>"));
        QCOMPARE(sword.count("<h3>Properties</h3>"), 1);
        // Panels with nothing in them are left out.
        QVERIFY(!page(10).contains("<h3>Blacksmithing</h3>"));

        // The first page has no previous link and the last, item 10, no next.
        QVERIFY(!page(1).contains("rel=\"prev\""));
        QVERIFY(!page(10).contains("rel=\"next\""));
        // "Used in", grouped as the Go menu groups it.
        const QByteArray ore = page(1);
        // Item 2 uses item 1 both as a recipe ingredient and as a component, so 1 lists it under
        // both headings.
        QVERIFY(ore.contains("<h3>Ingredient of</h3>\n<ul>\n<li><a href=\"2.html\">2. Iron sword</a></li>"));
        QVERIFY(ore.contains("<h3>Component of</h3>\n<ul>\n<li><a href=\"2.html\">2. Iron sword</a></li>"));
        QVERIFY(page(4).contains("<h3>Transformed from</h3>\n<ul>\n<li><a href=\"3.html\">3. &lt;script&gt;"));
        QVERIFY(page(4).contains("<title>4. (no name) \xe2\x80\x94 Karvellan items</title>"));
        // Item 10 is used by nothing, so this panel says so instead of being left out.
        QVERIFY(page(10).contains("<p>Nothing uses this item.</p>"));
        // No page for a line naming an item the file doesn't hold.
        QVERIFY(page(8).contains("Transforms to"));
        // Item 8 transforms to 9999, which the file doesn't hold, so the line stays as text with
        // no link.
        QVERIFY(!page(8).contains("9999.html"));

        // The index's rows are its script's data; without scripts, a way in.
        const QByteArray index = readFile(m_site + "/index.html");
        // Without scripts the index gives a link into the first item's page.
        QVERIFY(index.contains("<a href=\"items/1.html\">start at the first item</a>"));
        const std::map<qint32, QJsonArray> rows = indexRows(m_site);
        // Nine rows, one for each page written.
        QCOMPARE(rows.size(), size_t(9));
        const QJsonArray swordRow = rows.at(2);
        QCOMPARE(swordRow[1].toString(), QStringLiteral("Iron sword"));
        QCOMPARE(swordRow[2].toString(), QStringLiteral("Eisenschwert"));
        QCOMPARE(swordRow[3].toInt(), 0); // its name in lower case
        QCOMPARE(swordRow[6].toInt(), 250);
        // Column 8 is the picture number, or -1 when no picture was written; item 1's picture
        // gives 10.
        QCOMPARE(swordRow[8].toInt(), -1); // its picture is corrupt
        QCOMPARE(rows.at(1)[8].toInt(), 10);
        QCOMPARE(rows.at(4)[1].toString(), QString());
        const QByteArray script = readFile(m_site + "/assets/items.js");
        // KV_PICTURES maps each written picture number to its width and height in pixels.
        QVERIFY(script.contains("var KV_PICTURES = {\"10\":[8,6],\"14\":[4,4]};"));
        QVERIFY(script.contains("\"weapon\""));
        // The name order of the viewer (by bytes), the items without a name
        // last by their number; the alternate order likewise.
        std::vector<std::pair<qint32, qint32>> byName, byAlternate;
        // Columns 9 and 10 hold each row's rank in name order and in alternate order, so sorting
        // by rank gives the order.
        for (const auto &[item, row] : rows) {
            byName.emplace_back(row[9].toInt(), item);
            byAlternate.emplace_back(row[10].toInt(), item);
        }
        std::sort(byName.begin(), byName.end());
        std::sort(byAlternate.begin(), byAlternate.end());
        const auto items = [](const std::vector<std::pair<qint32, qint32>> &order) {
            QList<qint32> list;
            for (const auto &entry : order)
                list.append(entry.second);
            return list;
        };
        // By bytes, 9's name starts with byte 0x01 and 3's with '<'. 8 and 10 both start "Bro",
        // with k before n; 1 and 2 start "Iron ", and 7 starts with byte 0xC9. 4 and 5 have no
        // name.
        QCOMPARE(items(byName), QList<qint32>({9, 3, 8, 10, 1, 2, 7, 4, 5}));
        // 9's alternate starts with byte 0x29, 3's with a quote; the others
        // have none and follow by their names.
        QCOMPARE(items(byAlternate), QList<qint32>({3, 9, 1, 2, 8, 10, 7, 4, 5}));
    }

    // Game text is never markup: the hostile names come out as their characters.
    void gameTextIsText()
    {
        // Every page, script and stylesheet the export wrote, at any depth.
        QDirIterator it(m_site, {"*.html", "*.js", "*.css"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QByteArray bytes = readFile(path);
            // The hostile name and description must not appear raw in any file, not even in the
            // scripts.
            QVERIFY2(!bytes.contains("<script>alert"), qPrintable(path));
            QVERIFY2(!bytes.contains("<b>not bold"), qPrintable(path));
            // fromUtf8 replaces any invalid sequence, so the bytes come back unchanged only when
            // the file is valid UTF-8.
            QVERIFY2(QString::fromUtf8(bytes).toUtf8() == bytes, qPrintable(path)); // whole UTF-8
        }
        const QByteArray hostile = page(3);
        QVERIFY(hostile.contains("<title>3. &lt;script&gt;alert(1)&lt;/script&gt; \xe2\x80\x94 Karvellan items</title>"));
        QVERIFY(hostile.contains("&quot;quoted&quot; &amp; &#39;single&#39; &lt;/script&gt;"));
        // The description's CR LF stays as it is; only its markup is escaped.
        QVERIFY(hostile.contains("<p class=\"description\">&lt;b&gt;not bold&lt;/b&gt;\r\nsecond line</p>"));
        // Every byte 0x01–0xFF: no control character and no markup character
        // left raw in the page's text.
        const QByteArray bytes = page(9);
        // 23 is the length of the opening tag searched for, so from points at the description's
        // first byte.
        const qsizetype from = bytes.indexOf("<p class=\"description\">") + 23;
        const QByteArray description = bytes.mid(from, bytes.indexOf("</p>", from) - from);
        const QString text = QString::fromUtf8(description);
        for (const QChar c : text) {
            // Tab, newline and carriage return are the only controls let through.
            QVERIFY2(c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r', qPrintable(QString::number(c.unicode())));
            // The range 0x7F to 0x9F must not appear either.
            QVERIFY(!(c.unicode() >= 0x7f && c.unicode() <= 0x9f));
            QVERIFY(c != u'<' && c != u'>' && c != u'"' && c != u'\'');
        }
        QVERIFY(text.contains(u'\u2401')); // 0x01 as its control picture
        QVERIFY(text.contains(u'\u20ac')); // 0x80 in Windows-1252
        QVERIFY(text.contains(QStringLiteral("&lt;=&gt;")));
    }

    void htmlText_data()
    {
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QByteArray>("html");
        // Each row gives raw game bytes in a code page and the UTF-8 HTML expected. Markup
        // characters become entities, an entity already in the text is escaped again, and controls
        // other than tab, CR and LF become visible characters.
        QTest::newRow("plain") << 1252 << QByteArray("Iron sword") << QByteArray("Iron sword");
        QTest::newRow("markup") << 1252 << QByteArray("<a href='x'>\"&\"</a>")
                                << QByteArray("&lt;a href=&#39;x&#39;&gt;&quot;&amp;&quot;&lt;/a&gt;");
        QTest::newRow("an entity stays text") << 1252 << QByteArray("&amp;") << QByteArray("&amp;amp;");
        QTest::newRow("controls") << 1252 << QByteArray("a\x01\x1b\x7f\tb\r\n")
                                  << QByteArray("a\xe2\x90\x81\xe2\x90\x9b\xe2\x90\xa1\tb\r\n");
        QTest::newRow("undefined byte") << 1252 << QByteArray("\x81") << QByteArray("\xef\xbf\xbd");
        QTest::newRow("accents") << 1252 << QByteArray("\xc9p\xe9\x65 \x80") << QByteArray("\xc3\x89p\xc3\xa9\x65 \xe2\x82\xac");
        QTest::newRow("Cyrillic") << 1251 << QByteArray("\xc0<") << QByteArray("\xd0\x90&lt;");
        QTest::newRow("Japanese") << 932 << QByteArray("\x83\x41<\x01") << QByteArray("\xe3\x82\xa2&lt;\xe2\x90\x81");
    }

    void htmlText()
    {
        QFETCH(int, codePage);
        QFETCH(QByteArray, raw);
        QFETCH(QByteArray, html);
        // 1251 and 932 may be missing from the platform's codecs; the row is then skipped rather
        // than failed.
        if (!IsCodePageAvailable(codePage))
            QSKIP("code page not available here");
        QCOMPARE(HtmlGameText(GameTextCodec(codePage)).escaped(raw), html);
    }

    void jsString_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("literal");
        QTest::newRow("plain") << QByteArray("epee") << QByteArray("\"epee\"");
        QTest::newRow("quotes and backslash") << QByteArray("a\"b\\c'") << QByteArray("\"a\\u0022b\\u005cc'\"");
        QTest::newRow("script end") << QByteArray("</script>") << QByteArray("\"\\u003c/script>\"");
        QTest::newRow("controls") << QByteArray("\x01\n\x7f") << QByteArray("\"\\u0001\\u000a\\u007f\"");
        QTest::newRow("line separators") << QByteArray("a\xe2\x80\xa8\xe2\x80\xa9\xc3\xa9")
                                         << QByteArray("\"a\\u2028\\u2029\xc3\xa9\"");
    }

    void jsString()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, literal);
        QByteArray out;
        // appendJsString appends to out, which starts empty so that only the literal is compared.
        appendJsString(out, utf8);
        QCOMPARE(out, literal);
    }

    // The same files give the same pages; only the marker carries the time.
    void pagesAreStable()
    {
        const QString again = m_dir.filePath(QStringLiteral("again"));
        // The same items file is written to a second folder, and samePages compares everything but
        // the marker.
        QVERIFY(writeCatalogue(requestFor(m_game.itemsFile, again)).ok());
        QVERIFY(samePages(m_site, again));
        // The marker records the items file by its name alone, not its full path.
        QVERIFY(readFile(m_site + "/kv-catalogue.json").contains("\"itemsFile\": \"items.dat\""));
    }

    // Written in another language, the pages' own words and lang, the index's
    // script texts and the count's plural forms are that language's, alike on
    // every run; the game's texts are as they were. Back in English, the
    // pages are the English ones byte for byte.
    void pageLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArrayList>("index"); // held by index.html
        QTest::addColumn<QByteArrayList>("pages"); // by items/1.html, items/2.html and items/4.html together
        QTest::addColumn<QByteArrayList>("script"); // by assets/items.js
        QTest::newRow("de") << QStringLiteral("de")
                            << QByteArrayList{"<html lang=\"de\">", "<title>Gegenstände von Karvellan</title>",
                                              "<label for=\"find\">Suchen</label>", ">9 Gegenstände</output>",
                                              "data-key=\"number\">Nr.</button>", "class=\"picture\">Bild</th>",
                                              "data-key=\"alternate\">Zweitname</button>",
                                              "data-key=\"type\">Typ</button>",
                                              "data-key=\"price\">Preis</button>", "data-key=\"level\">Min. Stufe</button>",
                                              "Die Liste wird von einem Skript gezeichnet. Ohne Skripte <a href=\"items/1.html\">"
                                              "beim ersten Gegenstand beginnen</a> und den Verweisen"}
                            << QByteArrayList{"<html lang=\"de\">", "<nav aria-label=\"Katalog\">",
                                              ">Alle Gegenstände</a>", ">Vorheriger: 1. Iron ore</a>", ">Nächster: 3. ",
                                              "<span class=\"label\">Name:</span> Iron sword",
                                              "<span class=\"label\">Zweitname:</span> Eisenschwert", "<h3>Schmiedekunst</h3>",
                                              "<h2>Verwendet in</h2>", "<h3>Zutat von</h3>", "<h3>Bestandteil von</h3>",
                                              "<p>Nichts verwendet diesen Gegenstand.</p>", "<h1>4. (ohne Namen)</h1>",
                                              "<h3>Verwandelt aus</h3>", "<h3>Eigenschaften</h3>"}
                            << QByteArrayList{"\"items\":{\"one\":\"%1 Gegenstand\",\"other\":\"%1 Gegenstände\"}",
                                              "\"itemsFound\":{\"one\":\"%1 von %2 Gegenstand\",\"other\":\"%1 von %2 "
                                              "Gegenständen\"}",
                                              "\"priceLabel\":\"Preis\"", "\"levelLabel\":\"Stufe\"",
                                              "\"noName\":\"(ohne Namen)\"", "\"unknownField\":\"Unbekanntes Feld"};
        QTest::newRow("pl") << QStringLiteral("pl")
                            << QByteArrayList{"<html lang=\"pl\">", "<title>Przedmioty gry Karvellan</title>",
                                              "<label for=\"find\">Znajdź</label>", ">9 przedmiotów</output>",
                                              "data-key=\"type\">Rodzaj</button>",
                                              "data-key=\"level\">Wym. poziom</button>"}
                            << QByteArrayList{"<html lang=\"pl\">", ">Wszystkie przedmioty</a>",
                                              ">Poprzedni: 1. Iron ore</a>", "<h2>Użyte w</h2>", "<h3>Składnik przepisu na</h3>",
                                              "<h1>4. (bez nazwy)</h1>", "<h3>Kowalstwo</h3>"}
                            << QByteArrayList{"\"items\":{\"one\":\"%1 przedmiot\",\"few\":\"%1 przedmioty\","
                                              "\"many\":\"%1 przedmiotów\",\"other\":\"%1 przedmiotów\"}",
                                              "\"itemsFound\":{\"one\":\"%1 z %2 przedmiotu\",\"few\":\"%1 z %2 przedmiotów\","
                                              "\"many\":\"%1 z %2 przedmiotów\",\"other\":\"%1 z %2 przedmiotów\"}",
                                              "\"priceLabel\":\"Cena\"", "\"levelLabel\":\"Poziom\"",
                                              "\"noName\":\"(bez nazwy)\"", "\"unknownField\":\"Nieznane pole"};
    }

    void pageLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QByteArrayList, index);
        QFETCH(QByteArrayList, pages);
        QFETCH(QByteArrayList, script);
        // The guard puts English back even when a check fails and returns early, so later tests
        // still see English pages.
        const auto restore = qScopeGuard([] { i18n::ApplyUiLanguage(QStringLiteral("en")); });
        // The row stops here if the language applied comes back other than the one asked for.
        QCOMPARE(i18n::ApplyUiLanguage(language), language);
        QTemporaryDir dir;
        const QString site = dir.filePath(QStringLiteral("site"));
        const QString again = dir.filePath(QStringLiteral("again"));
        QVERIFY(writeCatalogue(requestFor(m_game.itemsFile, site)).ok());
        // Two exports in the same language must match byte for byte.
        QVERIFY(writeCatalogue(requestFor(m_game.itemsFile, again)).ok());

        const QByteArray indexPage = readFile(site + QStringLiteral("/index.html"));
        for (const QByteArray &text : index)
            QVERIFY2(indexPage.contains(text), text.constData());
        const QByteArray itemPages = readFile(site + QStringLiteral("/items/1.html"))
                                     + readFile(site + QStringLiteral("/items/2.html"))
                                     + readFile(site + QStringLiteral("/items/4.html"));
        for (const QByteArray &text : pages)
            QVERIFY2(itemPages.contains(text), text.constData());
        const QByteArray itemsScript = readFile(site + QStringLiteral("/assets/items.js"));
        for (const QByteArray &text : script)
            QVERIFY2(itemsScript.contains(text), text.constData());
        // Nothing English left of the words the pages and their script show.
        for (const char *english : {"Used in", "All items", "Previous:", "(no name)", "Required level", "\"Price\"",
                                    "Unknown field"}) {
            // None of the English words for these labels may remain in the index, the item pages
            // or the script.
            QVERIFY2(!indexPage.contains(english) && !itemPages.contains(english) && !itemsScript.contains(english), english);
        }
        // The game's texts are not the program's: they stay as the game wrote them.
        QVERIFY(readFile(site + QStringLiteral("/items/3.html")).contains("&lt;script&gt;alert(1)&lt;/script&gt;"));

        QVERIFY(samePages(site, again));

        // again now holds a translated catalogue, so this English export also replaces it, and the
        // result must equal the first English export.
        QCOMPARE(i18n::ApplyUiLanguage(QStringLiteral("en")), QStringLiteral("en"));
        QVERIFY(writeCatalogue(requestFor(m_game.itemsFile, again)).ok());
        QVERIFY(samePages(m_site, again));
    }

    void replaces_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("missing, parents too") << "missing";
        QTest::newRow("empty folder") << "empty";
        QTest::newRow("an older catalogue") << "catalogue";
    }

    void replaces()
    {
        QFETCH(QString, before);
        QTemporaryDir dir;
        QString folder = dir.filePath("out");
        // The missing case puts the folder two levels down, so the export must create its parents
        // too.
        if (before == "missing")
            folder = dir.filePath("a/b/out");
        if (before != "missing")
            QVERIFY(QDir().mkdir(folder));
        if (before == "catalogue") {
            // The marker lists stale.html as a file of the older catalogue, so the new export
            // removes it.
            QVERIFY(fixtures::writeBytes(folder + "/" + CatalogueMarkerName,
                                         CatalogueMarker("items.dat", {}, true, {{"stale.html", {3, {}}}})));
            QVERIFY(fixtures::writeBytes(folder + "/stale.html", "old"));
        }
        const CatalogueResult result = writeCatalogue(requestFor(m_game.itemsFile, folder));
        QVERIFY2(result.ok(), qPrintable(result.errorMessage));
        // The stale page is gone and the new pages are written in its place.
        QVERIFY(!QFileInfo::exists(folder + "/stale.html"));
        QVERIFY(QFileInfo::exists(folder + "/items/3.html"));
        // Nothing is left beside it.
        QCOMPARE(namesIn(QFileInfo(folder).absolutePath()), QStringList{"out"});
        // Published as folders usually are, not private to the writer.
        QVERIFY(QFileInfo(folder).permissions() & QFileDevice::ReadOther);
    }

    // An index far larger than one part of writing comes out whole.
    void largeIndex()
    {
        QTemporaryDir dir;
        std::vector<ItemRecord> records;
        // 5000 items with long names make items.js larger than 256 KiB.
        for (int i = 0; i < 5000; ++i)
            records.push_back(makeItem(QByteArray("Item number ") + QByteArray::number(i), "Alternate name", 2));
        QVERIFY(fixtures::writeItemsFile(dir.filePath("items.dat"), records));
        const CatalogueResult result = writeCatalogue(requestFor(dir.filePath("items.dat"), dir.filePath("site")));
        QVERIFY2(result.ok(), qPrintable(result.errorMessage));
        const QByteArray script = readFile(dir.filePath("site/assets/items.js"));
        QVERIFY(script.size() > 256 * 1024); // more than one part of writing
        // Each row begins a line with '[', so counting "\n[" counts the rows.
        QCOMPARE(script.count("\n["), 5000);
        // The last row holds its number and names, then zeros, then -1 for no picture.
        QVERIFY(script.contains("\n[4999,\"Item number 4999\",\"Alternate name\",0,0,0,0,0,-1,"));
        // The script ends by closing its last object, so nothing was cut off at its end.
        QVERIFY(script.endsWith("};\n"));
        // The fields for searches that name them.
        const QByteArray fields = readFile(dir.filePath("site/assets/records.js"));
        QVERIFY(fields.contains("\"ItemType\":[0,2,1,2,2,2,"));
        // Price comes out as an empty array for these items.
        QVERIFY(fields.contains("\n\"Price\":[],"));
        QVERIFY(fields.endsWith("\"smithing\":[]}');\n"));
        // 5000 pages, the index and seven assets, and the marker; no picture file is written for
        // these items.
        QCOMPARE(result.files, 5000 + 8 + 1);
    }

    // Every refusal and failure: its status and one-line message, and the
    // folder as it was.
    void leavesFolderAsItWas_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // The statuses are stored as int because the data column holds an int.
        const int refused = int(CatalogueResult::Status::Refused);
        const int failed = int(CatalogueResult::Status::Failed);
        // %out and %items in a message are replaced with the real paths when the test compares it.
        QTest::newRow("a file") << "file" << refused << "Can't write the catalogue to \"%out\": it is not a folder.";
        QTest::newRow("a folder with other files")
            << "other" << refused
            << "Can't write the catalogue to \"%out\": the folder is not empty and holds no catalogue written by this "
               "viewer.";
        QTest::newRow("another program's marker")
            << "foreign marker" << refused
            << "Can't write the catalogue to \"%out\": the folder is not empty and holds no catalogue written by this "
               "viewer.";
        QTest::newRow("the game's folder")
            << "game folder" << refused << "Can't write the catalogue to \"%out\": it holds the game's file \"items.dat\".";
        QTest::newRow("a catalogue holding the game")
            << "catalogue with game" << refused
            << "Can't write the catalogue to \"%out\": it holds the game's file \"items.dat\".";
        QTest::newRow("a link to the game's folder")
            << "link to game" << refused << "Can't write the catalogue to \"%out\": it holds the game's file \"items.dat\".";
        // The game file is found whatever its case: Items.DAT counts, and the message names it
        // relative to the folder, with native separators.
        QTest::newRow("a catalogue holding another game's file")
            << "catalogue with a game file" << refused
            << "Can't write the catalogue to \"%out\": it holds the game's file \""
                   + QDir::toNativeSeparators("copy/Items.DAT") + "\".";
        QTest::newRow("another maker's file in the catalogue's place")
            << "catalogue with a foreign page" << refused
            << "Can't write the catalogue to \"%out\": \"" + QDir::toNativeSeparators("items/1.html")
                   + "\" is in the catalogue's place and was not written by it.";
        QTest::newRow("not writable") << "read-only" << refused
                                      << "Can't write the catalogue to \"%out\": the folder is not writable.";
        // A missing items file fails the export instead of refusing it; the reason's wording comes
        // from missingFileReason.
        QTest::newRow("no items file") << "no items" << failed
                                       << "Can't open file \"%items\": " + kv::testing::missingFileReason();
    }

    void leavesFolderAsItWas()
    {
        QFETCH(QString, setup);
        QFETCH(int, status);
        QFETCH(QString, message);

        QTemporaryDir dir;
        fixtures::SiteGame game;
        QVERIFY(fixtures::writeSiteGame(dir.path(), game));
        QString out = dir.filePath("out");
        CatalogueRequest request = requestFor(game.itemsFile, out);
        if (setup == "file") {
            QVERIFY(fixtures::writeBytes(out, "not a folder"));
        } else if (setup == "other") {
            QVERIFY(QDir().mkdir(out));
            QVERIFY(fixtures::writeBytes(out + "/notes.txt", "mine"));
        } else if (setup == "foreign marker") {
            QVERIFY(QDir().mkdir(out));
            QVERIFY(fixtures::writeBytes(out + "/" + CatalogueMarkerName, "{\"generator\": \"someone else\"}"));
        } else if (setup == "game folder") {
            // The output folder is the one holding items.dat itself.
            out = dir.filePath("game");
        } else if (setup == "catalogue with game") {
            QVERIFY(QDir().mkpath(out + "/copy"));
            QVERIFY(fixtures::writeBytes(out + "/" + CatalogueMarkerName, CatalogueMarker("items.dat")));
            QVERIFY(QFile::copy(game.itemsFile, out + "/copy/items.dat"));
            // The game file the export reads lies inside the catalogue's own folder.
            request.itemsFile = out + "/copy/items.dat";
        } else if (setup == "catalogue with a game file") {
            QVERIFY(QDir().mkpath(out + "/copy"));
            QVERIFY(fixtures::writeBytes(out + "/" + CatalogueMarkerName, CatalogueMarker("items.dat")));
            // The request still reads the real game; the copy only sits in the folder under
            // another case.
            QVERIFY(QFile::copy(game.itemsFile, out + "/copy/Items.DAT"));
        } else if (setup == "catalogue with a foreign page") {
            QVERIFY(QDir().mkpath(out + "/items"));
            QVERIFY(fixtures::writeBytes(out + "/" + CatalogueMarkerName, CatalogueMarker("items.dat")));
            // The marker doesn't list items/1.html, so that file belongs to someone else even
            // though the export writes a page of that name.
            QVERIFY(fixtures::writeBytes(out + "/items/1.html", "my own page"));
        } else if (setup == "link to game") {
#ifndef Q_OS_UNIX
            QSKIP("QFile::link makes a .lnk shortcut on Windows, not a link");
#endif
            // out is a link to the game's folder, so following it reaches items.dat.
            QVERIFY(QFile::link(dir.filePath("game"), out));
        } else if (setup == "read-only") {
#ifdef Q_OS_UNIX
            // root can write whatever the permissions say, so the refusal could never happen.
            if (geteuid() == 0)
                QSKIP("root writes to any folder");
#else
            QSKIP("Windows keeps a folder writable whatever its read-only attribute");
#endif
            QVERIFY(QDir().mkdir(out));
            // The owner can read the folder and enter it but not write to it.
            QVERIFY(QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        } else if (setup == "no items") {
            // This file doesn't exist in the game folder, and out stays a missing folder.
            request.itemsFile = dir.filePath("game/none.dat");
        }
        request.outputFolder = out;

        // Taken after the setup and before the export, so any change in the folder or beside it
        // shows.
        const auto before = snapshot(out);
        const auto beside = namesIn(dir.path());
        const CatalogueResult result = writeCatalogue(request);

        QCOMPARE(int(result.status), status);
        QCOMPARE(result.errorMessage, QString(message)
                                          .replace("%out", QDir::toNativeSeparators(out))
                                          .replace("%items", request.itemsFile));
        // Messages stay on one line, even with the platform's reason in them.
        QVERIFY(!result.errorMessage.contains('\n'));
        // The folder's contents, byte for byte, and the names beside it are unchanged.
        QVERIFY(snapshot(out) == before);
        QCOMPARE(namesIn(dir.path()), beside);
        // The owner's write permission is given back so the temporary folder can be removed.
        if (setup == "read-only")
            QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // A catalogue kept with other files (version control, notes, a web
    // server's settings): a re-export replaces and removes only the files its
    // marker lists, and everything else stays byte for byte. Cancelled or
    // failed part-way, each file of the catalogue is as the old export or the
    // new one has it, never half written, and the marker lists them.
    void reexportKeepsOtherFiles_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("whole") << "whole";
        QTest::newRow("cancelled") << "cancel";
        QTest::newRow("the disk fills") << "disk full";
    }

    void reexportKeepsOtherFiles()
    {
        QFETCH(QString, how);
        QTemporaryDir dir;
        fixtures::SiteGame game;
        QVERIFY(fixtures::writeSiteGame(dir.path(), game));
        const QString out = dir.filePath("out");
        // expected is a fresh export made beside out, giving the new files to compare with.
        const QString expectedFolder = dir.filePath("expected");

        // The old catalogue is of the game with one item more, whose page
        // the new one has not.
        const QByteArray items = readFile(game.itemsFile);
        ItemRecord extra = makeItem("Extra", "Extra", 2);
        // One more fixed-size record is appended, so the file holds one item more, numbered by the
        // old record count.
        QVERIFY(fixtures::writeBytes(game.itemsFile, items + QByteArray(extra.data(), ItemRecord::Size)));
        // The old export, which includes the extra item's page.
        QVERIFY(writeCatalogue(requestFor(game.itemsFile, out)).ok());
        const qint32 extraItem = qint32(items.size() / ItemRecord::Size);
        QVERIFY(QFileInfo::exists(QStringLiteral("%1/items/%2.html").arg(out).arg(extraItem)));
        // The items file is put back, so the new exports have no page for the extra item while the
        // old catalogue still lists it.
        QVERIFY(fixtures::writeBytes(game.itemsFile, items));
        // Taken before the other files are added, so it holds only the old export.
        const auto oldFiles = snapshot(out);
        QVERIFY(writeCatalogue(requestFor(game.itemsFile, expectedFolder)).ok());
        const auto newFiles = snapshot(expectedFolder);

        // Files the catalogue never wrote, one of them inside items/ among its pages.
        const std::map<QString, QByteArray> others = {
            {".git/HEAD", "ref: refs/heads/main\n"},
            {".git/objects/ab/cdef0123", QByteArray("\x78\x01\x00binary", 9)},
            {"NOTES.txt", "what changed in the last update\n"},
            {"CNAME", "items.example.org\n"},
            {"conf/site.conf", "location / { }\n"},
            {"items/README", "a note among the pages\n"},
        };
        for (const auto &[name, bytes] : others) {
            // mkpath first makes the parent folders, such as .git/objects/ab.
            QVERIFY(QDir().mkpath(QFileInfo(out + "/" + name).absolutePath()));
            QVERIFY(fixtures::writeBytes(out + "/" + name, bytes));
        }

        CatalogueRequest request = requestFor(game.itemsFile, out);
        // written counts calls to the writer, and failedFile keeps the name the cut file was
        // written under.
        qint64 written = 0;
        QString failedFile;
        if (how == "disk full") {
            // The fifth file finds the disk full, part of it written.
            request.writeFile = [&](const QString &path, QByteArrayView bytes, CatalogueWrite mode) {
                if (++written < 5)
                    return WriteCatalogueFile(path, bytes, mode);
                WriteCatalogueFile(path, bytes.first(bytes.size() / 2), mode);
                // path is the name the file is written under; it is kept so the message can be
                // checked not to name it.
                failedFile = QFileInfo(path).fileName();
                return QStringLiteral("Can't write file \"%1\": No space left on device.")
                    .arg(QDir::toNativeSeparators(path));
            };
        }
        const CatalogueResult result =
            writeCatalogue(request, [&](qint64 done, qint64) { return how != "cancel" || done < 3; });
        const auto status = how == "whole"    ? CatalogueResult::Status::Written
                            : how == "cancel" ? CatalogueResult::Status::Cancelled
                                              : CatalogueResult::Status::Failed;
        QCOMPARE(result.status, status);
        if (how == "disk full") {
            // Named by its place in the catalogue, not the name it was written under.
            const QString separator = QRegularExpression::escape(QDir::toNativeSeparators("/"));
            // The message must name out, then a lower-case folder, then a numbered .png or .html
            // file, joined by native separators: the file's place in the catalogue.
            const QRegularExpression named("^Can't write file \"" + QRegularExpression::escape(QDir::toNativeSeparators(out))
                                           + separator + "[a-z]+" + separator
                                           + "[0-9]+\\.(png|html)\": No space left on device\\.$");
            QVERIFY2(named.match(result.errorMessage).hasMatch(), qPrintable(result.errorMessage));
            // The writer's own name for the file must not appear in the message.
            QVERIFY(!result.errorMessage.contains(failedFile));
        }

        auto after = snapshot(out);
        for (const auto &[name, bytes] : others) {
            // Each other file is unchanged and is then dropped from after, so what remains belongs
            // to the catalogue.
            QCOMPARE(after[name], bytes);
            after.erase(name);
        }
        const QJsonObject marker = QJsonDocument::fromJson(after[CatalogueMarkerName]).object();
        // complete is true only after a whole export.
        QCOMPARE(marker.value("complete").toBool(), how == "whole");
        QStringList listed;
        for (const QJsonValue &file : marker.value("files").toArray())
            listed.append(file.toObject().value("path").toString());
        for (const auto &[name, bytes] : after) {
            if (name == CatalogueMarkerName || bytes == "folder")
                continue;
            const auto oldFile = oldFiles.find(name);
            const auto newFile = newFiles.find(name);
            // Each catalogue file is byte for byte either the old export's or the new one's, so a
            // half-written file would match neither.
            QVERIFY2((oldFile != oldFiles.end() && oldFile->second == bytes)
                         || (newFile != newFiles.end() && newFile->second == bytes),
                     qPrintable(name + " is neither the old file nor the new"));
            // Every catalogue file left, old or new, is in the marker's list, so a later export
            // can replace or remove it.
            QVERIFY2(listed.contains(name), qPrintable(name + " is not in the marker"));
        }
        if (how == "whole") {
            // A whole re-export equals the fresh export in every file but the marker.
            for (auto [name, bytes] : newFiles) {
                if (name != CatalogueMarkerName)
                    QCOMPARE(after[name], bytes);
            }
            // The extra item's old page is removed, since the old marker listed it.
            QVERIFY(!after.count(QStringLiteral("items/%1.html").arg(extraItem)));
            // The marker lists exactly the new export's files: no folders, and not itself.
            QCOMPARE(listed.size(), qsizetype(std::count_if(newFiles.begin(), newFiles.end(), [](const auto &file) {
                         return file.second != "folder" && file.first != CatalogueMarkerName;
                     })));
        } else {
            // Stopped early: the old index is still there, whole.
            QCOMPARE(after["index.html"], oldFiles.at("index.html"));
        }

        // A later export finishes the job, still leaving the other files be.
        if (how != "whole") {
            // A plain export over the stopped one must finish it.
            QVERIFY(writeCatalogue(requestFor(game.itemsFile, out)).ok());
            auto again = snapshot(out);
            for (const auto &[name, bytes] : others) {
                QCOMPARE(again[name], bytes);
                again.erase(name);
            }
            for (const char *folder : {".git", ".git/objects", ".git/objects/ab", "conf"})
                QCOMPARE(again.erase(folder), size_t(1));
            again.erase(CatalogueMarkerName);
            auto wanted = newFiles;
            wanted.erase(CatalogueMarkerName);
            // What remains is exactly the fresh export, so nothing of the stopped export is left
            // over.
            QVERIFY(again == wanted);
        }
    }

    // The index narrows by the find field's language: this is the find
    // field's answer to the table the browser test puts to the index, the
    // rows it keeps and the error it says.
    void findTable()
    {
        // KV_FIND_CASES names the file of the table; an empty case list means it wasn't read.
        const fixtures::FindTable table = fixtures::readFindTable(QStringLiteral(KV_FIND_CASES));
        QVERIFY(!table.cases.empty());
        QTemporaryDir dir;
        QVERIFY(fixtures::writeFindGame(dir.path(), table));
        ItemTable records;
        // The records and the recipe book are loaded so the matcher can check fields and recipes.
        QCOMPARE(records.load(dir.filePath(QStringLiteral("items.dat"))).status, ReadStatus::Ok);
        RecipeBook recipes;
        QCOMPARE(recipes.load(dir.filePath(QStringLiteral("itemcreations.dat"))), ReadStatus::Ok);
        std::vector<ListedRow> rows;
        // Only items with at least one name become rows, each built with its item number twice.
        for (const auto &[index, names] : table.items) {
            if (!names.first.isEmpty() || !names.second.isEmpty())
                rows.emplace_back(index, index, names.first, names.second);
        }
        const GameTextCodec codec(table.codePage);
        ItemFinder finder;
        // The finder is indexed with the same rows and codec that the matcher uses.
        finder.index(rows, codec);
        for (const fixtures::FindCase &findCase : table.cases) {
            ItemQuery query = ItemQuery::parse(findCase.query);
            // With no versions given, the version terms resolve to a message, which is the
            // expected error when the query is valid.
            const QString versions = query.resolveVersionTerms({});
            const QString error = query.isValid()
                                      ? versions
                                      : QueryText::inTerm(query.error()->message, QString::number(query.error()->term + 1));
            std::vector<qint32> found;
            // An empty query keeps every row, in order.
            if (query.isEmpty()) {
                for (const ListedRow &row : rows)
                    found.push_back(row.itemIndex);
            } else {
                const QueryMatcher matcher(query, codec);
                // FindListedRows returns positions in rows, which are turned back into item
                // numbers for the comparison.
                for (const int position : FindListedRows(matcher, rows, finder, records, recipes))
                    found.push_back(rows[size_t(position)].itemIndex);
            }
            // On a mismatch the item numbers found are printed after the query.
            QVERIFY2(found == findCase.items, qPrintable(findCase.query + QStringLiteral(": ") + [&] {
                QStringList numbers;
                for (const qint32 item : found)
                    numbers.append(QString::number(item));
                return numbers.join(QLatin1Char(','));
            }()));
            QVERIFY2(error == findCase.error, qPrintable(findCase.query + QStringLiteral(": ") + error));
        }
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
