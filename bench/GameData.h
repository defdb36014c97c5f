#pragma once

#include <QString>

namespace kv::bench {

// An items file of `records` generated records and a recipes file beside it,
// written into `folder` (which must exist). The same count gives the same
// files.
bool writeGameFolder(const QString &folder, int records);

} // namespace kv::bench
