#include "ItemRecord.h"

#include <array>
#include <cstring>

bool ItemRecord::hasSmithingData(const char *bytes)
{
    constexpr int first = int(kv::ItemField::DraftOf);
    constexpr int last = int(kv::ItemField::ComponentCount4) + 2;
    // One comparison of the 22 bytes rather than a loop that stops early:
    // a query tests every record.
    static constexpr std::array<char, last - first> zeros{};
    return std::memcmp(bytes + first, zeros.data(), zeros.size()) != 0;
}
