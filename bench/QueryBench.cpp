#include "QueryBench.h"

#include "Measuring.h"

#include "data/GameText.h"
#include "data/ItemTable.h"
#include "data/RecipeBook.h"
#include "data/RecordFile.h"
#include "database/ItemDatabase.h"
#include "find/FindText.h"
#include "form/TFormMain.h"
#include "frame/MainFrame.h"
#include "list/ItemList.h"
#include "list/ItemListModel.h"
#include "query/ItemQuery.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>

#include <cstdio>
#include <functional>
#include <vector>

using kv::bench::control;
using kv::bench::median;
using kv::bench::timePlainRead;

namespace {

struct Case {
    QString typed;
    // The same condition written out plainly, to check what was found.
    std::function<bool(qint32, const ItemRecord &, const kv::GameTextCodec &)> keeps;
};

// The rows the window lists must be the listed rows the condition keeps, in
// list order, and the list box must show them.
void checkListed(const TFormMain &form, const Case &test, const kv::ItemTable &table, const kv::GameTextCodec &codec)
{
    const kv::ItemListModel &model = *form.listModel();
    std::vector<qint32> expected;
    for (const kv::ListedRow &row : model.builtRows()) {
        if (test.keeps(row.itemIndex, table.record(row.itemIndex), codec))
            expected.push_back(row.itemIndex);
    }
    if (expected.empty() || expected.size() == model.builtRows().size())
        qFatal("\"%s\" keeps %zu rows of %zu: no test of the condition", qPrintable(test.typed), expected.size(),
               model.builtRows().size());
    const auto *list = control<QListView>(form, "ListBoxItems");
    if (size_t(model.rowCount()) != expected.size() || list->model()->rowCount() != model.rowCount())
        qFatal("\"%s\": %d rows listed (%d in the list box), %zu expected", qPrintable(test.typed), model.rowCount(),
               list->model()->rowCount(), expected.size());
    for (size_t row = 0; row < expected.size(); ++row) {
        if (model.itemIndexAt(int(row)) != expected[row])
            qFatal("\"%s\": row %zu shows item %d, expected %d", qPrintable(test.typed), row,
                   model.itemIndexAt(int(row)), expected[row]);
    }
}

} // namespace

// A property query typed into the find field: the records checked against
// it, both list boxes narrowed and the visible one painted, the card's row
// selected again. The first query after a build reads the records and folds
// the names; it is timed apart (first_ms).
int benchQuery(MainFrame &frame, const QString &itemsFile, int records, int repetitions)
{
    TFormMain &form = *frame.form();
    QLineEdit &field = *frame.findField();
    kv::bench::listEveryRow(form, field, itemsFile, records);

    kv::ItemTable table;
    if (table.load(itemsFile).status != kv::ReadStatus::Ok || table.count() != records)
        qFatal("can't read %s", qPrintable(itemsFile));
    kv::RecipeBook recipes;
    if (recipes.load(kv::CreationsFileNameFor(itemsFile)) != kv::ReadStatus::Ok)
        qFatal("can't read the recipes beside %s", qPrintable(itemsFile));
    const kv::GameTextCodec &codec = frame.database().codec();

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
        std::vector<double> times, firsts, reads;
        for (int i = 0; i < repetitions; ++i) {
            // The records are let go with every build.
            const kv::bench::TypedTimes typed = kv::bench::timeTyping(form, field, test.typed, records);
            firsts.push_back(typed.first);
            times.push_back(typed.again);
            reads.push_back(timePlainRead(itemsFile, records));
        }
        checkListed(form, test, table, codec);
        const int listed = form.listedCount();

        const double ms = median(times);
        const double read = median(reads);
        std::printf("query records=%d query=\"%s\" query_ms=%.2f read_ms=%.2f ratio=%.2f rows=%d first_ms=%.2f\n",
                    records, qPrintable(test.typed), ms, read, ms / read, listed, median(firsts));
        std::fflush(stdout);
        if (ms / read > 0.5) {
            std::fprintf(stderr, "target missed: query ratio %.2f > 0.5\n", ms / read);
            ++missed;
        }
    }
    field.clear();
    return missed;
}
