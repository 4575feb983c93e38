#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ovl::bench {

// A TCP proxy on 127.0.0.1 that behaves like a wide-area link: every chunk read from one side
// reaches the other side `oneWayDelay` later, in the order it was read, and no faster than
// `bytesPerSecond` when that is not 0. It counts the request/response turns: each time the
// client speaks after the server (or first), one round trip begins.
class DelayProxy {
public:
    struct Link {
        std::chrono::microseconds oneWayDelay{0};
        long long bytesPerSecond = 0; // 0: no cap
    };

    DelayProxy(int targetPort, Link link);
    ~DelayProxy();
    DelayProxy(const DelayProxy&) = delete;
    DelayProxy& operator=(const DelayProxy&) = delete;

    // The port the program connects to instead of the server's.
    int Port() const { return m_nPort; }
    // Round trips since the start or the last ResetTurns().
    long Turns() const { return m_nTurns.load(); }
    void ResetTurns() { m_nTurns = 0; }
    // The link for connections made from now on.
    void SetLink(Link link);

private:
    class Pipe;
    void Accept();
    Link CurrentLink();

    int m_nTargetPort;
    int m_nListener = -1;
    int m_nPort = 0;
    std::mutex m_mutex;
    Link m_link;
    std::atomic<bool> m_bStopping{false};
    std::atomic<long> m_nTurns{0};
    std::vector<std::unique_ptr<Pipe>> m_pipes;
    std::thread m_acceptor;
};

} // namespace ovl::bench
