#pragma once

#include "data/CreationRecord.h"
#include "data/ItemRecord.h"

#include <QByteArray>

#include <functional>

// The texts of the item card, composed from the record in raw game text (the
// window decodes them for display). Every panel is rebuilt from the empty
// text: each line is appended as CR LF followed by the line, so a panel with
// lines starts with an empty line.
//
// The panels write into `text` as they go, so a caller whose look-up stops to
// show a message can show the lines appended so far.

namespace kv {

// The raw name of the item at an ItemIndex (the 16-bit field widened with its
// sign), or the empty text.
using NameLookup = std::function<QByteArray(qint32 itemIndex)>;

// The recipe text of the shown item (BuildCreationText), or the empty text.
using CreationTextSource = std::function<QByteArray()>;

void ComposeBonusPanel(const ItemRecord &record, QByteArray &text);
void ComposeRequirementPanel(const ItemRecord &record, QByteArray &text);
// Looks up TransformsTo first, then asks for the recipe text.
void ComposePropertiesPanel(const ItemRecord &record, const NameLookup &lookup,
                            const CreationTextSource &creationText, QByteArray &text);
// Looks up DraftOf, then the component of each slot in use, slot 1 first.
void ComposeBlacksmithingPanel(const ItemRecord &record, const NameLookup &lookup, QByteArray &text);
// The recipe block: lines joined by CR LF, none at its start or end.
void ComposeCreationText(const CreationRecord &record, const NameLookup &lookup, QByteArray &text);

// "57. "
QByteArray ItemNumberText(qint32 itemIndex);

} // namespace kv
