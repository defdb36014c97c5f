#pragma once

#include <QFont>
#include <QRect>
#include <QStringList>

// The form's fixed places and its font, shared by the files that build the
// controls and those that fill them.

namespace kv::form {

constexpr int AscendingBesideSubSort = 374;
constexpr int AscendingAlone = 200;
constexpr int ListRowHeight = 13;
constexpr QRect ItemNumberPlace(8, 28, 41, 37);
constexpr QRect ItemNamePlace(48, 28, 201, 37);

// The game's own look: "MS Sans Serif" where the system has it, else a font
// as narrow as the ones Windows draws it with (Liberation Sans has Arial's
// widths), else the platform's sans-serif, at the same pixel size. The
// window's captions are measured for the narrow widths.
QFont windowFont(int pixelSize, bool bold = false);

} // namespace kv::form
