#pragma once

#include <QString>

class TFormMain;

// The web catalogue of an items file against plain writes of the same files;
// the peak memory of the export against the viewer's with the file open; the
// size of the catalogue of the demo game. Returns the targets missed.
int benchCatalogue(TFormMain &form, const QString &itemsFile, int records, const QString &scratch);
