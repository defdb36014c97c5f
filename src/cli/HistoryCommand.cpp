/*
 * Parses and runs the history commands (--record, --import, --versions, --history, --changes),
 * which read or write a version store. HistoryOptions declares their options. ParseHistoryCommand
 * checks how the set options combine and builds a HistoryRequest, or gives nothing when no history
 * command or history option is set. RunHistoryCommand opens the store, for writing with --record
 * and --import and for reading otherwise, prints results to `out`, and reports every problem
 * through `say`. It returns 0 when done, 1 when --changes finds differences, and 2 on any trouble.
 */
#include "HistoryCommand.h"

#include "LoadedGame.h"
#include "data/GameText.h"
#include "history/GameFiles.h"
#include "history/ItemVersions.h"
#include "history/VersionStore.h"

#include <QCoreApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QIODevice>

#include <algorithm>

namespace kv {
namespace {

// Long imports tell how far they got, after this long.
constexpr qint64 ImportProgressAfterMs = 1000;

// Resolves relative paths against the current directory and turns the separators into the
// platform's own, backslashes on Windows.
QString absoluteNative(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// The order matters: named[0] is the first command set in this order, and the error messages name
// it.
const char *const CommandNames[] = {"record", "import", "versions", "history", "changes"};

} // namespace

// --history takes the item as its value and the other four commands are plain switches. --label,
// --game, --from and --to each take a value.
QList<QCommandLineOption> HistoryOptions()
{
    return {
        QCommandLineOption(QStringLiteral("record"),
                           QCoreApplication::translate("HistoryCommand", "Record ITEMS_FILE and its recipes as the game's newest version.")),
        QCommandLineOption(QStringLiteral("import"),
                           QCoreApplication::translate("HistoryCommand", "Record the versions kept as folders DIR..., oldest first.")),
        QCommandLineOption(QStringLiteral("versions"), QCoreApplication::translate("HistoryCommand", "List the game's recorded versions.")),
        QCommandLineOption(QStringLiteral("history"), QCoreApplication::translate("HistoryCommand", "Print ITEM's changes, version by version."),
                           QStringLiteral("ITEM")),
        QCommandLineOption(QStringLiteral("changes"),
                           QCoreApplication::translate("HistoryCommand", "Print what changed between two recorded versions, as --diff does.")),
        QCommandLineOption(QStringLiteral("label"), QCoreApplication::translate("HistoryCommand", "With --record: the version's label."),
                           QStringLiteral("TEXT")),
        QCommandLineOption(QStringLiteral("game"), QCoreApplication::translate("HistoryCommand", "The game of the history store to use, by name."),
                           QStringLiteral("NAME")),
        QCommandLineOption(QStringLiteral("from"), QCoreApplication::translate("HistoryCommand", "With --changes: the older version's label."),
                           QStringLiteral("LABEL")),
        QCommandLineOption(QStringLiteral("to"),
                           QCoreApplication::translate("HistoryCommand", "With --changes: the newer version's label (default: the newest)."),
                           QStringLiteral("LABEL")),
    };
}

// A failure is signalled by a non-empty `error`, not by the optional. Even on error a request
// comes back, so the caller knows a history command was meant.
std::optional<HistoryRequest> ParseHistoryCommand(const QCommandLineParser &parser, const QStringList &files,
                                                  QString &error)
{
    QStringList named;
    for (const char *name : CommandNames) {
        if (parser.isSet(QString::fromLatin1(name)))
            named.append(QStringLiteral("--") + QString::fromLatin1(name));
    }
    // Fails when `option` is set but `with` is not among the named commands.
    const auto onlyWith = [&](const char *option, const QString &with) {
        if (parser.isSet(QString::fromLatin1(option)) && !named.contains(with)) {
            error = QCoreApplication::translate("HistoryCommand", "--%1 goes with %2 only.").arg(QString::fromLatin1(option), with);
            return false;
        }
        return true;
    };
    // With no history command, a history option on its own is an error. The one exception is
    // --game together with --export.
    if (named.isEmpty()) {
        // --game alone belongs to the history commands too; --export takes
        // it for the catalogue's history.
        for (const char *option : {"label", "from", "to", "game"}) {
            if (parser.isSet(QString::fromLatin1(option))
                && !(qstrcmp(option, "game") == 0 && parser.isSet(QStringLiteral("export")))) {
                error = qstrcmp(option, "game") == 0
                    ? QCoreApplication::translate("HistoryCommand", "--game goes with a history command (--record, --import, --versions, "
                                                                    "--history, --changes) or --export html only.")
                    : QCoreApplication::translate("HistoryCommand", "--%1 goes with a history command (--record, --import, --versions, --history,"
                                                                    " --changes) only.")
                          .arg(QString::fromLatin1(option));
                // An empty request rather than nullopt, so the error set just above is reported.
                return HistoryRequest{};
            }
        }
        return std::nullopt;
    }
    HistoryRequest request;
    // The other actions are appended after the history commands, so named[0] stays the history
    // command. For example, --versions --tree gives "--versions and --tree can't be used
    // together."
    for (const char *other : {"export", "diff", "compare", "tree"}) {
        if (parser.isSet(QString::fromLatin1(other)))
            named.append(QStringLiteral("--") + QString::fromLatin1(other));
    }
    // This also catches two history commands at once, such as --record --import.
    if (named.size() > 1) {
        error = QCoreApplication::translate("HistoryCommand", "%1 and %2 can't be used together.").arg(named[0], named[1]);
        return request;
    }
    if (!onlyWith("label", QStringLiteral("--record")) || !onlyWith("from", QStringLiteral("--changes"))
        || !onlyWith("to", QStringLiteral("--changes")))
        return request;
    // These options belong to the other actions, and none of them has a meaning here.
    for (const char *option : {"output", "query", "quantity"}) {
        if (parser.isSet(QString::fromLatin1(option))) {
            error = QCoreApplication::translate("HistoryCommand", "--%1 doesn't go with %2.").arg(QString::fromLatin1(option), named[0]);
            return request;
        }
    }
    // The value is empty when --game is not set. An empty name later means the game is found by
    // folder or as the store's only game.
    request.gameName = parser.value(QStringLiteral("game"));
    if (parser.isSet(QStringLiteral("game")) && request.gameName.isEmpty()) {
        error = QCoreApplication::translate("HistoryCommand", "--game: the name is empty.");
        return request;
    }
    // Only --history and --changes print in a format. Without --format, json stays false and the
    // output is text.
    if (parser.isSet(QStringLiteral("format"))) {
        const QString format = parser.value(QStringLiteral("format"));
        if (named[0] != QLatin1String("--history") && named[0] != QLatin1String("--changes")) {
            error = QCoreApplication::translate("HistoryCommand", "--format doesn't go with %1.").arg(named[0]);
            return request;
        }
        if (format != QLatin1String("text") && format != QLatin1String("json")) {
            error = QCoreApplication::translate("HistoryCommand", "--format: unknown format \"%1\"; use text or json.").arg(format);
            return request;
        }
        request.json = format == QLatin1String("json");
    }
    // Paths are made absolute before the checks for each command. The later steps rely on them
    // through paths.constFirst().
    for (const QString &file : files)
        request.paths.append(absoluteNative(file));

    const QString &command = named[0];
    if (command == QLatin1String("--record")) {
        request.kind = HistoryRequest::Kind::Record;
        request.label = parser.value(QStringLiteral("label"));
        // Because of the else-if chain, only one error is kept: an empty label is reported before
        // a wrong file count. Leaving --label out is accepted here.
        if (parser.isSet(QStringLiteral("label")) && request.label.trimmed().isEmpty())
            error = QCoreApplication::translate("HistoryCommand", "--label: the label is empty.");
        else if (files.size() != 1)
            error = QCoreApplication::translate("HistoryCommand", "--record takes one items file, %1 given.").arg(files.size());
    } else if (command == QLatin1String("--import")) {
        request.kind = HistoryRequest::Kind::Import;
        if (files.isEmpty())
            error = QCoreApplication::translate("HistoryCommand", "--import takes one or more folders, each holding an items.dat; none given.");
    } else {
        if (files.size() > 1)
            error = QCoreApplication::translate("HistoryCommand", "%1 takes at most one items file, %2 given.").arg(command).arg(files.size());
        if (command == QLatin1String("--versions")) {
            request.kind = HistoryRequest::Kind::Versions;
        } else if (command == QLatin1String("--history")) {
            request.kind = HistoryRequest::Kind::History;
            const QString item = parser.value(QStringLiteral("history"));
            if (!ParseItemNumber(item, request.item))
                error = QCoreApplication::translate("HistoryCommand", "--history: \"%1\" is not an item number.").arg(item);
        } else {
            request.kind = HistoryRequest::Kind::Changes;
            request.fromLabel = parser.value(QStringLiteral("from"));
            request.toLabel = parser.value(QStringLiteral("to"));
            // When --to is missing, toLabel stays empty, which at run time means the newest
            // version.
            if (!parser.isSet(QStringLiteral("from")))
                error = QCoreApplication::translate("HistoryCommand", "--changes needs --from LABEL.");
        }
    }
    return request;
}

namespace {

// The game a reading command asks about: by name, by the items file's
// folder, or the store's only game.
std::optional<GameInfo> gameToRead(VersionStore &store, const HistoryRequest &request, QString &error)
{
    // A --game name wins over the items file's folder. The folder is taken from the first path
    // only.
    std::optional<GameInfo> game;
    if (!request.gameName.isEmpty()) {
        game = store.gameNamed(request.gameName);
    } else if (!request.paths.isEmpty()) {
        game = store.gameByFolder(GameFolderOf(request.paths.constFirst()));
    } else {
        // When the listing fails, games is empty and the code falls through to the store's own
        // message below.
        const std::optional<std::vector<GameInfo>> games = store.games();
        // Only a store holding exactly one game can be read without naming the game.
        if (games && games->size() == 1)
            return games->front();
        if (games) {
            error = games->empty()
                ? QCoreApplication::translate("HistoryCommand", "History store \"%1\": no version has been recorded yet.").arg(store.path())
                : QCoreApplication::translate("HistoryCommand", "The history store holds %1 games: name one with --game NAME, or give its items file.")
                      .arg(games->size());
            return std::nullopt;
        }
    }
    // A name or folder the store does not know, or a failed listing, gives the store's own error
    // message.
    if (!game)
        error = store.errorMessage();
    return game;
}

// A negative field width pads the label on the right, so the columns line up. With labels "1.0"
// and "1.10.2", the width is 6 and "1.0" becomes "1.0   ", followed by two spaces. The time is
// shown in local time.
QString versionLine(const VersionInfo &version, int labelWidth)
{
    return QStringLiteral("%1  recorded %2  added %3, changed %4, removed %5\n")
        .arg(version.label, -labelWidth)
        .arg(version.recordedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")))
        .arg(version.counts.added)
        .arg(version.counts.changed)
        .arg(version.counts.removed);
}

// One folder to import, with its items file's modification time, which sets the import order.
struct Import {
    QString folder;
    QString itemsFile;
    QDateTime modified;
};

} // namespace

int RunHistoryCommand(const HistoryRequest &request, const QString &storePath, const GameTextCodec &codec,
                      QIODevice &out, const std::function<void(const QString &line)> &say)
{
    const auto print = [&](const QByteArray &bytes) {
        // A short write counts as a failure, the same as an error.
        if (out.write(bytes) == bytes.size())
            return true;
        say(QCoreApplication::translate("HistoryCommand", "can't write standard output: %1").arg(out.errorString()));
        return false;
    };
    const bool writing = request.kind == HistoryRequest::Kind::Record || request.kind == HistoryRequest::Kind::Import;

    // The folders to import are checked before anything is recorded.
    std::vector<Import> imports;
    // Every folder is checked before the store is opened, so a single bad folder means nothing is
    // recorded.
    if (request.kind == HistoryRequest::Kind::Import) {
        for (const QString &folder : request.paths) {
            const QString itemsFile = folder + QDir::separator() + QStringLiteral("items.dat");
            const QFileInfo items(itemsFile);
            if (!QFileInfo(folder).isDir() || !items.isFile()) {
                say(QCoreApplication::translate("HistoryCommand", "--import: \"%1\" is no folder holding an items.dat.").arg(folder));
                return 2;
            }
            imports.push_back({folder, itemsFile, items.lastModified()});
        }
        // Versions are recorded in order of the items file's modification time, not the order
        // given on the command line. The sort is stable, so files with equal times keep their
        // command-line order. For example, folders given as "v2 v1", where v1's items.dat is
        // older, are recorded as v1 then v2.
        std::stable_sort(imports.begin(), imports.end(),
                         [](const Import &a, const Import &b) { return a.modified < b.modified; });
    }

    VersionStore store;
    if (!store.open(storePath, writing)) {
        say(store.errorMessage());
        return 2;
    }

    if (writing) {
        // For --record, paths holds exactly one file once parsing succeeded. For --import, the
        // folder is the oldest one after sorting.
        const QString folder = request.kind == HistoryRequest::Kind::Record
            ? GameFolderOf(request.paths.constFirst())
            : GameFolderOf(imports.front().folder);
        const std::optional<GameInfo> game = store.gameForRecording(folder, request.gameName);
        if (!game) {
            say(store.errorMessage());
            return 2;
        }
        QElapsedTimer clock;
        clock.start();
        // With --record, imports is empty, so max(0, 1) makes the loop run once on the single
        // file. With --import, it runs once per folder.
        for (size_t i = 0; i < std::max<size_t>(imports.size(), 1); ++i) {
            const QString itemsFile = imports.empty() ? request.paths.constFirst() : imports[i].itemsFile;
            // An imported version takes its folder's last name as its label, so ".../1.4" is
            // labelled "1.4".
            const QString label = imports.empty() ? request.label : QFileInfo(imports[i].folder).fileName();
            const RecordFileOutcome outcome = RecordItemsFile(store, game->id, itemsFile, label);
            if (!outcome.ok) {
                say(outcome.errorMessage);
                return 2;
            }
            const RecordResult &result = outcome.result;
            // A file matching a version already recorded is reported, not treated as an error, and
            // the status stays 0.
            const QString line = result.alreadyRecorded
                ? QCoreApplication::translate("HistoryCommand", "Already recorded as \"%1\": %2\n").arg(result.version.label, CountsText(result.counts))
                : QCoreApplication::translate("HistoryCommand", "Recorded \"%1\": %2\n").arg(result.version.label, CountsText(result.counts));
            if (!print(line.toUtf8()))
                return 2;
            // Progress goes to `say`, never to `out`. It appears only for imports of two or more
            // folders, and only after each version recorded once more than a second has passed.
            if (imports.size() > 1 && clock.elapsed() > ImportProgressAfterMs)
                say(QCoreApplication::translate("HistoryCommand", "imported %1 of %2 versions").arg(i + 1).arg(imports.size()));
        }
        return 0;
    }

    QString error;
    const std::optional<GameInfo> game = gameToRead(store, request, error);
    if (!game) {
        say(error);
        return 2;
    }
    switch (request.kind) {
    case HistoryRequest::Kind::Versions: {
        const std::optional<std::vector<VersionInfo>> versions = store.versions(game->id);
        if (!versions) {
            say(store.errorMessage());
            return 2;
        }
        // Two passes: the first finds the widest label and the second prints every line padded to
        // that width.
        int width = 0;
        for (const VersionInfo &version : *versions)
            width = std::max(width, int(version.label.size()));
        QString text;
        for (const VersionInfo &version : *versions)
            text += versionLine(version, width);
        return print(text.toUtf8()) ? 0 : 2;
    }
    case HistoryRequest::Kind::History: {
        const std::optional<ItemVersionHistory> history = ItemHistoryOf(store, game->id, request.item, codec);
        if (!history) {
            say(store.errorMessage());
            return 2;
        }
        // An item found in no recorded version is an error with status 2, not empty output.
        if (history->entries.empty()) {
            say(QCoreApplication::translate("HistoryCommand", "--history: item %1 is in no recorded version of the game.").arg(request.item));
            return 2;
        }
        return print(request.json ? ItemHistoryAsJson(*history) : ItemHistoryAsText(*history)) ? 0 : 2;
    }
    case HistoryRequest::Kind::Changes: {
        const std::optional<VersionInfo> from = store.versionByLabel(game->id, request.fromLabel);
        // When --from is unknown, --to is never looked up, so the store's message below is about
        // --from.
        const std::optional<VersionInfo> to = !from ? std::nullopt
            : request.toLabel.isEmpty()            ? store.newestVersion(game->id)
                                                   : store.versionByLabel(game->id, request.toLabel);
        if (!to) {
            say(store.errorMessage());
            return 2;
        }
        ItemDiff diff;
        if (!CompareVersions(store, *from, *to, codec, diff, error)) {
            say(error);
            return 2;
        }
        if (!print(request.json ? DiffAsJson(diff) : DiffAsText(diff)))
            return 2;
        // As with --diff: 0 when the versions match, 1 when they differ.
        return diff.isEmpty() ? 0 : 1;
    }
    // Both writing kinds have already returned in the writing branch above.
    case HistoryRequest::Kind::Record:
    case HistoryRequest::Kind::Import:
        break;
    }
    return 2;
}

} // namespace kv
