#pragma once
// The menu the user builds: an ordered list of items. Strings are UTF-8 and are kept exactly as typed
// or read; nothing here validates, trims or escapes them.
#include <string>
#include <string_view>
#include <vector>

namespace menu {

inline constexpr std::string_view kTopLevelKind = "menu";
inline constexpr std::string_view kSubItemKind = "submenu";

struct Item
{
    std::string caption;
    std::string link;
    std::string kind; // "menu" or "submenu" from the editor; any text from a structure file

    bool operator==(const Item&) const = default;
};

using ItemList = std::vector<Item>;

// The templates that look at kinds count an item as a sub-item only when its kind is exactly "submenu".
inline bool isSubItem(const Item& item) { return item.kind == kSubItemKind; }

// The list drawing counts an item as top-level only when its kind is exactly "menu".
inline bool isDrawnTopLevel(const Item& item) { return item.kind == kTopLevelKind; }

// What a fresh start holds: the single top-level item "Home" linking to "/".
inline ItemList startStructure() { return {{"Home", "/", std::string(kTopLevelKind)}}; }

} // namespace menu
