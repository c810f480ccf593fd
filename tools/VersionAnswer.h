#pragma once
// Reading the update endpoint's answer: its first line holds the newest version number.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace tools {

// The program's own version; the About message shows the same number (NAVWRIGHT_VERSION).
inline constexpr float ProgramVersion = 3.5f;

// An answer whose first line is not a number, or an answer file that cannot be read.
class VersionAnswerError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The text up to the first line end (CR LF, a lone CR or a lone LF), or the whole text when it has none.
std::string_view firstLine(std::string_view text);

// The number on a line after removing every character of code 32 or less from both ends: an optional
// sign, digits, an optional "." and digits, an optional exponent. "." is the decimal separator whatever
// the user's locale, because the site fixes the answer's format. Nothing when the rest is not a number.
std::optional<double> readVersionNumber(std::string_view line);

// True when the answer's first line holds a number greater than ProgramVersion.
// Throws VersionAnswerError when the first line is not a number (an empty line included).
bool isNewerVersion(std::string_view answer);

// isNewerVersion() on the content of an answer file; throws VersionAnswerError when it cannot be read.
bool answerFileIsNewer(const std::filesystem::path& file);

} // namespace tools
