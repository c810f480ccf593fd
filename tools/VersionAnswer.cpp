/*
 * Parses the update answer. firstLine() cuts the text at the first CR or LF, and
 * readVersionNumber() trims bytes of code 32 or less from both ends. It then checks strict decimal
 * syntax with isDecimalNumber() before converting with from_chars. isNewerVersion() compares the
 * result with ProgramVersion, and answerFileIsNewer() reads a whole file into memory and applies
 * the same test.
 */
#include "tools/VersionAnswer.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace tools {

namespace {

bool isBlankOrControl(char c)
{
    // Bytes of UTF-8 sequences are negative as plain chars and must not count as control characters.
    return static_cast<unsigned char>(c) <= 32;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t skipDigits(std::string_view text, std::size_t at)
{
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return at;
}

// The whole text must be sign, mantissa and optional exponent; from_chars alone would also take "inf",
// "nan" and hexadecimal forms, and would stop quietly before trailing garbage.
bool isDecimalNumber(std::string_view text)
{
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    const std::size_t integerStart = at;
    at = skipDigits(text, at);
    // Integer and fraction digits are counted together, so "5." and ".5" pass while "." and ""
    // fail.
    std::size_t digits = at - integerStart;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionStart = ++at;
        at = skipDigits(text, at);
        digits += at - fractionStart;
    }
    if (digits == 0)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        const std::size_t exponentStart = at;
        at = skipDigits(text, at);
        // The exponent needs a digit: "3e" and "3e+" fail, while "3e2" passes.
        if (at == exponentStart)
            return false;
    }
    return at == text.size();
}

} // namespace

std::string_view firstLine(std::string_view text)
{
    const std::size_t end = text.find_first_of("\r\n");
    return end == std::string_view::npos ? text : text.substr(0, end);
}

std::optional<double> readVersionNumber(std::string_view line)
{
    while (!line.empty() && isBlankOrControl(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && isBlankOrControl(line.back()))
        line.remove_suffix(1);
    if (!isDecimalNumber(line))
        return std::nullopt;
    // from_chars takes a leading '-' but not '+', so the '+' is dropped after validation: "+3.6"
    // becomes "3.6".
    if (line.front() == '+')
        line.remove_prefix(1);
    double value = 0;
    // from_chars uses '.' whatever the locale. A value out of double's range sets an error and
    // yields nothing.
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (error != std::errc() || end != line.data() + line.size())
        return std::nullopt;
    return value;
}

bool isNewerVersion(std::string_view answer)
{
    const std::optional<double> version = readVersionNumber(firstLine(answer));
    if (!version)
        throw VersionAnswerError("The version answer is not a number");
    // Only a strictly greater number counts: an answer of "3.5" is not newer.
    return *version > ProgramVersion;
}

bool answerFileIsNewer(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw VersionAnswerError("Cannot read the version answer");
    const std::string answer{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reaching the end of the file sets failbit and eofbit, which is normal here, so only badbit
    // marks a read error.
    if (in.bad())
        throw VersionAnswerError("Cannot read the version answer");
    return isNewerVersion(answer);
}

} // namespace tools
