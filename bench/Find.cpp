// One keystroke in the window's find field, against a plain read.

#include "Benchmark.h"
#include "Measuring.h"

#include "frame/MainFrame.h"
#include "form/TFormMain.h"
#include "find/FindText.h"
#include "list/ItemList.h"
#include "list/ItemListModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>

#include <cstdio>
#include <vector>

namespace kv::bench {
namespace {

// The rows the find field left must be those whose decoded names, folded
// one by one the slow way, hold the query, or the item of that number.
void checkFound(const TFormMain &form, const QString &typed)
{
    const kv::ItemListModel &model = *form.listModel();
    const kv::FindQuery query = kv::FindQuery::parse(typed);
    const auto holds = [&](QByteArrayView name) {
        return !name.isEmpty() && kv::foldForFind(model.codec().decode(name)).contains(query.folded);
    };
    std::vector<qint32> expected;
    for (const kv::ListedRow &row : model.builtRows()) {
        if (holds(row.name()) || holds(row.nameAlternate()) || query.itemIndex == row.itemIndex)
            expected.push_back(row.itemIndex);
    }
    if (size_t(model.rowCount()) != expected.size())
        qFatal("\"%s\": %d rows shown, %zu expected", qPrintable(typed), model.rowCount(), expected.size());
    for (size_t row = 0; row < expected.size(); ++row) {
        if (model.itemIndexAt(int(row)) != expected[row])
            qFatal("\"%s\": row %zu shows item %d, expected %d", qPrintable(typed), row,
                   model.itemIndexAt(int(row)), expected[row]);
    }
}

// One keystroke in the find field: the whole list (every record shown)
// narrowed over both languages, both list boxes updated and painted, the
// card's row selected again where it is listed. The names are folded at the
// first keystroke after a build; that keystroke is timed apart (first_ms),
// the others find them folded.
int benchFind(MainFrame &frame, const QString &path, int records, int repetitions)
{
    TFormMain &form = *frame.form();
    QLineEdit *field = frame.findField();
    listEveryRow(form, *field, path, records);

    // One letter, a common word, a word with its accent left out ("Królewski"),
    // a word no name holds, and an item number.
    const QStringList queries = {QStringLiteral("e"), QStringLiteral("sword"), QStringLiteral("krolewski"),
                                 QStringLiteral("excalibur"), QStringLiteral("1234")};
    int missed = 0;
    for (const QString &query : queries) {
        std::vector<double> finds, firsts, reads;
        for (int i = 0; i < repetitions; ++i) {
            // Folded names are dropped with every build.
            const TypedTimes typed = timeTyping(form, *field, query, records);
            firsts.push_back(typed.first);
            finds.push_back(typed.again);
            reads.push_back(timePlainRead(path, records));
        }
        checkFound(form, query);
        const int listed = form.listedCount();

        const double find = median(finds);
        const double read = median(reads);
        std::printf("find records=%d query=%s find_ms=%.2f read_ms=%.2f ratio=%.2f first_ms=%.2f rows=%d\n", records,
                    qPrintable(query), find, read, find / read, median(firsts), listed);
        std::fflush(stdout);
        if (find / read > 0.5) {
            std::fprintf(stderr, "target missed: find ratio %.2f > 0.5\n", find / read);
            ++missed;
        }
    }
    field->clear();
    return missed;
}

} // namespace

int findItems(BenchContext &context)
{
    int missed = 0;
    if (context.options.wanted("--find", QStringLiteral("1"))) {
        for (int records : context.sizes)
            missed += benchFind(context.frame, context.files[records], records, context.repetitions());
    }
    return missed;
}

} // namespace kv::bench
