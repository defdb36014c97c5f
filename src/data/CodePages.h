#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>

// The Windows code pages the game's texts can be in, as the viewer offers
// them: the single-byte pages first, then the East Asian multi-byte ones.

namespace kv {

struct SupportedCodePage {
    int codePage;
    QLatin1String displayName; // "Cyrillic (Windows-1251)"
};

std::span<const SupportedCodePage> SupportedCodePages();
// A page's name in the viewer's language.
QString CodePageDisplayName(const SupportedCodePage &page);

bool IsSupportedCodePage(int codePage);

// Lead bytes of the East Asian double-byte pages (932, 936, 949, 950); none
// for the single-byte ones.
bool IsLeadByte(int codePage, unsigned char byte);

// The conversion between a page's bytes and text. Which converters do it is
// chosen at build time: Windows' own (MultiByteToWideChar with the page
// number) in the Windows build, whose Qt has no ICU; Qt's (ICU) elsewhere.
// Both give the same texts for every page offered.

// Whether this system's converters can decode the page.
bool IsCodePageAvailable(int codePage);

// The bytes as text. A lone lead byte at the end (a text cut in the middle
// of a character) is U+FFFD.
QString DecodeCodePage(int codePage, QByteArrayView bytes);

// The text in the page's bytes; nothing when a character is not in the page.
std::optional<QByteArray> EncodeCodePage(int codePage, QStringView text);

} // namespace kv
