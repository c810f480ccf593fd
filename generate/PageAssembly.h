#pragma once
#include <string>
#include <string_view>

namespace generate {

// The head code and body code of one generator run.
struct Code
{
    std::string head;
    std::string body;
};

// Wraps head and body code (each already ending in CR LF, or empty) into the complete XHTML page.
// The result uses CR LF after every line and ends with "</html>" CR LF.
std::string assemblePage(std::string_view head, std::string_view body);

} // namespace generate
