#pragma once

#include "PanelText.h"
#include "data/CreationRecord.h"
#include "data/ItemRecord.h"

#include <QByteArray>

#include <functional>

// The texts of the item card, composed from the record in raw game text (the
// window decodes them for display). Every panel is rebuilt from the empty
// text: each line is appended as CR LF followed by the line, so a panel with
// lines starts with an empty line.
//
// The panels that name other items are composed as lines (PanelText), each
// line that names an item carrying its reference; a look-up or the recipe is
// asked for while the panel holds the lines before it, so a caller whose
// look-up stops to show a message can show the lines composed so far.

namespace kv {

// The raw name of the item at an ItemIndex (the 16-bit field widened with its
// sign), or the empty text.
using NameLookup = std::function<QByteArray(qint32 itemIndex)>;

// The recipe of the shown item (BuildCreationText) as lines, or nothing.
using CreationLinesSource = std::function<PanelText()>;

void ComposeBonusPanel(const ItemRecord &record, QByteArray &text);
void ComposeRequirementPanel(const ItemRecord &record, QByteArray &text);
// Looks up TransformsTo first, then asks for the recipe. The line of
// TransformsTo and the recipe's ingredient lines name items.
void ComposePropertiesPanel(const ItemRecord &record, const NameLookup &lookup,
                            const CreationLinesSource &creationText, PanelText &panel);
// Looks up DraftOf, then the component of each slot in use, slot 1 first.
// The draft line and every component line name items.
void ComposeBlacksmithingPanel(const ItemRecord &record, const NameLookup &lookup, PanelText &panel);
// The recipe block (its lines joined by CR LF, none at its start or end); the
// line of each ingredient above 0 names it.
void ComposeCreationText(const CreationRecord &record, const NameLookup &lookup, PanelText &block);

// The category as the card names it ("weapon", "other"; the number when unknown).
QByteArray ItemTypeText(qint16 itemType);

// "57. "
QByteArray ItemNumberText(qint32 itemIndex);

} // namespace kv
