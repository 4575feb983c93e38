#pragma once

#include "app/AppActions.h"
#include "app/OvlNutriImportApp.h"
#include "core/MessageSink.h"
#ifdef _WIN32
#include "platform/RegistrySettingsStore.h"
#include "platform/WindowsRegistry.h"
#else
#include "platform/IniSettingsStore.h"
#include "platform/RegistryFile.h"
#endif

#include <functional>
#include <string>
#include <vector>

namespace ovl {

// The machine's own stores: the user's profile and the registry on Windows, the files that
// stand in for them elsewhere.
#ifdef _WIN32
using UserSettings = RegistrySettingsStore;
using InstallationRegistry = WindowsRegistry;
#else
using UserSettings = IniSettingsStore;
using InstallationRegistry = RegistryFile;
#endif

// Where the program is put together, for the command line and the window alike: the
// user's settings, the installation's registry, the application object and its actions.
class AppRoot {
public:
    // `settingsProblem` is told when the settings file cannot be read or written.
    // `connectPromptParent`: the window over which the local database's open may ask the
    // user for missing details (the window's start-up on Windows), or none.
    AppRoot(MessageSink& messages, std::function<void(const std::string&)> settingsProblem,
            db::NativeHandle connectPromptParent = nullptr);
    AppRoot(const AppRoot&) = delete;
    AppRoot& operator=(const AppRoot&) = delete;

    // The start-up of the application object; `startupArgs` are switches such as "/DB:name".
    CovlnutriimportApp::StartResult Start(const std::vector<std::string>& startupArgs,
                                          TermsGate& terms);

    CovlnutriimportApp& App() { return m_app; }
    AppActions& Actions() { return m_actions; }
    SettingsStore& Settings() { return m_settings; }

private:
    static AppEnvironment Environment(SettingsStore& settings, const Registry& registry,
                                      MessageSink& messages, db::NativeHandle connectPromptParent);

    UserSettings m_settings;
    InstallationRegistry m_registry;
    CovlnutriimportApp m_app;
    AppActions m_actions;
};

} // namespace ovl
