#pragma once

#include "card/ItemCard.h"

#include <QString>

// The item card as plain text for the clipboard: blocks separated by one
// empty line, every line (the last one too) ended by `lineEnd`.
//   <ItemIndex>. <name>          the shown language's name,
//   <other name>                 then the other language's;
//   <description>                the shown language's description;
//   <other description>          the other language's;
//   <panel heading>              for each panel with text, in the card's
//   <panel lines as shown>       order, without the panel's leading empty line
//                                and trailing empty lines.
// Empty texts give no line, and a block left empty no block.

namespace kv {

struct CardContent {
    qint32 itemIndex = 0;
    QString name;              // in the shown language
    QString otherName;
    QString description;       // in the shown language
    QString otherDescription;
    // The panels' texts as shown: lines joined by CR LF, a leading empty line.
    QString bonuses;
    QString requirements;
    QString properties;
    QString blacksmithing;
};

// The platform's line end: LF, or CR LF on Windows.
QString PlatformLineEnd();

// The card as text for reading (Copy card, the history's card): its panels'
// titles in the viewer's language.
QString CardPlainText(const CardContent &card, const QString &lineEnd = PlatformLineEnd());

class GameTextCodec;

// The card's texts decoded, `language` first; the panels' lines in the
// viewer's language, as the window shows them.
CardContent CardContentOf(const ItemCard &card, const GameTextCodec &codec, NameLanguage language);

} // namespace kv
