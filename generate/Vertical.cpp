/*
 * Generates the vertical template. verticalHead writes a style sheet keyed on the element id from
 * VerticalSettings, followed by a block that only old Internet Explorer reads. vertical writes a
 * div with that id holding one flat list with a link per item. Each link draws a separator line
 * under itself, and the last one gets the class whose rule removes all its borders.
 */
#include "generate/CodeLines.h"
#include "generate/Templates.h"

namespace generate {

namespace {

// Enough for the head with settings of usual length; longer settings only cost a regrowth.
constexpr std::size_t kHeadBytes = 2048;
// Per-item guess at the markup around a caption and a link, used when sizing the body.
constexpr std::size_t kItemLineFixedBytes = 64;

std::string verticalHead(const VerticalSettings& s)
{
    const std::string_view id = s.id;
    CodeLines head(kHeadBytes);
    head.addEmpty();
    head.add("<style type=\"text/css\">");
    head.addEmpty();
    // The id is written after "#", so it is given without one: the default "v_mnu_01" gives
    // "#v_mnu_01 ul {".
    head.add("#", id, " ul {");
    head.add("\tlist-style: none;");
    head.add("\tmargin: 0;");
    head.add("\tpadding: 0;");
    head.add("\tfont-family: ", s.fontFamily, ";");
    head.add("\tfont-size: ", s.fontSize, ";");
    head.add("\tfont-style: ", s.fontStyle, ";");
    head.add("\tfont-weight: ", s.fontWeight, ";");
    head.add("\ttext-decoration: none;");
    head.add("\t}");
    head.addEmpty();
    head.add("#", id, " {");
    head.add("\twidth: ", s.width, ";");
    head.add("\tmargin: 10px;");
    // Widths go out in the order top, right, bottom, left although the fields sit top, left, bottom, right.
    head.add("\tborder-top-width: ", s.borderTop, ";");
    head.add("\tborder-right-width: ", s.borderRight, ";");
    head.add("\tborder-bottom-width: ", s.borderBottom, ";");
    head.add("\tborder-left-width: ", s.borderLeft, ";");
    head.add("\tborder-top-style: solid;");
    head.add("\tborder-right-style: solid;");
    head.add("\tborder-bottom-style: solid;");
    head.add("\tborder-left-style: solid;");
    head.add("\tborder-top-color: ", s.borderColor, ";");
    head.add("\tborder-right-color: ", s.borderColor, ";");
    head.add("\tborder-bottom-color: ", s.borderColor, ";");
    head.add("\tborder-left-color: ", s.borderColor, ";");
    head.add("\t}");
    head.addEmpty();
    // Links get only a solid bottom border in the separator colour, which forms the line between
    // items.
    head.add("#", id, " li a {");
    head.add("\ttext-decoration: none;");
    head.add("\tborder-top-width: 1px;");
    head.add("\tborder-right-width: 1px;");
    head.add("\tborder-bottom-width: 1px;");
    head.add("\tborder-left-width: 1px;");
    head.add("\tborder-top-style: none;");
    head.add("\tborder-right-style: none;");
    head.add("\tborder-bottom-style: solid;");
    head.add("\tborder-left-style: none;");
    head.add("\tborder-bottom-color: ", s.separatorColor, ";");
    head.add("}");
    // This rule beats "#id li a" by specificity: one id and one class against one id and two
    // elements. So the marked link shows no border at all.
    head.add("#", id, " .notopbrdr0xNone {");
    head.add("\tborder-top-style: none;");
    head.add("\tborder-right-style: none;");
    head.add("\tborder-bottom-style: none;");
    head.add("\tborder-left-style: none;");
    head.add("\t}");
    head.addEmpty();
    head.add("#", id, " li a:link, #", id, " li a:visited {");
    head.add("\tcolor: ", s.textColor, ";");
    head.add("\tdisplay: block;");
    head.add("\tbackground-color: ", s.background, ";");
    // The padding setting is used for top and bottom only; left is fixed at 10px and right at 0.
    head.add("\tpadding-top: ", s.padding, ";");
    head.add("\tpadding-right: 0;");
    head.add("\tpadding-bottom: ", s.padding, ";");
    head.add("\tpadding-left: 10px;");
    head.add("\t}");
    head.addEmpty();
    head.add("#", id, " li a:hover {");
    head.add("\tcolor: ", s.activeTextColor, ";");
    head.add("\tbackground:  ", s.activeBackground, ";");
    head.add("\tpadding-top: ", s.padding, ";");
    head.add("\tpadding-right: 0;");
    head.add("\tpadding-bottom: ", s.padding, ";");
    head.add("\tpadding-left: 10px;");
    head.add("\t}");
    head.addEmpty();
    head.add("</style>");
    head.addEmpty();
    // Old Internet Explorer needs "hasLayout" on the list and links, or the block links lose their width.
    head.add("<!--[if IE]>");
    head.add("<style type=\"text/css\" media=\"screen\">");
    head.add("#", id, " ul,#", id, " ul li a{ height: 1%}");
    head.add("</style>");
    head.add("<![endif]-->");
    return std::move(head).text();
}

} // namespace

Code vertical(const menu::ItemList& items, const VerticalSettings& settings)
{
    // 64 bytes cover the div and list lines. With the default 8-character id and one item whose
    // caption has 4 characters and link 10, the estimate is 64 + 8 + 64 + 14 = 150.
    std::size_t bodyBytes = 64 + settings.id.size();
    for (const auto& item : items)
        bodyBytes += kItemLineFixedBytes + item.caption.size() + item.link.size();

    CodeLines body(bodyBytes);
    body.add("<div id=\"", settings.id, "\"> ");
    body.add("<ul> ");
    // Kinds play no part here: sub-items stand at the same level, and whichever item is last loses the
    // separator line under it.
    const std::size_t last = items.size() - 1; // unused when the list is empty
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        // With three items last is 2, so items 0 and 1 get plain lines and item 2 gets the class.
        // A single item is both first and last and gets the class.
        if (i == last)
            body.add("<li><a href=\"", item.link, "\" class=\"notopbrdr0xNone\">", item.caption, "</a></li>");
        else
            body.add("<li><a href=\"", item.link, "\">", item.caption, "</a></li>");
    }
    body.add("</ul>");
    body.add("</div>");
    return {verticalHead(settings), std::move(body).text()};
}

} // namespace generate
