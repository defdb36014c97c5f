#pragma once

#include "PanelText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The card's lines in the viewer's language. The lines are composed in
// English (the exports and the wiki read them so); the window and the
// catalogue's pages show them through these functions, which translate the
// program's words and leave the game's texts (the name a line that names an
// item carries) to the caller to decode. In English every line is the one
// composed, byte for byte.

namespace kv {

class GameTextCodec;

// A card line as shown: the program's words around the game's text.
struct ShownCardLine {
    QString before;
    QByteArray gameText; // raw game text, for the caller to decode
    QString after;
};
ShownCardLine ShowCardLine(const PanelLine &line);
// The line as shown, the game's text decoded with `codec`.
QString ShowLine(const PanelLine &line, const GameTextCodec &codec);

// One of the card's words ("weapon", "pickaxe") in the viewer's language.
QString CardWord(QByteArrayView english);

// A panel as the window shows it: CR LF before every line.
QString ShowPanel(const PanelText &panel, const GameTextCodec &codec);
// A panel composed as a block whose lines hold no game text (the bonuses,
// the requirements), CR LF before every line.
QString ShowPanelBlock(const QByteArray &block, const GameTextCodec &codec);

} // namespace kv
