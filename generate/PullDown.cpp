/*
 * Generates the pull-down template. pullDownHead turns PullDownSettings into one style sheet whose
 * rules are all scoped by the settings' class. pullDown writes a div of that class holding one
 * list per group, where a group is an item and the sub-items directly after it, nested as an inner
 * list. The body buffer is sized from the captions and links before writing, and the result pairs
 * the head with the body in a Code.
 */
#include "generate/CodeLines.h"
#include "generate/Templates.h"

namespace generate {

namespace {

// Enough for the head with settings of usual length; longer settings only cost a regrowth.
constexpr std::size_t kHeadBytes = 4096;
// Per-item guess at the markup around a caption and a link, added to their lengths when sizing the
// body; a short guess only costs a regrowth.
constexpr std::size_t kItemLineFixedBytes = 64;
// Attribute text put on a marked sub-item link.
constexpr std::string_view kRunMarker = "class=\"lastone\"";

std::string pullDownHead(const PullDownSettings& s)
{
    const std::string_view cls = s.cssClass;
    CodeLines head(kHeadBytes);
    head.addEmpty();
    head.add("<style type=\"text/css\" media=\"screen\">");
    // Internet Explorer 5 and 6 honour :hover on list items only through this behaviour file.
    head.add("body{ behavior:url(\"csshover2.htc\"); }");
    // Settings go in verbatim. The class is written after a literal dot, so it is given without
    // one: "pd_menu_01" gives ".pd_menu_01 {...}". Colours and sizes must already be valid CSS
    // values.
    head.add(".", cls, " {float:left; padding:0; margin:0;color: ", s.textColor,
             ";background: ", s.menuBackground, ";width:100%; border:solid 1px ", s.borderColor,
             ";clear:both;} /*Color navigation bar normal mode*/");
    head.add(".", cls, "  a, .", cls, " a:visited {");
    head.add("font-family:", s.fontFamily, ";");
    head.add("font-style:", s.fontStyle, ";");
    head.add("font-weight:", s.fontWeight, ";");
    head.add("font-size:", s.fontSize, ";");
    head.add("color: ", s.textColor, ";");
    head.add("background-color: ", s.menuBackground, ";");
    head.add("text-decoration: none;");
    head.add("}");
    head.add(".", cls, " ul {list-style-type:none;padding:0; margin:0;}");
    head.add(".", cls,
             " ul li {float:left; position:relative; z-index:auto !important ; z-index:1000 ; "
             "border-right:solid 1px ",
             s.borderColor, "; border-left:solid 1px ", s.borderColor, ";}");
    head.add(".", cls, " ul li a {color: ", s.textColor, ";background: ", s.menuBackground,
             ";float:none !important ; float:left ; display:block; height:30px; line-height:30px; "
             "padding:0 10px 0 10px; text-decoration:none; }");
    head.add(".", cls, " ul li ul {display:none; border:none;color: ", s.textColor,
             ";background: ", s.menuBackground, "; width:1px}");
    head.add(".", cls, " ul li:hover a {background-color:", s.activeBackground,
             "; text-decoration:none; color:", s.activeTextColor, ";} /*Color main cells hovering mode*/");
    // top:29px plus margin-top:1px places the open sub-list just under the 30px-high top links set
    // above.
    head.add(".", cls,
             " ul li:hover ul {display:block;  position:absolute; z-index:999; top:29px; margin-top:1px; "
             "left:0;}");
    head.add(".", cls, " ul li:hover ul li a {display:block; width:", s.submenuWidth,
             "; height:auto; line-height:1.3em; margin-left:-1px; padding:5px 10px 5px 10px; "
             "border-left:solid 1px ",
             s.borderColor, "; border-bottom: solid 1px ", s.borderColor,
             "; background-color:", s.submenuBackground, ";  color:", s.submenuColor,
             ";} /*Color subcells normal mode*/");
    head.add(".", cls, " ul li:hover ul li a:hover {background-color:", s.activeSubmenuBackground,
             "; text-decoration:none;color:", s.activeSubmenuColor, ";} /*Color subcells hovering mode*/");
    head.add(".", cls, " ul li a:hover {background-color:", s.activeBackground,
             "; text-decoration:none;color:", s.activeTextColor, ";} /*Color main cells hovering mode*/");
    head.add(".", cls, " ul li a:hover ul {display:block; width:", s.submenuWidth,
             "; position:absolute; z-index:999; top:29px; left:0; }");
    head.add(".", cls, " ul li ul li a:visited { background-color:", s.submenuBackground,
             ";  color:", s.submenuColor, ";} /*Color subcells normal mode*/");
    head.add(".", cls, " ul li a:hover ul li a {display:block; width:", s.submenuWidth,
             "; height:1px; line-height:1.3em; padding:4px 16px 4px 16px; border-left:solid 1px ",
             s.borderColor, "; border-bottom: solid 1px ", s.borderColor,
             "; background-color:", s.submenuBackground, ";  color:", s.submenuColor, ";} ");
    head.add(".", cls, " ul li a:hover ul li a:hover {background-color:", s.activeSubmenuBackground,
             "; text-decoration:none;color:", s.activeSubmenuColor, ";} /*Color subcells hovering mode*/");
    head.add("</style>");
    return std::move(head).text();
}

} // namespace

Code pullDown(const menu::ItemList& items, const PullDownSettings& settings)
{
    // 32 bytes cover the div lines. Example: a 10-character class and two items whose captions and
    // links total 14 and 20 characters give 32 + 10 + (64 + 14) + (64 + 20) = 204.
    std::size_t bodyBytes = 32 + settings.cssClass.size();
    for (const auto& item : items)
        bodyBytes += kItemLineFixedBytes + item.caption.size() + item.link.size();

    CodeLines body(bodyBytes);
    body.add("<div class=\"", settings.cssClass, " \"> ");
    std::size_t p = 0;
    // Trace for A, a1, a2, B, where a1 and a2 are sub-items. The first pass opens A, runEnd stops
    // at 3, and a1 and a2 go into an inner list. The second pass opens B with no inner list and
    // ends at 4. An empty list leaves only the div lines.
    while (p < items.size()) {
        // The item that opens a group is taken as it is, even a sub-item at the very start of the list.
        const auto& opener = items[p];
        body.add("<ul><li><a href=\"", opener.link, "\">", opener.caption, "</a>");
        std::size_t runEnd = p + 1;
        while (runEnd < items.size() && menu::isSubItem(items[runEnd]))
            ++runEnd;
        // The inner list is written only when at least one sub-item follows the opener.
        if (runEnd > p + 1) {
            body.add("<ul>");
            for (std::size_t r = p + 1; r < runEnd; ++r) {
                // Only a run's first sub-item can carry the marker, and only when a top item follows it
                // directly; no style rule refers to it, so this keeps the markup of earlier versions.
                const bool marked = r == p + 1 && r + 1 < items.size() && !menu::isSubItem(items[r + 1]);
                // For A, a1, B the sub-item a1 gets the marker. For A, a1, a2, B neither gets it:
                // a1 is followed by a sub-item, and a2 is not first in its run.
                const std::string_view marker = marked ? kRunMarker : std::string_view();
                // With no marker the two spaces stay, so the tag reads href="..."  > with an empty
                // gap.
                body.add("<li><a href=\"", items[r].link, "\"  ", marker, ">", items[r].caption, "</a></li>");
            }
            body.add("</ul>");
        }
        body.add("</li></ul>");
        body.addEmpty();
        p = runEnd;
    }
    body.add("</div>");
    return {pullDownHead(settings), std::move(body).text()};
}

} // namespace generate
