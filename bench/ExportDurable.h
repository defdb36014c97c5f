#pragma once

#include <QString>

// The export to a file against its own floor: the same bytes written through
// the same durable save (QSaveFile, synced and renamed over the target by its
// commit), without formatting. Prints one "export-durable" line per format;
// returns how many targets were missed.
int benchExportDurable(const QString &itemsFile, int records, const QString &folder, int repetitions);
