/*
 * Support for the link benchmarks: one class counts the server's statements on a direct
 * connection, and a function builds a connect string that reaches the server through the proxy's
 * port with the program's own driver options.
 */
#include "bench/LinkSupport.h"

#include "core/CentralConnectString.h"
#include "platform/Statement.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace ovl::bench {

long QuestionCounter::Read() {
    db::Statement statement(m_db);
    statement.ExecDirect("SHOW GLOBAL STATUS LIKE 'Questions'");
    std::string text;
    // The status row has two columns, the variable's name and its value; the count is the second.
    if (!statement.Fetch() || !statement.GetText(2, text))
        throw std::runtime_error("the server does not count its statements");
    // The readings take off 0, 1, 2… in turn, so the difference between two readings in a row
    // leaves out the one statement the first reading added.
    return std::stol(text) - m_nOwn++; // each reading counts itself
}

std::string ProgramConnectString(const std::string& connect, int port) {
    // The endpoint's own string, without the override the benchmark itself sets.
    unsetenv("OVLNUTRI_CENTRAL");
    std::istringstream endpoint(CentralConnectString(0));
    std::string options;
    for (std::string part; std::getline(endpoint, part, ';');) {
        std::string key = part.substr(0, part.find('='));
        // Keys are uppercased, so "Server=x" and "SERVER=x" are both dropped; any part without '='
        // is its own key and is kept.
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (!part.empty() && key != "DRIVER" && key != "SERVER" && key != "UID" && key != "PWD" &&
            key != "DATABASE" && key != "PORT")
            options += part + ";";
    }
    // The given connect string comes first, then the kept options, then the port last.
    return connect + options + "PORT=" + std::to_string(port) + ";";
}

} // namespace ovl::bench
