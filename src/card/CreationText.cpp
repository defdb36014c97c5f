#include "CreationText.h"

namespace kv {

CreationTextResult BuildCreationText(qint32 itemIndex, const RecipeBook &recipes,
                                     const QString &creationsFileName, const NameLookup &lookup)
{
    CreationTextResult result;
    // Items without a recipe never open the file.
    const qint64 position = recipes.recordPosition(itemIndex);
    if (position < 0)
        return result;

    CreationRecord record;
    result.status = readRecordFromFile(creationsFileName, position, record.data(), CreationRecord::Size);
    if (result.status != ReadStatus::Ok)
        return result;
    // The file may have changed since the book was read.
    if (record.Product() != itemIndex)
        return result;

    ComposeCreationText(record, lookup, result.lines);
    result.text = result.lines.renderBlock();
    return result;
}

} // namespace kv
