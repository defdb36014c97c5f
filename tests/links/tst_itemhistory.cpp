// Back and forward through the items shown, as a browser goes through pages.

#include "links/ItemHistory.h"

#include <QtTest>

namespace {

// Plays "1 2 < > 3": a number shows that item, "<" goes back, ">" forward.
// Returns what each move returned, "-" for a move that couldn't go.
QString play(kv::ItemHistory &history, const QString &actions)
{
    QStringList moves;
    for (const QString &action : actions.split(u' ', Qt::SkipEmptyParts)) {
        if (action == u'<' || action == u'>') {
            // Both calls return the item moved to, or a negative value when there is nowhere to
            // go, which shows as "-".
            const qint32 item = action == u'<' ? history.goBack() : history.goForward();
            moves.append(item < 0 ? QStringLiteral("-") : QString::number(item));
        } else {
            history.visit(action.toInt());
        }
    }
    return moves.join(u' ');
}

// Every entry, the current one in brackets: "1 [4] 5".
QString entries(const kv::ItemHistory &history)
{
    // Works on copies, so walking to each end doesn't move the history under test; walking back
    // prepends, so the list reads oldest first.
    kv::ItemHistory earlier = history;
    QStringList before;
    while (earlier.canGoBack())
        before.prepend(QString::number(earlier.goBack()));
    kv::ItemHistory later = history;
    QStringList after;
    while (later.canGoForward())
        after.append(QString::number(later.goForward()));
    QStringList all = before;
    // A negative current() means nothing was ever shown, so an empty history gives "" rather than
    // brackets.
    if (history.current() >= 0)
        all.append(QStringLiteral("[%1]").arg(history.current()));
    return (all + after).join(u' ');
}

} // namespace

class TestItemHistory : public QObject
{
    Q_OBJECT

private slots:
    void moves_data()
    {
        QTest::addColumn<QString>("actions");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("expected");

        QTest::newRow("empty") << "< >" << "- -" << "";
        QTest::newRow("shown in order") << "1 2 3" << "" << "1 2 [3]";
        QTest::newRow("back to the start") << "1 2 3 < <" << "2 1" << "[1] 2 3";
        QTest::newRow("back at the start stays") << "1 2 < <" << "1 -" << "[1] 2";
        QTest::newRow("forward again") << "1 2 3 < < > >" << "2 1 2 3" << "1 2 [3]";
        QTest::newRow("forward at the end stays") << "1 2 >" << "-" << "1 [2]";
        QTest::newRow("a new item drops the forward part") << "1 2 3 < < 4" << "2 1" << "1 [4]";
        QTest::newRow("the current item again adds nothing") << "1 1 2 2" << "" << "1 [2]";
        QTest::newRow("the current item again keeps the forward part") << "1 2 3 < 2" << "2" << "1 [2] 3";
        // Unlike the row above, showing 2 when it is only the next forward item, not the current
        // one, counts as a new visit, so 3 is dropped.
        QTest::newRow("the next forward item shown anew") << "1 2 3 < < 2" << "2 1" << "1 [2]";
        QTest::newRow("an item in several places") << "1 2 1 2 <" << "1" << "1 2 [1] 2";
        // Guards against treating 0 as "no item": the back move must return 0, which play prints
        // as 0 since only negatives become "-".
        QTest::newRow("item 0 is an item") << "0 5 <" << "0" << "[0] 5";
    }

    void moves()
    {
        QFETCH(QString, actions);
        QFETCH(QString, moves);
        QFETCH(QString, expected);
        kv::ItemHistory history;
        QCOMPARE(play(history, actions), moves);
        QCOMPARE(entries(history), expected);
        // Back is possible exactly when something stands before the bracket: "1 [2]" gives true,
        // while "[1] 2" and "" give false.
        QCOMPARE(history.canGoBack(), !expected.isEmpty() && !expected.startsWith(u'['));
        // Likewise forward is true only when something follows the bracket.
        QCOMPARE(history.canGoForward(), !expected.isEmpty() && !expected.endsWith(u']'));
    }
};

QTEST_GUILESS_MAIN(TestItemHistory)
#include "tst_itemhistory.moc"
