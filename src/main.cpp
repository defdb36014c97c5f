#include "frame/Startup.h"
#include "frame/TApplication.h"
#include "cli/CommandLine.h"

#include <QFile>

#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char *argv[])
{
    // The command line is read before any application object exists: help,
    // version, exports and comparisons need no display.
    const kv::CommandLine command = kv::ParseCommandLine(kv::ArgumentsOf(argc, argv));
    if (command.action != kv::CommandLine::Action::Window) {
#ifdef Q_OS_WIN
        // Exports are bytes: CSV's CR LF must not become CR CR LF.
        _setmode(_fileno(stdout), _O_BINARY);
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
