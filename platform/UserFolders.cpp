/*
 * Finds the folder for the user's settings. A non-empty XDG_CONFIG_HOME wins on every platform,
 * Windows included; otherwise Windows uses the roaming application-data folder and other systems
 * use .config under the home folder.
 */
#include "platform/UserFolders.h"

#include <cstdlib>
#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace ovl {

namespace {

#ifdef _WIN32

// The roaming application-data folder of the user.
std::filesystem::path AppDataFolder() {
    // An APPDATA that is set but empty counts as unset, and the result is the current folder ".".
    const wchar_t* appData = _wgetenv(L"APPDATA");
    return appData && *appData ? std::filesystem::path(appData) : std::filesystem::path(".");
}

#else

std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    // Without a usable HOME, the password entry of the real user id gives the home folder; the
    // result is "." when even that is missing.
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? entry->pw_dir : ".";
}

#endif

} // namespace

std::filesystem::path UserConfigFolder() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && *configHome)
        return configHome;
#ifdef _WIN32
    return AppDataFolder();
#else
    return HomeFolder() / ".config";
#endif
}

} // namespace ovl
