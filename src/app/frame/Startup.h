#pragma once

#include "cli/CommandLine.h"
#include "settings/RegistryIniFile.h"

#include <memory>

class TApplication;

// Builds the window and runs it. An exception while the window is built is
// shown through the message box wrapper, the application object still alive
// to show it, and the program ends with status 1.
// `settings` defaults to the user's own settings.
int RunViewer(TApplication &app, const kv::ViewerOptions &options,
              std::unique_ptr<kv::SettingsStore> settings = nullptr);
