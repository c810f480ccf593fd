#pragma once
// A tiny HTTP server for tests: it listens on 127.0.0.1 on a free port, serves each connection on a
// thread of its own (a browser may open connections that never send a request) and answers each request
// with what the test's handler returns. It stops, and its threads end, when the object is destroyed.
// POSIX sockets: the tests run on Linux.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

class LocalHttpServer
{
public:
    struct Reply
    {
        std::string head; // status line and header lines, each ending in CR LF, and the empty line
        std::string body; // sent `bodyRepeats` times after the head
        std::size_t bodyRepeats = 1;
        bool silent = false; // accept and read the request, then never answer
    };

    // Called on a server thread with the request target ("/navwright/version.php"); it must be thread-safe.
    using Handler = std::function<Reply(const std::string& target)>;

    explicit LocalHttpServer(Handler handler) : m_handler(std::move(handler))
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        if (m_listener < 0)
            throw std::runtime_error("socket");
        const int yes = 1;
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listener, 8) != 0) {
            ::close(m_listener);
            throw std::runtime_error("bind/listen");
        }
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { run(); });
    }

    ~LocalHttpServer()
    {
        m_stop = true;
        m_thread.join();
        for (std::thread& connection : m_connections)
            connection.join();
        ::close(m_listener);
    }

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return m_port; }
    std::string host() const { return "127.0.0.1:" + std::to_string(m_port); }
    std::string address(const std::string& target) const { return "http://" + host() + target; }

    std::vector<std::string> targets() const
    {
        std::lock_guard lock(m_mutex);
        return m_targets;
    }

    // A port on 127.0.0.1 where nothing listens: bound once to find it free, then released.
    static int refusedPort()
    {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(probe);
        return ntohs(address.sin_port);
    }

    static Reply ok(const std::string& body, const std::string& contentType = "text/plain")
    {
        return {"HTTP/1.1 200 OK\r\nContent-Type: " + contentType +
                    "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n",
                body};
    }

private:
    // Waits for `socket` to become readable, giving up when the server stops.
    bool waitReadable(int socket) const
    {
        while (!m_stop) {
            pollfd entry{socket, POLLIN, 0};
            const int ready = ::poll(&entry, 1, 20);
            if (ready > 0)
                return true;
            if (ready < 0)
                return false;
        }
        return false;
    }

    void run()
    {
        while (waitReadable(m_listener)) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            m_connections.emplace_back([this, client] {
                serve(client);
                ::close(client);
            });
        }
    }

    void serve(int client)
    {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            if (!waitReadable(client))
                return;
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                return;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        const std::size_t targetStart = request.find(' ') + 1;
        const std::string target = request.substr(targetStart, request.find(' ', targetStart) - targetStart);
        {
            std::lock_guard lock(m_mutex);
            m_targets.push_back(target);
        }
        const Reply reply = m_handler(target);
        if (reply.silent) {
            // Hold the connection open without a byte until the client gives up or the server stops.
            while (waitReadable(client) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
            }
            return;
        }
        if (!sendAll(client, reply.head))
            return;
        for (std::size_t i = 0; i < reply.bodyRepeats; ++i)
            if (!sendAll(client, reply.body))
                return;
    }

    bool sendAll(int client, const std::string& bytes) const
    {
        std::size_t sent = 0;
        while (sent < bytes.size() && !m_stop) {
            const ssize_t now = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (now <= 0)
                return false;
            sent += static_cast<std::size_t>(now);
        }
        return sent == bytes.size();
    }

    Handler m_handler;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_targets;
    std::vector<std::thread> m_connections; // touched by the accepting thread only, until it has ended
    std::thread m_thread;
};
