#pragma once

#include "data/ItemNames.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace kv {

class ItemTable;
class RecipeBook;
class ReferenceIndex;

// Items side by side: one column per item, the first the reference, one row
// per field that any of them has. Values stay raw game text; the edge that
// shows them decodes them.

// How a row's values are read.
enum class ComparisonRowKind {
    Text,        // a text field: equal or differs
    Code,        // flags, types, pictures, references, unknowns: equal or differs
    HigherBetter,
    LowerBetter, // requirements, weight, prices, component counts
    Count,       // "Used in" counts: the difference is shown but is neither good nor bad
    Recipe,      // the ingredients of the recipe the card shows
};

// A cell against the reference cell of its row.
enum class CellDifference {
    None,   // the reference column itself, or no value to compare (an item not in the file)
    Equal,
    Better,
    Worse,
    Differs,
};

struct ComparisonCell {
    bool inFile = true;
    qint32 number = 0;        // numeric kinds
    QByteArray text;          // Text: the field; Recipe: the ingredients' names joined by ", "
    std::vector<qint32> ingredients; // Recipe: the ingredients named (> 0), in slot order
    bool hasRecipe = false;   // Recipe
    qint64 delta = 0;         // number - the reference's number, when both are in the file
    CellDifference difference = CellDifference::None;
};

struct ComparisonRow {
    QString field;   // the export name ("Price", "ReqLevel"), "Recipe", "UsedIn.ComponentOf"
    QString tooltip; // the card's words for it
    ComparisonRowKind kind = ComparisonRowKind::Code;
    std::vector<ComparisonCell> cells; // one per item, in column order
    bool allEqual = true; // every item in the file has the same value

    // Measures and counts show their difference to the reference in brackets.
    bool showsDelta() const
    {
        return kind == ComparisonRowKind::HigherBetter || kind == ComparisonRowKind::LowerBetter
            || kind == ComparisonRowKind::Count;
    }
};

struct ComparisonTable {
    std::vector<qint32> items;     // in column order; the first is the reference
    std::vector<bool> inFile;      // per column
    std::vector<QByteArray> names; // per column, raw, in the chosen language; empty when not in the file
    std::vector<QByteArray> otherNames; // per column, raw, in the other language
    std::vector<ComparisonRow> rows;

    // The rows to show: all, or those whose values are not all equal.
    std::vector<const ComparisonRow *> shownRows(bool onlyDifferences) const;
};

// The comparison of `items` (any number; the window keeps it to eight). Rows:
// every record field that is not 0 (texts: not empty) in at least one item,
// in record order; then "Recipe" when one of them has one; then the "Used in"
// groups any of them has.
ComparisonTable BuildComparison(const ItemTable &table, const RecipeBook &recipes, const ReferenceIndex &references,
                                const std::vector<qint32> &items, NameLanguage language);

// How a field compares: the kind the comparison gives its row.
ComparisonRowKind FieldComparisonKind(const char *fieldName);

} // namespace kv
