#pragma once
// Response header lines as the header viewer shows them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// The first ": " of a line becomes "=", so "Content-Type: text/html" shows as "Content-Type=text/html".
// A line without ": " is shown as it came.
std::string displayHeaderLine(std::string_view line);

std::vector<std::string> displayHeaderLines(const std::vector<std::string>& lines);

// One response's header block: its status code and its header lines in arrival order, without the
// status line and without line ends.
struct HeaderBlock
{
    int status = 0;
    std::vector<std::string> lines;
};

// Gathers header blocks from raw lines handed over one at a time, line end included (as the transfer
// library delivers them). A block starts at a status line ("HTTP/...") and ends at the empty line;
// anything outside a block, such as trailers after a chunked body, is ignored.
class HeaderBlockReader
{
public:
    // The finished block when `rawLine` is the empty line that ends one.
    std::optional<HeaderBlock> addLine(std::string_view rawLine);

private:
    bool m_inBlock = false;
    HeaderBlock m_block;
};

} // namespace tools
