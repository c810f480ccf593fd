/*
 * Tests tools::HttpClient against LocalHttpServer, which answers each request with whatever the
 * test's handler returns and records every request target it receives. The fixture gives each test
 * its own temporary folder and one-second limits. It also stores every header block the client
 * hands to the headers handler, so a test can check what arrived before a failure. The tests check
 * the server's recorded targets to prove that nothing was followed, retried or nested. They check
 * the folder to prove that no file is left after a failed download.
 */
#include "tools/HttpClient.h"

#include "PeakMemory.h"

#include "LocalHttpServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::literals;
using tools::HttpClient;
using tools::HttpError;

namespace {

// GoogleTest names each instantiated case after the row's name, so names must hold only letters,
// digits and underscores.
template <typename Row> std::string rowName(const testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}

// Binary mode keeps CR LF pairs and NUL bytes exactly as written, so the download tests can
// compare byte for byte.
std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Content-Length always matches the body, for example "9.9" gives "Content-Length: 3". Each header
// passed in must already end in CR LF, because it is spliced between the status line and
// Content-Length.
LocalHttpServer::Reply status(const std::string& statusLine, const std::string& headers,
                              const std::string& body)
{
    return {"HTTP/1.1 " + statusLine + "\r\n" + headers + "Content-Length: " + std::to_string(body.size()) +
                "\r\nConnection: close\r\n\r\n",
            body};
}

class HttpClientTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The random suffix gives each test a separate folder, which TearDown removes with
        // everything in it.
        m_folder = fs::temp_directory_path() / ("navwright-http-" + std::to_string(std::random_device{}()));
        fs::create_directories(m_folder);
        // Short limits keep the failure cases quick; the defaults have a test of their own.
        m_client.setLimits({1s, 1s});
        // Every block the client hands over is kept, including those for error statuses, so tests
        // can count blocks and read their lines.
        m_client.setHeadersHandler([this](const tools::HeaderBlock& block) { m_blocks.push_back(block); });
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path m_folder;
    HttpClient m_client;
    std::vector<tools::HeaderBlock> m_blocks;
};

TEST_F(HttpClientTest, DefaultLimitsAreTenAndFifteenSeconds)
{
    // A fresh client is used because SetUp has already shortened the limits of m_client.
    const HttpClient fresh;
    EXPECT_EQ(fresh.limits().connect, 10s);
    EXPECT_EQ(fresh.limits().idle, 15s);
}

TEST_F(HttpClientTest, DownloadWritesTheBodyExactly)
{
    // The s suffix keeps the embedded NUL; a plain literal would end the string after "3.6\r\n".
    const std::string body = "3.6\r\n\0tail\n"s;
    LocalHttpServer server([&](const std::string&) { return LocalHttpServer::ok(body); });
    const fs::path file = m_folder / "temp.tmp";
    // Pre-filling the file with longer text shows that the download replaces the file rather than
    // overwriting only its start.
    std::ofstream(file) << "an older answer that is longer than the new one";

    m_client.download(server.address("/navwright/version.php"), file);

    EXPECT_EQ(readFile(file), body);
    EXPECT_EQ(server.targets(), std::vector<std::string>{"/navwright/version.php"});
}

TEST_F(HttpClientTest, HeadersComeWithoutTheStatusLine)
{
    LocalHttpServer server([](const std::string&) {
        return status("200 OK", "Content-Type: text/x-component\r\nX-Odd:value\r\n", "body");
    });

    m_client.fetchDiscardingBody(server.address("/csshover2.htc"));

    ASSERT_EQ(m_blocks.size(), 1u);
    EXPECT_EQ(m_blocks[0].status, 200);
    // Content-Length and Connection come from status() and appear in the order sent; "X-Odd:value"
    // arrives unchanged, without a space added.
    EXPECT_EQ(m_blocks[0].lines, (std::vector<std::string>{"Content-Type: text/x-component", "X-Odd:value",
                                                           "Content-Length: 4", "Connection: close"}));
}

TEST_F(HttpClientTest, ErrorStatusThrowsAfterItsHeadersWereHandedOver)
{
    LocalHttpServer server(
        [](const std::string&) { return status("404 Not Found", "X-Why: missing\r\n", "9.9"); });

    // A 404 still hands its header block to the handler before HttpError is thrown.
    EXPECT_THROW(m_client.fetchDiscardingBody(server.address("/missing.htc")), HttpError);

    ASSERT_EQ(m_blocks.size(), 1u);
    EXPECT_EQ(m_blocks[0].status, 404);
    EXPECT_EQ(m_blocks[0].lines.front(), "X-Why: missing");
}

TEST_F(HttpClientTest, FailedDownloadLeavesNoFile)
{
    LocalHttpServer server([](const std::string&) { return status("404 Not Found", "", "9.9"); });
    const fs::path file = m_folder / "temp.tmp";

    EXPECT_THROW(m_client.download(server.address("/navwright/version.php"), file), HttpError);

    EXPECT_FALSE(fs::exists(file));
}

TEST_F(HttpClientTest, RedirectIsNotFollowed)
{
    LocalHttpServer server([](const std::string& target) {
        if (target == "/moved")
            return status("301 Moved Permanently", "Location: /elsewhere\r\n", "");
        return LocalHttpServer::ok("followed");
    });

    EXPECT_THROW(m_client.fetchDiscardingBody(server.address("/moved")), HttpError);

    // Only /moved was requested, so the Location header was reported but never followed.
    EXPECT_EQ(server.targets(), std::vector<std::string>{"/moved"});
    ASSERT_EQ(m_blocks.size(), 1u);
    EXPECT_EQ(m_blocks[0].lines.front(), "Location: /elsewhere");
}

TEST_F(HttpClientTest, RefusedConnectionThrows)
{
    // refusedPort returns a port that was bound once and then released, so the connection is
    // refused and no header block ever exists.
    const std::string address = "http://127.0.0.1:" + std::to_string(LocalHttpServer::refusedPort()) + "/";
    EXPECT_THROW(m_client.fetchDiscardingBody(address), HttpError);
    EXPECT_TRUE(m_blocks.empty());
}

TEST_F(HttpClientTest, SilentServerEndsInAnError)
{
    LocalHttpServer server([](const std::string&) {
        LocalHttpServer::Reply reply;
        // The server reads the request and never answers, so only the client's one-second idle
        // limit can end the download.
        reply.silent = true;
        return reply;
    });
    const fs::path file = m_folder / "temp.tmp";

    EXPECT_THROW(m_client.download(server.address("/navwright/version.php"), file), HttpError);

    EXPECT_FALSE(fs::exists(file));
}

TEST_F(HttpClientTest, ConnectionClosedBeforeTheEndOfTheBodyThrows)
{
    LocalHttpServer server([](const std::string&) {
        LocalHttpServer::Reply reply = status("200 OK", "", std::string(100, 'x'));
        // "Content-Length: 100" is exactly 19 characters; swapping in 999 makes the server close
        // after 100 of the 999 announced bytes.
        reply.head.replace(reply.head.find("Content-Length: 100"), 19, "Content-Length: 999");
        return reply;
    });
    const fs::path file = m_folder / "temp.tmp";

    EXPECT_THROW(m_client.download(server.address("/short"), file), HttpError);

    EXPECT_FALSE(fs::exists(file));
}

TEST_F(HttpClientTest, HttpsToAPlainServerFails)
{
    LocalHttpServer server([](const std::string&) { return LocalHttpServer::ok("plain"); });
    // TLS fails against a plain server before any HTTP header can be read, so no block reaches the
    // handler.
    EXPECT_THROW(m_client.fetchDiscardingBody("https://" + server.host() + "/"), HttpError);
    EXPECT_TRUE(m_blocks.empty());
}

TEST_F(HttpClientTest, ProgressReachesTheTotal)
{
    const std::string body(200000, 'p');
    LocalHttpServer server([&](const std::string&) { return LocalHttpServer::ok(body); });
    std::int64_t lastReceived = -1;
    std::int64_t lastTotal = -1;
    int reports = 0;
    m_client.setProgressHandler([&](std::int64_t received, std::int64_t total) {
        // The received count must never go down, and the last report must equal the 200000-byte
        // body and its announced total.
        EXPECT_GE(received, lastReceived);
        lastReceived = received;
        lastTotal = total;
        ++reports;
    });

    m_client.download(server.address("/big"), m_folder / "big");

    EXPECT_GE(reports, 1);
    EXPECT_EQ(lastReceived, 200000);
    EXPECT_EQ(lastTotal, 200000);
}

TEST_F(HttpClientTest, NoSecondRequestInsideTheFirst)
{
    LocalHttpServer server([](const std::string&) { return LocalHttpServer::ok("once"); });
    bool nestedRefused = false;
    // A request started from inside the progress handler must throw HttpError; the targets list
    // shows that it never reached the server.
    m_client.setProgressHandler([&](std::int64_t, std::int64_t) {
        try {
            m_client.fetchDiscardingBody(server.address("/nested"));
        } catch (const HttpError&) {
            nestedRefused = true;
        }
    });

    m_client.fetchDiscardingBody(server.address("/outer"));

    EXPECT_TRUE(nestedRefused);
    EXPECT_EQ(server.targets(), std::vector<std::string>{"/outer"});
}

TEST_F(HttpClientTest, ErrorFromAHandlerReachesTheCaller)
{
    LocalHttpServer server([](const std::string&) { return LocalHttpServer::ok("x"); });
    // The handler's own exception type must reach the caller unchanged, not be replaced by
    // HttpError.
    m_client.setHeadersHandler([](const tools::HeaderBlock&) { throw std::logic_error("from the handler"); });
    EXPECT_THROW(m_client.fetchDiscardingBody(server.address("/")), std::logic_error);
}

TEST_F(HttpClientTest, FileThatCannotBeCreatedFailsBeforeAnyRequest)
{
    LocalHttpServer server([](const std::string&) { return LocalHttpServer::ok("3.6"); });
    // The parent folder does not exist, and the empty target list shows that the client failed
    // before connecting.
    EXPECT_THROW(m_client.download(server.address("/"), m_folder / "no-such-folder" / "temp.tmp"), HttpError);
    EXPECT_TRUE(server.targets().empty());
}

#ifdef __linux__

TEST_F(HttpClientTest, LargeBodyIsNotHeldInMemory)
{
    const std::string block(1 << 16, 'b');
    // 65536 bytes times 1024 repeats gives 67108864 bytes, which is 64 MiB.
    const std::size_t repeats = 1024; // 64 MiB
    LocalHttpServer server([&](const std::string&) {
        LocalHttpServer::Reply reply;
        reply.head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(block.size() * repeats) +
                     "\r\nConnection: close\r\n\r\n";
        reply.body = block;
        reply.bodyRepeats = repeats;
        return reply;
    });
    std::int64_t received = 0;
    m_client.setProgressHandler([&](std::int64_t now, std::int64_t) { received = now; });
    // On Linux, writing "5" to clear_refs resets the process's peak resident memory figure, so the
    // peak measured afterwards reflects only this request.
    std::ofstream clearRefs("/proc/self/clear_refs");
    if (!(clearRefs << "5" << std::flush))
        GTEST_SKIP() << "the peak memory figure cannot be reset here";
    const long before = peakKiB();
    ASSERT_GT(before, 0);

    m_client.fetchDiscardingBody(server.address("/large"));

    EXPECT_EQ(received, static_cast<std::int64_t>(block.size() * repeats));
    // The allowed growth of 16 MiB is a quarter of the body, so buffering the whole body would
    // exceed it.
    EXPECT_LT(peakKiB() - before, 16 * 1024) << "the body must not be collected in memory";
}
#endif

struct BadAddressRow
{
    std::string name;
    friend void PrintTo(const BadAddressRow& row, std::ostream* out) { *out << row.name; }
    std::string address;
};

class HttpClientBadAddressTest : public testing::TestWithParam<BadAddressRow>
{
};

// None of these may reach the network: each fails before a connection is tried.
TEST_P(HttpClientBadAddressTest, Throws)
{
    HttpClient client;
    // A default client is enough, since every address must fail before any connection is tried.
    EXPECT_THROW(client.fetchDiscardingBody(GetParam().address), HttpError);
}

INSTANTIATE_TEST_SUITE_P(Rows, HttpClientBadAddressTest,
                         testing::Values(BadAddressRow{"SchemeAlone", "http://"}, BadAddressRow{"Empty", ""},
                                         BadAddressRow{"NoScheme", "www.example.com/csshover2.htc"},
                                         BadAddressRow{"LeadingBlank", " http://127.0.0.1:1/"},
                                         BadAddressRow{"FtpScheme", "ftp://127.0.0.1:1/file"},
                                         BadAddressRow{"FileScheme", "file:///etc/hostname"},
                                         BadAddressRow{"NoHostBeforePort", "http://:80/file"}),
                         rowName<BadAddressRow>);

} // namespace
