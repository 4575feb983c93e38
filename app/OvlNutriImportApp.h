#pragma once

#include "caches/CacheSet.h"
#include "central/StatusChecks.h"
#include "core/MessageSink.h"
#include "local/NutriIngredSet.h"
#include "platform/Connection.h"
#include "platform/Registry.h"
#include "platform/SettingsStore.h"
#include "platform/SingleInstance.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ovl {

class ProdCacheLoader;
class ProgressObserver;

namespace test {
class AppInternals;
}

// The terms-of-use step of the start-up: the window shows the dialog in first-use mode, the
// command line refuses unless the terms were accepted before.
class TermsGate {
public:
    virtual ~TermsGate() = default;
    // True when the user accepts the terms now.
    virtual bool AcceptTerms(int languageIndex) = 0;
};

// What the start-up needs from the machine; tests give temporary ones.
struct AppEnvironment {
    SettingsStore* settings = nullptr;
    const Registry* registry = nullptr;
    MessageSink* messages = nullptr;
    std::filesystem::path lockFolder = SingleInstance::DefaultFolder();
    // Whether the workstation runs a server edition of Windows.
    bool serverEdition = false;
    // In the window on Windows: the local database's open may ask the user for missing
    // details over this window. The command line and the central connection never ask.
    db::NativeHandle connectPromptParent = nullptr;
};

// The program's spine: it holds the two connections, the language, the status values and
// the installation's account for the whole run, and runs the start-up and shut-down.
class CovlnutriimportApp {
public:
    enum class StartResult { Ready, AnotherInstance, CentralFailed, LocalFailed, TermsRefused };

    explicit CovlnutriimportApp(AppEnvironment environment);
    ~CovlnutriimportApp();
    CovlnutriimportApp(const CovlnutriimportApp&) = delete;
    CovlnutriimportApp& operator=(const CovlnutriimportApp&) = delete;

    // Runs the start-up up to the main window, in order: single instance, command line,
    // settings, central database, local database, language, terms of use.
    StartResult Start(const std::vector<std::string>& args, TermsGate& terms);
    // Frees the caches and closes both connections.
    void ShutDown();

    // The application-wide caches, each built on first use. A failed build raises the
    // database error and leaves the slot empty, so the next use builds again.
    CacheProvider& Caches() const { return *m_pCaches; }
    // The next get-or-build of the product cache reports its progress to `observer`
    // (nullptr: to none), which may cancel it.
    void SetProgressObserver(ProgressObserver* observer);

    // The product cache built in the background, for the window (CacheSet): it starts on a
    // thread and a central connection of its own, unless the cache is built or being built.
    void StartProdCacheLoad();
    // Whether the product cache is built or being built: the window's runs hold it, the
    // command line's build it only for a search.
    bool HoldsProdCache() const {
        return m_pCaches && (m_pCaches->HasProdCache() || m_pCaches->ProdCacheLoad());
    }
    const ProdCacheLoader* ProdCacheLoad() const {
        return m_pCaches ? m_pCaches->ProdCacheLoad() : nullptr;
    }
    bool FinishProdCacheLoad() { return m_pCaches->FinishProdCacheLoad(); }
    void CancelProdCacheLoad();

    // The program's own settings.
    SettingsStore& Settings() { return *m_env.settings; }
    MessageSink& Messages() { return *m_env.messages; }

    // Read-only views of the run's state, for the layers above the application object.
    db::Connection& CentralDb() const { return *m_pCentralDb; }
    bool HasCentralDb() const { return m_pCentralDb != nullptr; }
    db::Connection& LocalDb() const { return *m_pLocalDb; }
    bool HasLocalDb() const { return m_pLocalDb != nullptr; }
    int Language() const { return m_nLangue; }
    int AccountId() const { return m_nAccountId; }
    int DatabaseType() const { return m_nDatabaseType; }
    int TestDatabase() const { return m_nTestDatabase; }
    const CentralStatus& Status() const { return m_status; }
    const std::string& ServerName() const { return m_status.m_strServerName; }
    const std::string& SrvDsn() const { return m_strSrvDsn; }
    const std::string& LocalDsn() const { return m_strLocalDsn; }
    bool RemoteDesktop() const { return m_bRemoteDesktop; }
    // The driver's text of the database error that made the start-up fail, for the
    // administrator; empty when the failure was a refused check.
    const std::string& StartFailure() const { return m_strStartFailure; }

    static constexpr const char* kMutexName = "ovlnutriimportUniqueInstance261";

private:
    void ParseCommandLine(const std::vector<std::string>& args);
    void ReadSettings();
    bool OpenCentralDatabase();
    bool OpenLocalDatabase();
    bool PrepareLocalDatabase();
    void ChooseLocalDsn();
    void ReadLanguage();
    void BuildFirstCache();

    friend class test::AppInternals;

    CentralStatus m_status; // m_bCentralV12, m_nCentralRelease, m_strServerName
    std::string m_strSrvDsn;
    int m_nDatabaseType = 1;
    // The seven cache slots, made once both connections and the language are known.
    std::unique_ptr<CacheSet> m_pCaches;
    int m_nAccountId = -1;
    // Kept open for the whole run; opening it creates the local connection, which it owns.
    // Made when the local connect string is known.
    std::optional<CNutriIngredSet> m_rsNutriIngred;
    int m_nLangue = 0;
    int m_nTestDatabase = 0;
    std::unique_ptr<db::Connection> m_pCentralDb;
    db::Connection* m_pLocalDb = nullptr;

    // Process-wide values of the start-up.
    std::string m_strLocalDsn; // g_strLocalDsn: "OVL" or "OVLLAN"
    bool m_bServerEdition = false;
    bool m_bRemoteDesktop = false;

    std::string m_strStartFailure;
    // The central connect string the run opened, for the connections of a background build.
    std::string m_strCentralConnect;

    AppEnvironment m_env;
    SingleInstance m_instance;
};

} // namespace ovl
