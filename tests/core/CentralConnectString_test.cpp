#include "core/CentralConnectString.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace ovl {
namespace {

// The central server may be a round trip away, and each connection costs its handshake and
// the driver's session statements. An endpoint's connect string asks for latin1 itself, so
// the connection is made once; without it the connection is made twice, the second time to
// ask for latin1 once the driver is known. Each connection reads the SQL mode once.
TEST(CentralConnectStringTest, AnEndpointIsConnectedOnceAndInLatin1) {
    const test::TestDatabase server(test::Backend::MariaDb);
    if (!server.SkipReason().empty())
        GTEST_SKIP() << server.SkipReason();
    std::string reason;
    const CentralEndpoint endpoint{"127.0.0.1", std::to_string(test::MariaDbTestPort(reason)),
                                   "ovltest", "ovltest", "information_schema"};
    const std::string connect = EndpointConnectString(endpoint);
    std::string withoutCharset = connect;
    withoutCharset.erase(withoutCharset.find(";CHARSET=latin1"), 15);
    const struct {
        const char* name;
        std::string connect;
        long connections;
    } cases[] = {{"the endpoint's", connect, 1}, {"without CHARSET", withoutCharset, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db::Connection central;
        central.Open(c.connect);
        EXPECT_EQ(central.ExecutedCount(), c.connections);
        EXPECT_EQ(
            test::QueryRows(central, "SELECT @@character_set_client, @@character_set_results"),
            "latin1|latin1|\n");
    }
}

} // namespace
} // namespace ovl
