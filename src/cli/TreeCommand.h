#pragma once

#include "LoadedGame.h"

namespace kv {

class GameTextCodec;
enum class DiffFormat;

// --tree ITEM [--quantity N]: the crafting tree of an item with its totals.

constexpr qint64 MaxTreeQuantity = 9999;

// The error message, or the empty text.
QString ParseTreeItem(const QString &text, qint32 &item);
QString ParseTreeQuantity(const QString &text, qint64 &quantity);

CommandOutcome RunTreeCommand(const QString &itemsFile, qint32 item, qint64 quantity, DiffFormat format,
                              const GameTextCodec &codec);

} // namespace kv
