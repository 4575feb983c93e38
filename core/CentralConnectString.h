#pragma once

#include <string>

namespace ovl {

// The connect string of the central database for the endpoint selector ("Test Database").
// Endpoints 0, 1 and 2 are fixed at build time; any other selector gives an empty string,
// which fails to open. A non-empty OVLNUTRI_CENTRAL environment variable replaces the whole
// string, so the demo and the tests can point the program at their own databases.
std::string CentralConnectString(int testDatabase);

// Where one central MariaDB server is and the account the program uses on it.
struct CentralEndpoint {
    std::string server;
    std::string port;
    std::string account;
    std::string password;
    std::string database;
};

// The connect string of one endpoint, with the driver options the program needs.
std::string EndpointConnectString(const CentralEndpoint& endpoint);

} // namespace ovl
