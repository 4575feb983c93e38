#include "app/OvlNutriImportApp.h"
#include "core/Language.h"
#include "platform/MemorySettingsStore.h"
#include "platform/WideText.h"
#include "platform/WindowsRegistry.h"
#include "tests/support/ProcessEnvironment.h"
#include "tests/support/RecordingMessageSink.h"
#include "tests/support/StartupFixture.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace ovl {
namespace {

// The Ovalane keys as an installation writes them, in the real registry of the wine prefix.
// Only this test writes them, and it removes them at the end.
class OvalaneKeys {
public:
    OvalaneKeys() { Remove(); }
    ~OvalaneKeys() { Remove(); }
    OvalaneKeys(const OvalaneKeys&) = delete;
    OvalaneKeys& operator=(const OvalaneKeys&) = delete;

    static void SetDword(const std::string& path, const std::string& name, DWORD value) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, text::Cp1252ToWide(path).c_str(), 0, nullptr,
                                  0, KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, text::Cp1252ToWide(name).c_str(), 0, REG_DWORD,
                       reinterpret_cast<const BYTE*>(&value), sizeof value);
        RegCloseKey(key);
    }
    static void Remove() {
        for (const wchar_t* path : {L"SOFTWARE\\Varnel", L"SOFTWARE\\WOW6432Node\\Varnel"})
            RegDeleteTreeW(HKEY_LOCAL_MACHINE, path);
    }
};

const char* const kOwner = "SOFTWARE\\Varnel\\Ovalane\\ovl\\Propri\xE9taire\\R\xE9seau";
const char* const kService = "SOFTWARE\\WOW6432Node\\Varnel\\Ovalane\\ovl\\Config\\OVLSRV";

// The start-up reads the installation's keys from the real registry: the owner type under
// its accented path, and whether the Ovalane server service runs here.
TEST(WindowsStartup, TheLocalDataSourceFollowsTheOvalaneKeys) {
    test::StartupDatabases databases(test::Backend::Sqlite);
    test::SetEnv("OVLNUTRI_CENTRAL", databases.CentralConnect());
    const struct {
        const char* name;
        DWORD ownerType; // 0: no owner key
        bool servicePresent;
        const char* localDsn;
    } cases[] = {
        {"no Ovalane key", 0, false, "OVL"},
        {"a network workstation", 1, false, "OVLLAN"},
        {"the machine that runs the server service", 1, true, "OVL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OvalaneKeys keys;
        if (c.ownerType != 0)
            OvalaneKeys::SetDword(kOwner, "Type", c.ownerType);
        if (c.servicePresent)
            OvalaneKeys::SetDword(kService, "OvlServeur Service Present", 1);
        MemorySettingsStore settings;
        settings.WriteInt("Config", "Conditions Accepted", 1);
        WindowsRegistry registry;
        test::RecordingMessageSink messages;
        AppEnvironment env;
        env.settings = &settings;
        env.registry = &registry;
        env.messages = &messages;
        env.lockFolder = databases.Folder().Path();
        CovlnutriimportApp app(env);
        struct Accept : TermsGate {
            bool AcceptTerms(int) override { return true; }
        } accept;
        ASSERT_EQ(app.Start({}, accept), CovlnutriimportApp::StartResult::Ready)
            << testing::PrintToString(messages.m_messages);
        EXPECT_EQ(app.LocalDsn(), c.localDsn);
        EXPECT_TRUE(messages.m_messages.empty());
        app.ShutDown();
    }
    test::UnsetEnv("OVLNUTRI_CENTRAL");
    SetLanguage(0);
}

} // namespace
} // namespace ovl
