// The benchmarks of the later capabilities, each in a file of its own with a
// function of its own; here they are handed the run's items files.

#include "Benchmark.h"
#include "CatalogueBench.h"
#include "ExportDurable.h"
#include "PlanBench.h"
#include "QueryBench.h"

namespace kv::bench {

int exportDurable(BenchContext &context)
{
    if (!context.files.count(32768) || !context.options.wanted("--export", QStringLiteral("1")))
        return 0;
    return benchExportDurable(context.files[32768], 32768, context.data.path(), context.repetitions());
}

int planItems(BenchContext &context)
{
    if (!context.files.count(32768) || !context.options.wanted("--plan", QStringLiteral("1")))
        return 0;
    return kvbench::RunPlanBenches(context.files[32768], 32768, context.data.filePath(QStringLiteral("plan")),
                                   context.repetitions());
}

int writeCatalogue(BenchContext &context)
{
    if (!context.files.count(32768) || !context.options.wanted("--catalogue", QStringLiteral("1")))
        return 0;
    return benchCatalogue(context.form, context.files[32768], 32768, context.data.filePath(QStringLiteral("catalogue")));
}

int queryItems(BenchContext &context)
{
    if (!context.options.wanted("--query", QStringLiteral("1")))
        return 0;
    int missed = 0;
    for (int records : context.sizes)
        missed += benchQuery(context.frame, context.files[records], records, context.repetitions());
    return missed;
}

} // namespace kv::bench
