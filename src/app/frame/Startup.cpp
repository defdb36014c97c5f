#include "frame/Startup.h"

#include "frame/TApplication.h"
#include "frame/MainFrame.h"

#include <QCoreApplication>
#include <exception>

int RunViewer(TApplication &app, const kv::ViewerOptions &options, std::unique_ptr<kv::SettingsStore> settings)
{
    try {
        // A page given on the command line holds for this run only; the
        // window leaves the stored choice as it is.
        MainFrame window(options.itemsFile, std::move(settings), nullptr, options.codePage);
        window.showWindow();
        return app.exec();
    } catch (const std::exception &error) {
        TApplication::showException(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        TApplication::showException(QCoreApplication::translate("TApplication", "Unexpected error."));
    }
    // A viewer that never came up has failed, for whoever started it.
    return 1;
}
