#include "app/Startup.h"
#include "app/TApplication.h"
#include "cli/CommandLine.h"

#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The command line is read before any application object exists: help,
    // version, exports and comparisons need no display.
    const kv::CommandLine command = kv::ParseCommandLine(kv::ArgumentsOf(argc, argv));
    if (command.action != kv::CommandLine::Action::Window) {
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
