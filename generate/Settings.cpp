/*
 * Builds the four field tables that Settings.h declares. Each is a function-local static array
 * made on first call and handed out as a span that stays valid for the rest of the run. Three
 * helpers build the entries and fill only the slot that belongs to the field's kind, so a Colour
 * entry has no choice list and a Choice entry has no button. Every member of each settings struct
 * appears in its table exactly once, and the names within a table differ. findField returns the
 * first match, so it finds each field by its command-line name.
 */
#include "generate/Settings.h"

#include "generate/ChoiceLists.h"

#include <array>

namespace generate {

namespace {
// S is deduced from the member pointer. The string views are kept as they are, so only text that
// outlives the table, such as the literals below, may be passed.
template <typename S>
SettingField<S> colour(std::string_view name, std::string_view control, std::string_view label,
                       std::string_view button, std::string S::*value)
{
    return {name, control, label, FieldKind::Colour, button, {}, value};
}

// The entries span is stored, not copied, so the list it views must live at least as long as the
// table.
template <typename S>
SettingField<S> choice(std::string_view name, std::string_view control, std::string_view label,
                       std::span<const std::string_view> entries, std::string S::*value)
{
    return {name, control, label, FieldKind::Choice, {}, entries, value};
}

// A plain text field: neither a button nor a choice list.
template <typename S>
SettingField<S> text(std::string_view name, std::string_view control, std::string_view label,
                     std::string S::*value)
{
    return {name, control, label, FieldKind::Text, {}, {}, value};
}
} // namespace

// The entry order here is the order callers see when they walk the span.
std::span<const SettingField<HorizontalSettings>> horizontalFields()
{
    using S = HorizontalSettings;
    // The array's element type and length are deduced from the helper calls. As a function-local
    // static it is built once, on the first call, even if threads reach it together.
    static const std::array kFields = {
        colour("background", "LabeledEdit1", "Background:", "BitBtn6", &S::background),
        colour("text-color", "LabeledEdit2", "Text Color:", "BitBtn8", &S::textColor),
        colour("active-background", "LabeledEdit3", "Active Background:", "BitBtn9", &S::activeBackground),
        colour("active-text-color", "LabeledEdit4", "Active Text Color:", "BitBtn10", &S::activeTextColor),
        colour("border-color", "LabeledEdit5", "Border Color:", "BitBtn11", &S::borderColor),
        colour("separator-color", "LabeledEdit6", "Separator Color:", "BitBtn12", &S::separatorColor),
        choice("font-family", "ComboBox2", "Font-family:", choices::fontFamilies(), &S::fontFamily),
        choice("font-style", "ComboBox3", "font-style:", choices::fontStyles(), &S::fontStyle),
        choice("font-size", "ComboBox4", "font-size:", choices::fontSizes(), &S::fontSize),
        choice("font-weight", "ComboBox5", "font-weight:", choices::fontWeights(), &S::fontWeight),
        choice("border-top", "ComboBox6", "top:", choices::borderWidths(), &S::borderTop),
        choice("border-left", "ComboBox7", "left:", choices::borderWidths(), &S::borderLeft),
        choice("border-bottom", "ComboBox8", "bottom:", choices::borderWidths(), &S::borderBottom),
        choice("border-right", "ComboBox9", "right:", choices::borderWidths(), &S::borderRight),
        text("class", "LabeledEdit19", "class: ", &S::cssClass),
    };
    // The returned span refers to the static array, so it never outlives its data.
    return kFields;
}

std::span<const SettingField<VerticalSettings>> verticalFields()
{
    using S = VerticalSettings;
    // The "class" entry edits the id member, so a value set through "class" ends up as the element
    // id the vertical template writes.
    static const std::array kFields = {
        colour("background", "LabeledEdit7", "Background:", "BitBtn23", &S::background),
        colour("text-color", "LabeledEdit8", "Text Color:", "BitBtn24", &S::textColor),
        colour("active-background", "LabeledEdit9", "Active Background:", "BitBtn25", &S::activeBackground),
        colour("active-text-color", "LabeledEdit10", "Active Text Color:", "BitBtn26", &S::activeTextColor),
        colour("border-color", "LabeledEdit11", "Border Color:", "BitBtn27", &S::borderColor),
        colour("separator-color", "LabeledEdit12", "Separator Color:", "BitBtn28", &S::separatorColor),
        choice("font-family", "ComboBox11", "Font-family:", choices::fontFamilies(), &S::fontFamily),
        choice("font-style", "ComboBox12", "font-style:", choices::fontStyles(), &S::fontStyle),
        choice("font-size", "ComboBox13", "font-size:", choices::fontSizes(), &S::fontSize),
        choice("font-weight", "ComboBox14", "font-weight:", choices::fontWeights(), &S::fontWeight),
        choice("border-top", "ComboBox15", "top:", choices::borderWidths(), &S::borderTop),
        choice("border-left", "ComboBox16", "left:", choices::borderWidths(), &S::borderLeft),
        choice("border-bottom", "ComboBox17", "bottom:", choices::borderWidths(), &S::borderBottom),
        choice("border-right", "ComboBox18", "right:", choices::borderWidths(), &S::borderRight),
        text("width", "LabeledEdit13", "Width: ", &S::width),
        text("padding", "LabeledEdit14", "padding: ", &S::padding),
        text("class", "LabeledEdit18", "class: ", &S::id),
    };
    return kFields;
}

std::span<const SettingField<ComboBoxSettings>> comboBoxFields()
{
    using S = ComboBoxSettings;
    // Eight entries for the eight members of ComboBoxSettings; there are no border or separator
    // fields, since that struct has none.
    static const std::array kFields = {
        colour("background", "LabeledEdit15", "Background:", "BitBtn32", &S::background),
        colour("text-color", "LabeledEdit16", "Text Color:", "BitBtn33", &S::textColor),
        text("width", "LabeledEdit21", "Width: ", &S::width),
        choice("font-family", "ComboBox10", "Font-family:", choices::fontFamilies(), &S::fontFamily),
        choice("font-size", "ComboBox20", "font-size:", choices::fontSizes(), &S::fontSize),
        choice("font-weight", "ComboBox21", "font-weight:", choices::fontWeights(), &S::fontWeight),
        choice("font-style", "ComboBox19", "font-style:", choices::fontStyles(), &S::fontStyle),
        text("class", "LabeledEdit17", "class: ", &S::cssClass),
    };
    return kFields;
}

std::span<const SettingField<PullDownSettings>> pullDownFields()
{
    using S = PullDownSettings;
    // Fifteen entries, one per PullDownSettings member. The submenu width is a choice over
    // choices::subMenuWidths rather than free text.
    static const std::array kFields = {
        colour("menu-background", "LabeledEdit26", "Menu-Backgr Color:", "BitBtn40", &S::menuBackground),
        colour("text-color", "LabeledEdit22", "Text Color:", "BitBtn36", &S::textColor),
        colour("active-background", "LabeledEdit23", "Active Background:", "BitBtn37", &S::activeBackground),
        colour("active-text-color", "LabeledEdit24", "Active Text Color:", "BitBtn38", &S::activeTextColor),
        colour("border-color", "LabeledEdit25", "Border Color:", "BitBtn39", &S::borderColor),
        colour("submenu-color", "LabeledEdit27", "Submenu Color:", "BitBtn43", &S::submenuColor),
        colour("submenu-background", "LabeledEdit20", "Submenu Backgr.", "BitBtn35", &S::submenuBackground),
        colour("active-submenu-background", "LabeledEdit28", "Active Submenu Bgr.", "BitBtn42",
               &S::activeSubmenuBackground),
        colour("active-submenu-color", "LabeledEdit29", "Active Submenu Color:", "BitBtn44",
               &S::activeSubmenuColor),
        choice("font-family", "ComboBox24", "Font-family:", choices::fontFamilies(), &S::fontFamily),
        choice("font-style", "ComboBox25", "font-style:", choices::fontStyles(), &S::fontStyle),
        choice("font-weight", "ComboBox27", "font-weight:", choices::fontWeights(), &S::fontWeight),
        choice("font-size", "ComboBox26", "font-size:", choices::fontSizes(), &S::fontSize),
        choice("submenu-width", "ComboBox34", "Sub-Menu Width:", choices::subMenuWidths(), &S::submenuWidth),
        text("class", "LabeledEdit30", "class: ", &S::cssClass),
    };
    return kFields;
}

} // namespace generate
