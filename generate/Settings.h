#pragma once
// The settings of the four templates: one plain struct per template holding the texts of its settings
// fields (defaults as a fresh start shows them), and a table that names each field for the window (the
// control's object name, its label, its colour button or choice list) and for the command line.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace generate {

struct HorizontalSettings
{
    std::string background = "#000000";
    std::string textColor = "#FFFFFF";
    std::string activeBackground = "#008000";
    std::string activeTextColor = "#FFFF00";
    std::string borderColor = "#000000";
    std::string separatorColor = "#000000";
    std::string fontFamily = "Arial, Helvetica, sans-serif";
    std::string fontStyle = "normal";
    std::string fontSize = "12px";
    std::string fontWeight = "bold";
    std::string borderTop = "1px";
    std::string borderLeft = "0";
    std::string borderBottom = "1px";
    std::string borderRight = "0";
    std::string cssClass = "h_mnu_01";
};

struct VerticalSettings
{
    std::string background = "#000000";
    std::string textColor = "#FFFFFF";
    std::string activeBackground = "#008000";
    std::string activeTextColor = "#FFFF00";
    std::string borderColor = "#FF0000";
    std::string separatorColor = "#FF0000";
    std::string fontFamily = "Arial, Helvetica, sans-serif";
    std::string fontStyle = "normal";
    std::string fontSize = "12px";
    std::string fontWeight = "bold";
    std::string borderTop = "1px";
    std::string borderLeft = "1px";
    std::string borderBottom = "1px";
    std::string borderRight = "1px";
    std::string width = "200px";
    std::string padding = "3px";
    std::string id = "v_mnu_01"; // labelled "class: " but written as an element id
};

struct ComboBoxSettings
{
    std::string background = "#000000";
    std::string textColor = "#FFFFFF";
    std::string width = "200px";
    std::string fontFamily = "Arial, Helvetica, sans-serif";
    std::string fontSize = "12px";
    std::string fontWeight = "bold";
    std::string fontStyle = "normal";
    std::string cssClass = "cb_mnu_01";
};

struct PullDownSettings
{
    std::string menuBackground = "#0000A0";
    std::string textColor = "#FFFFFF";
    std::string activeBackground = "#008000";
    std::string activeTextColor = "#FFFF00";
    std::string borderColor = "#004080";
    std::string submenuColor = "#FFFFFF";
    std::string submenuBackground = "#0000FF";
    std::string activeSubmenuBackground = "#CA0000";
    std::string activeSubmenuColor = "#FFFF00";
    std::string fontFamily = "Arial, Helvetica, sans-serif";
    std::string fontStyle = "normal";
    std::string fontWeight = "bold";
    std::string fontSize = "12px";
    std::string submenuWidth = "12em";
    std::string cssClass = "pd_menu_01";
};

enum class FieldKind {
    Colour, // a line edit with a colour button beside it
    Choice, // an editable drop-down over a choice list
    Text    // a plain line edit
};

template <typename S>
struct SettingField
{
    std::string_view name;    // command-line name, e.g. "text-color"
    std::string_view control; // object name of the field in the window
    std::string_view label;
    FieldKind kind;
    std::string_view button;                   // colour button's object name (Colour only)
    std::span<const std::string_view> choices; // drop-down entries (Choice only)
    std::string S::*value;
};

std::span<const SettingField<HorizontalSettings>> horizontalFields();
std::span<const SettingField<VerticalSettings>> verticalFields();
std::span<const SettingField<ComboBoxSettings>> comboBoxFields();
std::span<const SettingField<PullDownSettings>> pullDownFields();

template <typename S>
const SettingField<S>* findField(std::span<const SettingField<S>> fields, std::string_view name)
{
    for (const auto& field : fields)
        if (field.name == name)
            return &field;
    return nullptr;
}

} // namespace generate
