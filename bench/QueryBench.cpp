#include "QueryBench.h"

#include "data/GameText.h"
#include "data/ItemTable.h"
#include "data/RecipeBook.h"
#include "data/RecordFile.h"
#include "find/FindText.h"
#include "query/ItemQuery.h"
#include "query/QueryMatch.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Case {
    QString typed;
    // The same condition written out plainly, to check what was found.
    std::function<bool(qint32, const ItemRecord &, const kv::GameTextCodec &)> keeps;
};

} // namespace

int benchQuery(const QString &itemsFile, int records, int repetitions, const std::function<double()> &plainReadMs)
{
    kv::ItemTable table;
    if (table.load(itemsFile).status != kv::ReadStatus::Ok || table.count() != records)
        qFatal("can't read %s", qPrintable(itemsFile));
    kv::RecipeBook recipes;
    if (recipes.load(kv::CreationsFileNameFor(itemsFile)) != kv::ReadStatus::Ok)
        qFatal("can't read the recipes beside %s", qPrintable(itemsFile));
    const kv::GameTextCodec codec(1250);

    // A number, two numbers together, the smithing rule with the recipes;
    // then a text, which folds every description it looks at.
    const std::vector<Case> cases = {
        {QStringLiteral("price>=1000"), [](qint32, const ItemRecord &r, const kv::GameTextCodec &) { return r.Price() >= 1000; }},
        {QStringLiteral("reqlevel<50 bonusstrength>0"),
         [](qint32, const ItemRecord &r, const kv::GameTextCodec &) { return r.ReqLevel() < 50 && r.BonusStrength() > 0; }},
        {QStringLiteral("is:smithing has:recipe"),
         [&recipes](qint32 i, const ItemRecord &r, const kv::GameTextCodec &) {
             return r.hasSmithingData() && recipes.find(i);
         }},
        {QStringLiteral("is:smithing description:mining"),
         [](qint32, const ItemRecord &r, const kv::GameTextCodec &c) {
             return r.hasSmithingData() && kv::foldForFind(c.decode(r.Description())).contains(QLatin1String("mining"));
         }},
    };

    int missed = 0;
    for (const Case &test : cases) {
        const kv::ItemQuery query = kv::ItemQuery::parse(test.typed);
        if (!query.isValid() || !query.hasPropertyTerms())
            qFatal("\"%s\" is no property query", qPrintable(test.typed));
        std::vector<double> times, reads;
        std::vector<qint32> found;
        for (int i = 0; i < repetitions; ++i) {
            QElapsedTimer timer;
            timer.start();
            const kv::QueryMatcher matcher(query, codec);
            found = kv::FindItems(matcher, table, recipes);
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
            reads.push_back(plainReadMs());
        }
        std::vector<qint32> expected;
        for (qint32 itemIndex = 0; itemIndex < table.count(); ++itemIndex) {
            if (test.keeps(itemIndex, table.record(itemIndex), codec))
                expected.push_back(itemIndex);
        }
        if (found != expected || found.empty() || found.size() == size_t(records))
            qFatal("\"%s\": %zu items found, %zu expected", qPrintable(test.typed), found.size(), expected.size());

        const double ms = median(times);
        const double read = median(reads);
        std::printf("query records=%d query=\"%s\" query_ms=%.2f read_ms=%.2f ratio=%.2f rows=%zu\n", records,
                    qPrintable(test.typed), ms, read, ms / read, found.size());
        std::fflush(stdout);
        if (ms / read > 0.5) {
            std::fprintf(stderr, "target missed: query ratio %.2f > 0.5\n", ms / read);
            ++missed;
        }
    }
    return missed;
}
