// Inputs the fuzz targets found to break a reader, kept as plain tests so that they fail at once.
#include "menu/StructureFile.h"
#include "tools/HeaderLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every field of every item in order, so that a difference shows as text.
std::vector<std::string> fields(const menu::ItemList& items)
{
    std::vector<std::string> all;
    for (const menu::Item& item : items)
        all.insert(all.end(), {item.caption, item.link, item.kind});
    return all;
}

TEST(ReaderRegressionTest, FirstCaptionStartingWithAByteOrderMarkSurvivesSaveAndLoad)
{
    // U+FEFF at the start of the first caption looks exactly like the mark an editor may put in front
    // of a file; the reader drops such a mark, so saving must not lose the caption's own.
    const menu::ItemList items{{"\xEF\xBB\xBFHome", "/", "menu"}, {"\xEF\xBB\xBF", "", "submenu"}};
    EXPECT_EQ(fields(menu::readStructure(menu::writeStructure(items))), fields(items));
}

TEST(ReaderRegressionTest, SignedStatusCodeIsNoStatus)
{
    tools::HeaderBlockReader reader;
    std::vector<tools::HeaderBlock> blocks;
    for (const char* line :
         {"HTTP/1.1 -20 Minus\r\n", "X-A: b\r\n", "\r\n", "HTTP/1.1 +20 Plus\r\n", "\r\n"}) {
        if (auto block = reader.addLine(line))
            blocks.push_back(*block);
    }
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].status, 0);
    EXPECT_EQ(blocks[0].lines, std::vector<std::string>{"X-A: b"});
    EXPECT_EQ(blocks[1].status, 0);
}

} // namespace
