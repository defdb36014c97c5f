/*
 * Runs the viewer's window until the event loop ends. An exception escaping the window's
 * construction or the loop is shown in an error box, and the function then returns 0.
 */
#include "Startup.h"

#include "TApplication.h"
#include "MainFrame.h"

#include "data/GameText.h"

#include <exception>
#include <optional>

int RunViewer(TApplication &app, const kv::ViewerOptions &options, std::unique_ptr<kv::SettingsStore> settings)
{
    try {
        // Outlives the window, which decodes with it.
        std::optional<kv::GameTextCodec> chosenCodec;
        // An absent code page and a code page of 0 both leave chosenCodec empty.
        if (options.codePage.value_or(0) != 0)
            chosenCodec.emplace(*options.codePage);
        MainFrame window(options.itemsFile, std::move(settings), nullptr,
                         chosenCodec ? *chosenCodec : kv::GameTextCodec::system());
        window.show();
        return app.exec();
    } catch (const std::exception &error) {
        TApplication::showException(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        TApplication::showException(QStringLiteral("Unexpected error."));
    }
    return 0;
}
