#pragma once

#include <QString>

// A menu entry's text that shows `text` literally: "&" doubled so it marks no
// shortcut, tabs and other control characters shown as blanks.
QString literalMenuText(const QString &text);
