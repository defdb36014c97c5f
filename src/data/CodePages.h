#pragma once

#include <QByteArray>
#include <QLatin1String>

#include <span>

// The Windows code pages the game's texts can be in, as the viewer offers
// them: the single-byte pages first, then the East Asian multi-byte ones.

namespace kv {

struct SupportedCodePage {
    int codePage;
    QLatin1String displayName; // "Cyrillic (Windows-1251)"
};

std::span<const SupportedCodePage> SupportedCodePages();

bool IsSupportedCodePage(int codePage);

// The name Qt's converters know the page by: "windows-1251".
QByteArray CodePageEncodingName(int codePage);

// Whether this system's converters can decode the page.
bool IsCodePageAvailable(int codePage);

} // namespace kv
