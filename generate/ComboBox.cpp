/*
 * Generates the combo-box menu: a head with a CSS class and a small jump script, and a body select
 * whose options carry each item's link and caption. comboBoxSelector lists the same items, so its
 * entry positions match the selected numbering comboBox uses.
 */
#include "generate/CodeLines.h"
#include "generate/Templates.h"

namespace generate {

namespace {

// Enough for the head with settings of usual length; longer settings only cost a regrowth.
constexpr std::size_t kHeadBytes = 1024;
// Rough bytes of option markup per item beyond its caption and link, used only to reserve the
// body.
constexpr std::size_t kItemLineFixedBytes = 48;

std::string comboBoxHead(const ComboBoxSettings& s)
{
    CodeLines head(kHeadBytes);
    head.addEmpty();
    head.add("<style type=\"text/css\">");
    head.addEmpty();
    head.add(".", s.cssClass, "{");
    head.add("\twidth: ", s.width, ";");
    head.add("\tfont-family: ", s.fontFamily, ";");
    head.add("\tfont-size: ", s.fontSize, ";");
    head.add("\tfont-weight: ", s.fontWeight, ";");
    head.add("\tfont-style: ", s.fontStyle, ";");
    head.add("\ttext-decoration: none;");
    head.add("\tbackground: ", s.background, ";");
    head.add("\tcolor: ", s.textColor, ";");
    head.add("}");
    head.addEmpty();
    head.add("</style>");
    head.addEmpty();
    head.add("<script language=\"JavaScript\" type=\"text/JavaScript\">");
    head.add("<!--");
    head.add("function HDD_Menu(targetpage,selected){");
    // The script sends the frame named by targetpage to the chosen option's value and does nothing
    // for an option whose value is empty.
    head.add("if (selected.options[selected.selectedIndex].value!=\"\"){  "
             "eval(targetpage+\".location='\"+selected.options[selected.selectedIndex].value+\"'\");");
    head.add("}}");
    head.add("//-->");
    head.add("</script>");
    return std::move(head).text();
}

} // namespace

Selector comboBoxSelector(const menu::ItemList& items)
{
    Selector selector;
    selector.entries.reserve(items.size() + 1);
    selector.itemIndex.reserve(items.size() + 1);
    // Entry 0 is the no-selection choice; every item follows, sub-items included, so entries has
    // items.size() + 1 members.
    selector.entries.emplace_back(kNoSelection);
    selector.itemIndex.push_back(0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        selector.entries.push_back(items[i].caption);
        selector.itemIndex.push_back(i);
    }
    return selector;
}

Code comboBox(const menu::ItemList& items, const ComboBoxSettings& settings, std::size_t selected)
{
    std::size_t bodyBytes = 96 + settings.cssClass.size();
    for (const auto& item : items)
        bodyBytes += kItemLineFixedBytes + item.caption.size() + item.link.size();

    CodeLines body(bodyBytes);
    // onChange passes 'parent', so a choice loads its link in the parent frame.
    body.add("<select name=\"DropMenu1\" onChange=\"HDD_Menu('parent',this)\" class=\"", settings.cssClass,
             "\"> ");
    // The mark goes by list position (1 = first item, sub-items counted like the others); 0 or a position
    // past the end marks nothing.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        // With selected 3 the third option, items[2], gets the selected attribute; selected 0
        // never equals i + 1.
        if (i + 1 == selected)
            body.add("<option value=\"", item.link, "\" selected >", item.caption, "</option>");
        else
            body.add("<option value=\"", item.link, "\" >", item.caption, "</option>");
    }
    body.add("</select>");
    return {comboBoxHead(settings), std::move(body).text()};
}

} // namespace generate
