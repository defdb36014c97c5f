#pragma once

#include "RecordFile.h"

#include <QByteArray>
#include <QString>

namespace kv {

enum class NameLanguage { Primary, Alternate };

struct NameLookupResult {
    QByteArray name; // raw game text; empty when the item can't be named
    ReadStatus status = ReadStatus::Ok;
};

// The name of the item at `itemIndex` in the items file, read into its own
// buffer: the caller's record is never touched. A negative index, an index at
// or beyond the end and a file that can't be opened give the empty text with a
// silent status; only ReadStatus::Failed asks the caller to report.
NameLookupResult LookupItemName(const QString &itemsFileName, qint32 itemIndex, NameLanguage language);

// A text with its control characters, and the backslash, written as a C
// string has them (\r, \n, \t, \xNN, \\); with `quotes`, \" too.
QString EscapedText(const QString &text, bool quotes = false);

// An item's name as text output shows it in a heading: the name in the shown
// language, else the other language's in brackets ("[Eisenbarren]"), else
// "-"; escaped as above.
QString ShownItemName(const QString &name, const QString &otherName);

} // namespace kv
