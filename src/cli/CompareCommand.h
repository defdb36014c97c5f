#pragma once

#include "LoadedGame.h"

#include <vector>

namespace kv {

class GameTextCodec;
enum class DiffFormat;

// --compare ITEM[,ITEM...]: the items side by side.

// The most items compared at once, as in the window.
constexpr int MaxComparedItems = 8;

// The list "12,57,3" into `items`; the error message, or the empty text.
QString ParseCompareItems(const QString &text, std::vector<qint32> &items);

CommandOutcome RunCompareCommand(const QString &itemsFile, const std::vector<qint32> &items, DiffFormat format,
                                 const GameTextCodec &codec);

} // namespace kv
