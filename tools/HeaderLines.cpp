/*
 * Turns raw HTTP response headers into the lines the header viewer lists.
 * HeaderBlockReader::addLine takes raw lines one at a time. A line starting with "HTTP/" opens a
 * block and fixes its status, and each later line is stored without its line end. The empty line
 * hands the finished block back and readies the reader for a following response.
 * displayHeaderLines then maps each stored line through displayHeaderLine.
 */
#include "tools/HeaderLines.h"

#include <charconv>

namespace tools {

std::string displayHeaderLine(std::string_view line)
{
    const std::size_t separator = line.find(": ");
    if (separator == std::string_view::npos)
        return std::string(line);
    std::string shown(line.substr(0, separator));
    shown += '=';
    shown += line.substr(separator + 2);
    return shown;
}

std::vector<std::string> displayHeaderLines(const std::vector<std::string>& lines)
{
    std::vector<std::string> shown;
    shown.reserve(lines.size());
    for (const std::string& line : lines)
        shown.push_back(displayHeaderLine(line));
    return shown;
}

namespace {

// Drops one "\n" and then one "\r", so lines ending in "\r\n" or "\n" both come out bare.
std::string_view withoutLineEnd(std::string_view line)
{
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

// "HTTP/1.1 404 Not Found" gives 404; 0 when the line holds no code.
int statusCode(std::string_view statusLine)
{
    const std::size_t blank = statusLine.find(' ');
    if (blank == std::string_view::npos)
        return 0;
    const std::string_view rest = statusLine.substr(blank + 1);
    // from_chars would take a sign, and "HTTP/1.1 -20" is no status.
    if (rest.empty() || rest.front() < '0' || rest.front() > '9')
        return 0;
    int code = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), code);
    // Exactly three digits are required: "HTTP/1.1 2000 X" reads 4 digits and gives 0.
    if (error != std::errc() || end - rest.data() != 3)
        return 0;
    return code;
}

} // namespace

std::optional<HeaderBlock> HeaderBlockReader::addLine(std::string_view rawLine)
{
    const std::string_view line = withoutLineEnd(rawLine);
    if (!m_inBlock) {
        if (line.starts_with("HTTP/")) {
            m_inBlock = true;
            m_block = HeaderBlock{statusCode(line), {}};
        }
        return std::nullopt;
    }
    if (line.empty()) {
        m_inBlock = false;
        // m_block is left moved-from. The next status line reassigns it, so no lines carry over
        // into the next block.
        return std::move(m_block);
    }
    m_block.lines.emplace_back(line);
    return std::nullopt;
}

} // namespace tools
