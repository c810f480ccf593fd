// Response headers are whatever a remote server sends. The lines are fed to the block reader the way
// the transfer library hands them over, and every finished block is formatted for the header list.
#include "tools/HeaderLines.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Prints which property broke and aborts, so the fuzzer keeps the input as a crashing case.
[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_header_lines: %s\n", what);
    std::abort();
}

void checkShownLine(std::string_view line)
{
    const std::string shown = tools::displayHeaderLine(line);
    // Only the first ": " counts: "Host: a: b" must show as "Host=a: b", one byte shorter, with
    // everything before and after the separator unchanged.
    const std::size_t separator = line.find(": ");
    if (separator == std::string_view::npos) {
        if (shown != line)
            fail("a line without \": \" was changed");
        return;
    }
    // The size test comes first, so shown[separator] is always within the shown text when it is
    // read.
    if (shown.size() + 1 != line.size() || shown[separator] != '=' ||
        std::string_view(shown).substr(0, separator) != line.substr(0, separator) ||
        std::string_view(shown).substr(separator + 1) != line.substr(separator + 2))
        fail("the first \": \" was not replaced by \"=\"");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The whole input is also checked as one line, line breaks and all.
    checkShownLine(text);

    tools::HeaderBlockReader reader;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // Each piece keeps its own '\n'; a last piece with none is passed as it is.
        end = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view rawLine = text.substr(start, end - start);
        start = end;

        const auto block = reader.addLine(rawLine);
        if (!block)
            continue;
        // The reader returns nothing until a block is finished; then its status must fit in three
        // digits.
        if (block->status < 0 || block->status > 999)
            fail("a status code outside three digits");
        for (const std::string& line : block->lines) {
            if (line.empty() || line.ends_with('\n'))
                fail("a header line kept its line break or is empty");
            checkShownLine(line);
        }
        if (tools::displayHeaderLines(block->lines).size() != block->lines.size())
            fail("the shown list lost lines");
    }
    return 0;
}
