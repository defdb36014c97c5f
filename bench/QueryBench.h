#pragma once

#include <QString>

#include <functional>

// The find field's property queries, evaluated over every record of an items
// file held in memory, against a plain read of the file (`plainReadMs`).
// Prints one "query" line per query; returns how many targets were missed.
int benchQuery(const QString &itemsFile, int records, int repetitions, const std::function<double()> &plainReadMs);
