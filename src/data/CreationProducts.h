#pragma once

#include "CreationRecord.h"
#include "RecordFile.h"

#include <array>
#include <vector>

namespace kv {

// The items that have a recipe: one entry per whole record of itemcreations.dat
// whose Product is 1 or more, in file order. Each entry remembers the record's
// own position in the file, so a recipe still shows when records with Product
// 0 or below stand before it, and its ingredients, so the items a recipe uses
// are known without reading the file again.
struct CreationProduct {
    qint32 product = 0;
    qint64 recordPosition = 0;
    std::array<qint16, 3> ingredients{};
};

struct CreationProducts {
    std::vector<CreationProduct> entries;

    // The file position of the first recipe for `itemIndex`, or -1.
    qint64 findRecordPosition(qint32 itemIndex) const;
};

// itemcreations.dat beside the items file: the text before the last directory
// separator, the separator, then the file name. A name without a separator is
// kept whole in front of it.
QString CreationsFileNameFor(const QString &itemsFileName);

struct CollectResult {
    ReadStatus status = ReadStatus::Ok; // Failed: report it; the products read so far stay
};

// Reads the whole file from the start; a trailing part-record is ignored.
CollectResult CollectCreationProducts(const QString &creationsFileName, CreationProducts &products);

} // namespace kv
