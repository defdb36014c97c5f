#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What a new version of the game's items file changed against an old one,
// record by record by ItemIndex, with the recipe each item's card shows.

class CreationRecord;
class ItemRecord;

namespace kv {

class GameTextCodec;

struct DiffValue {
    enum class Kind { None, Number, Text };
    Kind kind = Kind::None; // None: the side has no recipe
    qint32 number = 0;
    QString text;           // decoded
    // A number that names an item of that side's own file (TransformsTo,
    // DraftOf, a component in use, a recipe's ingredient) and the item's
    // primary name, decoded; none for a number that refers to no record.
    std::optional<QString> referenceName;
    QString referenceAlternateName; // for an item without a primary name
};

struct FieldChange {
    QString field; // "Price", "Recipe.Ingredient1"
    DiffValue oldValue;
    DiffValue newValue;
};

struct DiffEntry {
    qint32 itemIndex = 0;
    QString name; // primary name: the new file's, the old one's for a removed item
    std::vector<FieldChange> fields; // changed items only: record order, then the recipe
    QString alternateName;
};

struct ItemDiff {
    std::vector<DiffEntry> added;   // only in the new file
    std::vector<DiffEntry> removed; // only in the old file
    std::vector<DiffEntry> changed;

    bool isEmpty() const { return added.empty() && removed.empty() && changed.empty(); }
};

struct DiffOutcome {
    bool ok = false;
    QString errorMessage; // one line naming the file and the reason
    QStringList warnings; // bytes left over at the end of a file
    ItemDiff diff;
};

// Reads both items files and the itemcreations.dat beside each.
DiffOutcome CompareItemFiles(const QString &oldItemsFile, const QString &newItemsFile, const GameTextCodec &codec);

// The fields of one item that differ between two states of it (a recipe
// null where there is none), as CompareItemFiles lists them. A reference comes
// with an empty referenceName for the caller to name from its side's records,
// or to reset when the number names no record there.
std::vector<FieldChange> CompareItemStates(const ItemRecord &oldRecord, const CreationRecord *oldRecipe,
                                           const ItemRecord &newRecord, const CreationRecord *newRecipe,
                                           const GameTextCodec &codec);

// One change as the patch notes write it: "Price: 120 → 150".
QString FieldChangeText(const FieldChange &change);

// Patch notes: sections "Added", "Removed" and "Changed" (empty ones left
// out), each entry "<ItemIndex>. <name>" ("-" for no name, as the list shows
// it), a changed entry followed by one indented line per field,
// "Field: old → new"; texts in double quotes escaped as in C (\", \\, \r, \n,
// \t, \xNN), a reference as "<ItemIndex>. <name>". UTF-8, LF line ends.
QByteArray DiffAsText(const ItemDiff &diff);

// {"added": [{"ItemIndex", "Name"}], "removed": [...],
//  "changed": [{"ItemIndex", "Name", "fields": [{"field", "old", "new"}]}]}
// with numbers (references too) as numbers, texts as strings and a missing
// recipe as null.
QByteArray DiffAsJson(const ItemDiff &diff);

} // namespace kv
