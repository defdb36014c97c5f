#pragma once

#include "CardTexts.h"
#include "data/CreationProducts.h"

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
// first recipe for the item is used, read from its own position in the file.
CreationTextResult BuildCreationText(qint32 itemIndex, const CreationProducts &products,
                                     const QString &creationsFileName, const NameLookup &lookup);

} // namespace kv
