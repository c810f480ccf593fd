/*
 * Checks two parts of tools/HeaderLines. displayHeaderLine(s) turns the first colon-blank pair of
 * a header line into '='. HeaderBlockReader takes raw lines one at a time with their line endings,
 * and when an empty line arrives it returns a block holding the status code and the header lines
 * with their line ending removed. The table rows show each displayHeaderLine edge case with its
 * input and output. The reader tests feed line sequences through readBlocks and check every
 * completed block.
 */
#include "tools/HeaderLines.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

template <typename Row> std::string rowName(const testing::TestParamInfo<Row>& info)
{
    // gtest needs each name to be a valid identifier, so every row name is written without blanks
    // or punctuation.
    return info.param.name;
}

struct DisplayRow
{
    std::string name;
    // Failing rows are printed by name.
    friend void PrintTo(const DisplayRow& row, std::ostream* out) { *out << row.name; }
    std::string line;
    std::string shown;
};

class DisplayHeaderLineTest : public testing::TestWithParam<DisplayRow>
{
};

TEST_P(DisplayHeaderLineTest, ReplacesTheFirstColonBlank)
{
    EXPECT_EQ(tools::displayHeaderLine(GetParam().line), GetParam().shown);
}

// Only a colon followed by one blank is replaced. "X-Two:  value" keeps one blank, a colon
// followed by a tab or by nothing is left alone, and a later ": " in a URL stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Rows, DisplayHeaderLineTest,
    testing::Values(DisplayRow{"Nominal", "Content-Type: text/x-component", "Content-Type=text/x-component"},
                    DisplayRow{"NoBlankAfterColon", "X-Odd:value", "X-Odd:value"},
                    DisplayRow{"TwoBlanksKeepOne", "X-Two:  value", "X-Two= value"},
                    DisplayRow{"OnlyTheFirstIsReplaced", "Location: http://example.com:8080/a: b",
                               "Location=http://example.com:8080/a: b"},
                    DisplayRow{"EmptyValue", "X-Empty: ", "X-Empty="},
                    DisplayRow{"ColonBlankAtStart", ": value", "=value"},
                    DisplayRow{"NoColonAtAll", "garbage line", "garbage line"},
                    DisplayRow{"BlankBeforeColon", "X-Space : v", "X-Space =v"},
                    DisplayRow{"TabAfterColon", "X-Tab:\tv", "X-Tab:\tv"}, DisplayRow{"Empty", "", ""}),
    rowName<DisplayRow>);

TEST(DisplayHeaderLinesTest, KeepsTheOrder)
{
    // Duplicates are kept and the input order is preserved.
    const std::vector<std::string> shown = tools::displayHeaderLines({"B: 2", "A: 1", "B: 3"});
    EXPECT_EQ(shown, (std::vector<std::string>{"B=2", "A=1", "B=3"}));
}

// Feeds raw lines and returns every block that was completed.
std::vector<tools::HeaderBlock> readBlocks(const std::vector<std::string>& rawLines)
{
    // addLine returns an empty optional until a line completes a block.
    tools::HeaderBlockReader reader;
    std::vector<tools::HeaderBlock> blocks;
    for (const std::string& line : rawLines)
        if (auto block = reader.addLine(line))
            blocks.push_back(std::move(*block));
    return blocks;
}

TEST(HeaderBlockReaderTest, StatusLineIsNotAHeaderLine)
{
    // The status line gives the code, 404 here, and is left out of the block's lines.
    const auto blocks = readBlocks(
        {"HTTP/1.1 404 Not Found\r\n", "Content-Type: text/html\r\n", "Content-Length: 9\r\n", "\r\n"});
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].status, 404);
    EXPECT_EQ(blocks[0].lines, (std::vector<std::string>{"Content-Type: text/html", "Content-Length: 9"}));
}

TEST(HeaderBlockReaderTest, NoBlockBeforeTheEmptyLine)
{
    // Header lines with no blank line after them never make a block.
    EXPECT_TRUE(readBlocks({"HTTP/1.1 200 OK\r\n", "Content-Type: text/html\r\n"}).empty());
}

TEST(HeaderBlockReaderTest, EachResponseGivesItsOwnBlock)
{
    // An interim 100 response followed by its blank line makes a block of its own with no lines,
    // and reading goes on to the 200 response after it.
    const auto blocks =
        readBlocks({"HTTP/1.1 100 Continue\r\n", "\r\n", "HTTP/1.1 200 OK\r\n", "A: 1\r\n", "\r\n"});
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].status, 100);
    EXPECT_TRUE(blocks[0].lines.empty());
    EXPECT_EQ(blocks[1].status, 200);
    EXPECT_EQ(blocks[1].lines, std::vector<std::string>{"A: 1"});
}

TEST(HeaderBlockReaderTest, LoneLineFeedsEndLinesToo)
{
    // A bare LF is a line ending too, and it is stripped the same way as CR LF.
    const auto blocks = readBlocks({"HTTP/1.0 301 Moved\n", "Location: /new\n", "\n"});
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].status, 301);
    EXPECT_EQ(blocks[0].lines, std::vector<std::string>{"Location: /new"});
}

TEST(HeaderBlockReaderTest, BlanksInsideALineAreKept)
{
    // Only the line ending is removed, while double blanks and a trailing blank stay.
    const auto blocks = readBlocks({"HTTP/1.1 200 OK\r\n", "X-Two:  value \r\n", "\r\n"});
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].lines, std::vector<std::string>{"X-Two:  value "});
}

TEST(HeaderBlockReaderTest, TrailersAfterTheBodyAreIgnored)
{
    // After the 200 block, later lines ending in another blank line do not give a second block.
    const auto blocks = readBlocks({"HTTP/1.1 200 OK\r\n", "A: 1\r\n", "\r\n", "X-Trailer: t\r\n", "\r\n"});
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].lines, std::vector<std::string>{"A: 1"});
}

TEST(HeaderBlockReaderTest, StatusLineWithoutCodeGivesZero)
{
    // A status line whose code is not a number still ends in a block, with status 0.
    const auto blocks = readBlocks({"HTTP/1.1 abc\r\n", "\r\n"});
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].status, 0);
}

} // namespace
