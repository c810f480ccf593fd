/*
 * Runs one GET request at a time through libcurl and hands its results to caller-supplied
 * handlers. get() fills a stack Transfer with pointers to the body handler and the client's
 * progress and headers handlers, and passes it to three C callbacks. Any exception a handler
 * throws is stored and rethrown once curl_easy_perform returns. After a clean transfer, a status
 * outside 2xx still throws. download() and fetchDiscardingBody() are the two body handlers built
 * on get(). The m_busy flag, held by BusyGuard, makes a nested get() throw instead of starting.
 */
#include "tools/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>

namespace tools {

namespace {

void initialiseCurlOnce()
{
    static std::once_flag once;
    // If the lambda throws, std::call_once leaves the flag unset, so the next request tries the
    // global init again.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw HttpError("The network library cannot be initialised");
    });
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// libcurl would guess a scheme for "www.example.com/file"; the address must name its own.
bool hasWebScheme(std::string_view url)
{
    return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

// One Transfer per request, on get()'s stack. Its pointers aim at get()'s argument and the
// client's members, so they are valid only while curl_easy_perform runs.
struct Transfer
{
    const std::function<bool(const char*, std::size_t)>* body = nullptr;
    const HttpClient::ProgressHandler* progress = nullptr;
    const HttpClient::HeadersHandler* headers = nullptr;
    HeaderBlockReader reader;
    // An exception thrown by a handler cannot cross libcurl's C frames; it is carried over them.
    std::exception_ptr handlerError;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    try {
        // A false return from the handler ends the transfer. get() then throws libcurl's write
        // error, unless a handler stored an exception first.
        if (!(*transfer.body)(data, bytes))
            return 0; // anything short of `bytes` makes libcurl stop with a write error
    } catch (...) {
        transfer.handlerError = std::current_exception();
        return 0;
    }
    return bytes;
}

std::size_t onHeaderLine(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    try {
        // Every header line goes to the reader. The headers handler runs only when the reader
        // returns a finished block and a handler has been set.
        if (auto block = transfer.reader.addLine(std::string_view(data, bytes)); block && *transfer.headers)
            (*transfer.headers)(*block);
    } catch (...) {
        transfer.handlerError = std::current_exception();
        return 0;
    }
    return bytes;
}

// The two upload counters are ignored. A nonzero return makes libcurl abort the transfer.
int onProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t)
{
    auto& transfer = *static_cast<Transfer*>(user);
    try {
        if (*transfer.progress)
            (*transfer.progress)(static_cast<std::int64_t>(received), static_cast<std::int64_t>(total));
    } catch (...) {
        transfer.handlerError = std::current_exception();
        return 1;
    }
    return 0;
}

// Lets unique_ptr free the easy handle on every exit from get(), the throws included.
struct EasyDeleter
{
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

void check(CURLcode code)
{
    if (code != CURLE_OK)
        throw HttpError(curl_easy_strerror(code));
}

// The constructor checks and sets the flag, and the destructor clears it. A nested call throws
// from its constructor, so its destructor never runs and the outer request's flag stays set.
class BusyGuard
{
public:
    explicit BusyGuard(bool& busy) : m_busy(busy)
    {
        if (m_busy)
            throw HttpError("A request is already running");
        m_busy = true;
    }
    ~BusyGuard() { m_busy = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    bool& m_busy;
};

} // namespace

void HttpClient::get(const std::string& url, const BodyHandler& body, std::uint64_t maxBytes)
{
    // Progress handlers let the user interface process events, which could start a second request.
    BusyGuard busy(m_busy);
    if (!hasWebScheme(url))
        throw HttpError("The address must start with http:// or https://");
    initialiseCurlOnce();

    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle)
        throw HttpError("The network library cannot start a request");
    CURL* curl = handle.get();

    Transfer transfer;
    transfer.body = &body;
    transfer.progress = &m_progress;
    transfer.headers = &m_headers;
    // Zero-filled, so a first byte of '\0' after the transfer means libcurl wrote no detail, and
    // the generic text for the result code is used.
    char errorText[CURL_ERROR_SIZE] = {};

    check(curl_easy_setopt(curl, CURLOPT_URL, url.c_str()));
    // libcurl also refuses any other scheme, on top of the prefix check above.
    check(curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https"));
    check(curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L));
    check(curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1)));
    // A 3xx answer is not followed; its status then fails the 2xx check at the end.
    check(curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L));
    // An empty proxy overrides the http_proxy variables: requests always go straight to the host.
    check(curl_easy_setopt(curl, CURLOPT_PROXY, ""));
    check(curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L));
    check(curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L));
    // Stops libcurl from using signals for its time limits.
    check(curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L));
    check(curl_easy_setopt(curl, CURLOPT_USERAGENT, "Navwright/" NAVWRIGHT_VERSION));
    // The limit is passed in milliseconds, so the default 10 s becomes 10000.
    check(curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                           static_cast<long>(std::chrono::milliseconds(m_limits.connect).count())));
    // "Nothing for `idle` seconds": an average below one byte a second over that span. libcurl counts
    // body bytes only, so headers dripped at any pace also end after `idle` seconds; a header block
    // that never ends stops at libcurl's own cap of 300 KB.
    check(curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L));
    check(curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(m_limits.idle.count())));
    // The cap is clamped because kNoSizeLimit, or any value above curl_off_t's maximum, would turn
    // negative in the cast.
    if (maxBytes != kNoSizeLimit) {
        // Refuses an announced length at once; a body of unknown length is counted by the caller.
        check(curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                               static_cast<curl_off_t>(std::min<std::uint64_t>(
                                   maxBytes, std::numeric_limits<curl_off_t>::max()))));
    }
    // libcurl writes into this stack buffer during perform, so it must live until after the result
    // is read.
    check(curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText));
    check(curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody));
    check(curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer));
    check(curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeaderLine));
    check(curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer));
    check(curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L));
    check(curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress));
    check(curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer));

    const CURLcode result = curl_easy_perform(curl);
    // A stored handler exception takes precedence, since `result` would only report the write
    // error or the abort it caused.
    if (transfer.handlerError)
        std::rethrow_exception(transfer.handlerError);
    if (result != CURLE_OK)
        throw HttpError(errorText[0] != '\0' ? errorText : curl_easy_strerror(result));

    long status = 0;
    // For example, 200 and 204 pass, while 304 or 404 throw with their number.
    check(curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status));
    if (status < 200 || status > 299)
        throw HttpError("The server answered with status " + std::to_string(status));
}

void HttpClient::download(const std::string& url, const std::filesystem::path& file, std::uint64_t maxBytes)
{
    // The file is opened before any traffic, so an unwritable path fails without a request.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        throw HttpError("Cannot create file \"" + file.string() + "\"");
    try {
        std::uint64_t written = 0;
        get(
            url,
            [&](const char* data, std::size_t size) {
                // Written as a subtraction so nothing overflows: `written` never exceeds maxBytes.
                // With maxBytes 100, written 90 and a chunk of 20, 20 > 10 throws.
                if (size > maxBytes - written)
                    throw HttpError("The answer is longer than " + std::to_string(maxBytes) + " bytes");
                written += size;
                out.write(data, static_cast<std::streamsize>(size));
                // A failed write returns false, which stops the transfer.
                return static_cast<bool>(out);
            },
            maxBytes);
        out.close();
        if (!out)
            throw HttpError("Cannot write file \"" + file.string() + "\"");
    } catch (...) {
        // The stream lets go of the file before it is removed.
        out.close();
        // The error_code overload keeps a failed removal from replacing the exception being
        // rethrown.
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        throw;
    }
}

void HttpClient::fetchDiscardingBody(const std::string& url)
{
    // Accepting every chunk leaves only the headers handler and the status check with any effect.
    const BodyHandler discard = [](const char*, std::size_t) { return true; };
    get(url, discard, kNoSizeLimit);
}

} // namespace tools
