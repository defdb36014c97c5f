/*
 * Turns the program's arguments into a CommandLine and runs every action but the window on the
 * standard streams. ArgumentsOf gathers the arguments, and CommandLineUiLanguage picks the
 * interface language out of them on its own. ParseCommandLine checks the options and their
 * combinations, returning either one action with its settings or an Error holding the message.
 * RunCommand runs that action, writes its output to `out` and every message to `err` with the
 * program's name in front, and returns the exit status. RunCommandOnStandardStreams wraps standard
 * output and error for it, using ClosedOutput when standard output was closed at start.
 */
#include "CommandLine.h"

#include "CompareCommand.h"
#include "TreeCommand.h"
#include "CatalogueCommand.h"
#include "HistoryCommand.h"
#include "history/ItemVersions.h"
#include "history/VersionStore.h"
#include "data/CodePages.h"
#include "data/GameText.h"
#include "data/OutputFile.h"
#include "data/RecordFile.h"
#include "diff/ItemDiff.h"
#include "query/QueryMatch.h"
#include "export/WikiExport.h"
#include "catalogue/CatalogueFolder.h"
#include "i18n/UiLanguage.h"

#include <QCoreApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <optional>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kv {
namespace {

// The name in each usage line and in front of every message RunCommand writes to standard error.
const QString ProgramName = QStringLiteral("kv-item-viewer");

// "json|csv|html", as the option's value spells the formats; with
// `output`, only the formats written that way.
QString exportFormatChoice(std::optional<ExportOutput> output = std::nullopt)
{
    // Names in the order ExportFormats gives them, joined with '|' for the value of --export in
    // the usage lines and in the option's help.
    QStringList names;
    for (const ExportFormatInfo &format : ExportFormats()) {
        // With File, the formats written to a folder are left out of the usage line that writes a
        // FILE, and the other way round.
        if (!output || format.output == *output)
            names.append(format.name);
    }
    return names.join(QLatin1Char('|'));
}

// Each way to run the program, one a line. The manual page's synopsis is made
// from these lines, so a form added here shows there too.
QString usageText()
{
    // Each string is one form of the command; %1 is filled with the formats that are written that
    // way.
    const QString forms[] = {
        QStringLiteral("[--codepage N] [ITEMS_FILE]"),
        QStringLiteral("--export %1 [--query EXPR] [--output FILE] [--codepage N] ITEMS_FILE")
            .arg(exportFormatChoice(ExportOutput::File)),
        QStringLiteral("--export %1 --output DIR [--game NAME] [--codepage N] ITEMS_FILE").arg(exportFormatChoice(ExportOutput::Folder)),
        QStringLiteral("--diff [--format text|json] [--codepage N] OLD_ITEMS_FILE NEW_ITEMS_FILE"),
        QStringLiteral("--compare ITEM[,ITEM...] [--format text|json] [--codepage N] ITEMS_FILE"),
        QStringLiteral("--tree ITEM [--quantity N] [--format text|json] [--codepage N] ITEMS_FILE"),
        QStringLiteral("--record [--label TEXT] [--game NAME] ITEMS_FILE"),
        QStringLiteral("--import [--game NAME] DIR..."),
        QStringLiteral("--versions [--game NAME] [ITEMS_FILE]"),
        QStringLiteral("--history ITEM [--format text|json] [--game NAME] [--codepage N] [ITEMS_FILE]"),
        QStringLiteral("--changes --from LABEL [--to LABEL] [--format text|json] [--game NAME] [--codepage N] [ITEMS_FILE]"),
    };
    QString usage;
    for (const QString &form : forms) {
        // The first form gets "Usage: " and every later one "   or: ", of the same width, so the
        // forms line up.
        usage += (usage.isEmpty() ? QCoreApplication::translate("CommandLine", "Usage: ") : QCoreApplication::translate("CommandLine", "   or: ")) + ProgramName
            + QLatin1Char(' ') + form + QLatin1Char('\n');
    }
    // The lines after the forms say which commands open a window and which need no display.
    return usage + QCoreApplication::translate("CommandLine", 
        "\n"
        "Viewer for the item database of Karvellan.\n"
        "\n"
        "Without --export, --diff, --compare or --tree the window opens on ITEMS_FILE,\n"
        "or on the items file it had open last time. The others open no window and\n"
        "need no display; each reads the itemcreations.dat beside each items file.\n");
}

QString detailsText()
{
    QString pages;
    // One line per supported code page, its number right-aligned in four places, filling %1 of the
    // text below; the 0 line follows them.
    for (const SupportedCodePage &page : SupportedCodePages())
        pages += QStringLiteral("  %1  %2\n").arg(page.codePage, 4).arg(CodePageDisplayName(page));
    return QCoreApplication::translate("CommandLine", 
               "\n"
               "--export writes every record of ITEMS_FILE in file order: ItemIndex, every\n"
               "field of the record by name in record order (texts decoded with the game's\n"
               "code page) and the recipe the item's card shows. JSON is an array of one\n"
               "object per item, its \"Recipe\" null for an item without one; CSV (RFC 4180,\n"
               "UTF-8) has a header row and the recipe as the columns RecipeIngredient1 ...\n"
               "RecipeReqIntellect, empty for an item without one. With --output the file is\n"
               "replaced only when the export succeeded.\n"
               "\n"
               "--export wiki writes a MediaWiki table (class \"wikitable sortable\"): the\n"
               "number, both names and the --columns, one row per item, game text that the\n"
               "wiki would read as markup kept in <nowiki>. --export wiki-infobox writes one\n"
               "template call per item, {{Item|number=...|name=...|...}}, each after a\n"
               "comment line with the item's page name.\n"
               "\n"
               "--export html writes a web catalogue into the folder DIR: an index of the\n"
               "items (searchable, sortable), a page per item, the pictures; it opens from\n"
               "disk in any browser. DIR is created if missing; an existing DIR is replaced\n"
               "only when it is empty or holds a catalogue written by this viewer.\n"
               "--languages PRIMARY,ALTERNATE (language tags such as de,en) marks the game's\n"
               "texts with their languages; the catalogue remembers them for the next export.\n"
               "With two or more versions of its game in the history store (the items file's\n"
               "folder, or --game NAME), each item's page has a History section.\n"
               "--query EXPR writes only the items that EXPR keeps, in file order, as the\n"
               "window's find field finds them (the window's filters play no part). EXPR is\n"
               "terms separated by spaces, all of which must hold: FIELD OP NUMBER compares\n"
               "a number field as the export writes it (price>=1000, reqlevel<30; OP one of\n"
               "= != < <= > >=); FIELD:TEXT looks for TEXT in a text field in any case and\n"
               "with or without accents (description:dwarves); has:recipe, is:draft and\n"
               "is:smithing; any other word is looked for in both names, and digits also\n"
               "find the item of that number. FIELD is ItemIndex or a field's name as the\n"
               "export writes it, in any case. Double quotes keep a phrase together:\n"
               "name:\"iron sword\".\n"
               "\n"
               "--diff compares two versions of the game's items file record by record by\n"
               "ItemIndex, with the recipes: items added, removed and changed, each changed\n"
               "field as \"Field: old \u2192 new\" (recipe fields as Recipe.Ingredient1 ...).\n"
               "\n"
               "--compare shows up to 8 items side by side, the first the reference: one row\n"
               "per record field that is not 0 (texts: not empty) in one of them, by its\n"
               "export name, then the recipe and the \"Used in\" counts. Amounts show their\n"
               "difference to the reference in brackets: \"12 (+5)\", \"3 (\u2212" "2)\", \"7 (=)\".\n"
               "JSON: {\"Items\": [...], \"Names\": [...], \"Rows\": [{\"Field\", \"Values\"}]}.\n"
               "\n"
               "--tree prints the ways the game's files describe to make ITEM (its\n"
               "components, each of its drafts with the draft's components, its recipe),\n"
               "expanded all the way down, with the count of each for --quantity (1 to\n"
               "9999, default 1), then the totals: the raw materials, following the first\n"
               "way of each item, and the plans (drafts) needed. Recipes record no\n"
               "quantities. An item met again on its own path is marked (cycle), one past\n"
               "16 levels (deeper).\n"
               "\n"
               "--record keeps ITEMS_FILE and its recipes as the newest version of its game\n"
               "(the items file's folder, or --game NAME) in the history store, storing only\n"
               "the items that changed; --import records folders that each hold an items.dat,\n"
               "oldest first, labelled by folder name. --versions lists the recorded versions,\n"
               "--history an item's changes version by version, and --changes what --diff\n"
               "prints between the versions labelled --from and --to (default: the newest).\n"
               "The store is history.sqlite in the user's data folder (on Linux\n"
               "$XDG_DATA_HOME/Karvellan/KV Item Viewer/).\n"
               "\n"
               "Code pages for --codepage:\n"
               "%1"
               "     0  automatic: the one Windows uses for the system's language\n"
               "\n"
               "A file whose length is not a whole number of records is read up to its last\n"
               "whole record, with a warning on standard error.\n"
               "\n"
               "Exit status: 0 done (--diff: no differences), 1 --diff found differences,\n"
               "2 trouble (a file that can't be read or written, a wrong option).\n")
        .arg(pages);
}

// Standard output that was closed before the program started: every write
// fails, as it would on the closed descriptor.
class ClosedOutput : public QIODevice
{
public:
    // Opened at once, so write() reaches writeData and fails there with an error string, instead
    // of failing because the device is not open.
    ClosedOutput() { open(QIODevice::WriteOnly); }

protected:
    // Never read; reading fails too.
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override
    {
        // EBADF's message is what a write to the closed descriptor would report, so the message
        // said for standard output reads the same.
        setErrorString(QString::fromLocal8Bit(std::strerror(EBADF)));
        return -1;
    }
};

// An Error command carries only its message, which RunCommand prints; every other field keeps its
// default.
CommandLine error(const QString &message)
{
    CommandLine command;
    command.action = CommandLine::Action::Error;
    command.text = message;
    return command;
}

// A relative path is made absolute against the current folder at parse time, then given native
// separators.
QString absoluteNative(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

QStringList ArgumentsOf(int argc, char **argv)
{
    QStringList arguments;
#ifdef Q_OS_WIN
    // argv holds the arguments in the ANSI code page, which can't spell every
    // path; the wide command line can.
    int count = 0;
    // CommandLineToArgvW splits the wide command line by the Windows rules, and its array is freed
    // with LocalFree; when it fails, argv is used as below.
    if (LPWSTR *wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments.append(QString::fromWCharArray(wide[i]));
        LocalFree(wide);
        return arguments;
    }
#endif
    // Elsewhere the arguments are decoded from the local 8-bit encoding.
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Finds the --ui-language value by hand, without the parser. One or two dashes work, with the
// value as the next argument or after '='. The last one given wins, scanning stops at "--", and
// the result is empty when none is given.
QString CommandLineUiLanguage(const QStringList &arguments)
{
    QString choice;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        // One dash is dropped: "--ui-language=pl" becomes "-ui-language=pl", and mid(13), the
        // length of "-ui-language=", leaves "pl".
        if (argument.startsWith(QLatin1String("--")))
            argument.remove(0, 1);
        // The option as the very last argument, with no value after it, is ignored.
        if (argument == QLatin1String("-ui-language") && i + 1 < arguments.size())
            choice = arguments[++i];
        else if (argument.startsWith(QLatin1String("-ui-language=")))
            choice = argument.mid(13);
    }
    return choice;
}

// Options are checked in order, and the first problem found is returned as an Error; help and
// version are answered before any option's value is checked.
CommandLine ParseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's own options are written with one dash ("-platform offscreen").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                                        QCoreApplication::translate("CommandLine", "Displays this help."));
    parser.addOption(helpOption);
    // Qt's version option, answered below with the program's own text.
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption exportOption(QStringLiteral("export"),
                                          QCoreApplication::translate("CommandLine", "Write every item of ITEMS_FILE as %1.").arg(ExportFormatTitles()),
                                          exportFormatChoice());
    const QCommandLineOption queryOption(QStringLiteral("query"),
                                         QCoreApplication::translate("CommandLine", "With --export: only the items EXPR keeps (see below)."),
                                         QStringLiteral("EXPR"));
    const QCommandLineOption outputOption(QStringLiteral("output"),
                                          QCoreApplication::translate("CommandLine", "With --export: write to FILE instead of standard output (html: the folder)."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption diffOption(QStringLiteral("diff"),
                                        QCoreApplication::translate("CommandLine", "Print what NEW_ITEMS_FILE changed against OLD_ITEMS_FILE."));
    const QCommandLineOption formatOption(
        QStringLiteral("format"), QCoreApplication::translate("CommandLine", "With --diff, --compare or --tree: text (the default) or JSON."),
        QStringLiteral("text|json"));
    const QCommandLineOption compareOption(QStringLiteral("compare"),
                                           QCoreApplication::translate("CommandLine", "Print the items of ITEMS_FILE side by side."),
                                           QStringLiteral("ITEM[,ITEM...]"));
    const QCommandLineOption treeOption(QStringLiteral("tree"),
                                        QCoreApplication::translate("CommandLine", "Print how ITEM is made, all the way down, with totals."),
                                        QStringLiteral("ITEM"));
    const QCommandLineOption quantityOption(QStringLiteral("quantity"),
                                            QCoreApplication::translate("CommandLine", "With --tree: how many to make (1 to 9999; default 1)."),
                                            QStringLiteral("N"));
    const QCommandLineOption codePageOption(QStringLiteral("codepage"),
                                            QCoreApplication::translate("CommandLine", "The Windows code page of the game's texts (see below)."),
                                            QStringLiteral("N"));
    const QCommandLineOption columnsOption(
        QStringLiteral("columns"),
        QCoreApplication::translate("CommandLine", "With --export wiki: the columns after the number and the names (fields by export name, Recipe)."),
        QStringLiteral("NAME,..."));
    const QCommandLineOption templateOption(
        QStringLiteral("wiki-template"),
        QCoreApplication::translate("CommandLine", "With --export wiki-infobox: the template each item calls (default %1).").arg(DefaultWikiTemplate()),
        QStringLiteral("NAME"));
    const QCommandLineOption languagesOption(
        QStringLiteral("languages"),
        QCoreApplication::translate("CommandLine",
                                    "With --export html: the languages of the game's texts, primary then alternate, "
                                    "as language tags (BCP 47), such as de,en. The catalogue remembers them."),
        QStringLiteral("PRIMARY,ALTERNATE"));
    const QCommandLineOption uiLanguageOption(
        QStringLiteral("ui-language"),
        QCoreApplication::translate("CommandLine",
                                    "The language of these texts and of the catalogue's pages: de, pl or en "
                                    "(default: the system's)."),
        QStringLiteral("de|pl|en"));
    parser.addOptions({exportOption, queryOption, outputOption, diffOption, compareOption, treeOption, quantityOption,
                       formatOption, codePageOption, columnsOption, templateOption, languagesOption, uiLanguageOption});
    // The history commands' options; --game, which the html export also accepts, is read by name
    // below and is not added here.
    parser.addOptions(HistoryOptions());
    // The application object takes these itself; they only have to pass here.
    for (const char *name : {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                             "qwindowicon", "qwindowtitle", "session", "style", "stylesheet", "display", "geometry"}) {
        // Registered hidden so that parse() accepts them and the help does not list them; these
        // take a value, as in -platform offscreen.
        QCommandLineOption qtOption(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }
    for (const char *name : {"reverse", "widgetcount"}) {
        // These two take no value.
        QCommandLineOption qtOption(QString::fromLatin1(name));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }

    // An unknown option, or one missing its value, ends here with Qt's message.
    if (!parser.parse(arguments))
        return error(parser.errorText());

    // Help is answered before any value is checked, so --help with a wrong --codepage still prints
    // the help.
    if (parser.isSet(helpOption)) {
        CommandLine command;
        command.action = CommandLine::Action::Help;
        QString options = parser.helpText();
        // Qt's text starts with its own usage line and an empty one; its
        // "Options:" heading (in Qt's own translation) and the options follow.
        options = options.mid(options.indexOf(QLatin1String("\n\n")) + 2);
        // The program's usage lines, then Qt's option list, then the details.
        command.text = usageText() + QLatin1Char('\n') + options + detailsText();
        return command;
    }
    if (parser.isSet(versionOption)) {
        CommandLine command;
        command.action = CommandLine::Action::Version;
        // KV_VERSION is a string literal joined to this text at compile time.
        command.text = QStringLiteral("KV Item Viewer " KV_VERSION "\n");
        return command;
    }

    CommandLine command;
    const QStringList files = parser.positionalArguments();
    // CommandLineUiLanguage has already read the value; a wrong one becomes an error here.
    if (parser.isSet(uiLanguageOption) && !i18n::IsUiLanguage(parser.value(uiLanguageOption)))
        return error(QCoreApplication::translate("CommandLine", "--ui-language: \"%1\" is no language of the viewer; "
                                                                "use de, pl or en.")
                         .arg(parser.value(uiLanguageOption)));
    // Set only when given; RunCommand reads an unset code page as 0, the system's. 0 is taken as
    // it is; any other number must be supported and available on this system.
    if (parser.isSet(codePageOption)) {
        const QString value = parser.value(codePageOption);
        bool isNumber = false;
        const int codePage = value.toInt(&isNumber);
        if (!isNumber || (codePage != 0 && !IsSupportedCodePage(codePage)))
            return error(QCoreApplication::translate("CommandLine", "--codepage: \"%1\" is not a supported code page; see --help.").arg(value));
        if (codePage != 0 && !IsCodePageAvailable(codePage))
            return error(QCoreApplication::translate("CommandLine", "--codepage: code page %1 is not available on this system.").arg(codePage));
        command.viewer.codePage = codePage;
    }
    QString historyError;
    // History commands are recognised before the export, diff, compare and tree options are looked
    // at; an error found while recognising one is returned as an Error.
    if (std::optional<HistoryRequest> history = ParseHistoryCommand(parser, files, historyError)) {
        if (!historyError.isEmpty())
            return error(historyError);
        command.action = CommandLine::Action::History;
        // The history request carries its own files, so the checks below are skipped.
        command.history = std::move(*history);
        return command;
    }
    const bool exporting = parser.isSet(exportOption);
    const bool comparing = parser.isSet(diffOption);
    const bool sideBySide = parser.isSet(compareOption);
    const bool tree = parser.isSet(treeOption);
    QStringList commands;
    // The actions set, in a fixed order. With more than one, the first two are named, so --tree
    // with --export reads "--export and --tree can't be used together".
    for (const auto &[set, name] : {std::pair{exporting, "--export"}, std::pair{comparing, "--diff"},
                                    std::pair{sideBySide, "--compare"}, std::pair{tree, "--tree"}}) {
        if (set)
            commands.append(QString::fromLatin1(name));
    }
    if (commands.size() > 1)
        return error(QCoreApplication::translate("CommandLine", "%1 and %2 can't be used together.").arg(commands[0], commands[1]));
    // Options that belong to one action are refused without it, before their values are read.
    if (parser.isSet(outputOption) && !exporting)
        return error(QCoreApplication::translate("CommandLine", "--output goes with --export only."));
    if (parser.isSet(queryOption) && !exporting)
        return error(QCoreApplication::translate("CommandLine", "--query goes with --export only."));
    if (parser.isSet(formatOption) && !comparing && !sideBySide && !tree)
        return error(QCoreApplication::translate("CommandLine", "--format goes with --diff, --compare or --tree only."));
    if (parser.isSet(quantityOption) && !tree)
        return error(QCoreApplication::translate("CommandLine", "--quantity goes with --tree only."));
    // The one format setting serves --diff, --compare and --tree alike.
    if (parser.isSet(formatOption)) {
        const QString format = parser.value(formatOption);
        if (format == QLatin1String("text"))
            command.diffFormat = DiffFormat::Text;
        else if (format == QLatin1String("json"))
            command.diffFormat = DiffFormat::Json;
        else
            return error(QCoreApplication::translate("CommandLine", "--format: unknown format \"%1\"; use text or json.").arg(format));
    }

    if (exporting) {
        const QString name = parser.value(exportOption);
        const ExportFormatInfo *format = FindExportFormat(name);
        // The name is looked up as typed; an unknown one gets an error that lists every format's
        // name.
        if (!format)
            return error(QCoreApplication::translate("CommandLine", "--export: unknown format \"%1\"; use %2.").arg(name, ExportFormatNames()));
        command.exportFormat = format->format;
        // A folder export (the catalogue) needs --output and can't write to standard output.
        const bool catalogue = format->output == ExportOutput::Folder;
        if (catalogue && !parser.isSet(outputOption))
            return error(QCoreApplication::translate("CommandLine", "--export %1 needs --output DIR.").arg(name));
        if (parser.isSet(outputOption)) {
            command.outputFile = parser.value(outputOption);
            // An empty value such as --output= is refused here rather than taken as no file.
            if (command.outputFile.isEmpty())
                return error(QCoreApplication::translate("CommandLine", "--output: the file name is empty."));
            // A name that means standard output leaves outputFile empty, which RunCommand takes as
            // writing to `out`.
            if (IsStandardOutputName(command.outputFile)) {
                if (catalogue)
                    return error(QCoreApplication::translate("CommandLine", "--output: the catalogue is a folder, not standard output."));
                command.outputFile.clear();
            }
        }
        if (parser.isSet(queryOption)) {
            // Parsed here, so a wrong expression stops the command before any file is read.
            command.query = ItemQuery::parse(parser.value(queryOption));
            if (!command.query->isValid())
                return error(QCoreApplication::translate("CommandLine", "--query: %1.").arg(command.query->error()->message));
        }
        if (parser.isSet(columnsOption)) {
            if (format->format != ExportFormat::Wiki)
                return error(QCoreApplication::translate("CommandLine", "--columns goes with --export wiki only."));
            // Empty parts are skipped and each name trimmed, so "Name, Price,," gives Name and
            // Price.
            command.columns = parser.value(columnsOption).split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (QString &column : command.columns)
                column = column.trimmed();
            // The first name UnknownWikiColumn does not know is named in the error.
            if (const QString unknown = UnknownWikiColumn(command.columns); !unknown.isEmpty())
                return error(QCoreApplication::translate("CommandLine", "--columns: no column \"%1\"; use a field's export name or Recipe.").arg(unknown));
        }
        if (parser.isSet(templateOption)) {
            if (format->format != ExportFormat::WikiInfobox)
                return error(QCoreApplication::translate("CommandLine", "--wiki-template goes with --export wiki-infobox only."));
            // Trimmed before the check, so spaces around the name are allowed.
            command.wikiTemplate = parser.value(templateOption).trimmed();
            if (!IsWikiTemplateName(command.wikiTemplate))
                return error(QCoreApplication::translate("CommandLine", "--wiki-template: \"%1\" is not a template name.").arg(command.wikiTemplate));
        }
        if (parser.isSet(languagesOption)) {
            if (!catalogue)
                return error(QCoreApplication::translate("CommandLine", "--languages goes with --export html only."));
            const QString value = parser.value(languagesOption);
            // Empty parts are kept, so "de,,en" is three tags and "de" is one, and both are
            // refused; " de , en " passes once trimmed.
            command.languages = value.split(QLatin1Char(','));
            for (QString &tag : command.languages)
                tag = tag.trimmed();
            if (command.languages.size() != 2
                || !std::all_of(command.languages.begin(), command.languages.end(), [](const QString &tag) { return IsLanguageTag(tag); }))
                return error(QCoreApplication::translate("CommandLine", "--languages: \"%1\" is not two language tags (BCP 47), such as de,en.").arg(value));
        }
        // For the catalogue, --game names the game whose history the pages show; it is accepted
        // with html only.
        if (parser.isSet(QStringLiteral("game"))) {
            if (!catalogue)
                return error(QCoreApplication::translate("CommandLine", "--game goes with --export html only."));
            command.gameName = parser.value(QStringLiteral("game"));
            if (command.gameName.isEmpty())
                return error(QCoreApplication::translate("HistoryCommand", "--game: the name is empty."));
        }
        // Checked last, so an option's own error is given before a wrong file count.
        if (files.size() != 1)
            return error(QCoreApplication::translate("CommandLine", "--export takes one items file, %1 given.").arg(files.size()));
        command.action = catalogue ? CommandLine::Action::ExportCatalogue : CommandLine::Action::Export;
        command.viewer.itemsFile = absoluteNative(files.constFirst());
        return command;
    }
    // --compare reads its item list. --tree reads one item, then reads --quantity only when the
    // item was understood, so the item's error comes first.
    if (sideBySide || tree) {
        const QString option = sideBySide ? QStringLiteral("--compare") : QStringLiteral("--tree");
        QString message;
        if (sideBySide) {
            message = ParseCompareItems(parser.value(compareOption), command.items);
        } else {
            qint32 item = 0;
            message = ParseTreeItem(parser.value(treeOption), item);
            // Holds the one item, which RunCommand reads as items.front().
            command.items = {item};
            if (message.isEmpty() && parser.isSet(quantityOption))
                message = ParseTreeQuantity(parser.value(quantityOption), command.quantity);
        }
        if (!message.isEmpty())
            return error(message);
        if (files.size() != 1)
            return error(QCoreApplication::translate("CommandLine", "%1 takes one items file, %2 given.").arg(option).arg(files.size()));
        command.action = sideBySide ? CommandLine::Action::Compare : CommandLine::Action::Tree;
        command.viewer.itemsFile = absoluteNative(files.constFirst());
        return command;
    }
    if (comparing) {
        // Exactly two files: the old one first, the new one second.
        if (files.size() != 2)
            return error(QCoreApplication::translate("CommandLine", "--diff takes two items files, old and new, %1 given.").arg(files.size()));
        command.action = CommandLine::Action::Diff;
        command.oldItemsFile = absoluteNative(files.at(0));
        command.newItemsFile = absoluteNative(files.at(1));
        return command;
    }

    // No action option means the window, with at most one file; without one, itemsFile is left
    // unset.
    if (files.size() > 1)
        return error(QCoreApplication::translate("CommandLine", "The window opens one items file, %1 given.").arg(files.size()));
    command.action = CommandLine::Action::Window;
    if (!files.isEmpty())
        command.viewer.itemsFile = absoluteNative(files.constFirst());
    return command;
}

// Runs one parsed command against the given devices. Status 2 stands for any trouble this function
// reports itself, and 1 for a --diff that found differences.
int RunCommand(const CommandLine &command, QIODevice &out, QIODevice &err)
{
    // Every message is one line, prefixed with the program's name and written as UTF-8.
    const auto say = [&err](const QString &line) {
        err.write((ProgramName + QStringLiteral(": ") + line + QLatin1Char('\n')).toUtf8());
    };
    // Set once a failure of standard output has been said, so finish does not say it twice.
    bool outputFailed = false;
    const auto sayOutputFailed = [&](const QString &reason) {
        outputFailed = true;
        say(QCoreApplication::translate("CommandLine", "can't write standard output: %1").arg(reason));
    };
    // What went to standard output is only known to be written once flushed.
    const auto finish = [&](int status) {
        // Only a QFileDevice is flushed here; ClosedOutput is not one, and its failures show where
        // a write is made. A failed flush turns even status 0 or 1 into 2.
        auto *file = qobject_cast<QFileDevice *>(&out);
        if (!outputFailed && file && (!file->flush() || file->error() != QFileDevice::NoError)) {
            sayOutputFailed(file->errorString());
            return 2;
        }
        return status;
    };
    const auto warn = [&say](const QStringList &warnings) {
        for (const QString &warning : warnings)
            say(QCoreApplication::translate("CommandLine", "warning: %1").arg(warning));
    };
    const auto print = [&](const QByteArray &bytes) {
        // A short write counts as a failure too.
        if (out.write(bytes) == bytes.size())
            return true;
        sayOutputFailed(out.errorString());
        return false;
    };

    // An unset --codepage is 0, the system's code page.
    const int codePage = command.viewer.codePage.value_or(0);
    const GameTextCodec codec = codePage == 0 ? GameTextCodec::system() : GameTextCodec(codePage);

    // Every branch returns its status; Error and Window fall out of the switch to the message
    // after it.
    const auto run = [&]() -> int {
        switch (command.action) {
        case CommandLine::Action::Help:
        case CommandLine::Action::Version:
            return print(command.text.toUtf8()) ? 0 : 2;
        case CommandLine::Action::Error:
        case CommandLine::Action::Window:
            break;
        case CommandLine::Action::Export: {
            ExportRequest request;
            request.itemsFile = command.viewer.itemsFile;
            request.format = command.exportFormat;
            request.columns = command.columns;
            // Left at the request's default unless --wiki-template was given.
            if (!command.wikiTemplate.isEmpty())
                request.wikiTemplate = command.wikiTemplate;
            std::optional<QueryMatcher> matcher;
            // A copy of the query, so its version terms can be resolved on it while `command`
            // stays const.
            std::optional<ItemQuery> query = command.query;
            // Version terms are answered from the history store (command.historyStore, else the
            // default path) for this items file; a store that can't answer them stops the export
            // with status 2.
            if (query && query->hasVersionTerms()) {
                const QString historyError = query->resolveVersionTerms(HistoryTermItems(
                    command.historyStore.isEmpty() ? VersionStore::defaultPath() : command.historyStore,
                    request.itemsFile));
                if (!historyError.isEmpty()) {
                    say(QCoreApplication::translate("CommandLine", "--query: %1").arg(historyError));
                    return 2;
                }
            }
            // An empty query sets no filter.
            if (query && !query->isEmpty()) {
                matcher.emplace(*query, codec);
                // The matcher is captured by reference and outlives the export call below.
                request.keep = [&matcher](qint32 itemIndex, const ItemRecord &record, const CreationRecord *recipe) {
                    return matcher->matches(itemIndex, record, recipe != nullptr);
                };
            }
            // Without --output the export goes to `out`, with the translated name "standard
            // output" passed for it; otherwise ExportItemsToFile writes the named file.
            const ExportOutcome outcome =
                command.outputFile.isEmpty()
                    ? ExportItems(request, codec, out, QCoreApplication::translate("CommandLine", "standard output"))
                    : ExportItemsToFile(request, codec, command.outputFile);
            if (outcome.noRecipesFile)
                say(QCoreApplication::translate("CommandLine", "warning: %1").arg(noRecipesFileMessage(command.viewer.itemsFile)));
            warn(outcome.warnings);
            if (!outcome.ok) {
                // A write error on standard output gets the same message as a failed print and
                // marks it as said, so finish adds none.
                if (command.outputFile.isEmpty() && !outcome.writeError.isEmpty())
                    sayOutputFailed(outcome.writeError);
                else
                    say(outcome.errorMessage);
                return 2;
            }
            return 0;
        }
        case CommandLine::Action::ExportCatalogue:
            // The query is passed only when it is not empty; nullptr leaves the catalogue without
            // a filter.
            return RunCatalogueExport(command.viewer.itemsFile, command.outputFile, codePage,
                                      command.query && !command.query->isEmpty() ? &*command.query : nullptr,
                                      command.languages, command.gameName,
                                      command.historyStore.isEmpty() ? VersionStore::defaultPath() : command.historyStore,
                                      say);
        case CommandLine::Action::Diff: {
            const DiffOutcome outcome = CompareItemFiles(command.oldItemsFile, command.newItemsFile, codec);
            // Warnings are said first, even for a comparison that then failed.
            warn(outcome.warnings);
            if (!outcome.ok) {
                say(outcome.errorMessage);
                return 2;
            }
            const QByteArray text =
                command.diffFormat == DiffFormat::Json ? DiffAsJson(outcome.diff) : DiffAsText(outcome.diff);
            if (!print(text))
                return 2;
            // 0 for no differences and 1 for some, after the report has been printed.
            return outcome.diff.isEmpty() ? 0 : 1;
        }
        case CommandLine::Action::History:
            // The store path is chosen as for the export: the one given, else VersionStore's
            // default.
            return RunHistoryCommand(command.history,
                                     command.historyStore.isEmpty() ? VersionStore::defaultPath()
                                                                    : command.historyStore,
                                     codec, out, say);
        case CommandLine::Action::Compare:
        case CommandLine::Action::Tree: {
            // --compare and --tree are handled alike: warnings first, then the error or the
            // output.
            const CommandOutcome outcome =
                command.action == CommandLine::Action::Compare
                    ? RunCompareCommand(command.viewer.itemsFile, command.items, command.diffFormat, codec)
                    : RunTreeCommand(command.viewer.itemsFile, command.items.front(), command.quantity,
                                     command.diffFormat, codec);
            warn(outcome.warnings);
            if (!outcome.ok) {
                say(outcome.errorMessage);
                return 2;
            }
            // The output is printed only after the action succeeded; a failed print gives status
            // 2.
            return print(outcome.output) ? 0 : 2;
        }
        }
        // An Error command prints its parse message; Window has nothing to run here and is refused
        // with status 2.
        say(command.action == CommandLine::Action::Error ? command.text
                                                         : QCoreApplication::translate("CommandLine", "The window is not started here."));
        return 2;
    };
    // finish runs after the action, so buffered output is flushed and a failed flush changes the
    // status.
    return finish(run());
}

bool StandardOutputWasClosed()
{
    // Worked out once. On POSIX the first call moves /dev/null onto descriptor 1, after which the
    // check would find it open, so later calls return the kept answer.
    static const bool closed = [] {
#ifdef Q_OS_WIN
        // _fileno gives a negative number when stdout has no stream behind it.
        return _fileno(stdout) < 0;
#else
        // A closed standard output would be the number the next file opened
        // gets (the application object opens some), and what is meant for
        // standard output would go into that file: the number is taken by
        // /dev/null, and writes fail as they would have.
        const bool wasClosed = fcntl(STDOUT_FILENO, F_GETFD) == -1 && errno == EBADF;
        // /dev/null is opened write-only, the way standard output is used.
        if (wasClosed) {
            const int null = ::open("/dev/null", O_WRONLY);
            // When open() itself got descriptor 1, /dev/null is already in place and stays open;
            // when open() fails, nothing changes.
            if (null >= 0 && null != STDOUT_FILENO) {
                ::dup2(null, STDOUT_FILENO);
                ::close(null);
            }
        }
        return wasClosed;
#endif
    }();
    return closed;
}

// Runs a command on the process's own standard output and error and returns its exit status.
int RunCommandOnStandardStreams(const CommandLine &command)
{
#ifdef Q_OS_WIN
    // Exports are bytes: CSV's CR LF must not become CR CR LF, and the
    // messages end their lines as on every other system.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    const bool stdoutClosed = StandardOutputWasClosed();
    QFile err;
    // Unbuffered, so each message reaches standard error as it is written; if even this can't be
    // opened, the status is 2 and nothing is said.
    if (!err.open(fileno(stderr), QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 2;
    if (stdoutClosed) {
        // Every write to standard output then fails with the message of a closed descriptor.
        ClosedOutput out;
        return RunCommand(command, out, err);
    }
    QFile out;
    // Buffered: RunCommand's finish flushes it and reports a failed flush.
    if (!out.open(fileno(stdout), QIODevice::WriteOnly)) {
        // Written straight to standard error, since no `say` exists yet; the reason is encoded in
        // the local 8-bit encoding, not in UTF-8 as `say` writes.
        err.write("kv-item-viewer: can't write standard output: " + out.errorString().toLocal8Bit() + '\n');
        return 2;
    }
    return RunCommand(command, out, err);
}

} // namespace kv
