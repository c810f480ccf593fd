// The update endpoint's answer comes from a web server we do not control: whatever it sends, reading
// it must end in a version number or in the one error the update check catches.
#include "tools/VersionAnswer.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_version_answer: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view answer(reinterpret_cast<const char*>(data), size);

    const std::string_view line = tools::firstLine(answer);
    if (line.data() != answer.data() || line.size() > answer.size())
        fail("the first line is not a prefix of the answer");
    if (line.find_first_of("\r\n") != std::string_view::npos)
        fail("the first line holds a line end");
    if (line.size() < answer.size() && answer[line.size()] != '\r' && answer[line.size()] != '\n')
        fail("the first line stops before a line end");

    const std::optional<double> version = tools::readVersionNumber(line);
    if (version && !std::isfinite(*version))
        fail("a version number is not finite");

    bool threw = false;
    bool newer = false;
    try {
        newer = tools::isNewerVersion(answer);
    } catch (const tools::VersionAnswerError&) {
        threw = true;
    }
    if (threw != !version.has_value())
        fail("isNewerVersion disagrees with readVersionNumber about what is a number");
    if (version && newer != (*version > tools::ProgramVersion))
        fail("isNewerVersion compares wrongly");
    return 0;
}
