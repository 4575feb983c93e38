// Many installations starting at once against one central server: 1, 4 and 16 clients,
// each a process of its own with its own connections, build the product cache at the same
// moment against one MariaDB server. Prints each client's wall time and the rows per second
// the server delivered (all clients' rows over the slowest client's time), for the single
// read of the command line and for the ranged read of the window's background build.
// Run by scripts/bench.sh, which creates and fills the database.
#include "bench/BenchSupport.h"
#include "caches/ProdCacheLoader.h"
#include "caches/ProdSourceTexts.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

using namespace ovl;

namespace {

enum class Read { Single, Ranged };

// One client: connects and reads the supplier and source caches, says it is ready, waits for
// the start, builds, and reports its seconds. Runs in a child process.
double RunClient(const std::string& central, Read mode, int ready, int start) {
    db::Connection connection;
    connection.Open(central);
    CacheSet caches(connection, connection, 0, 1);
    const ProdSourceTexts texts = ProdSourceTexts::CopyOf(caches.ProvCache(), caches.SrcCache());
    char byte = 'r';
    if (write(ready, &byte, 1) != 1 || ::read(start, &byte, 1) != 1)
        throw std::runtime_error("the start signal was lost");
    return bench::SecondsOf([&] {
        if (mode == Read::Single) {
            caches.ProdCache();
            return;
        }
        ProdCacheLoader loader(central, 0, texts);
        loader.Wait();
        loader.Take();
    });
}

// The clients' seconds, in the order they finished.
std::vector<double> RunClients(const std::string& central, Read mode, int clients) {
    int ready[2], start[2], results[2];
    if (pipe(ready) != 0 || pipe(start) != 0 || pipe(results) != 0)
        throw std::runtime_error("no pipes");
    std::vector<pid_t> children;
    for (int i = 0; i < clients; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            double seconds = -1;
            try {
                seconds = RunClient(central, mode, ready[1], start[0]);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "client: %s\n", e.what());
            }
            const bool written = write(results[1], &seconds, sizeof seconds) == sizeof seconds;
            _exit(written && seconds >= 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    char byte = 0;
    for (int i = 0; i < clients; ++i)
        if (::read(ready[0], &byte, 1) != 1)
            throw std::runtime_error("a client did not get ready");
    const std::string go(static_cast<size_t>(clients), 'g');
    if (write(start[1], go.data(), go.size()) != static_cast<ssize_t>(go.size()))
        throw std::runtime_error("cannot start the clients");
    std::vector<double> seconds;
    for (int i = 0; i < clients; ++i) {
        double s = -1;
        if (::read(results[0], &s, sizeof s) != sizeof s || s < 0)
            throw std::runtime_error("a client failed");
        seconds.push_back(s);
    }
    for (pid_t pid : children)
        waitpid(pid, nullptr, 0);
    for (int fd : {ready[0], ready[1], start[0], start[1], results[0], results[1]})
        close(fd);
    return seconds;
}

} // namespace

int main(int argc, char** argv) try {
    if (argc != 3)
        throw std::invalid_argument("usage: clients_bench CENTRAL-CONNECT PRODUCTS");
    const std::string central = argv[1];
    const double products = std::atof(argv[2]);
    // The parent opens no connection: the children it forks must not share driver state.
    std::printf("| read | clients | wall time per client (s), in finishing order | slowest "
                "(s) | server rows per second |\n|---|---|---|---|---|\n");
    for (Read mode : {Read::Single, Read::Ranged})
        for (int clients : {1, 4, 16}) {
            const std::vector<double> seconds = RunClients(central, mode, clients);
            std::string times;
            double slowest = 0;
            for (double s : seconds) {
                times += (times.empty() ? "" : " ") + bench::Fixed(s, 2);
                slowest = std::max(slowest, s);
            }
            std::printf("| %s | %d | %s | %s | %s |\n",
                        mode == Read::Single ? "one read (today)" : "ranged, background",
                        clients, times.c_str(), bench::Fixed(slowest, 2).c_str(),
                        bench::Fixed(products * clients / slowest, 0).c_str());
            std::fflush(stdout);
        }
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "clients_bench: %s\n", e.what());
    return 1;
}
