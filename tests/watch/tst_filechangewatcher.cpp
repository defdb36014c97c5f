#include "watch/FileChangeWatcher.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

constexpr auto Settle = 150ms;

bool write(const QString &path, const QByteArray &bytes, QIODevice::OpenMode mode = QIODevice::Truncate)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | mode) && file.write(bytes) == bytes.size();
}

// As installers do: a new file written beside, then renamed over the old one.
bool replace(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

// The watch on the game files: one signal per burst of changes to the watched
// files, in whatever way they change, and none for the other files beside them.
class TestFileChangeWatcher : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_items;
    QString m_creations;

    // Waits for `expected` signals, then as long again as a change takes to
    // settle, twice, to see that no more come.
    static bool toldExactly(QSignalSpy &spy, int expected)
    {
        if (!QTest::qWaitFor([&] { return spy.count() >= expected; }, 5000))
            return false;
        QTest::qWait(int(4 * Settle.count()));
        return spy.count() == expected;
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_items = m_dir.filePath(QStringLiteral("items.dat"));
        m_creations = m_dir.filePath(QStringLiteral("itemcreations.dat"));
        QVERIFY(write(m_items, QByteArray(738 * 2, 'a')));
        QVERIFY(write(m_creations, QByteArray(62, 'c')));
    }

    void cleanup()
    {
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
    }

    void toldOncePerChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("rewritten in place") << "rewrite";
        QTest::newRow("rewritten in place, same size") << "rewrite same size";
        QTest::newRow("appended to") << "append";
        QTest::newRow("truncated") << "truncate";
        QTest::newRow("replaced by a rename") << "replace";
        QTest::newRow("deleted") << "delete";
        QTest::newRow("recipes rewritten") << "recipes";
        QTest::newRow("recipes replaced by a rename") << "replace recipes";
        QTest::newRow("recipes deleted") << "delete recipes";
    }

    void toldOncePerChange()
    {
        QFETCH(QString, change);
        kv::FileChangeWatcher watcher;
        watcher.setSettleTime(Settle);
        watcher.setFiles({m_items, m_creations});
        QSignalSpy spy(&watcher, &kv::FileChangeWatcher::changed);

        if (change == u"rewrite")
            QVERIFY(write(m_items, QByteArray(738 * 3, 'b')));
        else if (change == u"rewrite same size")
            QVERIFY(write(m_items, QByteArray(738 * 2, 'b')));
        else if (change == u"append")
            QVERIFY(write(m_items, QByteArray(738, 'b'), QIODevice::Append));
        else if (change == u"truncate")
            QVERIFY(QFile::resize(m_items, 0));
        else if (change == u"replace")
            QVERIFY(replace(m_items, QByteArray(738, 'r')));
        else if (change == u"delete")
            QVERIFY(QFile::remove(m_items));
        else if (change == u"recipes")
            QVERIFY(write(m_creations, QByteArray(124, 'd')));
        else if (change == u"replace recipes")
            QVERIFY(replace(m_creations, QByteArray(124, 'r')));
        else if (change == u"delete recipes")
            QVERIFY(QFile::remove(m_creations));
        QVERIFY(toldExactly(spy, 1));
    }

    // A file replaced or deleted and written anew is a new file: its later
    // changes are seen as well.
    void followsTheFileThatTookThePlace()
    {
        kv::FileChangeWatcher watcher;
        watcher.setSettleTime(Settle);
        watcher.setFiles({m_items, m_creations});
        QSignalSpy spy(&watcher, &kv::FileChangeWatcher::changed);

        QVERIFY(replace(m_items, QByteArray(738, 'r')));
        QVERIFY(toldExactly(spy, 1));
        QVERIFY(write(m_items, QByteArray(738, 's'), QIODevice::Append));
        QVERIFY(toldExactly(spy, 2));

        QVERIFY(QFile::remove(m_items));
        QVERIFY(toldExactly(spy, 3));
        QVERIFY(write(m_items, QByteArray(738, 't')));
        QVERIFY(toldExactly(spy, 4));
        QVERIFY(write(m_items, QByteArray(738, 'u'), QIODevice::Append));
        QVERIFY(toldExactly(spy, 5));
    }

    // A file missing when the watch began is seen when it appears.
    void missingFileAppears()
    {
        QVERIFY(QFile::remove(m_items));
        kv::FileChangeWatcher watcher;
        watcher.setSettleTime(Settle);
        watcher.setFiles({m_items, m_creations});
        QSignalSpy spy(&watcher, &kv::FileChangeWatcher::changed);
        QVERIFY(replace(m_items, QByteArray(738, 'n')));
        QVERIFY(toldExactly(spy, 1));
    }

    // Writes that keep coming within the settle time are one change, told
    // after the last of them.
    void burstIsToldOnce()
    {
        kv::FileChangeWatcher watcher;
        const auto settle = 600ms;
        watcher.setSettleTime(settle);
        watcher.setFiles({m_items, m_creations});
        QSignalSpy spy(&watcher, &kv::FileChangeWatcher::changed);

        QFile file(m_items);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QElapsedTimer sinceLastWrite;
        // The burst lasts longer than the settle time.
        for (int record = 0; record < 12; ++record) {
            QCOMPARE(file.write(QByteArray(738, char('A' + record))), qint64(738));
            QVERIFY(file.flush());
            sinceLastWrite.start();
            QTest::qWait(60);
            QCOMPARE(spy.count(), 0);
        }
        file.close();
        QVERIFY(QTest::qWaitFor([&] { return spy.count() > 0; }, 5000));
        // Timers may fire a twentieth early.
        QVERIFY2(sinceLastWrite.elapsed() >= settle.count() * 9 / 10, qPrintable(QString::number(sinceLastWrite.elapsed())));
        QTest::qWait(int(2 * settle.count()));
        QCOMPARE(spy.count(), 1);
    }

    void otherFilesInTheFolderTellNothing()
    {
        kv::FileChangeWatcher watcher;
        watcher.setSettleTime(Settle);
        watcher.setFiles({m_items, m_creations});
        QSignalSpy spy(&watcher, &kv::FileChangeWatcher::changed);

        const QString log = m_dir.filePath(QStringLiteral("game.log"));
        for (int line = 0; line < 5; ++line) {
            QVERIFY(write(log, "line\n", QIODevice::Append));
            QTest::qWait(20);
        }
        QVERIFY(replace(m_dir.filePath(QStringLiteral("57.bmp000.png")), "picture"));
        QVERIFY(QFile::remove(log));
        // Reading a watched file is no change either.
        QFile items(m_items);
        QVERIFY(items.open(QIODevice::ReadOnly));
        QCOMPARE(items.readAll().size(), 738 * 2);
        items.close();
        QTest::qWait(int(4 * Settle.count()));
        QCOMPARE(spy.count(), 0);
    }

    void newFilesDropAChangeUnderWay()
    {
        kv::FileChangeWatcher watcher;
        watcher.setSettleTime(Settle);
        watcher.setFiles({m_items, m_creations});
        QSignalSpy spy(&watcher, &kv::FileChangeWatcher::changed);

        // The watch sees a write, then moves on to other files before the
        // write has settled.
        QVERIFY(write(m_items, QByteArray(738, 'x')));
        QTest::qWait(20);
        const QString other = m_dir.filePath(QStringLiteral("other.dat"));
        QVERIFY(write(other, QByteArray(738, 'o')));
        watcher.setFiles({other});
        QCOMPARE(watcher.files(), QStringList{other});
        QTest::qWait(int(4 * Settle.count()));
        QCOMPARE(spy.count(), 0);

        QVERIFY(write(other, QByteArray(738 * 2, 'p')));
        QVERIFY(toldExactly(spy, 1));
        // The old files are no longer watched.
        QVERIFY(write(m_items, QByteArray(738 * 4, 'q')));
        QVERIFY(toldExactly(spy, 1));
    }
};

QTEST_GUILESS_MAIN(TestFileChangeWatcher)
#include "tst_filechangewatcher.moc"
