// Structure files come from anywhere the user points the open dialog at. Every input must load, survive
// all four templates and the page around them, and save back to a file that loads as the same list.
#include "generate/PageAssembly.h"
#include "generate/Templates.h"
#include "menu/StructureFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_structure: %s\n", what);
    std::abort();
}

// Strict UTF-8, written independently of the reader so that the two cannot share a mistake.
bool isUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
        const unsigned char lead = byte(i);
        std::size_t length = 0;
        char32_t value = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (byte(i + k) & 0x3F);
        }
        const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// Generated code ends every line with CR LF; a lone CR or LF would mean a field leaked a line break.
bool onlyCrLfLines(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return false;
    }
    return text.empty() || text.ends_with("\r\n");
}

void checkPage(const generate::Code& code)
{
    if (!onlyCrLfLines(code.head) || !onlyCrLfLines(code.body))
        fail("generated code has a line that does not end in CR LF");
    const std::string page = generate::assemblePage(code.head, code.body);
    if (!onlyCrLfLines(page) || !page.ends_with("</html>\r\n"))
        fail("assembled page is not made of CR LF lines ending in </html>");
    if (page.find(code.body) == std::string::npos)
        fail("assembled page lost the body code");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const menu::ItemList items = menu::readStructure(bytes);

    for (const menu::Item& item : items) {
        if (!isUtf8(item.caption) || !isUtf8(item.link) || !isUtf8(item.kind))
            fail("an item field is not UTF-8");
        if (std::string_view(item.caption + item.link + item.kind).find_first_of("\r\n") !=
            std::string_view::npos)
            fail("an item field holds a line break");
    }

    const std::string saved = menu::writeStructure(items);
    if (menu::readStructure(saved) != items)
        fail("saving and loading again changed the list");
    if (menu::writeStructure(menu::readStructure(saved)) != saved)
        fail("a saved file does not save back to the same bytes");

    // The stored selection can point anywhere, also past the end of the list.
    const std::size_t selected = size == 0 ? 0 : data[0] % (items.size() + 2);
    const generate::Selector horizontalChoices = generate::horizontalSelector(items);
    const generate::Selector comboChoices = generate::comboBoxSelector(items);
    if (comboChoices.entries.size() != items.size() + 1 ||
        horizontalChoices.entries.size() > items.size() + 1)
        fail("a selector does not match the list");

    checkPage(generate::horizontal(items, {}, selected));
    checkPage(generate::vertical(items, {}));
    checkPage(generate::comboBox(items, {}, selected));
    checkPage(generate::pullDown(items, {}));
    return 0;
}
