#pragma once

#include "CreationRecord.h"
#include "RecordFile.h"

#include <QString>

#include <span>
#include <vector>

namespace kv {

// itemcreations.dat beside the items file: the text before the last directory
// separator, the separator, then the file name. A name without a separator is
// kept whole in front of it.
QString CreationsFileNameFor(const QString &itemsFileName);

// The recipe the card shows for each item: the first whole record of
// itemcreations.dat whose Product names it. A Product of 0 or below names no
// item; a later record for the same product is never shown. Everything that
// shows, exports, compares or follows recipes asks this book.
class RecipeBook
{
public:
    struct Recipe {
        qint64 recordPosition = 0; // the record's place in the file, in records
        CreationRecord record;
    };

    // Reads the whole file from the start; a trailing part-record is left out
    // and counted in leftoverBytes(). NotOpened: the book stays empty, as the
    // card then shows no recipe. Failed: see errorMessage(); the recipes read
    // before the failure stay.
    ReadStatus load(const QString &creationsFileName);

    // Takes the record found at `recordPosition` as its product's recipe,
    // unless it names no item or the product has one already; whether it did.
    bool add(qint64 recordPosition, const CreationRecord &record);
    void clear();

    // The recipe of `itemIndex`, or null.
    const CreationRecord *find(qint32 itemIndex) const;
    // Where that recipe stands in the file, in records, or -1.
    qint64 recordPosition(qint32 itemIndex) const;
    // One recipe per product, in file order.
    std::span<const Recipe> recipes() const { return m_recipes; }
    bool isEmpty() const { return m_recipes.empty(); }

    qint64 leftoverBytes() const { return m_leftover; }
    const QString &errorMessage() const { return m_error; }

private:
    const Recipe *recipeOf(qint32 itemIndex) const;

    std::vector<Recipe> m_recipes;
    // By Product (a 16-bit number), the recipe's place in m_recipes or -1;
    // empty while the book is.
    std::vector<qint32> m_slotOfProduct;
    qint64 m_leftover = 0;
    QString m_error;
};

} // namespace kv
