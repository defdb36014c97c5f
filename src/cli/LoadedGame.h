#pragma once

#include "data/ItemTable.h"
#include "data/RecipeBook.h"
#include "data/RecordFile.h"
#include "links/ReferenceIndex.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The game's files read whole into memory for the commands that look at many
// items at once, and what such a command hands back to be printed.

namespace kv {

struct CommandOutcome {
    bool ok = false;
    QString errorMessage; // one line naming the file or the option
    QStringList warnings; // bytes left over at the end of a file
    QByteArray output;    // what goes to standard output
};

struct LoadedGame {
    ItemTable items;
    RecipeBook recipes;
    ReferenceIndex references; // only when asked for

    // Reads the items file and the itemcreations.dat beside it; false with
    // the outcome's error message. Leftover bytes become warnings.
    bool load(const QString &itemsFile, bool withReferences, CommandOutcome &outcome);
};

// "<option>: item <n> is not in "<file>", which holds <count> items."
QString ItemNotInFileMessage(const QString &option, qint32 item, const QString &itemsFile, qint32 count);

// An ItemIndex as written on the command line: digits only.
bool ParseItemNumber(const QString &text, qint32 &item);

} // namespace kv
