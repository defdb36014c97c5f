#include "CodePages.h"

#include <algorithm>
#include <array>

namespace kv {
namespace {

constexpr std::array<CodePageName, 14> Pages = {{
    {874, u"Thai"},
    {1250, u"Central European"},
    {1251, u"Cyrillic"},
    {1252, u"Western"},
    {1253, u"Greek"},
    {1254, u"Turkish"},
    {1255, u"Hebrew"},
    {1256, u"Arabic"},
    {1257, u"Baltic"},
    {1258, u"Vietnamese"},
    {932, u"Japanese"},
    {936, u"Chinese Simplified"},
    {949, u"Korean"},
    {950, u"Chinese Traditional"},
}};

QString windowsPage(int codePage)
{
    return QStringLiteral("(Windows-%1)").arg(codePage);
}

} // namespace

std::span<const CodePageName> SupportedCodePages()
{
    return Pages;
}

bool isSupportedCodePage(int codePage)
{
    return std::any_of(Pages.begin(), Pages.end(), [&](const CodePageName &page) { return page.codePage == codePage; });
}

QString codePageTitle(int codePage)
{
    for (const CodePageName &page : Pages) {
        if (page.codePage == codePage)
            return page.name.toString() + u' ' + windowsPage(codePage);
    }
    return windowsPage(codePage);
}

QString automaticCodePageTitle(int chosenCodePage)
{
    return QStringLiteral("Automatic ") + windowsPage(chosenCodePage);
}

} // namespace kv
