#include "CreationText.h"

namespace kv {

CreationTextResult BuildCreationText(qint32 itemIndex, const CreationProducts &products,
                                     const QString &creationsFileName, const NameLookup &lookup)
{
    CreationTextResult result;
    // Items without a recipe never open the file.
    const qint64 position = products.findRecordPosition(itemIndex);
    if (position < 0)
        return result;

    const auto device = openGameFile(creationsFileName);
    if (!device) {
        result.status = ReadStatus::NotOpened;
        return result;
    }
    CreationRecord record;
    result.status = readRecordAt(*device, position, record.data(), CreationRecord::Size);
    if (result.status != ReadStatus::Ok)
        return result;
    // The file may have changed since the products were collected.
    if (record.Product() != itemIndex)
        return result;

    ComposeCreationText(record, lookup, result.lines);
    result.text = result.lines.renderBlock();
    return result;
}

} // namespace kv
