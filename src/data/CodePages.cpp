/*
 * Holds the fixed list of offered pages and looks pages up in it. It also decodes bytes so that a
 * character cut at the end gives the same result on both converter backends. Display names are
 * marked with QT_TRANSLATE_NOOP in the "CodePages" context for extraction, and CodePageDisplayName
 * translates them in that same context at run time.
 */
#include "CodePages.h"
#include "CodePageConverter.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace kv {
namespace {

constexpr std::array<SupportedCodePage, 14> Pages = {{
    {874, QLatin1String(QT_TRANSLATE_NOOP("CodePages", "Thai (Windows-874)"))},
    {1250, QLatin1String(QT_TRANSLATE_NOOP("CodePages", "Central European (Windows-1250)"))},
    {1251, QLatin1String(QT_TRANSLATE_NOOP("CodePages", "Cyrillic (Windows-1251)"))},
    {1252, QLatin1String(QT_TRANSLATE_NOOP("CodePages", "Western (Windows-1252)"))},
    {1253, QLatin1String(QT_TRANSLATE_NOOP("CodePages", "Greek (Windows-1253)"))},
    {1254, QLatin1String(QT_TRANSLATE_NOOP("CodePages", "Turkish (Windows-1254)"))},
    {1255, QLatin1String(QT_TRANSLATE_NOOP("CodePages", "Hebrew (Windows-1255)"))},
    {1256, QLatin1String(QT_TRANSLATE_NOOP("CodePages", "Arabic (Windows-1256)"))},
    {1257, QLatin1String(QT_TRANSLATE_NOOP("CodePages", "Baltic (Windows-1257)"))},
    {1258, QLatin1String(QT_TRANSLATE_NOOP("CodePages", "Vietnamese (Windows-1258)"))},
    {932, QLatin1String(QT_TRANSLATE_NOOP("CodePages", "Japanese (Windows-932)"))},
    {936, QLatin1String(QT_TRANSLATE_NOOP("CodePages", "Chinese Simplified (Windows-936)"))},
    {949, QLatin1String(QT_TRANSLATE_NOOP("CodePages", "Korean (Windows-949)"))},
    {950, QLatin1String(QT_TRANSLATE_NOOP("CodePages", "Chinese Traditional (Windows-950)"))},
}};

} // namespace

QString CodePageDisplayName(const SupportedCodePage &page)
{
    // displayName's bytes serve as the translation source key, so they must match the marked
    // literals exactly.
    return QCoreApplication::translate("CodePages", page.displayName.data());
}

std::span<const SupportedCodePage> SupportedCodePages()
{
    return Pages;
}

bool IsSupportedCodePage(int codePage)
{
    return std::any_of(Pages.begin(), Pages.end(), [codePage](const SupportedCodePage &page) {
        return page.codePage == codePage;
    });
}

bool IsLeadByte(int codePage, unsigned char byte)
{
    // In 932, lead bytes are 0x81–0x9F and 0xE0–0xFC; in 936, 949 and 950 they are 0x81–0xFE.
    // Example: in 932, 0x82 is a lead byte and 0xA0 is not.
    switch (codePage) {
    case 932:
        return (byte >= 0x81 && byte <= 0x9f) || (byte >= 0xe0 && byte <= 0xfc);
    case 936:
    case 949:
    case 950:
        return byte >= 0x81 && byte <= 0xfe;
    default:
        return false;
    }
}

QString DecodeCodePage(int codePage, QByteArrayView bytes)
{
    // The converters differ on a character cut at the end (ICU waits for
    // more, Windows gives the page's default character): it is cut here.
    qsizetype at = 0;
    bool cut = false;
    // A lead byte always takes the next byte as its pair without checking it; judging trail bytes
    // is left to the converter. Example in 932: for bytes {0x41, 0x82}, 0x41 advances one, 0x82 is
    // a lead byte at the last index, so only the first byte is decoded and U+FFFD is appended.
    while (at < bytes.size()) {
        if (IsLeadByte(codePage, static_cast<unsigned char>(bytes[at]))) {
            if (at + 1 == bytes.size()) {
                cut = true;
                break;
            }
            at += 2;
        } else {
            ++at;
        }
    }
    QString text = DecodeWholeCharacters(codePage, cut ? bytes.first(at) : bytes);
    if (cut)
        text.append(QChar::ReplacementCharacter);
    return text;
}

} // namespace kv
