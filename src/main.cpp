#include "frame/Startup.h"
#include "frame/TApplication.h"
#include "platform/DisplayGuard.h"
#include "cli/CommandLine.h"

int main(int argc, char *argv[])
{
    // The command line is read before any application object exists: help,
    // version, exports and comparisons need no display.
    const kv::CommandLine command = kv::ParseCommandLine(kv::ArgumentsOf(argc, argv));
    if (command.action != kv::CommandLine::Action::Window)
        return kv::RunCommandOnStandardStreams(command);

    DisplayGuard guard;
    TApplication app(argc, argv);
    guard.release();
    return RunViewer(app, command.viewer);
}
