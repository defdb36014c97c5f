#pragma once

#include "CardTexts.h"
#include "data/RecipeBook.h"

namespace kv {

struct CreationTextResult {
    QByteArray text;
    PanelText lines; // the same text as lines, each ingredient's naming it
    // Failed: reading itemcreations.dat failed; report it for the creations
    // file. `text` is the text as it stood. NotOpened and Absent are silent:
    // the item simply shows no recipe.
    ReadStatus status = ReadStatus::Ok;
};

// The recipe block of `itemIndex`, or the empty text when it has none. The
// book's recipe for the item is read afresh from its own position in the
// file, as it stands when the card shows.
CreationTextResult BuildCreationText(qint32 itemIndex, const RecipeBook &recipes,
                                     const QString &creationsFileName, const NameLookup &lookup);

} // namespace kv
