#pragma once

#include <QString>

class MainFrame;

// The find field's property queries typed into the window with every record
// listed, up to the list boxes updated, against a plain read of the file.
// Prints one "query" line per query; returns how many targets were missed.
int benchQuery(MainFrame &frame, const QString &itemsFile, int records, int repetitions);
