#pragma once

#include <QString>

// The comparison of items and the crafting tree, timed on the records in
// memory against a plain read of the items file:
//   compare records=32768 items=8 compare_ms= read_ms= ratio=  (target <= 0.1)
//   tree records=32768 item= nodes= tree_ms= read_ms= ratio= index_ms=  (target <= 1)
// The tree runs on a game of its own, written into `folder`, whose deepest
// item has a tree of at least 10,000 nodes; index_ms is the working out of
// every item's ways, once per loaded file. `--plan 0` leaves both out.

namespace kvbench {

// The number of targets missed.
int RunPlanBenches(const QString &itemsFile, int records, const QString &folder, int repetitions);

} // namespace kvbench
