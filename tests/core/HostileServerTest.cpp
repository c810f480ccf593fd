// Requests against servers that misbehave on purpose. Each must end by the client's own limits, with
// an error where the answer is unusable, and without holding a large body in memory.
#include "tools/HttpClient.h"

#include "PeakMemory.h"

#include "HostileHttpServer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::literals;
using tools::HttpClient;
using tools::HttpError;

namespace {

constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
// What the update check accepts as an answer at most.
constexpr std::uint64_t kAnswerLimit = std::uint64_t{1} << 20;

enum class Outcome {
    Fails,       // HttpError by one of the client's limits: it hung up while the server had more to send
    FailsAtOnce, // HttpError on what the server sent, with no limit needed
    Succeeds     // a usable 2xx answer
};

struct HostileRow
{
    std::string name;
    friend void PrintTo(const HostileRow& row, std::ostream* out) { *out << row.name; }
    std::function<HostileHttpServer::Behaviour()> behaviour;
    Outcome headerViewer; // reading the whole answer and discarding the body
    Outcome updateCheck;  // downloading the answer into a file, at most kAnswerLimit bytes
    bool headersArrive;   // a complete header block reaches the headers handler
};

std::string rowName(const testing::TestParamInfo<HostileRow>& info)
{
    return info.param.name;
}

const std::string kResetHead = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2048\r\n\r\n";

std::vector<HostileRow> hostileRows()
{
    using S = HostileHttpServer;
    return {
        {"HeadersDrippedOneByteASecond", [] { return S::dripHeaders(); }, Outcome::Fails, Outcome::Fails,
         false},
        {"HeaderBlockThatNeverEnds", [] { return S::endlessHeaders(64 << 20, 0ms); }, Outcome::Fails,
         Outcome::Fails, false},
        {"HeaderLinesThatNeverEndAtAQuarterSecond", [] { return S::endlessHeaders(12000, 250ms); },
         Outcome::Fails, Outcome::Fails, false},
        {"BodyOfOneGiB", [] { return S::hugeBody(kGiB, true); }, Outcome::Succeeds, Outcome::FailsAtOnce,
         true},
        {"BodyOfUnannouncedLength", [] { return S::hugeBody(64 << 20, false); }, Outcome::Succeeds,
         Outcome::Fails, true},
        {"ResetHalfwayThroughTheBody", [] { return S::resetAfter(kResetHead, 1024); }, Outcome::FailsAtOnce,
         Outcome::FailsAtOnce, true},
        {"ResetHalfwayThroughTheHeaders", [] { return S::resetAfter("HTTP/1.1 200 OK\r\nContent-Ty", 0); },
         Outcome::FailsAtOnce, Outcome::FailsAtOnce, false},
        {"ClosedWithoutAnswer", [] { return S::raw(""); }, Outcome::FailsAtOnce, Outcome::FailsAtOnce, false},
        {"GarbageStatusLine",
         [] { return S::raw("\x16\x03\x01\x02\x00\x01\x00\xff garbage\r\n\r\n3.6\r\n"s); },
         Outcome::FailsAtOnce, Outcome::FailsAtOnce, false},
        {"StatusLineWithoutCode", [] { return S::raw("HTTP/1.1 OK\r\nContent-Length: 5\r\n\r\n3.6\r\n"); },
         Outcome::FailsAtOnce, Outcome::FailsAtOnce, false},
        {"StatusCodeOfFiveDigits",
         [] { return S::raw("HTTP/1.1 20000 OK\r\nContent-Length: 5\r\n\r\n3.6\r\n"); }, Outcome::FailsAtOnce,
         Outcome::FailsAtOnce, false},
        {"NegativeStatusCode", [] { return S::raw("HTTP/1.1 -200 OK\r\nContent-Length: 5\r\n\r\n3.6\r\n"); },
         Outcome::FailsAtOnce, Outcome::FailsAtOnce, false},
        {"RedirectToItself",
         [] { return S::raw("HTTP/1.1 302 Found\r\nLocation: /loop\r\nContent-Length: 0\r\n\r\n"); },
         Outcome::FailsAtOnce, Outcome::FailsAtOnce, true},
    };
}

class HostileServerTest : public testing::TestWithParam<HostileRow>
{
protected:
    void SetUp() override
    {
        m_folder =
            fs::temp_directory_path() / ("navwright-hostile-" + std::to_string(std::random_device{}()));
        fs::create_directories(m_folder);
        // Short limits keep the run quick; the defaults have a test of their own.
        m_client.setLimits({1s, 1s});
        m_client.setHeadersHandler([this](const tools::HeaderBlock& block) { m_blocks.push_back(block); });
    }
    void TearDown() override { fs::remove_all(m_folder); }

    void expectOutcome(Outcome outcome, const std::function<void()>& request, const HostileHttpServer& server)
    {
        // A healthy transfer must not meet the idle limit even when the machine is busy.
        if (outcome == Outcome::Succeeds) {
            m_client.setLimits({1s, 5s});
            EXPECT_NO_THROW(request());
            EXPECT_EQ(server.clientHangUps(), 0);
        } else {
            EXPECT_THROW(request(), HttpError);
        }
        // The client, not the server, ended what would otherwise have gone on (and in the end succeeded).
        if (outcome == Outcome::Fails) {
            EXPECT_EQ(server.clientHangUps(), 1);
        }
        EXPECT_EQ(server.requests(), 1) << "nothing is retried or followed";
    }

    fs::path m_folder;
    HttpClient m_client;
    std::vector<tools::HeaderBlock> m_blocks;
};

TEST_P(HostileServerTest, HeaderViewerRequestEnds)
{
    const HostileRow& row = GetParam();
    HostileHttpServer server(row.behaviour());

    expectOutcome(
        row.headerViewer, [&] { m_client.fetchDiscardingBody(server.address("/loop")); }, server);

    EXPECT_EQ(m_blocks.size(), row.headersArrive ? 1u : 0u);
}

TEST_P(HostileServerTest, UpdateDownloadEndsAndKeepsNoPartialFile)
{
    const HostileRow& row = GetParam();
    HostileHttpServer server(row.behaviour());
    const fs::path answer = m_folder / "temp.tmp";

    expectOutcome(
        row.updateCheck, [&] { m_client.download(server.address("/loop"), answer, kAnswerLimit); }, server);

    EXPECT_EQ(fs::exists(answer), row.updateCheck == Outcome::Succeeds);
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileServerTest, testing::ValuesIn(hostileRows()), rowName);

TEST(HostileServerLimitsTest, AnswerOfExactlyTheLimitIsKept)
{
    const std::string body(4096, '7');
    HostileHttpServer server(HostileHttpServer::raw(
        "HTTP/1.1 200 OK\r\nContent-Length: 4096\r\nConnection: close\r\n\r\n" + body));
    const fs::path answer =
        fs::temp_directory_path() / ("navwright-limit-" + std::to_string(std::random_device{}()));
    HttpClient client;
    client.setLimits({1s, 1s});

    client.download(server.address("/"), answer, body.size());

    std::ifstream in(answer, std::ios::binary);
    const std::string kept{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    fs::remove(answer);
    EXPECT_EQ(kept, body);
}

TEST(HostileServerLimitsTest, UnannouncedAnswerOneByteOverTheLimitFails)
{
    HostileHttpServer server(
        HostileHttpServer::raw("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(4097, '7')));
    const fs::path answer =
        fs::temp_directory_path() / ("navwright-limit-" + std::to_string(std::random_device{}()));
    HttpClient client;
    client.setLimits({1s, 1s});

    EXPECT_THROW(client.download(server.address("/"), answer, 4096), HttpError);

    EXPECT_FALSE(fs::exists(answer));
}

#ifdef __linux__

TEST(HostileServerMemoryTest, BodyOfOneGiBLeavesThePeakMemoryFlat)
{
    HostileHttpServer server(HostileHttpServer::hugeBody(kGiB, true));
    HttpClient client;
    client.setLimits({1s, 5s});
    std::int64_t received = 0;
    client.setProgressHandler([&](std::int64_t now, std::int64_t) { received = now; });
    std::ofstream clearRefs("/proc/self/clear_refs");
    if (!(clearRefs << "5" << std::flush))
        GTEST_SKIP() << "the peak memory figure cannot be reset here";
    const long before = peakKiB();
    ASSERT_GT(before, 0);

    client.fetchDiscardingBody(server.address("/large"));

    EXPECT_EQ(received, static_cast<std::int64_t>(kGiB));
    EXPECT_EQ(server.bodyBytesSent(), kGiB);
    // A few MiB cover the transfer library's buffers and the server thread's block.
    EXPECT_LT(peakKiB() - before, 16 * 1024) << "the body must not be collected in memory";
}
#endif

} // namespace
