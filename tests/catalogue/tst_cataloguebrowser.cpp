// The web catalogue in a real browser: headless Chromium opens the written
// site from file:// and is driven over its DevTools pipe (browser.py). The
// index shows its rows, narrows them for a search typed or linked (?q=) as
// the find field would, sorts on a header click; links lead to their pages;
// no page logs an error or asks for anything but its own files. The pages
// also pass an HTML checker. Screenshots go to the build's test-artifacts.

#include "CatalogueFixtures.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueAssets.h"
#include "fixtures/DemoData.h"
#include "i18n/UiLanguage.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <QtTest>

using namespace kv;

namespace {

// Runs each test's checks as one batch of browser steps, a JSON array made mostly by step(), and
// reads back one result per step by position. runBrowser writes the batch to steps.json in the
// temporary folder, starts the browser script under Python with the Chromium path and that file,
// and parses its single JSON answer into a BrowserRun of results, errors, requests and a failure
// text. initTestCase writes the fixture games and their catalogue sites into that one folder
// before any slot runs, and the slots only open those sites. Most slots read results by fixed
// index, so adding or removing a step moves every index read after it. checkQuiet holds the shared
// rules on errors and on which files were requested.
struct BrowserRun {
    QJsonArray results;
    QStringList errors;
    QStringList requests;
    QString failure;
};

// Builds the common step shape: an object with one key, the step's kind such as "open", "eval",
// "wait", "click", "press", "screenshot" or "colorScheme", and its text. For example, step("wait",
// "x") gives {"wait": "x"}. Steps with two fields or a value that is not a string, such as typed
// text, a viewport size or roles, are written as QJsonObject literals instead.
QJsonObject step(const char *kind, const QString &value)
{
    return QJsonObject{{QString::fromLatin1(kind), value}};
}

// JavaScript that reads the index's shown rows as the comma-joined numbers of their first cells,
// the same shape joined() gives. Shown rows numbered 3 and 5 give "3,5". No shown row gives an
// empty string, which matches joined() of an empty list.
QString visibleNumbers()
{
    return QStringLiteral("Array.from(document.querySelectorAll('#items tbody tr:not([hidden])'))"
                          ".filter(r => !r.hidden).map(r => Number(r.cells[0].textContent)).join(',')");
}

// Items in the large game: as many as item numbers reach.
constexpr int LargeGame = 32768;

// Formats expected item numbers the way visibleNumbers reads them, so the two compare as strings:
// {4, 12} becomes "4,12" and an empty vector becomes "".
QString joined(const std::vector<qint32> &items)
{
    QStringList numbers;
    for (const qint32 item : items)
        numbers.append(QString::number(item));
    return numbers.join(QLatin1Char(','));
}

} // namespace

class TestCatalogueBrowser : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Site written from the find-cases game; index() runs the table's searches against it.
    QString m_findSite;
    // Site written from the SiteGame fixture; itemPages and transparentPictures read its item
    // pages, its escaping and its picture.
    QString m_site;
    // Site written from the demo set, with its texts marked "en" and "de".
    QString m_demoSite;
    // Site of LargeGame items, used for timing, for rows drawn on demand and for layout;
    // htmlChecker checks only four of its pages.
    QString m_largeSite;
    // Keyed by "de" and "pl"; filled in initTestCase and read by pageLanguage and htmlChecker.
    std::map<QString, QString> m_translatedSites; // the demo's, by the language of their pages
    // std::map keeps the counts in the order 1, 2, 5, 22, and polishCounts relies on that order to
    // read its results by position.
    std::map<int, QString> m_polishCounts;       // Polish sites of that many items
    // Find cases read in initTestCase: each holds a query, the item numbers it must show and its
    // error text, which is empty when the case expects no error.
    fixtures::FindTable m_table;

    QString url(const QString &site, const QString &page, const QString &query = QString()) const
    {
        QUrl address = QUrl::fromLocalFile(site + QLatin1Char('/') + page);
        // Only a null query, the default, adds nothing; an empty but non-null query still adds
        // "q=". The query is percent-encoded, so "price>=500" becomes "?q=price%3E%3D500".
        if (!query.isNull())
            address.setQuery(QStringLiteral("q=") + QString::fromLatin1(QUrl::toPercentEncoding(query)));
        return address.toString(QUrl::FullyEncoded);
    }

    // Runs one browser session over all the given steps and returns what the script reported. Any
    // trouble before a parsed answer goes into failure with the results left empty, so callers
    // check failure first. The steps go through a file that each run overwrites, not through the
    // command line.
    BrowserRun runBrowser(const QJsonArray &steps)
    {
        BrowserRun run;
        QFile stepsFile(m_dir.filePath(QStringLiteral("steps.json")));
        // If the open fails or the write reports an error, the run ends with a failure and no
        // process is started.
        if (!stepsFile.open(QIODevice::WriteOnly) || stepsFile.write(QJsonDocument(steps).toJson()) < 0) {
            run.failure = QStringLiteral("can't write the steps");
            return run;
        }
        stepsFile.close();
        QProcess process;
        // The arguments are the browser script, the Chromium binary and the steps file, all taken
        // from macros that expand to string literals.
        process.start(QStringLiteral(KV_PYTHON), {QStringLiteral(KV_BROWSER_SCRIPT), QStringLiteral(KV_CHROMIUM),
                                                   stepsFile.fileName()});
        // The whole batch gets up to 240000 ms, which is four minutes. On a timeout the process is
        // killed and waited for, so it does not outlive the test, and none of its output is read.
        if (!process.waitForFinished(240000)) {
            process.kill();
            process.waitForFinished();
            run.failure = QStringLiteral("the browser run did not end");
            return run;
        }
        // Standard output must be one JSON object. Invalid JSON, an array or no output all give an
        // empty object here.
        const QJsonObject output = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
        if (output.isEmpty()) {
            // Standard error is attached so that a crash of the script or of the browser shows its
            // own message.
            run.failure = QStringLiteral("no answer from the browser run: ") + QString::fromUtf8(process.readAllStandardError());
            return run;
        }
        run.results = output.value(QStringLiteral("results")).toArray();
        // The script can report a failure together with partial results. An absent key reads as an
        // empty string and counts as success, and the process's exit code is not consulted.
        run.failure = output.value(QStringLiteral("failure")).toString();
        // Errors and requests are kept as strings; an entry that is not a string becomes an empty
        // string.
        for (const QJsonValue &error : output.value(QStringLiteral("errors")).toArray())
            run.errors.append(error.toString());
        for (const QJsonValue &request : output.value(QStringLiteral("requests")).toArray())
            run.requests.append(request.toString());
        return run;
    }

    // What every run must show: no errors, nothing asked for beyond the
    // site's own files.
    void checkQuiet(const BrowserRun &run, const QString &site)
    {
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(QLatin1Char('\n'))));
        const QString root = QUrl::fromLocalFile(site).toString(QUrl::FullyEncoded) + QLatin1Char('/');
        // An empty request list means nothing loaded at all, and the loop below would then pass
        // without checking anything.
        QVERIFY(!run.requests.isEmpty());
        for (const QString &request : run.requests)
            QVERIFY2(request.startsWith(root), qPrintable(request));
    }

    // Folder for screenshots, named by the KV_TEST_ARTIFACTS macro and created on each call if it
    // is missing. The result of mkpath is not checked, so a folder that can't be made shows up
    // later as a failed screenshot or image load.
    static QString artifacts()
    {
        const QString folder = QStringLiteral(KV_TEST_ARTIFACTS);
        QDir().mkpath(folder);
        return folder;
    }

private slots:
    // Builds every site the slots open, once, before the first slot runs. It stops at once when
    // Chromium or tidy can't be run, since the slots need one or the other.
    void initTestCase()
    {
        QVERIFY2(QFileInfo(QStringLiteral(KV_CHROMIUM)).isExecutable(),
                 "Chromium is missing: scripts/setup.sh installs it (Debian's chromium).");
        QVERIFY2(QFileInfo(QStringLiteral(KV_TIDY)).isExecutable(), "tidy is missing: scripts/setup.sh installs it.");
        QVERIFY(m_dir.isValid());
        // As the program starts: with the translations of its language.
        QCOMPARE(i18n::ApplyUiLanguage(QStringLiteral("en")), QStringLiteral("en"));

        // KV_FIND_CASES names the table file. An empty table would leave index() with nothing to
        // check, so it fails here.
        m_table = fixtures::readFindTable(QStringLiteral(KV_FIND_CASES));
        QVERIFY(!m_table.cases.empty());
        const QString findGame = m_dir.filePath(QStringLiteral("find-game"));
        QVERIFY(QDir().mkpath(findGame));
        // The find game is written from the same table, so its items are the ones the cases'
        // expected numbers refer to.
        QVERIFY(fixtures::writeFindGame(findGame, m_table));
        fixtures::SiteGame game;
        // SiteGame is written straight into the temporary folder's root, and its itemsFile field
        // names the items file that was written.
        QVERIFY(fixtures::writeSiteGame(m_dir.path(), game));
        const QString demoGame = m_dir.filePath(QStringLiteral("demo-game"));
        QVERIFY(QDir().mkpath(demoGame));
        // writeDemoSet returns a result with an ok flag rather than a bool.
        QVERIFY(fixtures::writeDemoSet(demoGame).ok);

        m_findSite = m_dir.filePath(QStringLiteral("find-site"));
        m_site = m_dir.filePath(QStringLiteral("site"));
        m_demoSite = m_dir.filePath(QStringLiteral("demo-site"));
        const QString largeGame = m_dir.filePath(QStringLiteral("large-game"));
        QVERIFY(QDir().mkpath(largeGame));
        // Writes LargeGame items, which htmlChecker's page names show as numbered 0 to 32767.
        QVERIFY(fixtures::writeLargeGame(largeGame, LargeGame));
        m_largeSite = m_dir.filePath(QStringLiteral("large-site"));
        // The four base sites are written the same way from their items files; only the demo's
        // request differs, in its languages.
        for (const auto &[items, site] : {std::pair{findGame + QStringLiteral("/items.dat"), m_findSite},
                                          std::pair{game.itemsFile, m_site},
                                          std::pair{demoGame + QStringLiteral("/items.dat"), m_demoSite},
                                          std::pair{largeGame + QStringLiteral("/items.dat"), m_largeSite}}) {
            CatalogueRequest request;
            request.itemsFile = items;
            request.outputFolder = site;
            request.codePage = 1252;
            // The demo's texts marked with its languages: the checker sees the marks.
            if (site == m_demoSite)
                request.languages = QStringList{QStringLiteral("en"), QStringLiteral("de")};
            // These four sites are written while English is applied, the language set at the start
            // of this slot.
            const CatalogueResult result = writeCatalogue(request);
            QVERIFY2(result.ok(), qPrintable(result.errorMessage));
        }

        // The demo in German and Polish; Polish sites whose counts take each
        // plural form.
        const auto english = qScopeGuard([] { i18n::ApplyUiLanguage(QStringLiteral("en")); });
        for (const QString language : {QStringLiteral("de"), QStringLiteral("pl")}) {
            // Comparing with the return value confirms the language was applied as asked before
            // this site is written.
            QCOMPARE(i18n::ApplyUiLanguage(language), language);
            CatalogueRequest request;
            request.itemsFile = demoGame + QStringLiteral("/items.dat");
            // One expression stores the site's path in the map and also uses it as the output
            // folder, giving "demo-site-de" and "demo-site-pl".
            request.outputFolder = m_translatedSites[language] = m_dir.filePath(QStringLiteral("demo-site-") + language);
            request.codePage = 1252;
            request.languages = QStringList{QStringLiteral("en"), QStringLiteral("de")};
            const CatalogueResult result = writeCatalogue(request);
            QVERIFY2(result.ok(), qPrintable(result.errorMessage));
        }
        // The counts are chosen for the Polish plural forms polishCounts expects: 1 takes the
        // singular, 2 and 22 share one plural form, and 5 takes another.
        for (const int count : {1, 2, 5, 22}) {
            const QString game = m_dir.filePath(QStringLiteral("game-%1").arg(count));
            QVERIFY(QDir().mkpath(game));
            QVERIFY(fixtures::writeLargeGame(game, count));
            CatalogueRequest request;
            request.itemsFile = game + QStringLiteral("/items.dat");
            request.outputFolder = m_polishCounts[count] = m_dir.filePath(QStringLiteral("site-pl-%1").arg(count));
            request.codePage = 1252;
            const CatalogueResult result = writeCatalogue(request);
            QVERIFY2(result.ok(), qPrintable(result.errorMessage));
            // One item page per item: writeLargeGame(game, n) must give n pages, so the count each
            // index shows matches what was written.
            QCOMPARE(result.itemPages, count);
        }
    }

    // Every search of the table, linked and typed, shows the rows the find
    // field finds; a header click sorts.
    void index()
    {
        QJsonArray steps;
        // One entry is added for every step, with a null description for steps whose result is not
        // checked, so entry i always describes step i.
        std::vector<std::pair<QString, QString>> expected; // (what, the rows it must show), by step
        // Adds the visible-rows reading and its expected numbers together, which keeps steps and
        // expected aligned.
        const auto check = [&](const QString &what, const QString &rows) {
            steps.append(step("eval", visibleNumbers()));
            expected.emplace_back(what, rows);
        };
        // A search naming fields loads them first.
        const QString settled = QStringLiteral("!document.getElementById('items').hasAttribute('aria-busy')");
        const QString error = QStringLiteral("document.getElementById('query-error').textContent");
        // Linked searches: each case opens the index with its query in ?q=, then checks the shown
        // rows and the error text, which is empty when the case expects no error.
        for (const fixtures::FindCase &findCase : m_table.cases) {
            steps.append(step("open", url(m_findSite, QStringLiteral("index.html"), findCase.query)));
            expected.emplace_back(QString(), QString());
            steps.append(step("wait", settled));
            expected.emplace_back(QString(), QString());
            check(QStringLiteral("?q=") + findCase.query, joined(findCase.items));
            steps.append(step("eval", error));
            expected.emplace_back(QStringLiteral("error of ?q=") + findCase.query, findCase.error);
        }
        // Typed searches are a subset of the table, among them a leading zero, a comparison on
        // price, a misspelt field and a doubled operator. The second literal is split after \x89
        // so that the E following it is not read as another hex digit of that escape.
        for (const char *typed : {"epee", "\xc3\x89P\xc3\x89" "E", "007", "\xc5\xbfieben", "price>=500", "pryce>3",
                                  "nine price>>3"}) {
            const QString query = QString::fromUtf8(typed);
            steps.append(step("open", url(m_findSite, QStringLiteral("index.html"))));
            expected.emplace_back(QString(), QString());
            // This step types the text into the #find field as a user would, rather than passing
            // it in the address.
            steps.append(QJsonObject{{QStringLiteral("type"), query}, {QStringLiteral("into"), QStringLiteral("#find")}});
            expected.emplace_back(QString(), QString());
            const auto found = std::find_if(m_table.cases.begin(), m_table.cases.end(),
                                            [&](const fixtures::FindCase &c) { return c.query == query; });
            // Each typed query must also be a table case, because it borrows that case's expected
            // rows and error.
            QVERIFY(found != m_table.cases.end());
            steps.append(step("wait", settled));
            expected.emplace_back(QString(), QString());
            check(QStringLiteral("typed ") + query, joined(found->items));
            steps.append(step("eval", error));
            expected.emplace_back(QStringLiteral("error of typed ") + query, found->error);
            // A screen reader hears the error as the box's description.
            steps.append(step("eval", QStringLiteral("String(document.getElementById('find').getAttribute('aria-invalid'))")));
            expected.emplace_back(QStringLiteral("marked invalid after ") + query,
                                  found->error.isEmpty() ? QStringLiteral("null") : QStringLiteral("true"));
            // The search is kept in the address, to be linked, once typing pauses.
            steps.append(step("wait", QStringLiteral("location.search !== ''")));
            expected.emplace_back(QString(), QString());
            // decodeURIComponent undoes the percent-encoding, so the typed "price>=500" reads back
            // as "?q=price>=500".
            steps.append(step("eval", QStringLiteral("decodeURIComponent(location.search)")));
            expected.emplace_back(QStringLiteral("address after ") + query, QStringLiteral("?q=") + query);
        }

        // Prices fall as the numbers rise: price order is the numbers reversed.
        steps.append(step("open", url(m_findSite, QStringLiteral("index.html"))));
        expected.emplace_back(QString(), QString());
        // The first click on the price header gives the high-to-low number order, and the second
        // click on the same header reverses it.
        steps.append(step("click", QStringLiteral("th button[data-key=price]")));
        expected.emplace_back(QString(), QString());
        check(QStringLiteral("by price"), QStringLiteral("12,11,10,9,7,6,5,4,3,2,1,0"));
        steps.append(step("click", QStringLiteral("th button[data-key=price]")));
        expected.emplace_back(QString(), QString());
        check(QStringLiteral("by price, descending"), QStringLiteral("0,1,2,3,4,5,6,7,9,10,11,12"));
        // Clicking the number header after price sorting gives ascending number order on its first
        // click.
        steps.append(step("click", QStringLiteral("th button[data-key=number]")));
        expected.emplace_back(QString(), QString());
        check(QStringLiteral("by number"), QStringLiteral("0,1,2,3,4,5,6,7,9,10,11,12"));
        // The keyboard reaches the search first.
        steps.append(step("open", url(m_findSite, QStringLiteral("index.html"))));
        expected.emplace_back(QString(), QString());
        // A single Tab from a fresh load must put the focus on the element with id "find".
        steps.append(step("press", QStringLiteral("Tab")));
        expected.emplace_back(QString(), QString());
        steps.append(step("eval", QStringLiteral("document.activeElement.id")));
        expected.emplace_back(QStringLiteral("first Tab stop"), QStringLiteral("find"));

        // All cases run in one browser session. Its errors and requests are checked once, across
        // every page the cases opened.
        const BrowserRun run = runBrowser(steps);
        checkQuiet(run, m_findSite);
        // Results must match the steps one for one; a shorter array means the script stopped
        // early.
        QCOMPARE(run.results.size(), steps.size());
        for (qsizetype i = 0; i < steps.size(); ++i) {
            // Only steps with a description are compared. A result that is not a string reads as
            // an empty string here.
            if (!expected[size_t(i)].first.isNull())
                QVERIFY2(run.results[i].toString() == expected[size_t(i)].second,
                         qPrintable(expected[size_t(i)].first + QStringLiteral(": ") + run.results[i].toString()));
        }
    }

    // One session, with results read by index: 3-4 are item 1 reached through a link, 6-8 an item
    // whose name is markup, 10-11 the index searched for it, 14 the demo's language marks, 17 and
    // 19 the background before and after the dark scheme, and 22 quotes in the data.
    void itemPages()
    {
        const QString shots = artifacts();
        // The link click leads from item 2 to item 1. The wait holds until that page has fully
        // loaded, so the h1 and the picture read next belong to item 1.
        const QJsonArray steps{
            step("open", url(m_site, QStringLiteral("items/2.html"))),
            step("click", QStringLiteral("a[href=\"1.html\"]")),
            step("wait", QStringLiteral("location.pathname.endsWith('/items/1.html') && document.readyState === 'complete'")),
            step("eval", QStringLiteral("document.querySelector('h1').textContent")),
            step("eval", QStringLiteral("document.querySelector('img.picture').naturalWidth")),
            step("open", url(m_site, QStringLiteral("items/3.html"))),
            step("eval", QStringLiteral("document.querySelector('h1').textContent")),
            step("eval", QStringLiteral("document.title")),
            step("eval", QStringLiteral("document.scripts.length")),
            step("open", url(m_site, QStringLiteral("index.html"), QStringLiteral("script"))),
            step("eval", visibleNumbers()),
            step("eval", QStringLiteral("document.querySelector('#items tbody tr:not([hidden]) td:nth-child(3)').textContent")),
            step("open", url(m_demoSite, QStringLiteral("index.html"))),
            step("screenshot", shots + QStringLiteral("/catalogue-index.png")),
            step("eval", QStringLiteral("(() => { const r = document.querySelector('#items tbody tr:not([hidden])');"
                                        " return r.cells[2].lang + ',' + r.cells[3].lang; })()")),
            step("open", url(m_demoSite, QStringLiteral("items/1.html"))),
            step("screenshot", shots + QStringLiteral("/catalogue-item.png")),
            step("eval", QStringLiteral("getComputedStyle(document.body).backgroundColor")),
            step("colorScheme", QStringLiteral("dark")),
            step("eval", QStringLiteral("getComputedStyle(document.body).backgroundColor")),
            step("screenshot", shots + QStringLiteral("/catalogue-item-dark.png")),
            // Quotes, apostrophes and backslashes come through the index's data.
            step("open", url(m_site, QStringLiteral("index.html"), QStringLiteral("single"))),
            step("eval", QStringLiteral("document.querySelector('#items tbody tr:not([hidden]) td:nth-child(4)').textContent")),
        };
        const BrowserRun run = runBrowser(steps);
        // Checks are done here instead of through checkQuiet because two sites, m_site and
        // m_demoSite, are opened; the requests are only held to the file scheme.
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
        QCOMPARE(run.results.size(), steps.size());
        QCOMPARE(run.results[3].toString(), QStringLiteral("1. Iron ore"));
        QCOMPARE(run.results[4].toInt(), 16); // the picture at twice its size
        // The markup in the name comes through as text: the h1, the title and the index cell show
        // it literally, and result 8 finds no script element in the page.
        QCOMPARE(run.results[6].toString(), QStringLiteral("3. <script>alert(1)</script>"));
        QCOMPARE(run.results[7].toString(), QStringLiteral("3. <script>alert(1)</script> \u2014 Karvellan items"));
        QCOMPARE(run.results[8].toInt(), 0);
        // Searching for "script" shows only item 3.
        QCOMPARE(run.results[10].toString(), QStringLiteral("3"));
        QCOMPARE(run.results[11].toString(), QStringLiteral("<script>alert(1)</script>"));
        QCOMPARE(run.results[14].toString(), QStringLiteral("en,de")); // the demo's names, marked
        // Light or dark as the system is set.
        QCOMPARE(run.results[17].toString(), QStringLiteral("rgb(253, 253, 251)"));
        // After the colorScheme step the body turns dark without the page being reloaded.
        QCOMPARE(run.results[19].toString(), QStringLiteral("rgb(23, 24, 26)"));
        // The ampersand, the quotes and the closing script tag in the item's data reach the cell
        // unchanged.
        QCOMPARE(run.results[22].toString(), QStringLiteral("\"quoted\" & 'single' </script>"));
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(QLatin1Char('\n'))));
        for (const QString &request : run.requests)
            QVERIFY2(request.startsWith(QStringLiteral("file://")), qPrintable(request));
        // Both screenshots must exist and load as images with some width.
        QVERIFY(QImage(shots + QStringLiteral("/catalogue-index.png")).width() > 0);
        QVERIFY(QImage(shots + QStringLiteral("/catalogue-item.png")).width() > 0);
    }

    // The index of a game at the limit is ready at once and keeps up with
    // sorting, searching and scrolling. Each is measured in the page as the
    // user sees it: from the input to the frame after it painted (the work
    // before the frame, then the frame's own, without the wait for the
    // display's next frame), the worst of each kind in a visit; the figures
    // are the median of several visits, each a fresh load of the page.
    void largeIndex()
    {
        // The index marks itself ready with a performance entry named kv-index-ready, and that
        // entry's startTime becomes the ready figure.
        const QString ready = QStringLiteral("performance.getEntriesByName('kv-index-ready').length > 0");
        // painted() runs the work and then waits for the next animation frame. A MessageChannel
        // message posted in that frame's callback runs after the frame is rendered. The figure is
        // the work's own time plus the time from the frame's start, or from the work's end if that
        // is later, to the message. Example: work of 3 ms ending at t=100, a frame at t=110 and
        // the message at t=114 give 3 + 4 = 7 ms. Price is listed twice so both sort directions
        // are measured, and "silver s" is typed as eight inputs.
        const QString measure = QStringLiteral(
            "(async () => { const painted = (work) => new Promise(done => {"
            "   const start = performance.now(); work(); const worked = performance.now();"
            "   requestAnimationFrame(frameTime => { const frameStart = Math.max(frameTime, worked);"
            "     const after = new MessageChannel();"
            "     after.port1.onmessage = () => done(worked - start + performance.now() - frameStart);"
            "     after.port2.postMessage(0); }); });"
            " const pause = () => new Promise(done => setTimeout(done, 20));"
            " const sorts = [], typed = [], scrolls = [];"
            " for (const key of ['name', 'price', 'price', 'type', 'alternate', 'level', 'number']) {"
            "   sorts.push(await painted(() => document.querySelector('th button[data-key=' + key + ']').click()));"
            "   await pause(); }"
            " const find = document.getElementById('find'); const text = 'silver s';"
            " for (let i = 1; i <= text.length; i++) {"
            "   typed.push(await painted(() => { find.value = text.slice(0, i); find.dispatchEvent(new Event('input')); }));"
            "   await pause(); }"
            " find.value = ''; find.dispatchEvent(new Event('input')); await pause();"
            " for (let i = 0; i < 40; i++) scrolls.push(await painted(() => window.scrollBy(0, window.innerHeight)));"
            " return [performance.getEntriesByName('kv-index-ready')[0].startTime,"
            "         Math.max(...sorts), Math.max(...typed), Math.max(...scrolls)]; })()");
        // Each of the three visits adds three steps (open, wait, eval), so visit v's figures are
        // at result 3v+2.
        constexpr int Visits = 3;
        QJsonArray steps;
        for (int visit = 0; visit < Visits; ++visit) {
            steps.append(step("open", url(m_largeSite, QStringLiteral("index.html"))));
            steps.append(step("wait", ready));
            steps.append(step("eval", measure));
        }
        // checks is the index of the first step after the visits. The later results are read at
        // checks plus an offset: +0 rows drawn, +1 roles, +3 aria-rowcount, +7 aria-sort, +8 price
        // order, +17 rows after the resize.
        const qsizetype checks = steps.size();
        steps.append(step("eval", QStringLiteral("document.querySelectorAll('#items tbody tr:not([hidden])').length")));
        // Screen readers are given a table: its header, its rows and their cells.
        steps.append(QJsonObject{{QStringLiteral("roles"), true}});
        // Where the scrolling ended, the rows on screen are drawn.
        steps.append(step("wait", QStringLiteral("(() => { const r = document.elementFromPoint(innerWidth / 2, innerHeight / 2)"
                                                 ".closest('tr'); return r && r.parentNode.tagName === 'TBODY'; })()")));
        // aria-rowcount gives the full row count even though only a few rows are in the page.
        steps.append(step("eval", QStringLiteral("document.getElementById('items').getAttribute('aria-rowcount')")));
        // The keyboard: End goes to the last rows, drawn; a header sorts by Enter.
        steps.append(step("eval", QStringLiteral("window.scrollTo(0, 0)")));
        steps.append(step("eval", QStringLiteral("document.querySelector('th button[data-key=price]').focus()")));
        // Enter on the focused price header sorts the table, and its th must then read aria-sort
        // "ascending".
        steps.append(step("press", QStringLiteral("Enter")));
        steps.append(step("eval", QStringLiteral("document.querySelector('th.price').getAttribute('aria-sort')")));
        // True when the price cells, the sixth column, of the first 20 drawn rows never decrease.
        steps.append(step("eval", QStringLiteral("(() => { const p = Array.from(document.querySelectorAll('#items tbody tr:not([hidden])'))"
                                                 ".slice(0, 20).map(r => Number(r.cells[5].textContent));"
                                                 " return p.every((v, i) => i === 0 || p[i - 1] <= v); })()")));
        // End is pressed with nothing focused, after the sort header has had its turn.
        steps.append(step("eval", QStringLiteral("document.activeElement.blur()")));
        steps.append(step("press", QStringLiteral("End")));
        // A scroll position past 100000 pixels shows that End went far beyond the first screens.
        steps.append(step("wait", QStringLiteral("window.scrollY > 100000")));
        steps.append(step("wait", QStringLiteral("(() => { const r = document.elementFromPoint(innerWidth / 2, innerHeight - 100);"
                                                 " return r && r.closest('tr') && r.closest('tr').parentNode.tagName === 'TBODY'; })()")));
        // Once the scrolling ends, the last row drawn is the last item, with its place among the rows.
        steps.append(step("wait", QStringLiteral("(() => { const r = Array.from(document.querySelectorAll('#items tbody tr:not([hidden])')).pop();"
                                                 " return r.getAttribute('aria-rowindex') === document.getElementById('items').getAttribute('aria-rowcount')"
                                                 " && r.getBoundingClientRect().bottom <= innerHeight; })()")));
        // The window's size changed while a search shows no row: the rows
        // are measured anew all the same, and a screenful is drawn after.
        steps.append(step("eval", QStringLiteral("(() => { const f = document.getElementById('find'); f.value = 'no such item';"
                                                 " f.dispatchEvent(new Event('input')); })()")));
        // Resizes the viewport to 1000 by 700; the next step waits until the page sees the new
        // width.
        steps.append(QJsonObject{{QStringLiteral("viewport"), QJsonArray{1000, 700}}});
        steps.append(step("wait", QStringLiteral("innerWidth === 1000")));
        // Clearing the search after the resize must draw a screenful of rows again. Result
        // checks+17 counts all tbody rows, hidden ones included.
        steps.append(step("eval", QStringLiteral("(() => { const f = document.getElementById('find'); f.value = '';"
                                                 " f.dispatchEvent(new Event('input'));"
                                                 " return document.querySelectorAll('#items tbody tr').length; })()")));
        const BrowserRun run = runBrowser(steps);
        checkQuiet(run, m_largeSite);
        QCOMPARE(run.results.size(), steps.size());
        // Each figure's median over the visits.
        std::array<std::vector<double>, 4> byKind;
        for (int visit = 0; visit < Visits; ++visit) {
            const QJsonArray figures = run.results[visit * 3 + 2].toArray();
            QCOMPARE(figures.size(), 4);
            for (size_t kind = 0; kind < byKind.size(); ++kind)
                byKind[kind].push_back(figures[qsizetype(kind)].toDouble());
        }
        // Takes its vector by value, so sorting leaves byKind unchanged. With three visits it
        // returns index 1: {12, 9, 30} sorts to {9, 12, 30} and gives 12.
        const auto median = [](std::vector<double> values) {
            std::sort(values.begin(), values.end());
            return values[values.size() / 2];
        };
        const double readyMs = median(byKind[0]);
        const double sortMs = median(byKind[1]);
        const double searchMs = median(byKind[2]);
        const double scrollMs = median(byKind[3]);
        // Written to stdout as one line of key=value pairs and flushed at once, so it appears
        // before any later output.
        std::printf("catalogue-browser records=%d ready_ms=%.0f sort_ms=%.1f search_ms=%.1f scroll_ms=%.1f\n",
                    LargeGame, readyMs, sortMs, searchMs, scrollMs);
        std::fflush(stdout);
        // Only a few screens of rows are ever in the page.
        const int drawn = run.results[checks].toInt();
        // Counts the rows in the page after the third visit's scrolling. A count between 10 and
        // 200, out of 32768 items, shows that rows are drawn only around the view.
        QVERIFY2(drawn > 10 && drawn < 200, qPrintable(QString::number(drawn)));
        const QJsonObject roles = run.results[checks + 1].toObject();
        // Expects one table, seven column headers, one header row plus one row per drawn row, and
        // seven cells per drawn row. For example, 50 drawn rows expect 51 rows and 350 cells.
        QCOMPARE(roles.value(QStringLiteral("table")).toInt(), 1);
        QCOMPARE(roles.value(QStringLiteral("columnheader")).toInt(), 7);
        QCOMPARE(roles.value(QStringLiteral("row")).toInt(), drawn + 1);
        QCOMPARE(roles.value(QStringLiteral("cell")).toInt(), 7 * drawn);
        // aria-rowcount comes back as an attribute string and is parsed here.
        QVERIFY(run.results[checks + 3].toString().toInt() > 30000); // every row counted for screen readers
        QCOMPARE(run.results[checks + 7].toString(), QStringLiteral("ascending"));
        QVERIFY(run.results[checks + 8].toBool());
        const int afterResize = run.results[checks + 17].toInt();
        QVERIFY2(afterResize > 10 && afterResize < 200, qPrintable(QString::number(afterResize)));
        QVERIFY2(readyMs > 0, qPrintable(QString::number(readyMs)));
        // The figures are for reading, as kv-bench's are: a loaded machine
        // must not fail the suite, so a missed target is named, not failed.
        const struct {
            const char *name;
            double ms;
            double target;
        } figureTargets[] = {{"ready_ms", readyMs, 1000}, {"sort_ms", sortMs, 150}, {"search_ms", searchMs, 50},
                             {"scroll_ms", scrollMs, 16}};
        // A figure above its target only prints a line to stderr. The targets are 1000 ms for
        // ready, 150 ms for sort, 50 ms for search and 16 ms for scroll, about one frame at 60 Hz.
        for (const auto &figure : figureTargets) {
            if (figure.ms > figure.target)
                std::fprintf(stderr, "catalogue-browser: target missed: %s=%.1f (target %.0f)\n", figure.name, figure.ms,
                             figure.target);
        }
    }

    // At 400 pixels each row is a compact block: nothing wider than the
    // window, every text on its lines whole; at 1400 numbers keep to a line.
    void narrowAndWideLayout()
    {
        const QString shots = artifacts();
        // Elements reaching past the window's right edge, and cells whose
        // text takes more than one line (a word broken or wrapped).
        const QString overflow = QStringLiteral(
            "Array.from(document.querySelectorAll('body *')).filter(e => e.getBoundingClientRect().right > innerWidth + 0.5)"
            ".map(e => e.tagName + '.' + e.className).slice(0, 5).join(' ')");
        // A cell counts as wrapped when its text's line boxes sit at more than one distinct top,
        // rounded to whole pixels; the overflow check above allows half a pixel for subpixel
        // edges.
        const QString wrapped = QStringLiteral(
            "Array.from(document.querySelectorAll('#items tbody tr:not([hidden]) td')).filter(td => {"
            " const r = document.createRange(); r.selectNodeContents(td);"
            " const lines = new Set(Array.from(r.getClientRects()).map(x => Math.round(x.top)));"
            " return lines.size > 1; }).map(td => td.textContent).slice(0, 5).join(' | ')");
        // Results read by index: 2-4 are the large index at 400 wide, 7 the demo item page at 400,
        // 10-11 the large index at 1400, and 14 item 5's alternate-name cell at 400 again. Each
        // viewport step changes the window size before the next open.
        const QJsonArray steps{
            QJsonObject{{QStringLiteral("viewport"), QJsonArray{400, 800}}},
            step("open", url(m_largeSite, QStringLiteral("index.html"))),
            step("eval", QStringLiteral("document.documentElement.scrollWidth")),
            step("eval", overflow),
            step("eval", wrapped),
            step("screenshot", shots + QStringLiteral("/catalogue-index-400.png")),
            step("open", url(m_demoSite, QStringLiteral("items/1.html"))),
            step("eval", QStringLiteral("document.documentElement.scrollWidth")),
            QJsonObject{{QStringLiteral("viewport"), QJsonArray{1400, 900}}},
            step("open", url(m_largeSite, QStringLiteral("index.html"))),
            step("eval", wrapped),
            step("eval", QStringLiteral("document.querySelector('#items tbody tr:not([hidden])').cells[5].getClientRects().length")),
            // Narrow again: an item with only its alternate name shows that one.
            QJsonObject{{QStringLiteral("viewport"), QJsonArray{400, 800}}},
            step("open", url(m_largeSite, QStringLiteral("index.html"))),
            step("eval", QStringLiteral("(() => { const r = Array.from(document.querySelectorAll('#items tbody tr:not([hidden])'))"
                                        ".find(r => r.cells[0].textContent === '5'); const c = r.cells[3];"
                                        " return c.getBoundingClientRect().width > 0 ? c.textContent : ''; })()")),
        };
        const BrowserRun run = runBrowser(steps);
        // Both the large site and the demo site are opened, so requests are checked against their
        // shared parent, the temporary folder, found by dropping the last part of the path.
        checkQuiet(run, m_largeSite.section(QLatin1Char('/'), 0, -2));
        QCOMPARE(run.results.size(), steps.size());
        // A scrollWidth no wider than the 400-pixel viewport means the page has no horizontal
        // scroll.
        QVERIFY2(run.results[2].toInt() <= 400, qPrintable(QString::number(run.results[2].toInt())));
        QVERIFY2(run.results[3].toString().isEmpty(), qPrintable(run.results[3].toString()));
        QVERIFY2(run.results[4].toString().isEmpty(), qPrintable(run.results[4].toString()));
        QVERIFY2(run.results[7].toInt() <= 400, qPrintable(QString::number(run.results[7].toInt())));
        QVERIFY2(run.results[10].toString().isEmpty(), qPrintable(run.results[10].toString()));
        // The sixth cell of the first shown row must give a single client rect at 1400 pixels
        // wide.
        QCOMPARE(run.results[11].toInt(), 1);
        // Item 5's fourth cell, if shown with a width above zero, must begin with "Alt ". A zero
        // width gives an empty string, which fails the check.
        QVERIFY2(run.results[14].toString().startsWith(QStringLiteral("Alt ")), qPrintable(run.results[14].toString()));
    }

    // In German and Polish the script's texts are the page's language's: the
    // count in its plural form for the total (Intl.PluralRules), a search's
    // count and error, the labels of a row on a narrow screen.
    void pageLanguage_data()
    {
        QTest::addColumn<QString>("language");
        // In order: the html lang, the type header, the error for "pryce>3", the ::before content
        // of the price and level cells at 400 pixels (CSS strings, hence the quotes and the
        // trailing space), and the item page's nav link text.
        QTest::addColumn<QStringList>("expected"); // one a result of the steps below
        QTest::newRow("de") << QStringLiteral("de")
                            << QStringList{QStringLiteral("de"), QStringLiteral("Typ"),
                                           QStringLiteral("Unbekanntes Feld „pryce“ (Bedingung 1)"),
                                           QStringLiteral("\"Preis \""), QStringLiteral("\"Stufe \""),
                                           QStringLiteral("Alle Gegenstände")};
        QTest::newRow("pl") << QStringLiteral("pl")
                            << QStringList{QStringLiteral("pl"), QStringLiteral("Rodzaj"),
                                           QStringLiteral("Nieznane pole „pryce” (warunek 1)"),
                                           QStringLiteral("\"Cena \""), QStringLiteral("\"Poziom \""),
                                           QStringLiteral("Wszystkie przedmioty")};
    }

    void pageLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, expected);
        // Sites written in initTestCase while this row's UI language was applied.
        const QString site = m_translatedSites[language];
        const QString shots = artifacts();
        const QString count = QStringLiteral("document.getElementById('count').textContent");
        // %1 takes a cell class. The result is the generated ::before content the narrow layout
        // puts before a cell's value, as a quoted CSS string.
        const QString before = QStringLiteral("getComputedStyle(document.querySelector('#items tbody td.%1'), '::before').content");
        // Results read by index: 2 is the lang, 3 the type header, 4 the total count, 6 any
        // overflowing headers, 8 the error after typing, 10-11 the count and rows for ?q=sword,
        // 14-15 the labels at 400, and 18 the nav link.
        const QJsonArray steps{
            QJsonObject{{QStringLiteral("viewport"), QJsonArray{1400, 900}}},
            step("open", url(site, QStringLiteral("index.html"))),
            step("eval", QStringLiteral("document.documentElement.lang")),
            step("eval", QStringLiteral("document.querySelector('th.type').textContent")),
            step("eval", count),
            step("screenshot", shots + QStringLiteral("/catalogue-index-%1-1400.png").arg(language)),
            // Headers wider than their column (the longer words of a language).
            step("eval", QStringLiteral("Array.from(document.querySelectorAll('#items thead th')).filter(th =>"
                                        " th.scrollWidth > th.clientWidth).map(th => th.textContent).join('|')")),
            QJsonObject{{QStringLiteral("type"), QStringLiteral("pryce>3")}, {QStringLiteral("into"), QStringLiteral("#find")}},
            step("eval", QStringLiteral("document.getElementById('query-error').textContent")),
            step("open", url(site, QStringLiteral("index.html"), QStringLiteral("sword"))),
            step("eval", count),
            step("eval", visibleNumbers()),
            QJsonObject{{QStringLiteral("viewport"), QJsonArray{400, 800}}},
            step("open", url(site, QStringLiteral("index.html"))),
            step("eval", before.arg(QStringLiteral("price"))),
            step("eval", before.arg(QStringLiteral("level"))),
            step("screenshot", shots + QStringLiteral("/catalogue-index-%1-400.png").arg(language)),
            step("open", url(site, QStringLiteral("items/1.html"))),
            step("eval", QStringLiteral("document.querySelector('nav a').textContent")),
            step("screenshot", shots + QStringLiteral("/catalogue-item-%1-400.png").arg(language)),
            QJsonObject{{QStringLiteral("viewport"), QJsonArray{1400, 900}}},
            step("open", url(site, QStringLiteral("items/1.html"))),
            step("screenshot", shots + QStringLiteral("/catalogue-item-%1-1400.png").arg(language)),
        };
        const BrowserRun run = runBrowser(steps);
        checkQuiet(run, site);
        QCOMPARE(run.results.size(), steps.size());
        QCOMPARE(run.results[2].toString(), expected[0]);
        QCOMPARE(run.results[3].toString(), expected[1]);
        // No header may be wider than its column at 1400 pixels.
        QVERIFY2(run.results[6].toString().isEmpty(), qPrintable(run.results[6].toString()));
        // The counts as the viewer's translations say them for these numbers.
        i18n::ApplyUiLanguage(language);
        const auto english = qScopeGuard([] { i18n::ApplyUiLanguage(QStringLiteral("en")); });
        // The item count is taken from the files in items/, one page per item.
        const int items = int(QDir(site + QStringLiteral("/items")).entryList(QDir::Files).size());
        QCOMPARE(run.results[4].toString(), CatalogueItemsText(items));
        QCOMPARE(run.results[8].toString(), expected[2]);
        // The number of rows ?q=sword showed, from result 11. It must be some but not all items,
        // so the "of" form describes a real narrowing.
        const int found = int(run.results[11].toString().split(QLatin1Char(','), Qt::SkipEmptyParts).size());
        QVERIFY(found > 0 && found < items);
        // %n picks the plural form from the total items, then %1 is filled with the found count,
        // in the same order the page's text is checked against.
        QCOMPARE(run.results[10].toString(),
                 QCoreApplication::translate("kv::Catalogue", "%1 of %n item(s)", nullptr, items).arg(found));
        QCOMPARE(run.results[14].toString(), expected[3]);
        QCOMPARE(run.results[15].toString(), expected[4]);
        QCOMPARE(run.results[18].toString(), expected[5]);
    }

    // Polish counts in their three forms, as the index's script picks them.
    void polishCounts()
    {
        QJsonArray steps;
        // The map iterates by ascending count, and each site adds an open then an eval, so the
        // counts for 1, 2, 5 and 22 land at results 1, 3, 5 and 7.
        for (const auto &[count, site] : m_polishCounts) {
            steps.append(step("open", url(site, QStringLiteral("index.html"))));
            steps.append(step("eval", QStringLiteral("document.getElementById('count').textContent")));
        }
        const BrowserRun run = runBrowser(steps);
        // The four count sites share the temporary folder as their parent, so requests are checked
        // against that folder.
        checkQuiet(run, m_dir.path());
        QCOMPARE(run.results.size(), steps.size());
        const QStringList counts{run.results[1].toString(), run.results[3].toString(), run.results[5].toString(),
                                 run.results[7].toString()};
        // 22 takes the same form as 2, while 5 takes the other plural.
        QCOMPARE(counts, (QStringList{QStringLiteral("1 przedmiot"), QStringLiteral("2 przedmioty"),
                                      QStringLiteral("5 przedmiotów"), QStringLiteral("22 przedmioty")}));
    }

    // The pictures as the card draws them: where the card draws nothing, the
    // page shows through (read back from a screenshot of the picture).
    void transparentPictures()
    {
        const QString shot = artifacts() + QStringLiteral("/catalogue-picture.png");
        // scrollIntoView brings the picture into the viewport, so its box coordinates match the
        // screenshot.
        const QJsonArray steps{
            step("open", url(m_site, QStringLiteral("items/1.html"))),
            step("eval", QStringLiteral("(() => { const img = document.querySelector('img.picture'); img.scrollIntoView();"
                                        " const r = img.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()")),
            step("screenshot", shot),
        };
        const BrowserRun run = runBrowser(steps);
        // Only failure is checked here; errors and requests are not.
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
        const QJsonArray box = run.results[1].toArray();
        QCOMPARE(box.size(), 4);
        const QImage image(shot);
        QVERIFY(!image.isNull());
        // The box is in CSS pixels, truncated to whole pixels. The reads below treat the
        // screenshot's pixels as those same pixels, counted from the viewport's top left.
        const int left = int(box[0].toDouble()), top = int(box[1].toDouble());
        // 16 pixels wide, the natural width itemPages reads. The corner and the point (15, 11)
        // fall on the background, while (8, 6) falls on the figure.
        QCOMPARE(int(box[2].toDouble()), 16);
        // The corner (the picture's background) is the page's colour; the
        // middle is the figure.
        QCOMPARE(QColor(image.pixel(left, top)), QColor(253, 253, 251));
        QCOMPARE(QColor(image.pixel(left + 15, top + 11)), QColor(253, 253, 251));
        QCOMPARE(QColor(image.pixel(left + 8, top + 6)), QColor(Qt::darkGreen));
    }

    // Every page of every site passes the checker with no error.
    void htmlChecker()
    {
        QStringList pages;
        // The Polish count sites are not checked.
        QStringList sites{m_site, m_findSite, m_demoSite};
        for (const auto &[language, site] : m_translatedSites)
            sites.append(site);
        for (const QString &site : sites) {
            // The recursive search picks up index.html and the pages under items/.
            QDirIterator it(site, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                pages.append(it.next());
        }
        // The large game's pages are made alike: its index and a few of them.
        for (const char *page : {"index.html", "items/0.html", "items/5.html", "items/32767.html"})
            pages.append(m_largeSite + QLatin1Char('/') + QLatin1String(page));
        // More than 20 pages guards against sites that are missing or empty.
        QVERIFY(pages.size() > 20);
        for (const QString &page : pages) {
            QProcess tidy;
            // -errors makes tidy report problems without writing out the cleaned page, -q drops
            // its summary and -utf8 reads the pages as UTF-8. The report is read from standard
            // error.
            tidy.start(QStringLiteral(KV_TIDY), {QStringLiteral("-errors"), QStringLiteral("-q"),
                                                 QStringLiteral("-utf8"), page});
            // Each page gets 60 seconds; a tidy run that takes longer fails the slot.
            QVERIFY(tidy.waitForFinished(60000));
            const QString report = QString::fromUtf8(tidy.readAllStandardError()).trimmed();
            // No error and no warning: only what this tidy knows.
            QVERIFY2(tidy.exitStatus() == QProcess::NormalExit && tidy.exitCode() == 0 && report.isEmpty(),
                     qPrintable(page + QStringLiteral("\n") + report));
        }
    }
};

// Builds a QCoreApplication rather than a GUI application and runs the private slots in their
// declared order, after initTestCase. pageLanguage runs once for each row of pageLanguage_data.
QTEST_GUILESS_MAIN(TestCatalogueBrowser)
#include "tst_cataloguebrowser.moc"
