/*
 * Holds the table of export formats and answers lookups on it, by format or by command-line name.
 * It also builds the translated titles, dialog filters and list sentences from the table's rows.
 * Titles and filters are stored untranslated, marked with QT_TRANSLATE_NOOP in the "ExportFormats"
 * context. They are translated only when asked for, so the marking and the lookup must use the
 * same context. The row order is the order ExportFormats returns, and so the order of every
 * sentence built here.
 */
#include "ExportFormats.h"
#include <QCoreApplication>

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
     QLatin1String(QT_TRANSLATE_NOOP("ExportFormats", "JSON files (*.json)")), ExportOutput::File, MakeJsonWriter},
    {ExportFormat::Csv, QLatin1String("csv"), QLatin1String("CSV"), QLatin1String("csv"),
     QLatin1String(QT_TRANSLATE_NOOP("ExportFormats", "CSV files (*.csv)")), ExportOutput::File, MakeCsvWriter},
    {ExportFormat::Html, QLatin1String("html"), QLatin1String(QT_TRANSLATE_NOOP("ExportFormats", "a web catalogue")), QLatin1String(),
     QLatin1String(), ExportOutput::Folder, nullptr},
    {ExportFormat::Wiki, QLatin1String("wiki"), QLatin1String(QT_TRANSLATE_NOOP("ExportFormats", "a wiki table")), QLatin1String("wiki"),
     QLatin1String(QT_TRANSLATE_NOOP("ExportFormats", "Wiki tables (*.wiki)")), ExportOutput::File, MakeWikiTableWriter},
    {ExportFormat::WikiInfobox, QLatin1String("wiki-infobox"), QLatin1String(QT_TRANSLATE_NOOP("ExportFormats", "wiki infoboxes")), QLatin1String("wikitext"),
     QLatin1String(QT_TRANSLATE_NOOP("ExportFormats", "Wiki infoboxes (*.wikitext)")), ExportOutput::File, MakeWikiInfoboxWriter},
}};

// "a", "a or b", "a, b or c".
QString asSentence(const QStringList &words)
{
    // No words give an empty string, and one word gives that word alone.
    if (words.size() < 2)
        return words.join(QString());
    // ["json", "csv", "html"]: the first two are joined by ", " into "json, csv", then "%1 or %2"
    // gives "json, csv or html".
    return QCoreApplication::translate("ExportFormats", "%1 or %2")
        .arg(words.first(words.size() - 1).join(QCoreApplication::translate("ExportFormats", ", ")), words.last());
}

} // namespace

QString ExportFormatTitle(const ExportFormatInfo &info)
{
    // The stored Latin-1 text is the source text the translation is looked up by.
    return QCoreApplication::translate("ExportFormats", info.title.data());
}

QString ExportFormatDialogFilter(const ExportFormatInfo &info)
{
    return QCoreApplication::translate("ExportFormats", info.dialogFilter.data());
}

std::span<const ExportFormatInfo> ExportFormats()
{
    // A span over the static table, valid for the whole run.
    return Formats;
}

const ExportFormatInfo &ExportFormatInfoOf(ExportFormat format)
{
    for (const ExportFormatInfo &info : Formats) {
        if (info.format == format)
            return info;
    }
    // qFatal ends the program; the return only gives the function a value on every path.
    qFatal("an export format without a row in the table");
    return Formats.front();
}

const ExportFormatInfo *FindExportFormat(const QString &name)
{
    for (const ExportFormatInfo &info : Formats) {
        // Exact, case-sensitive match against the row's name.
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
        titles.append(ExportFormatTitle(info));
    return asSentence(titles);
}

} // namespace kv
