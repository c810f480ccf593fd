#pragma once
// The entries offered by the settings drop-downs; the user may also type any other text.
#include <span>
#include <string_view>

namespace generate::choices {

std::span<const std::string_view> fontFamilies();
std::span<const std::string_view> fontStyles();
std::span<const std::string_view> fontSizes();
std::span<const std::string_view> fontWeights();
std::span<const std::string_view> borderWidths();
std::span<const std::string_view> subMenuWidths(); // the pull-down template's own list

} // namespace generate::choices
