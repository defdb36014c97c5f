#include "CodePages.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace kv {
namespace {

constexpr std::array<SupportedCodePage, 14> Pages = {{
    {874, QLatin1String("Thai (Windows-874)")},
    {1250, QLatin1String("Central European (Windows-1250)")},
    {1251, QLatin1String("Cyrillic (Windows-1251)")},
    {1252, QLatin1String("Western (Windows-1252)")},
    {1253, QLatin1String("Greek (Windows-1253)")},
    {1254, QLatin1String("Turkish (Windows-1254)")},
    {1255, QLatin1String("Hebrew (Windows-1255)")},
    {1256, QLatin1String("Arabic (Windows-1256)")},
    {1257, QLatin1String("Baltic (Windows-1257)")},
    {1258, QLatin1String("Vietnamese (Windows-1258)")},
    {932, QLatin1String("Japanese (Windows-932)")},
    {936, QLatin1String("Chinese Simplified (Windows-936)")},
    {949, QLatin1String("Korean (Windows-949)")},
    {950, QLatin1String("Chinese Traditional (Windows-950)")},
}};

} // namespace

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

QByteArray CodePageEncodingName(int codePage)
{
    return "windows-" + QByteArray::number(codePage);
}

bool IsCodePageAvailable(int codePage)
{
    return QStringDecoder(CodePageEncodingName(codePage).constData()).isValid();
}

} // namespace kv
