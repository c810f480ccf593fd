/*
 * Formats red, green and blue as a CSS hex colour: 300, -5, 171 clamp to 255, 0, 171 and give
 * #FF00AB.
 */
#include "generate/ColourValue.h"

#include <algorithm>

namespace generate {

std::string colourValue(int red, int green, int blue)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "#";
    for (int component : {red, green, blue}) {
        const int value = std::clamp(component, 0, 255);
        text += kDigits[value / 16];
        text += kDigits[value % 16];
    }
    return text;
}

} // namespace generate
