#pragma once

#include "HistoryCommand.h"
#include "export/ItemExport.h"
#include "query/ItemQuery.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QIODevice;

// The program's command line, read before any application object exists, so
// that --help, --version, --export, --diff, --compare and --tree need no
// display. Anything the line gets wrong is one line on standard error and
// exit status 2.

namespace kv {

// What the window is started with.
struct ViewerOptions {
    QString itemsFile;           // absolute, native separators; empty: the remembered file
    std::optional<int> codePage; // from --codepage; 0 means automatic
};

enum class DiffFormat { Text, Json };

struct CommandLine {
    enum class Action { Window, Help, Version, Export, ExportCatalogue, Diff, Compare, Tree, History, Error };

    Action action = Action::Window;
    ViewerOptions viewer;     // the items file is the one to export for Export
    QString text;             // Help and Version: what to print; Error: the message
    ExportFormat exportFormat = ExportFormat::Json;
    QString outputFile;       // Export; empty: standard output. ExportCatalogue: the folder
    std::optional<ItemQuery> query; // Export: only the items it keeps
    QStringList columns;            // Export wiki: the columns after the names
    QStringList languages;          // ExportCatalogue: the game's primary and alternate language; empty: as remembered
    QString gameName;               // ExportCatalogue: --game, the game whose history the pages show; empty: the folder's
    QString wikiTemplate;           // Export wiki-infobox: the template's name; empty: the default
    QString oldItemsFile;     // Diff
    QString newItemsFile;
    DiffFormat diffFormat = DiffFormat::Text; // --format of Diff, Compare and Tree
    std::vector<qint32> items; // Compare: the columns; Tree: the one item
    qint64 quantity = 1;       // Tree
    HistoryRequest history;    // History
    QString historyStore;      // History, ExportCatalogue: the store's file; empty: VersionStore::defaultPath()
};

// What --ui-language says ("de", "pl", "en"; empty when not given), for
// i18n::ApplyUiChoice: the language of the command line's own texts and of
// the catalogue's pages, the system's when none is named.
QString CommandLineUiLanguage(const QStringList &arguments);

// The program's arguments as QCoreApplication would give them, without one.
QStringList ArgumentsOf(int argc, char **argv);

// `arguments` starts with the program's own name.
CommandLine ParseCommandLine(const QStringList &arguments);

// Runs every action but Window and gives the exit status: 0 done (or no
// differences), 1 differences, 2 trouble.
// What goes to standard output is flushed and checked at the end: a failure
// is "can't write standard output: <reason>" and status 2.
int RunCommand(const CommandLine &command, QIODevice &out, QIODevice &err);

// Whether standard output was closed when the program started. The first
// call looks, and must come before anything opens a file; it keeps the
// number taken so that no file opened later becomes standard output.
bool StandardOutputWasClosed();

// RunCommand on the process's standard output and error.
int RunCommandOnStandardStreams(const CommandLine &command);

} // namespace kv
