#include "ItemRecord.h"

bool ItemRecord::hasSmithingData(const char *bytes)
{
    constexpr int first = int(kv::ItemField::DraftOf);
    constexpr int last = int(kv::ItemField::ComponentCount4) + 2;
    for (int i = first; i < last; ++i) {
        if (bytes[i] != 0)
            return true;
    }
    return false;
}
