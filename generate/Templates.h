#pragma once
// The four menu templates as pure functions: items and settings in, head code and body code out.
// Every line of both blocks ends with CR LF. Captions, links and settings go in verbatim.
#include "generate/PageAssembly.h"
#include "generate/Settings.h"
#include "menu/ItemModel.h"

#include <cstddef>
#include <string>
#include <vector>

namespace generate {

// The entries of a "Selected Item:" drop-down: entry 0 is "[none]"; entry k names the item at
// itemIndex[k] of the item list (itemIndex[0] is 0).
struct Selector
{
    std::vector<std::string> entries;
    std::vector<std::size_t> itemIndex;
};

inline constexpr std::string_view kNoSelection = "[none]";

// Horizontal bar: top-level items only; `selected` is the stored selector position (0 for none).
Selector horizontalSelector(const menu::ItemList& items);
Code horizontal(const menu::ItemList& items, const HorizontalSettings& settings, std::size_t selected);

// Vertical box: every item at one level; the last one carries the class that drops its separator.
Code vertical(const menu::ItemList& items, const VerticalSettings& settings);

// Drop-down select box: every item; `selected` is the stored position (0 for none, k for the k-th item).
Selector comboBoxSelector(const menu::ItemList& items);
Code comboBox(const menu::ItemList& items, const ComboBoxSettings& settings, std::size_t selected);

// Pull-down bar: each group of an item and the sub-items that follow it.
Code pullDown(const menu::ItemList& items, const PullDownSettings& settings);

// The hover behaviour script shipped with the pull-down template, every line ending in CR LF.
const std::string& hoverScript();

} // namespace generate
