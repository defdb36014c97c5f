#include "ItemNames.h"

#include "ItemRecord.h"

namespace kv {

NameLookupResult LookupItemName(const QString &itemsFileName, qint32 itemIndex, NameLanguage language)
{
    ItemRecord lookupRecord;
    NameLookupResult result;
    result.status = readRecordFromFile(itemsFileName, itemIndex, lookupRecord.data(), ItemRecord::Size);
    if (result.status != ReadStatus::Ok)
        return result;
    const QByteArrayView name = language == NameLanguage::Alternate ? lookupRecord.NameAlternate()
                                                                    : lookupRecord.Name();
    result.name = name.toByteArray();
    return result;
}

} // namespace kv
