#pragma once

#include <QIcon>

namespace kv {

// The program's icon, drawn in code so it needs no image plug-in: a gold
// ring over a dark shield.
QIcon appIcon();

} // namespace kv
