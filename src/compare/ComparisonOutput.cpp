/*
 * Turns a ComparisonTable into what is shown or saved: header and cell texts, an aligned text
 * form, tab-separated text, CSV and JSON. The text, tab and CSV forms share one grid holding the
 * header line and the shown rows. They differ only in the cell function each one uses and in how
 * they flatten line breaks and tabs. JSON walks every row and writes raw values instead. Names and
 * texts stay as game bytes in the table and are decoded with the codec only here.
 */
#include "ComparisonOutput.h"

#include "data/GameText.h"
#include "data/ItemNames.h"
#include "export/ItemExport.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace kv {
namespace {

// Examples: 0 gives "=", 5 gives "+5", and −2 gives "−2" written with U+2212.
QString signedDelta(qint64 delta)
{
    if (delta == 0)
        return QStringLiteral("=");
    // A real minus sign, as the bracket is read, not parsed.
    return delta > 0 ? QLatin1Char('+') + QString::number(delta) : QStringLiteral("\u2212") + QString::number(-delta);
}

QString replaceLineBreaks(QString text, const QString &with)
{
    // CR LF goes first, so the pair becomes one replacement and not two; lone CR and LF are
    // handled after it.
    text.replace(QStringLiteral("\r\n"), with);
    text.replace(QLatin1Char('\r'), with);
    text.replace(QLatin1Char('\n'), with);
    return text;
}

std::string utf8(const QString &text)
{
    // The size is passed explicitly, so the std::string keeps every byte of the UTF-8 form.
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

// A text cell is cut to this many characters in the text form.
constexpr qsizetype LongestTextCell = 40;

// A cell of the text form: what the window shows, on one line, better and
// worse said in words where the window has colours, a long text cut.
QString textFormCell(const ComparisonTable &table, const ComparisonRow &row, size_t column,
                     const GameTextCodec &codec)
{
    // The escaping comes before the cut, so the 40 counts escaped characters: a 41-character text
    // becomes 39 characters and "…", 40 in all.
    QString text = ComparisonCellText(table, row, column, codec);
    if (row.kind == ComparisonRowKind::Text || row.kind == ComparisonRowKind::Recipe) {
        text = EscapedText(text);
        if (text.size() > LongestTextCell)
            text = text.left(LongestTextCell - 1) + QStringLiteral("\u2026");
    }
    // Better and Worse are only set where ComparisonCellText has added a bracket, so the last
    // character is ")" and the words go inside it: "28 (−2)" becomes "28 (−2, better)".
    switch (row.cells[column].difference) {
    case CellDifference::Better:
        text.insert(text.size() - 1, QStringLiteral(", better"));
        break;
    case CellDifference::Worse:
        text.insert(text.size() - 1, QStringLiteral(", worse"));
        break;
    case CellDifference::Differs:
        // A count's bracket says it already.
        if (!row.showsDelta())
            text += text.isEmpty() ? QStringLiteral("(differs)") : QStringLiteral(" (differs)");
        break;
    case CellDifference::None:
    case CellDifference::Equal:
        break;
    }
    return text;
}

using CellText = QString (*)(const ComparisonTable &, const ComparisonRow &, size_t, const GameTextCodec &);

// The header and the cells of the shown rows, as one grid of texts.
std::vector<QStringList> grid(const ComparisonTable &table, const GameTextCodec &codec, bool onlyDifferences,
                              CellText cellText = ComparisonCellText)
{
    // Each line is "Field" or the row's field, then one text per item column, so every line has 1
    // + the number of items entries.
    std::vector<QStringList> lines;
    QStringList header{QStringLiteral("Field")};
    for (size_t column = 0; column < table.items.size(); ++column)
        header.append(ComparisonHeader(table, column, codec));
    lines.push_back(header);
    for (const ComparisonRow *row : table.shownRows(onlyDifferences)) {
        QStringList line{row->field};
        for (size_t column = 0; column < row->cells.size(); ++column)
            line.append(cellText(table, *row, column, codec));
        lines.push_back(line);
    }
    return lines;
}

} // namespace

QString ComparisonHeader(const ComparisonTable &table, size_t column, const GameTextCodec &codec)
{
    // Column n's item number comes first, as in "12. ".
    const QString number = QString::number(table.items[column]) + QStringLiteral(". ");
    if (!table.inFile[column])
        return number + QStringLiteral("(not in the file)");
    return number + ShownItemName(codec.decode(table.names[column]), codec.decode(table.otherNames[column]));
}

QString ComparisonCellText(const ComparisonTable &table, const ComparisonRow &row, size_t column,
                           const GameTextCodec &codec)
{
    const ComparisonCell &cell = row.cells[column];
    // A column whose item isn't in the file shows an empty cell, whatever the row's kind.
    if (!cell.inFile)
        return {};
    switch (row.kind) {
    case ComparisonRowKind::Text:
        return codec.decode(cell.text);
    case ComparisonRowKind::Recipe:
        return cell.hasRecipe ? codec.decode(cell.text) : QStringLiteral("none");
    case ComparisonRowKind::Code:
        return QString::number(cell.number);
    case ComparisonRowKind::HigherBetter:
    case ComparisonRowKind::LowerBetter:
    case ComparisonRowKind::Count:
        break;
    }
    const QString value = QString::number(cell.number);
    // Measures and counts carry a bracket only outside the reference column and only when column
    // 0's item is in the file, the same case in which finishRow computed a delta.
    if (column == 0 || !table.inFile.front())
        return value;
    return value + QStringLiteral(" (") + signedDelta(cell.delta) + QLatin1Char(')');
}

QByteArray ComparisonAsText(const ComparisonTable &table, const GameTextCodec &codec, bool onlyDifferences)
{
    std::vector<QStringList> lines = grid(table, codec, onlyDifferences, textFormCell);
    // The first pass flattens each cell to one line, with line breaks as a literal "\n" and tabs
    // as spaces, and records the widest cell of each column. The second pass pads to those widths.
    std::vector<qsizetype> widths;
    for (QStringList &line : lines) {
        for (qsizetype i = 0; i < line.size(); ++i) {
            line[i] = replaceLineBreaks(line[i], QStringLiteral("\\n")).replace(QLatin1Char('\t'), QLatin1Char(' '));
            if (size_t(i) >= widths.size())
                widths.push_back(0);
            widths[size_t(i)] = std::max(widths[size_t(i)], line[i].size());
        }
    }
    QString text;
    for (const QStringList &line : lines) {
        QString shown;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (i > 0)
                shown += QStringLiteral("  ");
            // All columns but the last are padded to their width and joined with two spaces.
            shown += i + 1 < line.size() ? line[i].leftJustified(widths[size_t(i)]) : line[i];
        }
        // A last column with nothing in it leaves no spaces behind.
        while (shown.endsWith(QLatin1Char(' ')))
            shown.chop(1);
        text += shown + QLatin1Char('\n');
    }
    return text.toUtf8();
}

QString ComparisonAsTabSeparated(const ComparisonTable &table, const GameTextCodec &codec, bool onlyDifferences)
{
    QString text;
    // Each line break becomes one space and each tab a space, so a value can never split a row or
    // a column.
    for (QStringList line : grid(table, codec, onlyDifferences)) {
        for (QString &value : line)
            value = replaceLineBreaks(value, QStringLiteral(" ")).replace(QLatin1Char('\t'), QLatin1Char(' '));
        text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

QByteArray ComparisonAsCsv(const ComparisonTable &table, const GameTextCodec &codec, bool onlyDifferences)
{
    QByteArray csv;
    // Each field goes to CsvField as UTF-8 bytes. CR LF ends every line, the last one included.
    for (const QStringList &line : grid(table, codec, onlyDifferences)) {
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (i > 0)
                csv += ',';
            csv += CsvField(line[i].toUtf8());
        }
        csv += "\r\n";
    }
    return csv;
}

QByteArray ComparisonAsJson(const ComparisonTable &table, const GameTextCodec &codec)
{
    using Json = nlohmann::ordered_json;
    // Unlike the other forms, this writes every row, whether or not its items differ, and gives
    // only the primary-language name.
    Json document = Json::object();
    Json items = Json::array();
    Json names = Json::array();
    for (size_t column = 0; column < table.items.size(); ++column) {
        items.push_back(table.items[column]);
        names.push_back(table.inFile[column] ? Json(utf8(codec.decode(table.names[column]))) : Json(nullptr));
    }
    document["Items"] = std::move(items);
    document["Names"] = std::move(names);
    Json rows = Json::array();
    for (const ComparisonRow &row : table.rows) {
        Json values = Json::array();
        for (const ComparisonCell &cell : row.cells) {
            if (!cell.inFile) {
                values.push_back(nullptr);
                continue;
            }
            switch (row.kind) {
            case ComparisonRowKind::Text:
                values.push_back(utf8(codec.decode(cell.text)));
                break;
            case ComparisonRowKind::Recipe:
                // A recipe is written as its list of ingredient numbers, not as its text of
                // labels.
                values.push_back(cell.hasRecipe ? Json(cell.ingredients) : Json(nullptr));
                break;
            default:
                values.push_back(cell.number);
                break;
            }
        }
        Json entry = Json::object();
        entry["Field"] = utf8(row.field);
        entry["Values"] = std::move(values);
        rows.push_back(std::move(entry));
    }
    document["Rows"] = std::move(rows);
    // The output is indented by two spaces, and non-ASCII is written as is. Bytes that aren't
    // valid UTF-8 are replaced instead of throwing, and the text ends with a newline.
    const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    return QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace kv
