#pragma once
// Builds generated code line by line: every line, the last one included, ends with CR LF.
#include <string>
#include <string_view>

namespace generate {

inline constexpr std::string_view kLineEnd = "\r\n";

class CodeLines
{
public:
    explicit CodeLines(std::size_t expectedBytes = 0) { m_text.reserve(expectedBytes); }

    // Appends the pieces joined with nothing between them, then CR LF.
    template <typename... Pieces>
    void add(const Pieces&... pieces)
    {
        (m_text.append(std::string_view(pieces)), ...);
        m_text.append(kLineEnd);
    }

    void addEmpty() { m_text.append(kLineEnd); }

    // Appends text that already ends with its own line breaks, unchanged.
    void addBlock(std::string_view block) { m_text.append(block); }

    const std::string& text() const& { return m_text; }
    std::string text() && { return std::move(m_text); }

private:
    std::string m_text;
};

} // namespace generate
