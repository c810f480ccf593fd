#pragma once
// One GET request at a time over http or https, on the calling thread. The only code that talks to
// libcurl. Redirects are not followed, no proxy is used, and https verifies the certificate and host.
#include "tools/HeaderLines.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace tools {

// Every failure of a request: an address that is not http(s) or has no host, a failed lookup, connection
// or TLS handshake, a time limit, a file that cannot be written, or a status outside 200 to 299.
class HttpError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class HttpClient
{
public:
    struct Limits
    {
        std::chrono::seconds connect{10}; // connecting gives up after this
        std::chrono::seconds idle{15};    // a transfer that receives nothing for this long gives up
    };

    // Called on the calling thread while a request runs, at least once a second and after data arrives.
    // `total` is 0 while the size is not known.
    using ProgressHandler = std::function<void(std::int64_t received, std::int64_t total)>;
    // Called with each response's header block as soon as it has been read, before the body.
    using HeadersHandler = std::function<void(const HeaderBlock& block)>;

    void setLimits(const Limits& limits) { m_limits = limits; }
    const Limits& limits() const { return m_limits; }
    void setProgressHandler(ProgressHandler handler) { m_progress = std::move(handler); }
    void setHeadersHandler(HeadersHandler handler) { m_headers = std::move(handler); }

    static constexpr std::uint64_t kNoSizeLimit = std::numeric_limits<std::uint64_t>::max();

    // Writes the body into `file` (created or truncated). On any failure the file is removed and
    // HttpError is thrown, so a file that is there afterwards holds a complete 2xx answer. A body longer
    // than `maxBytes` is a failure as soon as that shows (from its announced length, or else from what
    // has arrived), so an answer that runs away costs neither disk nor time.
    void download(const std::string& url, const std::filesystem::path& file,
                  std::uint64_t maxBytes = kNoSizeLimit);

    // Reads the body and throws it away as it arrives: a large body costs time, not memory.
    // Throws HttpError on failure; the headers handler has already seen the response's headers then.
    void fetchDiscardingBody(const std::string& url);

private:
    using BodyHandler = std::function<bool(const char* data, std::size_t size)>;
    void get(const std::string& url, const BodyHandler& body, std::uint64_t maxBytes);

    Limits m_limits;
    ProgressHandler m_progress;
    HeadersHandler m_headers;
    bool m_busy = false;
};

} // namespace tools
