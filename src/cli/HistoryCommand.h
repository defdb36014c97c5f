#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QCommandLineParser;
class QIODevice;

// The commands of the history store: --record, --import, --versions,
// --history and --changes.

namespace kv {

class GameTextCodec;

struct HistoryRequest {
    enum class Kind { Record, Import, Versions, History, Changes };
    Kind kind = Kind::Record;
    QString gameName;   // --game; empty: the items file's folder, or the only game
    QString label;      // --record: --label
    QStringList paths;  // --record: the items file; --import: the folders; others: an optional items file
    qint32 item = 0;    // --history
    QString fromLabel;  // --changes
    QString toLabel;    // empty: the newest version
    bool json = false;  // --format json
};

// The options the history commands add to the program's.
QList<QCommandLineOption> HistoryOptions();

// Reads a history command from the parsed line: none when the line names
// none; otherwise the request, or the one-line error in `error`.
std::optional<HistoryRequest> ParseHistoryCommand(const QCommandLineParser &parser, const QStringList &files,
                                                  QString &error);

// Runs it against the store at `storePath`; gives the exit status (0 done,
// for --changes 0 no differences and 1 differences, 2 trouble).
int RunHistoryCommand(const HistoryRequest &request, const QString &storePath, const GameTextCodec &codec,
                      QIODevice &out, const std::function<void(const QString &line)> &say);

} // namespace kv
