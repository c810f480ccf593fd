/*
 * Checks the four menu templates of generate (horizontal, vertical, comboBox and pullDown), each
 * of which turns an item list and its settings into a Code with a head and a body text; horizontal
 * and comboBox also take a selected position. Default output is compared byte for byte with golden
 * files, and body tables give the lines expected for edge-case lists. The selectors are checked
 * for the entries they list and the item index behind each entry. Each setting is then set to a
 * marker and compared line by line with the defaults, to show which head lines it changes and
 * whether it reaches the body's first line. Last, the hover script is compared with the shipped
 * file.
 */
#include "generate/Templates.h"
#include "generate/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using generate::Code;
using menu::Item;
using menu::ItemList;

// The largest size_t, used as a selected position that no list reaches; the rows show it marks
// nothing.
constexpr std::size_t kBeyondEverything = std::numeric_limits<std::size_t>::max();

std::string readBytes(const std::filesystem::path& path)
{
    // Binary mode keeps CR LF pairs as stored.
    std::ifstream in(path, std::ios::binary);
    // Only an EXPECT, so a missing file gives an empty string and the caller's emptiness check
    // stops the test.
    EXPECT_TRUE(in.good()) << "cannot open " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string golden(std::string_view name)
{
    // Golden files sit under GOLDEN_DIR and are named by the rows below.
    return readBytes(std::filesystem::path(GOLDEN_DIR) / name);
}

// Splits text whose every line ends in CR LF; a text without that ending adds a line marking the fault.
std::vector<std::string> lines(std::string_view text)
{
    // Traced: "a\r\nb\r\n" gives {"a", "b"}; "a\r\nb" gives {"a", "<<unterminated>>b"};
    // "a\r\n\r\n" gives {"a", ""}; empty text gives no lines. A lone LF or CR stays inside its
    // line.
    std::vector<std::string> result;
    while (!text.empty()) {
        const auto end = text.find("\r\n");
        if (end == std::string_view::npos) {
            result.push_back("<<unterminated>>" + std::string(text));
            break;
        }
        result.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 2);
    }
    return result;
}

// The inverse of lines: every line, the last included, gets CR LF, so the expected tables hold
// bare lines while the comparison still sees every break.
std::string joined(const std::vector<std::string>& textLines)
{
    std::string text;
    for (const auto& line : textLines)
        text.append(line).append("\r\n");
    return text;
}

// Top-level item, with the kind exactly "menu".
Item top(std::string caption, std::string link)
{
    return {std::move(caption), std::move(link), "menu"};
}
// Sub-item, with the kind exactly "submenu"; kinds that differ from it in case or by a trailing
// blank count as top-level in the rows below.
Item sub(std::string caption, std::string link)
{
    return {std::move(caption), std::move(link), "submenu"};
}

// Home, A, a1 (a sub-item), B: the list most edge cases of the templates are told with.
ItemList homeAa1B()
{
    // Counted from 1, the top-level positions are Home 1, A 2 and B 3, while the list positions
    // are Home 1, A 2, a1 3 and B 4; the horizontal and combo box rows rely on these two
    // countings.
    return {top("Home", "/"), top("A", "a.html"), sub("a1", "a1.html"), top("B", "b.html")};
}

// Quotes, angle brackets, an ampersand and an apostrophe, all of which the rows expect in the
// output unescaped.
const std::string kMarkupCaption = "<b>\"Tom & Jerry's\"</b>";
const std::string kMarkupLink = "page.php?a=1&b=\"2\"<x>";

// ---------------------------------------------------------------------------------------------------------
// Golden files: the default settings with the start structure, byte for byte.

struct GoldenRow
{
    std::string name;
    // Builds the text under test; a callable keeps each row's call from running until its test
    // runs.
    std::function<std::string()> produce;
    std::string file;
};

void PrintTo(const GoldenRow& row, std::ostream* os)
{
    *os << row.name;
}

class GoldenTest : public ::testing::TestWithParam<GoldenRow>
{
};

TEST_P(GoldenTest, MatchesByteForByte)
{
    const std::string expected = golden(GetParam().file);
    // Guards against a missing golden file, which readBytes turns into an empty string.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(GetParam().produce(), expected);
}

ItemList groupsList()
{
    // Starts with two sub-items before any top-level item and ends with a single sub-item after C,
    // covering both edges of grouping in the pull-down golden file.
    return {sub("x1", "/x1.html"), sub("x2", "/x2.html"), top("Home", "/"),    top("A", "/a.html"),
            sub("a1", "/a1.html"), sub("a2", "/a2.html"), top("B", "/b.html"), sub("b1", "/b1.html"),
            top("C", "/c.html"),   sub("c1", "/c1.html")};
}

// All rows use default settings and position 0 where a position is taken, except the long-list
// heads. The last four rows reuse the default head files with other lists and positions, which
// shows that the head ignores the items.
INSTANTIATE_TEST_SUITE_P(
    Templates, GoldenTest,
    ::testing::Values(
        GoldenRow{"horizontal_head", [] { return generate::horizontal(menu::startStructure(), {}, 0).head; },
                  "horizontal_default_head.txt"},
        GoldenRow{"horizontal_body", [] { return generate::horizontal(menu::startStructure(), {}, 0).body; },
                  "horizontal_default_body.txt"},
        GoldenRow{"vertical_head", [] { return generate::vertical(menu::startStructure(), {}).head; },
                  "vertical_default_head.txt"},
        GoldenRow{"vertical_body", [] { return generate::vertical(menu::startStructure(), {}).body; },
                  "vertical_default_body.txt"},
        GoldenRow{"combobox_head", [] { return generate::comboBox(menu::startStructure(), {}, 0).head; },
                  "combobox_default_head.txt"},
        GoldenRow{"combobox_body", [] { return generate::comboBox(menu::startStructure(), {}, 0).body; },
                  "combobox_default_body.txt"},
        GoldenRow{"pulldown_head", [] { return generate::pullDown(menu::startStructure(), {}).head; },
                  "pulldown_default_head.txt"},
        GoldenRow{"pulldown_body", [] { return generate::pullDown(menu::startStructure(), {}).body; },
                  "pulldown_default_body.txt"},
        GoldenRow{"pulldown_groups_body", [] { return generate::pullDown(groupsList(), {}).body; },
                  "pulldown_groups_body.txt"},
        // The head never depends on the items.
        GoldenRow{"horizontal_head_of_long_list",
                  [] { return generate::horizontal(groupsList(), {}, 2).head; },
                  "horizontal_default_head.txt"},
        GoldenRow{"vertical_head_of_empty_list", [] { return generate::vertical({}, {}).head; },
                  "vertical_default_head.txt"},
        GoldenRow{"combobox_head_of_long_list", [] { return generate::comboBox(groupsList(), {}, 3).head; },
                  "combobox_default_head.txt"},
        GoldenRow{"pulldown_head_of_empty_list", [] { return generate::pullDown({}, {}).head; },
                  "pulldown_default_head.txt"}),
    [](const auto& row) { return row.param.name; });

// ---------------------------------------------------------------------------------------------------------
// Body tables: items (and a selected position) in, body lines out.

struct BodyRow
{
    std::string name;
    ItemList items;
    // Only the horizontal and combo box tests pass it on; the vertical and pull-down tests ignore
    // it.
    std::size_t selected;
    // Bare lines; joined adds CR LF to each.
    std::vector<std::string> expected;
};

void PrintTo(const BodyRow& row, std::ostream* os)
{
    *os << row.name;
}

class HorizontalBodyTest : public ::testing::TestWithParam<BodyRow>
{
};

TEST_P(HorizontalBodyTest, WritesTopLevelItemLines)
{
    const auto& row = GetParam();
    EXPECT_EQ(generate::horizontal(row.items, {}, row.selected).body, joined(row.expected));
}

// The trailing blank is part of the generated opening line.
const std::string kHorizontalOpen = "<div class=\"h_mnu_01\"> ";

// Only items whose kind is exactly "submenu" are left out. The selected position counts the
// remaining top-level items from 1; 0 marks none, and any position past them marks none. In
// kinds_other_than_exact_submenu_are_top_level the top-level items are M 1, S 2, U 3 and E 4, so
// position 2 marks S although its kind starts with "submenu"; E's empty link gives an empty href.
INSTANTIATE_TEST_SUITE_P(
    Templates, HorizontalBodyTest,
    ::testing::Values(
        BodyRow{"empty_list", {}, 0, {kHorizontalOpen, "<ul> ", "</ul>", "</div>"}},
        BodyRow{"empty_list_with_selection", {}, 1, {kHorizontalOpen, "<ul> ", "</ul>", "</div>"}},
        BodyRow{"sub_items_only",
                {sub("a1", "a1.html"), sub("a2", "a2.html")},
                1,
                {kHorizontalOpen, "<ul> ", "</ul>", "</div>"}},
        BodyRow{"sub_items_left_out",
                homeAa1B(),
                0,
                {kHorizontalOpen, "<ul> ", "<li><a href=\"/\">Home</a></li>",
                 "<li><a href=\"a.html\">A</a></li>", "<li><a href=\"b.html\">B</a></li>", "</ul>",
                 "</div>"}},
        BodyRow{"third_top_level_item_marked_past_a_sub_item",
                homeAa1B(),
                3,
                {kHorizontalOpen, "<ul> ", "<li><a href=\"/\">Home</a></li>",
                 "<li><a href=\"a.html\">A</a></li>", "<li><a href=\"b.html\" class=\"selected\">B</a></li>",
                 "</ul>", "</div>"}},
        BodyRow{"first_marked",
                homeAa1B(),
                1,
                {kHorizontalOpen, "<ul> ", "<li><a href=\"/\" class=\"selected\">Home</a></li>",
                 "<li><a href=\"a.html\">A</a></li>", "<li><a href=\"b.html\">B</a></li>", "</ul>",
                 "</div>"}},
        BodyRow{"position_counts_top_level_items_not_list_index",
                {sub("s", "s.html"), top("A", "a.html"), top("B", "b.html")},
                1,
                {kHorizontalOpen, "<ul> ", "<li><a href=\"a.html\" class=\"selected\">A</a></li>",
                 "<li><a href=\"b.html\">B</a></li>", "</ul>", "</div>"}},
        BodyRow{"position_one_past_the_top_level_items",
                homeAa1B(),
                4,
                {kHorizontalOpen, "<ul> ", "<li><a href=\"/\">Home</a></li>",
                 "<li><a href=\"a.html\">A</a></li>", "<li><a href=\"b.html\">B</a></li>", "</ul>",
                 "</div>"}},
        BodyRow{"position_beyond_everything",
                homeAa1B(),
                kBeyondEverything,
                {kHorizontalOpen, "<ul> ", "<li><a href=\"/\">Home</a></li>",
                 "<li><a href=\"a.html\">A</a></li>", "<li><a href=\"b.html\">B</a></li>", "</ul>",
                 "</div>"}},
        BodyRow{
            "kinds_other_than_exact_submenu_are_top_level",
            {{"M", "m.html", "Menu"}, {"S", "s.html", "submenu "}, {"U", "u.html", "SUBMENU"}, {"E", "", ""}},
            2,
            {kHorizontalOpen, "<ul> ", "<li><a href=\"m.html\">M</a></li>",
             "<li><a href=\"s.html\" class=\"selected\">S</a></li>", "<li><a href=\"u.html\">U</a></li>",
             "<li><a href=\"\">E</a></li>", "</ul>", "</div>"}},
        BodyRow{"markup_unescaped",
                {top(kMarkupCaption, kMarkupLink)},
                0,
                {kHorizontalOpen, "<ul> ",
                 "<li><a href=\"" + kMarkupLink + "\">" + kMarkupCaption + "</a></li>", "</ul>", "</div>"}}),
    [](const auto& row) { return row.param.name; });

class VerticalBodyTest : public ::testing::TestWithParam<BodyRow>
{
};

// Every item is written at one level, whatever its kind, and the last line's link gets the class
// notopbrdr0xNone whether it is a sub-item or not; no position is taken.
TEST_P(VerticalBodyTest, WritesEveryItemAndMarksTheLast)
{
    const auto& row = GetParam();
    EXPECT_EQ(generate::vertical(row.items, {}).body, joined(row.expected));
}

const std::string kVerticalOpen = "<div id=\"v_mnu_01\"> ";

INSTANTIATE_TEST_SUITE_P(
    Templates, VerticalBodyTest,
    ::testing::Values(
        BodyRow{"empty_list", {}, 0, {kVerticalOpen, "<ul> ", "</ul>", "</div>"}},
        BodyRow{"sub_items_at_the_same_level",
                homeAa1B(),
                0,
                {kVerticalOpen, "<ul> ", "<li><a href=\"/\">Home</a></li>",
                 "<li><a href=\"a.html\">A</a></li>", "<li><a href=\"a1.html\">a1</a></li>",
                 "<li><a href=\"b.html\" class=\"notopbrdr0xNone\">B</a></li>", "</ul>", "</div>"}},
        BodyRow{"last_item_a_sub_item",
                {top("Home", "/"), sub("h1", "h1.html")},
                0,
                {kVerticalOpen, "<ul> ", "<li><a href=\"/\">Home</a></li>",
                 "<li><a href=\"h1.html\" class=\"notopbrdr0xNone\">h1</a></li>", "</ul>", "</div>"}},
        BodyRow{"sub_items_only",
                {sub("a1", "a1.html"), sub("a2", "a2.html")},
                0,
                {kVerticalOpen, "<ul> ", "<li><a href=\"a1.html\">a1</a></li>",
                 "<li><a href=\"a2.html\" class=\"notopbrdr0xNone\">a2</a></li>", "</ul>", "</div>"}},
        BodyRow{"markup_unescaped",
                {top(kMarkupCaption, kMarkupLink), top("", "")},
                0,
                {kVerticalOpen, "<ul> ",
                 "<li><a href=\"" + kMarkupLink + "\">" + kMarkupCaption + "</a></li>",
                 "<li><a href=\"\" class=\"notopbrdr0xNone\"></a></li>", "</ul>", "</div>"}}),
    [](const auto& row) { return row.param.name; });

class ComboBoxBodyTest : public ::testing::TestWithParam<BodyRow>
{
};

// The word selected goes just before the blank that ends each option's opening tag, and unselected
// options keep only that blank.
TEST_P(ComboBoxBodyTest, WritesAnOptionPerItem)
{
    const auto& row = GetParam();
    EXPECT_EQ(generate::comboBox(row.items, {}, row.selected).body, joined(row.expected));
}

// The select's name and onChange call stay the same for every list.
const std::string kSelectOpen =
    "<select name=\"DropMenu1\" onChange=\"HDD_Menu('parent',this)\" class=\"cb_mnu_01\"> ";

// Every item gets an option, sub-items too, and the position counts list items from 1: in
// sub_item_selected_by_list_position, position 3 is a1, the third item. Position 0 and positions
// past the end select none, and in empty_link_and_odd_kinds position 1 selects M, whose value is
// empty.
INSTANTIATE_TEST_SUITE_P(
    Templates, ComboBoxBodyTest,
    ::testing::Values(
        BodyRow{"empty_list", {}, 0, {kSelectOpen, "</select>"}},
        BodyRow{"empty_list_with_selection", {}, 1, {kSelectOpen, "</select>"}},
        BodyRow{"sub_item_selected_by_list_position",
                homeAa1B(),
                3,
                {kSelectOpen, "<option value=\"/\" >Home</option>", "<option value=\"a.html\" >A</option>",
                 "<option value=\"a1.html\" selected >a1</option>", "<option value=\"b.html\" >B</option>",
                 "</select>"}},
        BodyRow{"last_selected",
                homeAa1B(),
                4,
                {kSelectOpen, "<option value=\"/\" >Home</option>", "<option value=\"a.html\" >A</option>",
                 "<option value=\"a1.html\" >a1</option>", "<option value=\"b.html\" selected >B</option>",
                 "</select>"}},
        BodyRow{"position_one_past_the_list",
                homeAa1B(),
                5,
                {kSelectOpen, "<option value=\"/\" >Home</option>", "<option value=\"a.html\" >A</option>",
                 "<option value=\"a1.html\" >a1</option>", "<option value=\"b.html\" >B</option>",
                 "</select>"}},
        BodyRow{"position_beyond_everything",
                {top("Home", "/")},
                kBeyondEverything,
                {kSelectOpen, "<option value=\"/\" >Home</option>", "</select>"}},
        BodyRow{"empty_link_and_odd_kinds",
                {{"M", "", "Menu"}, {"S", "s.html", "submenu "}},
                1,
                {kSelectOpen, "<option value=\"\" selected >M</option>",
                 "<option value=\"s.html\" >S</option>", "</select>"}},
        BodyRow{"markup_unescaped",
                {top(kMarkupCaption, kMarkupLink)},
                0,
                {kSelectOpen, "<option value=\"" + kMarkupLink + "\" >" + kMarkupCaption + "</option>",
                 "</select>"}}),
    [](const auto& row) { return row.param.name; });

class PullDownBodyTest : public ::testing::TestWithParam<BodyRow>
{
};

// Each item whose kind is not exactly "submenu" opens a group with opener, and the sub-items after
// it form a run inside its own ul. The group ends with "</li></ul>" and an empty line.
TEST_P(PullDownBodyTest, WritesGroupsAndRuns)
{
    const auto& row = GetParam();
    EXPECT_EQ(generate::pullDown(row.items, {}).body, joined(row.expected));
}

const std::string kPullDownOpen = "<div class=\"pd_menu_01 \"> ";

std::string opener(std::string_view link, std::string_view caption)
{
    // Leaves the li open, because a run or "</li></ul>" follows.
    return "<ul><li><a href=\"" + std::string(link) + "\">" + std::string(caption) + "</a>";
}

std::string runLine(std::string_view link, std::string_view caption, bool marked)
{
    // Two blanks follow the link's closing quote whether or not the class is added, so an unmarked
    // line has two blanks before its closing bracket.
    return "<li><a href=\"" + std::string(link) + "\"  " + (marked ? "class=\"lastone\"" : "") + ">" +
           std::string(caption) + "</a></li>";
}

// A run of exactly one sub-item followed by another group is marked lastone; a run of one at the
// end, and any run of two or more, is not. A sub-item with no group before it opens a group
// itself, and later sub-items form its run, so a lone sub-item gives an opener with no run.
INSTANTIATE_TEST_SUITE_P(
    Templates, PullDownBodyTest,
    ::testing::Values(
        BodyRow{"empty_list", {}, 0, {kPullDownOpen, "</div>"}},
        BodyRow{"top_item_followed_by_top_item",
                {top("Home", "/"), top("A", "a.html")},
                0,
                {kPullDownOpen, opener("/", "Home"), "</li></ul>", "", opener("a.html", "A"), "</li></ul>",
                 "", "</div>"}},
        BodyRow{"single_sub_item_followed_by_top_item_is_marked",
                {top("Home", "/"), sub("h1", "h1.html"), top("A", "a.html")},
                0,
                {kPullDownOpen, opener("/", "Home"), "<ul>", runLine("h1.html", "h1", true), "</ul>",
                 "</li></ul>", "", opener("a.html", "A"), "</li></ul>", "", "</div>"}},
        BodyRow{"single_sub_item_at_the_end_is_unmarked_and_closed",
                {top("Home", "/"), sub("h1", "h1.html")},
                0,
                {kPullDownOpen, opener("/", "Home"), "<ul>", runLine("h1.html", "h1", false), "</ul>",
                 "</li></ul>", "", "</div>"}},
        BodyRow{"longer_run_followed_by_top_item_is_unmarked",
                {top("Home", "/"), sub("h1", "h1.html"), sub("h2", "h2.html"), sub("h3", "h3.html"),
                 top("A", "a.html")},
                0,
                {kPullDownOpen, opener("/", "Home"), "<ul>", runLine("h1.html", "h1", false),
                 runLine("h2.html", "h2", false), runLine("h3.html", "h3", false), "</ul>", "</li></ul>", "",
                 opener("a.html", "A"), "</li></ul>", "", "</div>"}},
        BodyRow{"run_of_two_at_the_end",
                {top("Home", "/"), sub("h1", "h1.html"), sub("h2", "h2.html")},
                0,
                {kPullDownOpen, opener("/", "Home"), "<ul>", runLine("h1.html", "h1", false),
                 runLine("h2.html", "h2", false), "</ul>", "</li></ul>", "", "</div>"}},
        BodyRow{"sub_item_first_opens_a_group",
                {sub("s1", "s1.html"), sub("s2", "s2.html"), sub("s3", "s3.html")},
                0,
                {kPullDownOpen, opener("s1.html", "s1"), "<ul>", runLine("s2.html", "s2", false),
                 runLine("s3.html", "s3", false), "</ul>", "</li></ul>", "", "</div>"}},
        BodyRow{"lone_sub_item",
                {sub("s1", "s1.html")},
                0,
                {kPullDownOpen, opener("s1.html", "s1"), "</li></ul>", "", "</div>"}},
        BodyRow{"kinds_other_than_exact_submenu_open_groups",
                {top("Home", "/"),
                 {"M", "m.html", "Menu"},
                 {"S", "s.html", "submenu "},
                 {"U", "u.html", "Submenu"}},
                0,
                {kPullDownOpen, opener("/", "Home"), "</li></ul>", "", opener("m.html", "M"), "</li></ul>",
                 "", opener("s.html", "S"), "</li></ul>", "", opener("u.html", "U"), "</li></ul>", "",
                 "</div>"}},
        BodyRow{"sub_item_followed_by_odd_kind_is_marked",
                {top("Home", "/"), sub("h1", "h1.html"), {"M", "m.html", "Menu"}},
                0,
                {kPullDownOpen, opener("/", "Home"), "<ul>", runLine("h1.html", "h1", true), "</ul>",
                 "</li></ul>", "", opener("m.html", "M"), "</li></ul>", "", "</div>"}},
        BodyRow{"markup_unescaped",
                {top(kMarkupCaption, kMarkupLink), sub(kMarkupCaption, kMarkupLink)},
                0,
                {kPullDownOpen, opener(kMarkupLink, kMarkupCaption), "<ul>",
                 runLine(kMarkupLink, kMarkupCaption, false), "</ul>", "</li></ul>", "", "</div>"}}),
    [](const auto& row) { return row.param.name; });

// ---------------------------------------------------------------------------------------------------------
// Selectors.

struct SelectorRow
{
    std::string name;
    // horizontalSelector or comboBoxSelector, passed as a function.
    std::function<generate::Selector(const ItemList&)> build;
    ItemList items;
    // entries[i] is the text shown and itemIndex[i] the list index it stands for; every row starts
    // with "[none]" at index 0.
    std::vector<std::string> entries;
    std::vector<std::size_t> itemIndex;
};

void PrintTo(const SelectorRow& row, std::ostream* os)
{
    *os << row.name;
}

class SelectorTest : public ::testing::TestWithParam<SelectorRow>
{
};

TEST_P(SelectorTest, ListsEntriesWithTheirItemIndices)
{
    const auto& row = GetParam();
    const auto selector = row.build(row.items);
    EXPECT_EQ(selector.entries, row.entries);
    EXPECT_EQ(selector.itemIndex, row.itemIndex);
}

// In horizontal_skips_sub_items, Home, A and B are list indices 0, 1 and 3, past the sub-item a1
// at index 2. The combo box selector lists every item with its own index and keeps captions
// unchanged, whether empty or full of markup.
INSTANTIATE_TEST_SUITE_P(
    Templates, SelectorTest,
    ::testing::Values(SelectorRow{"horizontal_empty", generate::horizontalSelector, {}, {"[none]"}, {0}},
                      SelectorRow{"horizontal_sub_items_only",
                                  generate::horizontalSelector,
                                  {sub("a1", "a1.html"), sub("a2", "a2.html")},
                                  {"[none]"},
                                  {0}},
                      SelectorRow{"horizontal_skips_sub_items",
                                  generate::horizontalSelector,
                                  homeAa1B(),
                                  {"[none]", "Home", "A", "B"},
                                  {0, 0, 1, 3}},
                      SelectorRow{"horizontal_odd_kinds_are_top_level",
                                  generate::horizontalSelector,
                                  {sub("s", "s.html"), {"M", "m.html", "Menu"}, {"T", "t.html", "submenu "}},
                                  {"[none]", "M", "T"},
                                  {0, 1, 2}},
                      SelectorRow{"combobox_empty", generate::comboBoxSelector, {}, {"[none]"}, {0}},
                      SelectorRow{"combobox_every_item",
                                  generate::comboBoxSelector,
                                  homeAa1B(),
                                  {"[none]", "Home", "A", "a1", "B"},
                                  {0, 0, 1, 2, 3}},
                      SelectorRow{"combobox_keeps_captions_as_they_are",
                                  generate::comboBoxSelector,
                                  {top("", "/"), top(kMarkupCaption, "x")},
                                  {"[none]", "", kMarkupCaption},
                                  {0, 0, 1}}),
    [](const auto& row) { return row.param.name; });

// ---------------------------------------------------------------------------------------------------------
// Each setting feeds exactly its lines: set one to a marker and compare with the defaults line by line.

enum class Template { Horizontal, Vertical, ComboBox, PullDown };

// findField looks the setting up by name in the template's field table. Its value is a pointer to
// a member of S, so the marker lands in exactly that field of otherwise default settings. An
// unknown name adds a failure and returns the defaults.
template <typename S>
S settingsWith(std::span<const generate::SettingField<S>> fields, std::string_view name,
               const std::string& value)
{
    S settings;
    if (const auto* field = generate::findField(fields, name))
        settings.*(field->value) = value;
    else
        ADD_FAILURE() << "no setting named " << name;
    return settings;
}

Code generateWith(Template which, std::string_view name, const std::string& value)
{
    // Same list as generateDefault and, for the two templates that take one, the same position 1,
    // so the setting is the only difference.
    const ItemList items = homeAa1B();
    switch (which) {
    case Template::Horizontal:
        return generate::horizontal(items, settingsWith(generate::horizontalFields(), name, value), 1);
    case Template::Vertical:
        return generate::vertical(items, settingsWith(generate::verticalFields(), name, value));
    case Template::ComboBox:
        return generate::comboBox(items, settingsWith(generate::comboBoxFields(), name, value), 1);
    case Template::PullDown:
        return generate::pullDown(items, settingsWith(generate::pullDownFields(), name, value));
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

Code generateDefault(Template which)
{
    const ItemList items = homeAa1B();
    switch (which) {
    case Template::Horizontal:
        return generate::horizontal(items, {}, 1);
    case Template::Vertical:
        return generate::vertical(items, {});
    case Template::ComboBox:
        return generate::comboBox(items, {}, 1);
    case Template::PullDown:
        return generate::pullDown(items, {});
    }
    return {};
}

struct SettingRow
{
    std::string name;
    Template which;
    std::string setting;
    std::set<std::size_t> headLines; // counted from 1
    std::size_t headCount;           // how often the value appears in the head
    // Whether the value also reaches the body: once, and only in its first line.
    bool feedsBodyOpening;
};

// Line numbers (counted from 1) where two texts differ; a difference in line count fails the test.
std::set<std::size_t> differingLines(const std::string& a, const std::string& b)
{
    const auto linesA = lines(a);
    const auto linesB = lines(b);
    EXPECT_EQ(linesA.size(), linesB.size());
    std::set<std::size_t> result;
    // Compares only as far as the shorter text reaches, since a different count is already
    // reported above; {"a", "b", "c"} against {"a", "x", "c"} gives {2}.
    for (std::size_t i = 0; i < std::min(linesA.size(), linesB.size()); ++i)
        if (linesA[i] != linesB[i])
            result.insert(i + 1);
    return result;
}

std::size_t occurrences(std::string_view text, std::string_view what)
{
    std::size_t count = 0;
    // The search resumes one past each match's start, so overlapping matches count: "aa" occurs
    // twice in "aaa".
    for (auto at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

void PrintTo(const SettingRow& row, std::ostream* os)
{
    *os << row.name;
}

class SettingLinesTest : public ::testing::TestWithParam<SettingRow>
{
};

TEST_P(SettingLinesTest, ChangesOnlyItsLines)
{
    const auto& row = GetParam();
    const std::string marker = "@@marker@@";
    const Code changed = generateWith(row.which, row.setting, marker);
    const Code original = generateDefault(row.which);

    // A value may appear more than once on a line, so the count can exceed the number of lines:
    // the vertical class changes seven lines and appears nine times.
    EXPECT_EQ(differingLines(changed.head, original.head), row.headLines);
    EXPECT_EQ(occurrences(changed.head, marker), row.headCount);

    const std::set<std::size_t> bodyLines =
        row.feedsBodyOpening ? std::set<std::size_t>{1} : std::set<std::size_t>{};
    // Only the body's first line, the opening line, may differ, and only for rows whose setting
    // feeds it.
    EXPECT_EQ(differingLines(changed.body, original.body), bodyLines);
    EXPECT_EQ(occurrences(changed.body, marker), row.feedsBodyOpening ? 1U : 0U);
}

std::set<std::size_t> withRange(std::set<std::size_t> lineNumbers, std::size_t first, std::size_t last)
{
    for (std::size_t i = first; i <= last; ++i)
        lineNumbers.insert(i);
    return lineNumbers;
}

using T = Template;

// One row per setting of each template, with the head lines it changes and how often it appears
// there; only the class rows reach the body.
const std::vector<SettingRow> kSettingRows = {
    {"horizontal_background", T::Horizontal, "background", {18}, 1, false},
    {"horizontal_text_color", T::Horizontal, "text-color", {39, 48}, 2, false},
    {"horizontal_active_background", T::Horizontal, "active-background", {55}, 1, false},
    {"horizontal_active_text_color", T::Horizontal, "active-text-color", {52}, 1, false},
    {"horizontal_border_color", T::Horizontal, "border-color", {27, 28, 29, 30}, 4, false},
    {"horizontal_separator_color", T::Horizontal, "separator-color", {44}, 1, false},
    {"horizontal_font_family", T::Horizontal, "font-family", {6}, 1, false},
    {"horizontal_font_style", T::Horizontal, "font-style", {9}, 1, false},
    {"horizontal_font_size", T::Horizontal, "font-size", {7}, 1, false},
    {"horizontal_font_weight", T::Horizontal, "font-weight", {8}, 1, false},
    {"horizontal_border_top", T::Horizontal, "border-top", {19}, 1, false},
    {"horizontal_border_left", T::Horizontal, "border-left", {22}, 1, false},
    {"horizontal_border_bottom", T::Horizontal, "border-bottom", {21}, 1, false},
    {"horizontal_border_right", T::Horizontal, "border-right", {20}, 1, false},
    {"horizontal_class", T::Horizontal, "class", {4, 13, 33, 37, 47, 51}, 7, true},

    {"vertical_background", T::Vertical, "background", {54}, 1, false},
    {"vertical_text_color", T::Vertical, "text-color", {52}, 1, false},
    {"vertical_active_background", T::Vertical, "active-background", {63}, 1, false},
    {"vertical_active_text_color", T::Vertical, "active-text-color", {62}, 1, false},
    {"vertical_border_color", T::Vertical, "border-color", {26, 27, 28, 29}, 4, false},
    {"vertical_separator_color", T::Vertical, "separator-color", {42}, 1, false},
    {"vertical_font_family", T::Vertical, "font-family", {8}, 1, false},
    {"vertical_font_style", T::Vertical, "font-style", {10}, 1, false},
    {"vertical_font_size", T::Vertical, "font-size", {9}, 1, false},
    {"vertical_font_weight", T::Vertical, "font-weight", {11}, 1, false},
    {"vertical_border_top", T::Vertical, "border-top", {18}, 1, false},
    {"vertical_border_left", T::Vertical, "border-left", {21}, 1, false},
    {"vertical_border_bottom", T::Vertical, "border-bottom", {20}, 1, false},
    {"vertical_border_right", T::Vertical, "border-right", {19}, 1, false},
    {"vertical_width", T::Vertical, "width", {16}, 1, false},
    {"vertical_padding", T::Vertical, "padding", {55, 57, 64, 66}, 4, false},
    {"vertical_class", T::Vertical, "class", {4, 15, 32, 44, 51, 61, 74}, 9, true},

    {"combobox_background", T::ComboBox, "background", {11}, 1, false},
    {"combobox_text_color", T::ComboBox, "text-color", {12}, 1, false},
    {"combobox_width", T::ComboBox, "width", {5}, 1, false},
    {"combobox_font_family", T::ComboBox, "font-family", {6}, 1, false},
    {"combobox_font_size", T::ComboBox, "font-size", {7}, 1, false},
    {"combobox_font_weight", T::ComboBox, "font-weight", {8}, 1, false},
    {"combobox_font_style", T::ComboBox, "font-style", {9}, 1, false},
    {"combobox_class", T::ComboBox, "class", {4}, 1, true},

    {"pulldown_menu_background", T::PullDown, "menu-background", {4, 11, 16, 17}, 4, false},
    {"pulldown_text_color", T::PullDown, "text-color", {4, 10, 16, 17}, 4, false},
    {"pulldown_active_background", T::PullDown, "active-background", {18, 22}, 2, false},
    {"pulldown_active_text_color", T::PullDown, "active-text-color", {18, 22}, 2, false},
    {"pulldown_border_color", T::PullDown, "border-color", {4, 15, 20, 25}, 7, false},
    {"pulldown_submenu_color", T::PullDown, "submenu-color", {20, 24, 25}, 3, false},
    {"pulldown_submenu_background", T::PullDown, "submenu-background", {20, 24, 25}, 3, false},
    {"pulldown_active_submenu_background", T::PullDown, "active-submenu-background", {21, 26}, 2, false},
    {"pulldown_active_submenu_color", T::PullDown, "active-submenu-color", {21, 26}, 2, false},
    {"pulldown_font_family", T::PullDown, "font-family", {6}, 1, false},
    {"pulldown_font_style", T::PullDown, "font-style", {7}, 1, false},
    {"pulldown_font_weight", T::PullDown, "font-weight", {8}, 1, false},
    {"pulldown_font_size", T::PullDown, "font-size", {9}, 1, false},
    {"pulldown_submenu_width", T::PullDown, "submenu-width", {20, 23, 25}, 3, false},
    // The font lines 6 to 13 stand inside the rule that line 5 opens and name no selector.
    {"pulldown_class", T::PullDown, "class", withRange({4, 5}, 14, 26), 16, true},
};

INSTANTIATE_TEST_SUITE_P(Templates, SettingLinesTest, ::testing::ValuesIn(kSettingRows),
                         [](const auto& row) { return row.param.name; });

TEST(TemplatesTest, SettingLinesTableCoversEverySettingOfEveryTemplate)
{
    const auto count = [](Template which) {
        return static_cast<std::size_t>(std::count_if(kSettingRows.begin(), kSettingRows.end(),
                                                      [&](const auto& row) { return row.which == which; }));
    };
    // The row count per template must equal the size of its field table, so a setting added
    // without a row here fails.
    EXPECT_EQ(count(T::Horizontal), generate::horizontalFields().size());
    EXPECT_EQ(count(T::Vertical), generate::verticalFields().size());
    EXPECT_EQ(count(T::ComboBox), generate::comboBoxFields().size());
    EXPECT_EQ(count(T::PullDown), generate::pullDownFields().size());
}

// ---------------------------------------------------------------------------------------------------------
// Values go in verbatim, whatever they hold.

TEST(TemplatesTest, EmptyClassLeavesBareSelectorsAndABlankClassAttribute)
{
    generate::PullDownSettings settings;
    // With the class empty, selectors that begin with it start with a bare dot, and the body's
    // class attribute keeps only the blank that follows the class.
    settings.cssClass.clear();
    const Code code = generate::pullDown(menu::startStructure(), settings);
    const auto head = lines(code.head);
    ASSERT_EQ(head.size(), 27U);
    EXPECT_EQ(head[13], ". ul {list-style-type:none;padding:0; margin:0;}");
    EXPECT_EQ(head[4], ".  a, . a:visited {");
    EXPECT_EQ(lines(code.body).front(), "<div class=\" \"> ");
}

TEST(TemplatesTest, AutoSubMenuWidthGoesInLikeAnyOther)
{
    generate::PullDownSettings settings;
    // No unit is added, so "auto" stands where a width would.
    settings.submenuWidth = "auto";
    const auto head = lines(generate::pullDown({}, settings).head);
    ASSERT_EQ(head.size(), 27U);
    EXPECT_NE(head[19].find("width:auto; height:auto;"), std::string::npos);
    EXPECT_NE(head[22].find("{display:block; width:auto; position:absolute;"), std::string::npos);
    EXPECT_NE(head[24].find("{display:block; width:auto; height:1px;"), std::string::npos);
}

TEST(TemplatesTest, HorizontalLastBorderDeclarationKeepsNoSemicolonWithAnyColour)
{
    generate::HorizontalSettings settings;
    settings.borderColor = "red";
    const auto head = lines(generate::horizontal({}, settings, 0).head);
    ASSERT_EQ(head.size(), 58U);
    EXPECT_EQ(head[29], "\tborder-left-color: red");
}

TEST(TemplatesTest, SettingTextsWithMarkupGoInUnchanged)
{
    generate::ComboBoxSettings settings;
    // Markup that would end the style element goes into the head unescaped.
    settings.textColor = "</style><script>x&y</script>";
    const Code code = generate::comboBox({}, settings, 0);
    EXPECT_NE(code.head.find("\tcolor: </style><script>x&y</script>;\r\n"), std::string::npos);
}

TEST(TemplatesTest, LargeListsKeepOneLinePerItem)
{
    ItemList items;
    // Every third item from index 0 is top-level, so each top-level item has two sub-items after
    // it except the last one, at 4998, which has one.
    for (int i = 0; i < 5000; ++i)
        items.push_back(i % 3 == 0 ? top("T" + std::to_string(i), "/t") : sub("s" + std::to_string(i), "/s"));
    // Vertical writes one line per item plus the two opening and two closing div and ul lines; the
    // combo box adds only its two select lines.
    EXPECT_EQ(lines(generate::vertical(items, {}).body).size(), items.size() + 4);
    EXPECT_EQ(lines(generate::comboBox(items, {}, 0).body).size(), items.size() + 2);
    // (5000 + 2) / 3 = 1667 top-level items at indices 0, 3, ..., 4998; the other 3333 are
    // sub-items.
    const std::size_t tops = (items.size() + 2) / 3;
    // Horizontal writes only top-level items, 1667 + 4 lines. For the pull-down, every group here
    // has a run, so each group gives five lines: 1667 * 5 + 3333 + 2 = 11670.
    EXPECT_EQ(lines(generate::horizontal(items, {}, 0).body).size(), tops + 4);
    // Each group: opener, run open and close, end, empty line; each sub-item one line; plus the div lines.
    EXPECT_EQ(lines(generate::pullDown(items, {}).body).size(), tops * 5 + (items.size() - tops) + 2);
}

// ---------------------------------------------------------------------------------------------------------
// The hover behaviour script.

TEST(TemplatesTest, HoverScriptHasOneHundredTwentyOneLinesEachEndingInCrLf)
{
    const std::string& text = generate::hoverScript();
    ASSERT_GE(text.size(), 2U);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    // Equal counts of CR LF, LF and CR mean every LF has a CR before it and every CR an LF after
    // it, so the script holds no bare break.
    EXPECT_EQ(occurrences(text, "\r\n"), 121U);
    EXPECT_EQ(occurrences(text, "\n"), 121U);
    EXPECT_EQ(occurrences(text, "\r"), 121U);
    const auto scriptLines = lines(text);
    ASSERT_EQ(scriptLines.size(), 121U);
    EXPECT_EQ(scriptLines.front(), "<attach event=\"ondocumentready\" handler=\"parseStylesheets\" />");
    EXPECT_EQ(scriptLines[1], "<script>");
    EXPECT_EQ(scriptLines.back(), "</script>");
}

TEST(TemplatesTest, HoverScriptEqualsTheShippedFileWithCrLfLineEnds)
{
    // HOVER_SCRIPT_PATH names the shipped script file.
    const std::string shipped = readBytes(HOVER_SCRIPT_PATH);
    ASSERT_FALSE(shipped.empty());
    std::string expected;
    // Each LF of the shipped file becomes CR LF while every other byte, CR included, is copied, so
    // the texts match only if the shipped file uses bare LF breaks.
    for (const char c : shipped) {
        if (c == '\n')
            expected.append("\r\n");
        else
            expected.push_back(c);
    }
    expected.append("\r\n"); // the shipped file has no break after its last line
    EXPECT_EQ(generate::hoverScript(), expected);
}

} // namespace
