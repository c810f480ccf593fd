#pragma once
#include <string>

namespace generate {

// "#" and six upper-case hex digits, red, green, blue; each component is clamped to 0..255.
std::string colourValue(int red, int green, int blue);

} // namespace generate
