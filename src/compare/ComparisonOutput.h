#pragma once

#include "ItemComparison.h"

#include <QByteArray>
#include <QString>

namespace kv {

class GameTextCodec;

// A column's header: "<n>. <name>", or "<n>. (not in the file)".
QString ComparisonHeader(const ComparisonTable &table, size_t column, const GameTextCodec &codec);

// What a cell shows. Measures and counts outside the reference column carry
// their difference to it in brackets: "12 (+5)", "3 (−2)", "7 (=)"; codes and
// texts are shown as they are; an item not in the file shows nothing, a
// recipe cell of an item without one "none".
QString ComparisonCellText(const ComparisonTable &table, const ComparisonRow &row, size_t column,
                           const GameTextCodec &codec);

// Aligned columns: a header line ("Field" and the columns' headers), then one
// line per row. Cells as the window shows them, with better and worse in
// words ("28 (\u22122, better)") and codes that differ marked "(differs)";
// texts escaped as a C string has them and cut to 40 characters with "\u2026".
// UTF-8, LF line ends.
QByteArray ComparisonAsText(const ComparisonTable &table, const GameTextCodec &codec, bool onlyDifferences = false);

// Tab-separated, for the clipboard: the same header and rows, tabs and line
// breaks inside a value turned into spaces.
QString ComparisonAsTabSeparated(const ComparisonTable &table, const GameTextCodec &codec, bool onlyDifferences);

// RFC 4180, UTF-8, CR LF line ends: the same header and rows.
QByteArray ComparisonAsCsv(const ComparisonTable &table, const GameTextCodec &codec, bool onlyDifferences);

// {"Items": [n, ...], "Names": [...], "Rows": [{"Field": name, "Values": [...]}]}: numbers as numbers,
// texts as strings, a recipe as the array of its ingredients' numbers, null
// for an item not in the file or without a recipe.
QByteArray ComparisonAsJson(const ComparisonTable &table, const GameTextCodec &codec);

} // namespace kv
