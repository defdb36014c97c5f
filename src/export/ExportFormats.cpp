#include "ExportFormats.h"

#include "ItemExport.h"
#include "WikiExport.h"

#include <QStringList>

#include <array>

namespace kv {
namespace {

// The web catalogue is a folder of pages written from the whole game at once,
// by its own writer (src/catalogue), not item by item.
const std::array<ExportFormatInfo, 5> Formats = {{
    {ExportFormat::Json, QLatin1String("json"), QLatin1String("JSON"), QLatin1String("json"),
     QLatin1String("JSON files (*.json)"), ExportOutput::File, MakeJsonWriter},
    {ExportFormat::Csv, QLatin1String("csv"), QLatin1String("CSV"), QLatin1String("csv"),
     QLatin1String("CSV files (*.csv)"), ExportOutput::File, MakeCsvWriter},
    {ExportFormat::Html, QLatin1String("html"), QLatin1String("a web catalogue"), QLatin1String(),
     QLatin1String(), ExportOutput::Folder, nullptr},
    {ExportFormat::Wiki, QLatin1String("wiki"), QLatin1String("a wiki table"), QLatin1String("wiki"),
     QLatin1String("Wiki tables (*.wiki)"), ExportOutput::File, MakeWikiTableWriter},
    {ExportFormat::WikiInfobox, QLatin1String("wiki-infobox"), QLatin1String("wiki infoboxes"), QLatin1String("wikitext"),
     QLatin1String("Wiki infoboxes (*.wikitext)"), ExportOutput::File, MakeWikiInfoboxWriter},
}};

// "a", "a or b", "a, b or c".
QString asSentence(const QStringList &words)
{
    if (words.size() < 2)
        return words.join(QString());
    return words.first(words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + words.last();
}

} // namespace

std::span<const ExportFormatInfo> ExportFormats()
{
    return Formats;
}

const ExportFormatInfo &ExportFormatInfoOf(ExportFormat format)
{
    for (const ExportFormatInfo &info : Formats) {
        if (info.format == format)
            return info;
    }
    qFatal("an export format without a row in the table");
    return Formats.front();
}

const ExportFormatInfo *FindExportFormat(const QString &name)
{
    for (const ExportFormatInfo &info : Formats) {
        if (name == info.name)
            return &info;
    }
    return nullptr;
}

QString ExportFormatNames()
{
    QStringList names;
    for (const ExportFormatInfo &info : Formats)
        names.append(info.name);
    return asSentence(names);
}

QString ExportFormatTitles()
{
    QStringList titles;
    for (const ExportFormatInfo &info : Formats)
        titles.append(info.title);
    return asSentence(titles);
}

} // namespace kv
