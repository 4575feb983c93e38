#include "core/CentralConnectString.h"

#include <cstdlib>

namespace ovl {

namespace {

struct Endpoint {
    const char* server;
    const char* port;
    const char* account;
    const char* password;
    const char* database;
};

// Set by the build (CMake cache variables); no password is kept in the sources.
constexpr Endpoint kEndpoints[] = {
    {OVL_CENTRAL0_SERVER, OVL_CENTRAL0_PORT, OVL_CENTRAL0_UID, OVL_CENTRAL0_PWD, "ovlcentral"},
    {OVL_CENTRAL1_SERVER, OVL_CENTRAL1_PORT, OVL_CENTRAL1_UID, OVL_CENTRAL1_PWD,
     OVL_CENTRAL1_DATABASE},
    {OVL_CENTRAL2_SERVER, OVL_CENTRAL2_PORT, OVL_CENTRAL2_UID, OVL_CENTRAL2_PWD, "ovlcentral"},
};

} // namespace

std::string CentralConnectString(int testDatabase) {
    if (const char* override = std::getenv("OVLNUTRI_CENTRAL"); override && *override)
        return override;
    if (testDatabase < 0 || testDatabase > 2)
        return {};
    const Endpoint& e = kEndpoints[testDatabase];
    return EndpointConnectString({e.server, e.port, e.account, e.password, e.database});
}

std::string EndpointConnectString(const CentralEndpoint& endpoint) {
    // CHARSET=latin1 is asked for here: left out, the connection learns only once connected
    // that the driver is MariaDB's and connects again to ask for it, which costs a whole
    // connection, with the driver's session statements, at every start.
    return "DRIVER={MySQL ODBC 8.0 ANSI Driver};SERVER={" + endpoint.server +
           "};UID=" + endpoint.account + ";PWD=" + endpoint.password +
           ";DATABASE=" + endpoint.database + ";PORT=" + endpoint.port +
           ";DYNAMIC_CURSOR=1;AUTO_RECONNECT=1;CHARSET=latin1";
}

} // namespace ovl
