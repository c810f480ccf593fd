#pragma once
// A misbehaving HTTP server for tests. It listens on 127.0.0.1 on a free port and answers every
// connection with one hostile behaviour: headers dripped a byte a second, a header block that never
// ends, a 1 GiB body, a reset halfway, a garbage status line, a redirect to itself. Everything it sends
// is bounded, so a client that never gives up still sees the response end, and then succeeds where it
// should have failed. The server notes whether the client hung up before the behaviour was over.
// POSIX sockets: the tests run on Linux.
#include "LoopbackListener.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class HostileHttpServer
{
public:
    // One accepted connection, after its request has been read. Each call returns false once the client
    // has hung up or the server is stopping; a behaviour then returns at once.
    class Connection
    {
    public:
        Connection(int socket, const std::atomic<bool>& stop, std::atomic<std::uint64_t>& bodyBytes)
            : m_socket(socket), m_stop(stop), m_bodyBytes(bodyBytes)
        {
        }

        bool send(std::string_view bytes)
        {
            std::size_t sent = 0;
            while (sent < bytes.size()) {
                if (m_stop)
                    return false;
                pollfd entry{m_socket, POLLOUT, 0};
                const int ready = ::poll(&entry, 1, 20);
                if (ready == 0 || (ready < 0 && errno == EINTR))
                    continue;
                if (ready < 0 || (entry.revents & (POLLERR | POLLHUP)) != 0)
                    return hungUp();
                const ssize_t now =
                    ::send(m_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
                if (now < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                    continue;
                if (now <= 0)
                    return hungUp();
                sent += static_cast<std::size_t>(now);
            }
            return true;
        }

        // Waits, watching for the client to close its end meanwhile.
        bool pause(std::chrono::milliseconds span)
        {
            const auto end = std::chrono::steady_clock::now() + span;
            while (std::chrono::steady_clock::now() < end) {
                if (m_stop)
                    return false;
                pollfd entry{m_socket, POLLIN | POLLRDHUP, 0};
                if (::poll(&entry, 1, 20) > 0) {
                    char byte;
                    if ((entry.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0 ||
                        ::recv(m_socket, &byte, 1, MSG_DONTWAIT) <= 0)
                        return hungUp();
                }
            }
            return true;
        }

        // Ends the connection with a TCP reset instead of an orderly close.
        void reset()
        {
            const linger abort{1, 0};
            ::setsockopt(m_socket, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        }

        // Sends body bytes and counts them for bodyBytesSent().
        bool sendBody(std::string_view bytes)
        {
            if (!send(bytes))
                return false;
            m_bodyBytes += bytes.size();
            return true;
        }

        bool clientHungUp() const { return m_clientHungUp; }

    private:
        bool hungUp()
        {
            m_clientHungUp = !m_stop;
            return false;
        }

        int m_socket;
        const std::atomic<bool>& m_stop;
        std::atomic<std::uint64_t>& m_bodyBytes;
        bool m_clientHungUp = false;
    };

    // Runs on the connection's own thread once the request has been read.
    using Behaviour = std::function<void(Connection&)>;

    explicit HostileHttpServer(Behaviour behaviour) : m_behaviour(std::move(behaviour)) {}

    HostileHttpServer(const HostileHttpServer&) = delete;
    HostileHttpServer& operator=(const HostileHttpServer&) = delete;

    std::string host() const { return "127.0.0.1:" + std::to_string(m_listener.port()); }
    std::string address(const std::string& target) const { return "http://" + host() + target; }

    int requests() const
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

    // Connections whose client hung up while the behaviour still had more to send or to wait for. The
    // server notices a hang-up a little after the client has gone, so this first waits (at most
    // `patience`) until every request's behaviour has returned.
    int clientHangUps(std::chrono::seconds patience = std::chrono::seconds(10)) const
    {
        std::unique_lock lock(m_mutex);
        m_served.wait_for(lock, patience, [this] { return m_finished == m_requests; });
        return m_hangUps;
    }
    // Bytes of response body sent so far, over all connections.
    std::uint64_t bodyBytesSent() const { return m_bodyBytes; }

    // A complete, valid response, one byte a second: a client that waits it out gets "3.6".
    static Behaviour dripHeaders()
    {
        return [](Connection& connection) {
            const std::string response =
                "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5\r\n\r\n3.6\r\n";
            for (const char byte : response)
                if (!connection.send(std::string(1, byte)) || !connection.pause(std::chrono::seconds(1)))
                    return;
        };
    }

    // Header lines without end, as fast as the client reads them, up to `limit` bytes; then the block
    // ends after all and a body follows.
    static Behaviour endlessHeaders(std::uint64_t limit, std::chrono::milliseconds gap)
    {
        return [limit, gap](Connection& connection) {
            if (!connection.send("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"))
                return;
            std::uint64_t sent = 0;
            for (std::uint64_t n = 0; sent < limit; ++n) {
                const std::string line =
                    "X-Filler-" + std::to_string(n) + ": " + std::string(100, 'f') + "\r\n";
                if (!connection.send(line) || !connection.pause(gap))
                    return;
                sent += line.size();
            }
            connection.send("Content-Length: 5\r\n\r\n3.6\r\n");
        };
    }

    // A 200 answer with `size` bytes of body, streamed from one small block; the length is announced
    // unless `announced` is false, in which case the body ends when the connection closes.
    static Behaviour hugeBody(std::uint64_t size, bool announced)
    {
        return [size, announced](Connection& connection) {
            std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
            if (announced)
                head += "Content-Length: " + std::to_string(size) + "\r\n";
            head += "Connection: close\r\n\r\n";
            if (!connection.send(head))
                return;
            // A version number first, so that only the size can make an update check fail.
            std::string block(64 * 1024, ' ');
            block.replace(0, 5, "3.6\r\n");
            for (std::uint64_t sent = 0; sent < size;) {
                const std::uint64_t now = std::min<std::uint64_t>(block.size(), size - sent);
                if (!connection.sendBody(std::string_view(block).substr(0, now)))
                    return;
                block.replace(0, 5, "     ");
                sent += now;
            }
        };
    }

    // Sends `head` and `before` bytes of body, then resets the connection: a moment later, so that what
    // was sent reaches the client before the reset does.
    static Behaviour resetAfter(std::string head, std::size_t before)
    {
        return [head = std::move(head), before](Connection& connection) {
            if (connection.send(head) && connection.sendBody(std::string(before, 'r')) &&
                connection.pause(std::chrono::milliseconds(100)))
                connection.reset();
        };
    }

    // Sends `response` as it is and closes.
    static Behaviour raw(std::string response)
    {
        return [response = std::move(response)](Connection& connection) { connection.send(response); };
    }

private:
    void serve(int client)
    {
        {
            std::lock_guard lock(m_mutex);
            ++m_requests;
        }
        Connection connection(client, m_listener.stopping(), m_bodyBytes);
        m_behaviour(connection);
        {
            std::lock_guard lock(m_mutex);
            m_hangUps += connection.clientHungUp() ? 1 : 0;
            ++m_finished;
        }
        m_served.notify_all();
    }

    Behaviour m_behaviour;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_served;
    int m_requests = 0;
    int m_finished = 0;
    int m_hangUps = 0;
    std::atomic<std::uint64_t> m_bodyBytes{0};
    // Last, so that it stops and joins its threads before the state they use goes away.
    LoopbackListener m_listener{[this](int client, const std::string&) { serve(client); }};
};
