#pragma once
// A tiny HTTP server for tests: it listens on 127.0.0.1 on a free port, serves each connection on a
// thread of its own (a browser may open connections that never send a request) and answers each request
// with what the test's handler returns. It stops, and its threads end, when the object is destroyed.
// POSIX sockets: the tests run on Linux.
#include "LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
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

    explicit LocalHttpServer(Handler handler) : m_handler(std::move(handler)) {}

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return m_listener.port(); }
    std::string host() const { return "127.0.0.1:" + std::to_string(m_listener.port()); }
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
    void serve(int client, const std::string& request)
    {
        char buffer[4096];
        const std::size_t targetStart = request.find(' ') + 1;
        const std::string target = request.substr(targetStart, request.find(' ', targetStart) - targetStart);
        {
            std::lock_guard lock(m_mutex);
            m_targets.push_back(target);
        }
        const Reply reply = m_handler(target);
        if (reply.silent) {
            // Hold the connection open without a byte until the client gives up or the server stops.
            while (m_listener.waitReadable(client) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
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
        while (sent < bytes.size() && !m_listener.stopping()) {
            const ssize_t now = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (now <= 0)
                return false;
            sent += static_cast<std::size_t>(now);
        }
        return sent == bytes.size();
    }

    Handler m_handler;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_targets;
    // Last, so that it stops and joins its threads before the state they use goes away.
    LoopbackListener m_listener{[this](int client, const std::string& request) { serve(client, request); }};
};
