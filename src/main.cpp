#include "frame/Startup.h"
#include "frame/TApplication.h"
#include "platform/DisplayGuard.h"
#include "cli/CommandLine.h"
#include "i18n/UiLanguage.h"

#include <QCoreApplication>

#include <cstdio>
#include <optional>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

int main(int argc, char *argv[])
{
    // The command line is read before the window's application object
    // exists: help, version, exports and comparisons need no display. Its
    // texts are translated, which needs an application object of the core.
    const QStringList arguments = kv::ArgumentsOf(argc, argv);
    kv::StandardOutputWasClosed();
    std::optional<QCoreApplication> core(std::in_place, argc, argv);
    kv::i18n::ApplyUiChoice(kv::CommandLineUiLanguage(arguments));
    const kv::CommandLine command = kv::ParseCommandLine(arguments);
    if (command.action != kv::CommandLine::Action::Window) {
#if defined(Q_OS_WIN) && defined(KV_WINDOWS_GUI)
        // The window program has no console of its own: a command typed at a
        // prompt prints on that prompt's console. Redirected output (a pipe, a
        // file) is kept as it was given.
        if (GetStdHandle(STD_OUTPUT_HANDLE) == nullptr && AttachConsole(ATTACH_PARENT_PROCESS)) {
            std::freopen("CONOUT$", "w", stdout);
            std::freopen("CONOUT$", "w", stderr);
        }
#endif
        return kv::RunCommandOnStandardStreams(command);
    }

    const QByteArray noDisplay = DisplayGuard::noDisplayLine();
    core.reset();
    DisplayGuard guard(noDisplay);
    TApplication app(argc, argv);
    guard.release();
    return RunViewer(app, command.viewer);
}
