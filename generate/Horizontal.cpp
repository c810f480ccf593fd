#include "generate/CodeLines.h"
#include "generate/Templates.h"

namespace generate {

namespace {

// Enough for the head with settings of usual length; longer settings only cost a regrowth.
constexpr std::size_t kHeadBytes = 2048;
constexpr std::size_t kItemLineFixedBytes = 48;
constexpr std::size_t kLookAhead = 16;

// Captions and links longer than a few characters live apart from the list, and the bar takes only the
// top-level items, so the processor cannot foresee which text is read next. Asking for the texts of an
// item some steps ahead keeps a long list from waiting on memory at every line.
inline void fetchAhead(const menu::Item& item)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(item.link.data());
    __builtin_prefetch(item.caption.data());
#else
    (void)item;
#endif
}

std::string horizontalHead(const HorizontalSettings& s)
{
    const std::string_view cls = s.cssClass;
    CodeLines head(kHeadBytes);
    head.addEmpty();
    head.add("<style type=\"text/css\">");
    head.addEmpty();
    head.add(".", cls, "{");
    head.add("\twidth: 100%;");
    head.add("\tfont-family: ", s.fontFamily, ";");
    head.add("\tfont-size: ", s.fontSize, ";");
    head.add("\tfont-weight: ", s.fontWeight, ";");
    head.add("\tfont-style: ", s.fontStyle, ";");
    head.add("\ttext-decoration: none;");
    head.add("}");
    head.addEmpty();
    head.add(".", cls, " ul{");
    head.add("\tmargin: 0;");
    head.add("\tpadding: 0;");
    head.add("\tfloat: left;");
    head.add("\twidth: 100%;");
    head.add("\tbackground: ", s.background, ";");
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
    // No semicolon after the last declaration: pages made by earlier versions look exactly like this.
    head.add("\tborder-left-color: ", s.borderColor);
    head.add("}");
    head.addEmpty();
    head.add(".", cls, " ul li{");
    head.add("display: inline;");
    head.add("}");
    head.addEmpty();
    head.add(".", cls, " ul li a{");
    head.add("\tfloat: left;");
    head.add("\tcolor: ", s.textColor, ";");
    head.add("\tpadding: 5px 11px;");
    head.add("\ttext-decoration: none;");
    head.add("\tborder-right-width: 1px;");
    head.add("\tborder-right-style: solid;");
    head.add("\tborder-right-color: ", s.separatorColor, ";");
    head.add("}");
    head.addEmpty();
    head.add(".", cls, " ul li a:visited{");
    head.add("color: ", s.textColor, ";");
    head.add("}");
    head.addEmpty();
    head.add(".", cls, " ul li a:hover, .", cls, " ul li .selected{");
    head.add("\tcolor: ", s.activeTextColor, " !important;");
    head.add("\tpadding-top: 5px;");
    head.add("\tpadding-bottom: 5px;");
    head.add("\tbackground: ", s.activeBackground, ";");
    head.add("}");
    head.addEmpty();
    head.add("</style>");
    return std::move(head).text();
}

} // namespace

Selector horizontalSelector(const menu::ItemList& items)
{
    Selector selector;
    selector.entries.reserve(items.size() + 1);
    selector.itemIndex.reserve(items.size() + 1);
    selector.entries.emplace_back(kNoSelection);
    selector.itemIndex.push_back(0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (menu::isSubItem(items[i]))
            continue;
        selector.entries.push_back(items[i].caption);
        selector.itemIndex.push_back(i);
    }
    return selector;
}

Code horizontal(const menu::ItemList& items, const HorizontalSettings& settings, std::size_t selected)
{
    std::size_t bodyBytes = 64 + settings.cssClass.size();
    for (const auto& item : items)
        bodyBytes += kItemLineFixedBytes + item.caption.size() + item.link.size();

    CodeLines body(bodyBytes);
    body.add("<div class=\"", settings.cssClass, "\"> ");
    body.add("<ul> ");
    // The mark goes by position among the top-level items (1 = first); 0 or a position past the last
    // top-level item marks nothing.
    std::size_t position = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i + kLookAhead < items.size())
            fetchAhead(items[i + kLookAhead]);
        const auto& item = items[i];
        if (menu::isSubItem(item))
            continue;
        ++position;
        if (position == selected)
            body.add("<li><a href=\"", item.link, "\" class=\"selected\">", item.caption, "</a></li>");
        else
            body.add("<li><a href=\"", item.link, "\">", item.caption, "</a></li>");
    }
    body.add("</ul>");
    body.add("</div>");
    return {horizontalHead(settings), std::move(body).text()};
}

} // namespace generate
