#pragma once

#include "list/ItemList.h"

#include <QCoreApplication>
#include <QString>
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

// A row's caption as the window shows it, in the viewer's language; the
// English one is the caption above.
inline QString FilterRowTitle(size_t row)
{
    static constexpr const char *Titles[] = {
        QT_TRANSLATE_NOOP("FilterRows", "Show armors"),
        QT_TRANSLATE_NOOP("FilterRows", "Show helms"),
        QT_TRANSLATE_NOOP("FilterRows", "Show amulets"),
        QT_TRANSLATE_NOOP("FilterRows", "Show rings & bracelets"),
        QT_TRANSLATE_NOOP("FilterRows", "Show gloves"),
        QT_TRANSLATE_NOOP("FilterRows", "Show weapons"),
        QT_TRANSLATE_NOOP("FilterRows", "Show shields"),
        QT_TRANSLATE_NOOP("FilterRows", "Show legs"),
        QT_TRANSLATE_NOOP("FilterRows", "Show boots"),
        QT_TRANSLATE_NOOP("FilterRows", "Show other items"),
        QT_TRANSLATE_NOOP("FilterRows", "Smithing items only"),
    };
    static_assert(std::size(Titles) == FilterRowCaptions.size());
    return row < std::size(Titles) ? QCoreApplication::translate("FilterRows", Titles[row]) : QString();
}

} // namespace kv
