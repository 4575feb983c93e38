#pragma once

#include "app/OvlNutriImportApp.h"

#include <memory>

namespace ovl::test {

// What the start-up tests look at inside the application object: whether each connection
// is held, which no accessor shows without dereferencing it.
class AppInternals {
public:
    explicit AppInternals(const CovlnutriimportApp& app) : m_app(app) {}
    const db::Connection* CentralDb() const { return m_app.m_pCentralDb.get(); }
    const db::Connection* LocalDb() const { return m_app.m_pLocalDb; }

    // Takes the central connection from the application, which then holds none, and gives
    // it back.
    static std::unique_ptr<db::Connection> TakeCentralDb(CovlnutriimportApp& app) {
        return std::move(app.m_pCentralDb);
    }
    static void GiveCentralDb(CovlnutriimportApp& app, std::unique_ptr<db::Connection> central) {
        app.m_pCentralDb = std::move(central);
    }

private:
    const CovlnutriimportApp& m_app;
};

// For one scope the application holds no central connection, as after losing it; the
// connection itself stays alive for the caches built over it and is given back at the end.
class CentralDbWithdrawn {
public:
    explicit CentralDbWithdrawn(CovlnutriimportApp& app)
        : m_app(app), m_pCentralDb(AppInternals::TakeCentralDb(app)) {}
    ~CentralDbWithdrawn() { AppInternals::GiveCentralDb(m_app, std::move(m_pCentralDb)); }
    CentralDbWithdrawn(const CentralDbWithdrawn&) = delete;
    CentralDbWithdrawn& operator=(const CentralDbWithdrawn&) = delete;

private:
    CovlnutriimportApp& m_app;
    std::unique_ptr<db::Connection> m_pCentralDb;
};

} // namespace ovl::test
