#include "bench/DelayProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>

namespace ovl::bench {

namespace {

using Clock = std::chrono::steady_clock;

// The connected socket, or -1 with errno set.
int ConnectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // errno is saved across close, which may overwrite it; Accept prints strerror(errno) after
        // a failure.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

void NoDelay(int fd) {
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

} // namespace

// One proxied connection: each direction has a reader that stamps the chunks it reads with
// the time they may be delivered and a writer that delivers them at that time.
class DelayProxy::Pipe {
public:
    Pipe(int client, int server, Link link, std::atomic<long>& turns)
        : m_link(link), m_turns(turns), m_nClient(client), m_nServer(server) {
        // The threads start in the body, after every member they use is built, and they capture
        // this, so a Pipe must stay where it was made; Accept keeps each one behind a unique_ptr.
        m_threads.emplace_back([this] { Read(m_nClient, m_toServer, true); });
        m_threads.emplace_back([this] { Write(m_nServer, m_toServer); });
        m_threads.emplace_back([this] { Read(m_nServer, m_toClient, false); });
        m_threads.emplace_back([this] { Write(m_nClient, m_toClient); });
    }

    ~Pipe() {
        ::shutdown(m_nClient, SHUT_RDWR);
        ::shutdown(m_nServer, SHUT_RDWR);
        m_toServer.Close();
        m_toClient.Close();
        for (std::thread& thread : m_threads)
            thread.join();
        ::close(m_nClient);
        ::close(m_nServer);
    }

private:
    struct Chunk {
        Clock::time_point deliverAt;
        std::string bytes; // empty: the sender closed its side
    };

    class Queue {
    public:
        void Push(Chunk chunk) {
            std::lock_guard lock(m_mutex);
            m_chunks.push_back(std::move(chunk));
            m_ready.notify_one();
        }
        // False once closed and empty.
        bool Pop(Chunk& chunk) {
            std::unique_lock lock(m_mutex);
            m_ready.wait(lock, [this] { return m_bClosed || !m_chunks.empty(); });
            // After Close, the chunks already queued are still handed out; false comes only once
            // the queue is empty.
            if (m_chunks.empty())
                return false;
            chunk = std::move(m_chunks.front());
            m_chunks.pop_front();
            return true;
        }
        void Close() {
            std::lock_guard lock(m_mutex);
            m_bClosed = true;
            m_ready.notify_all();
        }

    private:
        std::mutex m_mutex;
        std::condition_variable m_ready;
        std::deque<Chunk> m_chunks;
        bool m_bClosed = false;
    };

    void Read(int from, Queue& queue, bool fromClient) {
        // The time the simulated line finishes sending the chunks read so far.
        Clock::time_point lineFree = Clock::now();
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
            // 0 is the peer's orderly close (or the destructor's shutdown); a negative value is an
            // error. Both end the direction.
            if (n <= 0)
                break;
            CountTurn(fromClient);
            const Clock::time_point now = Clock::now();
            // The bytes leave once the line has sent what came before them.
            Clock::time_point leaves = now;
            if (m_link.bytesPerSecond > 0) {
                // At 1,000,000 bytes per second, a 16384-byte chunk takes 16384 µs. If the line is
                // busy until 5 ms from now, the chunk leaves at now + 5 ms + 16.384 ms and arrives
                // oneWayDelay after that.
                lineFree = std::max(lineFree, now) +
                           std::chrono::microseconds(n * 1000000LL / m_link.bytesPerSecond);
                leaves = lineFree;
            }
            queue.Push({leaves + m_link.oneWayDelay, std::string(buffer, static_cast<size_t>(n))});
        }
        // The empty chunk marks the end. It is queued after the data, so the writer passes the
        // close on only after delivering everything read before it.
        queue.Push({Clock::now() + m_link.oneWayDelay, {}});
    }

    void Write(int to, Queue& queue) {
        Chunk chunk;
        while (queue.Pop(chunk)) {
            // Delivery times never decrease in a queue, since both now and lineFree only move
            // forward, so sleeping for each chunk in turn keeps the order.
            std::this_thread::sleep_until(chunk.deliverAt);
            if (chunk.bytes.empty()) {
                ::shutdown(to, SHUT_WR);
                return;
            }
            for (size_t sent = 0; sent < chunk.bytes.size();) {
                const ssize_t n =
                    ::send(to, chunk.bytes.data() + sent, chunk.bytes.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    return;
                sent += static_cast<size_t>(n);
            }
        }
    }

    // A turn begins when the client speaks first or again after the server answered.
    void CountTurn(bool fromClient) {
        const Speaker before =
            m_lastSpeaker.exchange(fromClient ? Speaker::Client : Speaker::Server);
        if (fromClient && before != Speaker::Client)
            ++m_turns;
    }

    Link m_link;
    std::atomic<long>& m_turns;
    enum class Speaker { None, Client, Server };
    std::atomic<Speaker> m_lastSpeaker{Speaker::None};
    int m_nClient;
    int m_nServer;
    Queue m_toServer;
    Queue m_toClient;
    std::vector<std::thread> m_threads;
};

DelayProxy::DelayProxy(int targetPort, Link link) : m_nTargetPort(targetPort), m_link(link) {
    m_nListener = ::socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    ::setsockopt(m_nListener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 was bound, so the kernel picks a free port; getsockname reads it back into address.
    socklen_t size = sizeof address;
    if (::bind(m_nListener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(m_nListener, 16) != 0 ||
        ::getsockname(m_nListener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("the proxy cannot listen on 127.0.0.1");
    m_nPort = ntohs(address.sin_port);
    m_acceptor = std::thread([this] { Accept(); });
}

DelayProxy::~DelayProxy() {
    // The flag is set before the shutdown, so a loop that wakes from accept stops instead of
    // waiting again.
    m_bStopping = true;
    ::shutdown(m_nListener, SHUT_RDWR);
    m_acceptor.join();
    ::close(m_nListener);
    // The acceptor is joined by now. Clearing the list destroys each Pipe, which joins its four
    // threads.
    std::lock_guard lock(m_mutex);
    m_pipes.clear();
}

void DelayProxy::SetLink(Link link) {
    std::lock_guard lock(m_mutex);
    m_link = link;
}

DelayProxy::Link DelayProxy::CurrentLink() {
    std::lock_guard lock(m_mutex);
    return m_link;
}

void DelayProxy::Accept() {
    while (!m_bStopping) {
        const int client = ::accept(m_nListener, nullptr, nullptr);
        if (client < 0)
            return;
        const int server = ConnectTo(m_nTargetPort);
        if (server < 0) {
            // As a link whose far end is down: this client's connection is closed, the
            // proxy goes on for the next one.
            std::fprintf(stderr, "DelayProxy: cannot reach port %d: %s\n", m_nTargetPort,
                         std::strerror(errno));
            ::close(client);
            continue;
        }
        NoDelay(client);
        NoDelay(server);
        // The pipe is made outside the lock, so its threads are running before it joins the list.
        auto pipe = std::make_unique<Pipe>(client, server, CurrentLink(), m_nTurns);
        std::lock_guard lock(m_mutex);
        m_pipes.push_back(std::move(pipe));
    }
}

} // namespace ovl::bench
