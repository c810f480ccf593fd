/*
 * Holds the fixed suggestion lists for the settings drop-downs, each a compile-time array of
 * string views handed out as a span in the order shown.
 */
#include "generate/ChoiceLists.h"

#include <array>

namespace generate::choices {

using namespace std::string_view_literals;

std::span<const std::string_view> fontFamilies()
{
    // The sv suffix makes the array deduce std::string_view elements; plain literals would deduce
    // const char* and the conversion to the returned span would not compile.
    static constexpr std::array kList = {
        "Arial, Helvetica, sans-serif"sv,   "Verdana, Arial, Helvetica, sans-serif"sv,
        "Times New Roman, Times, serif"sv,  "Times, Times New Roman, serif"sv,
        "Courier New, Courier, monospace"sv, "Georgia, Times New Roman, serif"sv};
    // The array is static, so the returned span stays valid for the whole run of the program.
    return kList;
}

std::span<const std::string_view> fontStyles()
{
    static constexpr std::array kList = {"normal"sv, "italic"sv, "oblique"sv};
    return kList;
}

std::span<const std::string_view> fontSizes()
{
    // Pixel sizes come first, then relative and keyword sizes; the order here is the order
    // offered.
    static constexpr std::array kList = {"8px"sv,     "10px"sv,    "12px"sv,     "14px"sv,     "16px"sv,
                                         "18px"sv,    "24px"sv,    "36px"sv,     "smaller"sv,  "larger"sv,
                                         "xx-small"sv, "x-small"sv, "small"sv,   "medium"sv,   "large"sv,
                                         "x-large"sv, "xx-large"sv};
    return kList;
}

std::span<const std::string_view> fontWeights()
{
    static constexpr std::array kList = {"normal"sv, "bold"sv, "bolder"sv, "lighter"sv};
    return kList;
}

std::span<const std::string_view> borderWidths()
{
    static constexpr std::array kList = {"0"sv, "1px"sv, "2px"sv};
    return kList;
}

std::span<const std::string_view> subMenuWidths()
{
    static constexpr std::array kList = {"auto"sv,  "7em"sv,   "9em"sv,   "12em"sv, "80px"sv,
                                         "100px"sv, "120px"sv, "140px"sv, "160px"sv};
    return kList;
}

} // namespace generate::choices
