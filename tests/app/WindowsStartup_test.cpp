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

// The Ovalane keys as the kitchen software, a 32-bit program, writes them: in the 32-bit view of
// the machine hive (SOFTWARE\WOW6432Node on 64-bit Windows), in the real registry of the wine
// prefix. A key may also be written into the 64-bit view only, where a 32-bit program must not
// see it. Only this test writes them, and it removes them at the end.
enum class View { Bits32, Bits64 };

class OvalaneKeys {
public:
    OvalaneKeys() { Remove(); }
    ~OvalaneKeys() { Remove(); }
    OvalaneKeys(const OvalaneKeys&) = delete;
    OvalaneKeys& operator=(const OvalaneKeys&) = delete;

    static void SetDword(View view, const std::string& path, const std::string& name,
                         DWORD value) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, text::Cp1252ToWide(path).c_str(), 0, nullptr,
                                  0, KEY_WRITE | Access(view), nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, text::Cp1252ToWide(name).c_str(), 0, REG_DWORD,
                       reinterpret_cast<const BYTE*>(&value), sizeof value);
        RegCloseKey(key);
    }
    static void Remove() {
        for (const View view : {View::Bits32, View::Bits64}) {
            HKEY software = nullptr;
            if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE", 0, KEY_ALL_ACCESS | Access(view),
                              &software) != ERROR_SUCCESS)
                continue;
            RegDeleteTreeW(software, L"Varnel");
            RegCloseKey(software);
        }
    }

private:
    static REGSAM Access(View view) {
        return view == View::Bits32 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
    }
};

// The paths the program reads, written as a 32-bit program opens them.
const char* const kConfig = "SOFTWARE\\Varnel\\Ovalane\\ovl\\Config";
const char* const kOwner = "SOFTWARE\\Varnel\\Ovalane\\ovl\\Propri\xE9taire\\R\xE9seau";
const char* const kService = "SOFTWARE\\Varnel\\Ovalane\\ovl\\Config\\OVLSRV";

// The start-up reads the installation's keys from the real registry, through the 32-bit view as
// the kitchen software wrote them: the database type, the owner type under its accented path,
// and whether the Ovalane server service runs here. Each case says which data source opens.
TEST(WindowsStartup, TheLocalDataSourceFollowsTheOvalaneKeysOfThe32BitView) {
    const struct {
        const char* name;
        test::Backend backend;
        View view;
        int databaseType; // -1: no value
        DWORD ownerType;  // 0: no owner key
        bool servicePresent;
        const char* localDsn; // OVL or OVLLAN, computed whatever the database type
        const char* opened;   // the data source the local connection opened
    } cases[] = {
        {"no Ovalane key", test::Backend::Sqlite, View::Bits32, -1, 0, false, "OVL", "OVL"},
        {"Access", test::Backend::Sqlite, View::Bits32, 1, 0, false, "OVL", "OVL"},
        {"a network workstation", test::Backend::Sqlite, View::Bits32, 1, 1, false, "OVLLAN",
         "OVLLAN"},
        {"the machine that runs the server service", test::Backend::Sqlite, View::Bits32, 1, 1,
         true, "OVL", "OVL"},
        {"SQL Server", test::Backend::MariaDb, View::Bits32, 0, 0, false, "OVL", "OVLSRV"},
        {"SQL Server on a network workstation", test::Backend::MariaDb, View::Bits32, 0, 1,
         false, "OVLLAN", "OVLSRV"},
        // Keys that only a 64-bit program would have written: not the kitchen's.
        {"SQL Server in the 64-bit view only", test::Backend::Sqlite, View::Bits64, 0, 0, false,
         "OVL", "OVL"},
        {"a network workstation in the 64-bit view only", test::Backend::Sqlite, View::Bits64, 1,
         1, false, "OVL", "OVL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::StartupDatabases databases(c.backend);
        if (!databases.SkipReason().empty())
            GTEST_SKIP() << databases.SkipReason();
        test::SetEnv("OVLNUTRI_CENTRAL", databases.CentralConnect());
        OvalaneKeys keys;
        if (c.databaseType >= 0)
            OvalaneKeys::SetDword(c.view, kConfig, "Database Type",
                                  static_cast<DWORD>(c.databaseType));
        if (c.ownerType != 0)
            OvalaneKeys::SetDword(c.view, kOwner, "Type", c.ownerType);
        if (c.servicePresent)
            OvalaneKeys::SetDword(c.view, kService, "OvlServeur Service Present", 1);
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
        EXPECT_EQ(app.DatabaseType() == 0 ? app.SrvDsn() : app.LocalDsn(), c.opened);
        EXPECT_TRUE(messages.m_messages.empty());
        app.ShutDown();
    }
    test::UnsetEnv("OVLNUTRI_CENTRAL");
    SetLanguage(0);
}

} // namespace
} // namespace ovl
