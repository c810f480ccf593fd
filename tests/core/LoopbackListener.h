#pragma once
// The listening half of the test servers: a socket on 127.0.0.1 on a free port, an accepting thread and
// one thread per connection (a browser may open connections that never send a request), which reads the
// request's header block and hands it on. It stops, and joins every thread, when destroyed.
// POSIX sockets: the tests run on Linux.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

class LoopbackListener
{
public:
    // Called on the connection's own thread with its socket and the request's header block; the socket
    // is closed after it returns.
    using Serve = std::function<void(int socket, const std::string& request)>;

    explicit LoopbackListener(Serve serve) : m_serve(std::move(serve))
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        if (m_socket < 0)
            throw std::runtime_error("socket");
        const int yes = 1;
        ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_socket, 8) != 0) {
            ::close(m_socket);
            throw std::runtime_error("bind/listen");
        }
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { run(); });
    }

    ~LoopbackListener()
    {
        m_stop = true;
        m_thread.join();
        for (std::thread& connection : m_connections)
            connection.join();
        ::close(m_socket);
    }

    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int port() const { return m_port; }
    const std::atomic<bool>& stopping() const { return m_stop; }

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

private:
    void run()
    {
        while (waitReadable(m_socket)) {
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0)
                continue;
            m_connections.emplace_back([this, client] {
                readAndServe(client);
                ::close(client);
            });
        }
    }

    void readAndServe(int client)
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
        m_serve(client, request);
    }

    Serve m_serve;
    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_connections; // touched by the accepting thread only, until it has ended
    std::thread m_thread;
};
