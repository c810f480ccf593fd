#include "generate/Templates.h"

#include <cstddef>
#include <string_view>

namespace generate {

namespace detail {
extern const char hoverScriptBytes[];
extern const std::size_t hoverScriptSize;
} // namespace detail

const std::string& hoverScript()
{
    // The script is shipped with LF line ends and no break after its last line; users upload it next to
    // pages whose every line ends in CR LF, so it is handed out the same way.
    static const std::string text = [] {
        const std::string_view source(detail::hoverScriptBytes, detail::hoverScriptSize);
        std::string lines;
        lines.reserve(source.size() + source.size() / 16 + 2);
        std::size_t start = 0;
        while (start < source.size()) {
            std::size_t end = source.find('\n', start);
            const bool hasBreak = end != std::string_view::npos;
            if (!hasBreak)
                end = source.size();
            std::string_view line = source.substr(start, end - start);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            lines.append(line);
            lines.append("\r\n");
            start = hasBreak ? end + 1 : end;
        }
        return lines;
    }();
    return text;
}

} // namespace generate
