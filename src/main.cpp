#include "frame/Startup.h"
#include "frame/TApplication.h"
#include "cli/CommandLine.h"

#include <QFile>

#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <qt_windows.h>
#endif

int main(int argc, char *argv[])
{
    // The command line is read before any application object exists: help,
    // version, exports and comparisons need no display.
    const kv::CommandLine command = kv::ParseCommandLine(kv::ArgumentsOf(argc, argv));
    if (command.action != kv::CommandLine::Action::Window) {
#ifdef Q_OS_WIN
#ifdef KV_WINDOWS_GUI
        // The window program has no console of its own: a command typed at a
        // prompt prints on that prompt's console. Redirected output (a pipe, a
        // file) is kept as it was given.
        if (GetStdHandle(STD_OUTPUT_HANDLE) == nullptr && AttachConsole(ATTACH_PARENT_PROCESS)) {
            std::freopen("CONOUT$", "w", stdout);
            std::freopen("CONOUT$", "w", stderr);
        }
#endif
        // Exports are bytes: CSV's CR LF must not become CR CR LF, and the
        // messages end their lines as on every other system.
        _setmode(_fileno(stdout), _O_BINARY);
        _setmode(_fileno(stderr), _O_BINARY);
#endif
        QFile out;
        QFile err;
        if (!out.open(fileno(stdout), QIODevice::WriteOnly) || !err.open(fileno(stderr), QIODevice::WriteOnly))
            return 2;
        const int status = kv::RunCommand(command, out, err);
        out.flush();
        err.flush();
        return status;
    }

    TApplication app(argc, argv);
    return RunViewer(app, command.viewer);
}
