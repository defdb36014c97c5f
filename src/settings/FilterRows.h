#pragma once

#include "list/ItemList.h"

#include <QStringView>

#include <array>

namespace kv {

// The rows of the window's filter list, in their order. A caption is also the
// name under which that row's check mark is kept between runs.
inline constexpr std::array<QStringView, FilterRowCount> FilterRowCaptions = {
    u"Show armors",
    u"Show helms",
    u"Show amulets",
    u"Show rings & bracelets",
    u"Show gloves",
    u"Show weapons",
    u"Show shields",
    u"Show legs",
    u"Show boots",
    u"Show other items",
    u"Smithing items only",
};

} // namespace kv
