/*
 * Checks the menu structure format through menu::writeStructure, menu::readStructure and the file
 * functions saveStructureFile and loadStructureFile. Writing gives three CR LF ended lines per
 * item (caption, link and kind) in list order. Reading accepts any line break, fills a cut last
 * item with an empty link and the kind "menu", and stops at a zero byte. It keeps the text as it
 * is when all of it is valid UTF-8 and otherwise converts every byte from Windows-1252. Most cases
 * are rows of parameterized suites named by rowName, and the on-disk cases each run in a fresh
 * temporary folder.
 */
#include "menu/StructureFile.h"

#include "export/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>

namespace fs = std::filesystem;
using menu::Item;
using menu::ItemList;

namespace {

// Keeps zero bytes inside a literal that a plain std::string conversion would cut off.
template <std::size_t N> std::string withNul(const char (&text)[N])
{
    // N counts the literal's terminating zero, so N - 1 keeps every byte before it, embedded zeros
    // included: withNul("a\0b") has N = 4 and gives three bytes, where a plain std::string
    // conversion would stop after one.
    return std::string(text, N - 1);
}

// Serves as the name generator of every suite below, so each row's name must be unique within its
// suite and use only letters, digits and underscores, as googletest requires.
template <typename Row> std::string rowName(const testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}

// Decodes well-formed UTF-8 into code points; fails the test on anything else.
std::u32string codePointsOf(const std::string& text)
{
    std::u32string result;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte alone sets the length: below 0x80 one byte, below 0xE0 two, below 0xF0
        // three, otherwise four.
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Only the payload bits of the lead are kept; for a two-byte lead of 0xD0 that is 0x10.
        char32_t value = length == 1   ? lead
                         : length == 2 ? (lead & 0x1F)
                         : length == 3 ? (lead & 0x0F)
                                       : (lead & 0x07);
        // A sequence running past the end is reported, and the loop bound below stops the reads at
        // the end, so a cut sequence still gives a value instead of reading out of range.
        EXPECT_LE(i + length, text.size()) << "sequence cut at byte " << i;
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            EXPECT_EQ(next & 0xC0, 0x80) << "bad continuation at byte " << i + k;
            // Each continuation adds six bits: continuing the 0xD0 example, a next byte of 0x90
            // gives (0x10 << 6) | 0x10 = 0x410.
            value = (value << 6) | (next & 0x3F);
        }
        result += value;
        i += length;
    }
    return result;
}

// ---------------------------------------------------------------------------------------------------------

TEST(StructureFileTest, EmptyListGivesNoBytes)
{
    // No items give no bytes at all, and no bytes give no items; a lone line break, by contrast,
    // reads as one item in the OnlyLineBreaks rows.
    EXPECT_EQ(menu::writeStructure({}), "");
    EXPECT_TRUE(menu::readStructure("").empty());
}

TEST(StructureFileTest, StartStructureIsFifteenBytes)
{
    const std::string bytes = menu::writeStructure(menu::startStructure());
    // Four, one and four characters plus three CR LF pairs: 4 + 1 + 4 + 3 * 2 = 15 bytes, with
    // nothing in front of the first caption.
    EXPECT_EQ(bytes, "Home\r\n/\r\nmenu\r\n");
    EXPECT_EQ(bytes.size(), 15u);
}

TEST(StructureFileTest, WritesThreeLinesPerItemInListOrder)
{
    const ItemList items = {{"A", "/a", "menu"}, {"", "", "submenu"}, {" b ", "x y", "other"}};
    // Fields go out verbatim, blanks and empty ones included, every line including the last ends
    // in CR LF, and a kind other than the two known ones is written as given.
    EXPECT_EQ(menu::writeStructure(items), "A\r\n/a\r\nmenu\r\n\r\n\r\nsubmenu\r\n b \r\nx y\r\nother\r\n");
}

// ---------------------------------------------------------------------------------------------------------

struct RoundTripRow
{
    std::string name;
    ItemList items;
};

// Test names and failure output show the row by its name.
void PrintTo(const RoundTripRow& row, std::ostream* out)
{
    *out << row.name;
}

// Empty fixture that only binds RoundTripRow as the parameter type of the TEST_P below.
class StructureFileRoundTrip : public testing::TestWithParam<RoundTripRow>
{
};

TEST_P(StructureFileRoundTrip, ReadGivesBackWhatWasWritten)
{
    const ItemList& items = GetParam().items;
    // Compares whole lists through Item equality, so any changed, lost or added field or item
    // fails the row.
    EXPECT_EQ(menu::readStructure(menu::writeStructure(items)), items);
}

// The rows gather what a line-based format could lose: empty fields, blanks and tabs at either
// end, markup characters, multi-byte UTF-8, C1 code points already held as UTF-8, and kinds that
// differ from the two known ones only in case, emptiness or a trailing blank.
INSTANTIATE_TEST_SUITE_P(
    Rows, StructureFileRoundTrip,
    testing::Values(RoundTripRow{"Empty", {}}, RoundTripRow{"StartStructure", menu::startStructure()},
                    RoundTripRow{"EmptyCaptionAndLink", {{"", "", "menu"}, {"", "", "submenu"}}},
                    RoundTripRow{"AllFieldsEmpty", {{"", "", ""}, {"", "", ""}}},
                    RoundTripRow{"LeadingAndTrailingBlanks",
                                 {{"  Home ", " / ", "menu"}, {"\tTab\t", "a b", " submenu"}}},
                    RoundTripRow{"Markup",
                                 {{"<b>News &amp; more</b>", "page.html?a=1&b=\"2\"", "menu"},
                                  {"<script>alert('x')</script>", "javascript:void(0)", "submenu"}}},
                    RoundTripRow{"NonAscii",
                                 {{"Caf\xC3\xA9 \xE2\x82\xAC",
                                   "/\xC3\xBC"
                                   "ber",
                                   "menu"},
                                  {"\xE6\x97\xA5\xE6\x9C\xAC", "/\xF0\x9F\x98\x80", "submenu"}}},
                    RoundTripRow{"C1ControlsFromOldFiles", {{"\xC2\x81\xC2\x9D", "\xC2\x90", "menu"}}},
                    RoundTripRow{"KindsOtherThanTheTwo",
                                 {{"a", "b", "Menu"}, {"c", "d", ""}, {"e", "f", "submenu "}}}),
    rowName<RoundTripRow>);

TEST(StructureFileTest, ManyItemsRoundTrip)
{
    // A fixed seed makes the list the same on every run, so a failure can be repeated.
    std::mt19937 random(7);
    // The index range of the single picks below excludes the alphabet's last two bytes, which are
    // only ever appended together after the loop; a lone one of them in a field would make the
    // whole written text read as Windows-1252 and change every field.
    const std::string alphabet = "ab <>&\"'\t\xC3\xA9";
    ItemList items;
    for (int i = 0; i < 20000; ++i) {
        Item item;
        for (std::string* field : {&item.caption, &item.link}) {
            // Lengths run from 0 to 39, so empty captions and links occur as well.
            const int length = static_cast<int>(random() % 40);
            for (int k = 0; k < length; ++k)
                *field += alphabet[random() % (alphabet.size() - 2)];
            if (random() % 5 == 0)
                *field += "\xC3\xA9";
        }
        // Kinds are drawn at random between the two known ones.
        item.kind = random() % 2 ? "menu" : "submenu";
        items.push_back(item);
    }
    // Twenty thousand items make sixty thousand lines, and the whole list must come back
    // unchanged.
    EXPECT_EQ(menu::readStructure(menu::writeStructure(items)), items);
}

// ---------------------------------------------------------------------------------------------------------

struct LineBreakRow
{
    std::string name;
    std::string bytes;
};

// Test names and failure output show the row by its name.
void PrintTo(const LineBreakRow& row, std::ostream* out)
{
    *out << row.name;
}

class StructureFileLineBreaks : public testing::TestWithParam<LineBreakRow>
{
};

// Every row holds the same two items, so only the line breaks differ between rows.
TEST_P(StructureFileLineBreaks, ReadLikeCarriageReturnLineFeed)
{
    const ItemList expected = {{"Home", "/", "menu"}, {"Sub", "/sub.html", "submenu"}};
    EXPECT_EQ(menu::readStructure(GetParam().bytes), expected);
}

// CR, LF and CR LF each end one line, may be mixed in one file, and a missing break after the last
// line loses nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, StructureFileLineBreaks,
    testing::Values(LineBreakRow{"CrLf", "Home\r\n/\r\nmenu\r\nSub\r\n/sub.html\r\nsubmenu\r\n"},
                    LineBreakRow{"Lf", "Home\n/\nmenu\nSub\n/sub.html\nsubmenu\n"},
                    LineBreakRow{"Cr", "Home\r/\rmenu\rSub\r/sub.html\rsubmenu\r"},
                    LineBreakRow{"Mixed", "Home\r\n/\nmenu\rSub\n/sub.html\r\nsubmenu\r"},
                    LineBreakRow{"CrLfNoLastBreak", "Home\r\n/\r\nmenu\r\nSub\r\n/sub.html\r\nsubmenu"},
                    LineBreakRow{"LfNoLastBreak", "Home\n/\nmenu\nSub\n/sub.html\nsubmenu"},
                    LineBreakRow{"CrNoLastBreak", "Home\r/\rmenu\rSub\r/sub.html\rsubmenu"}),
    rowName<LineBreakRow>);

// ---------------------------------------------------------------------------------------------------------

struct ReadRow
{
    std::string name;
    std::string bytes;
    ItemList expected;
};

// Test names and failure output show the row by its name.
void PrintTo(const ReadRow& row, std::ostream* out)
{
    *out << row.name;
}

// Shared by several INSTANTIATE_TEST_SUITE_P groups below, whose prefixes keep their row names
// apart.
class StructureFileRead : public testing::TestWithParam<ReadRow>
{
};

TEST_P(StructureFileRead, GivesTheItems)
{
    EXPECT_EQ(menu::readStructure(GetParam().bytes), GetParam().expected);
}

// LF followed by CR is two breaks, not one pair, and CR before CR LF is a lone CR and then a pair;
// either way the empty line between them becomes the empty link. The break after the last line
// adds no empty fourth line.
INSTANTIATE_TEST_SUITE_P(
    LineSplitting, StructureFileRead,
    testing::Values(ReadRow{"EmptyLinesAreEmptyStrings", "\r\n\r\nmenu\r\n", {{"", "", "menu"}}},
                    ReadRow{"LineFeedThenCarriageReturnAreTwoBreaks", "a\n\rmenu\r\n", {{"a", "", "menu"}}},
                    ReadRow{"CarriageReturnBeforeCrLfAreTwoBreaks", "a\r\r\nmenu\r\n", {{"a", "", "menu"}}},
                    ReadRow{"FinalBreakAddsNoLine", "a\r\nb\r\nc\r\n", {{"a", "b", "c"}}},
                    ReadRow{"KindTakenOverUnchanged", "a\r\nb\r\n Submenu \r\n", {{"a", "b", " Submenu "}}},
                    ReadRow{"EmptyKindLineStaysEmpty", "a\r\nb\r\n\r\n", {{"a", "b", ""}}}),
    rowName<ReadRow>);

// A line count that is not a multiple of three leaves the last item short: its missing link
// becomes empty and its missing kind becomes "menu". OneLineOver has four lines, so it gives a
// full item plus item B with link "" and kind "menu"; EmptyLinkLinePresent shows that an empty
// link line that is present still leaves the kind to be filled in.
INSTANTIATE_TEST_SUITE_P(
    TruncatedLastItem, StructureFileRead,
    testing::Values(
        ReadRow{"OneLineOver", "A\r\n/a\r\nsubmenu\r\nB\r\n", {{"A", "/a", "submenu"}, {"B", "", "menu"}}},
        ReadRow{"TwoLinesOver",
                "A\r\n/a\r\nsubmenu\r\nB\r\n/b\r\n",
                {{"A", "/a", "submenu"}, {"B", "/b", "menu"}}},
        ReadRow{"OneLineOverNoBreak", "A\r\n/a\r\nsubmenu\r\nB", {{"A", "/a", "submenu"}, {"B", "", "menu"}}},
        ReadRow{
            "TwoLinesOverNoBreak", "A\n/a\nsubmenu\nB\n/b", {{"A", "/a", "submenu"}, {"B", "/b", "menu"}}},
        ReadRow{"OnlyOneLine", "Solo", {{"Solo", "", "menu"}}},
        ReadRow{"EmptyLinkLinePresent", "B\r\n\r\n", {{"B", "", "menu"}}}),
    rowName<ReadRow>);

// Traced: "\r\n" is one empty line, a caption, so link and kind are filled in as "" and "menu";
// three breaks are three lines, so the kind is present and stays empty; four LFs give a full item
// plus a caption-only item; SixMixed breaks as CR LF, LF, CR, CR LF, LF, CR, which makes six lines
// and two full items.
INSTANTIATE_TEST_SUITE_P(OnlyLineBreaks, StructureFileRead,
                         testing::Values(ReadRow{"OneCrLf", "\r\n", {{"", "", "menu"}}},
                                         ReadRow{"TwoCrLf", "\r\n\r\n", {{"", "", "menu"}}},
                                         ReadRow{"ThreeCrLf", "\r\n\r\n\r\n", {{"", "", ""}}},
                                         ReadRow{"ThreeCr", "\r\r\r", {{"", "", ""}}},
                                         ReadRow{"FourLf", "\n\n\n\n", {{"", "", ""}, {"", "", "menu"}}},
                                         ReadRow{
                                             "SixMixed", "\r\n\n\r\r\n\n\r", {{"", "", ""}, {"", "", ""}}}),
                         rowName<ReadRow>);

// A zero byte ends the text, and what stands before it is read by the usual rules: in EndsTheText
// item B keeps the link "/b" and its kind falls back to "menu". A zero at the start leaves no
// items, and one right after a break adds no empty item.
INSTANTIATE_TEST_SUITE_P(
    NulByte, StructureFileRead,
    testing::Values(ReadRow{"EndsTheText",
                            withNul("A\r\n/a\r\nmenu\r\nB\r\n/b\0junk\r\nsubmenu\r\n"),
                            {{"A", "/a", "menu"}, {"B", "/b", "menu"}}},
                    ReadRow{"AtTheStartGivesNothing", withNul("\0Home\r\n/\r\nmenu\r\n"), {}},
                    ReadRow{
                        "RightAfterALineBreak", withNul("A\r\n/a\r\nmenu\r\n\0B\r\n"), {{"A", "/a", "menu"}}},
                    // What follows the zero byte must not decide the encoding.
                    ReadRow{"BytesAfterItDoNotCount",
                            withNul("Caf\xC3\xA9\r\n/\r\nmenu\r\n\0\xE9\xFF"),
                            {{"Caf\xC3\xA9", "/", "menu"}}}),
    rowName<ReadRow>);

// The whole text is checked for UTF-8 first. If it passes, the bytes are kept; if any sequence
// fails, every byte of the file is taken as Windows-1252 and converted, valid pairs included.
// Overlong forms, surrogates, values above the Unicode range, sequences cut by a line break or by
// the end, and lone continuation bytes all fail the check. StrayByteAfterLongAsciiRun puts the
// only failing byte in the second item after a long ASCII stretch, so the check must cover the
// whole text.
INSTANTIATE_TEST_SUITE_P(
    Encoding, StructureFileRead,
    testing::Values(
        ReadRow{"Utf8TakenAsIs",
                "Caf\xC3\xA9\r\n/\xE2\x82\xAC\r\nmenu\r\n",
                {{"Caf\xC3\xA9", "/\xE2\x82\xAC", "menu"}}},
        ReadRow{
            "Utf8FourByteSequence", "\xF0\x9F\x98\x80\r\n/\r\nmenu\r\n", {{"\xF0\x9F\x98\x80", "/", "menu"}}},
        ReadRow{"Windows1252EAcute", "Caf\xE9\r\n/\r\nmenu\r\n", {{"Caf\xC3\xA9", "/", "menu"}}},
        ReadRow{"Windows1252Euro", "\x80 5\r\n/\r\nmenu\r\n", {{"\xE2\x82\xAC 5", "/", "menu"}}},
        ReadRow{"Windows1252QuotesAndDashes",
                "\x93Hi\x94 \x96 \x85\r\n\x92\r\nmenu\r\n",
                {{"\xE2\x80\x9CHi\xE2\x80\x9D \xE2\x80\x93 \xE2\x80\xA6", "\xE2\x80\x99", "menu"}}},
        ReadRow{"Windows1252UndefinedBytesKept",
                "\x81\x8D\x8F\x90\x9D\r\n/\r\nmenu\r\n",
                {{"\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", "/", "menu"}}},
        ReadRow{"Windows1252EdgesOfTheRange",
                "\x9F\xA0\xFF\x7F\r\n/\r\nmenu\r\n",
                {{"\xC5\xB8\xC2\xA0\xC3\xBF\x7F", "/", "menu"}}},
        // One stray byte makes the whole file Windows-1252, so the UTF-8 pair becomes two characters.
        ReadRow{"MixedFileIsWindows1252",
                "\xC3\xA9\r\n\xE9\r\nmenu\r\n",
                {{"\xC3\x83\xC2\xA9", "\xC3\xA9", "menu"}}},
        ReadRow{"StrayByteAfterLongAsciiRun",
                "abcdefghijklmnopqrstuvw\r\n/x\r\nmenu\r\nabcdefghijklmnopq\xE9\r\n/\r\nsubmenu\r\n",
                {{"abcdefghijklmnopqrstuvw", "/x", "menu"}, {"abcdefghijklmnopq\xC3\xA9", "/", "submenu"}}},
        ReadRow{"OverlongFormIsNotUtf8", "\xC0\xAF\r\n/\r\nmenu\r\n", {{"\xC3\x80\xC2\xAF", "/", "menu"}}},
        ReadRow{"OverlongThreeByteIsNotUtf8",
                "\xE0\x80\xAF\r\n/\r\nmenu\r\n",
                {{"\xC3\xA0\xE2\x82\xAC\xC2\xAF", "/", "menu"}}},
        ReadRow{"SurrogateIsNotUtf8",
                "\xED\xA0\x80\r\n/\r\nmenu\r\n",
                {{"\xC3\xAD\xC2\xA0\xE2\x82\xAC", "/", "menu"}}},
        ReadRow{"BeyondUnicodeIsNotUtf8",
                "\xF4\x90\x80\x80\r\n/\r\nmenu\r\n",
                {{"\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC", "/", "menu"}}},
        ReadRow{"SequenceCutByLineBreakIsNotUtf8",
                "\xE2\x82\r\n/\r\nmenu\r\n",
                {{"\xC3\xA2\xE2\x80\x9A", "/", "menu"}}},
        ReadRow{"SequenceCutByEndIsNotUtf8",
                "a\r\nb\r\nmenu\r\n\xE2\x82",
                {{"a", "b", "menu"}, {"\xC3\xA2\xE2\x80\x9A", "", "menu"}}},
        ReadRow{"LoneContinuationIsNotUtf8", "a\xA9\r\n/\r\nmenu\r\n", {{"a\xC2\xA9", "/", "menu"}}}),
    rowName<ReadRow>);

// Files are written without a byte-order mark; one put there by another editor is not a caption's start,
// as long as the rest is UTF-8. Before a Windows-1252 text those three bytes are characters like any other.
INSTANTIATE_TEST_SUITE_P(ByteOrderMark, StructureFileRead,
                         testing::Values(ReadRow{"DroppedBeforeUtf8",
                                                 "\xEF\xBB\xBFHome\r\n/\r\nmenu\r\n",
                                                 {{"Home", "/", "menu"}}},
                                         ReadRow{"OnlyTheFirstIsDropped",
                                                 "\xEF\xBB\xBF\xEF\xBB\xBFHome\r\n/\r\nmenu\r\n",
                                                 {{"\xEF\xBB\xBFHome", "/", "menu"}}},
                                         ReadRow{"AloneGivesNothing", "\xEF\xBB\xBF", {}},
                                         ReadRow{"KeptBeforeWindows1252",
                                                 "\xEF\xBB\xBF\xE9\r\n/\r\nmenu\r\n",
                                                 {{"\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xA9", "/", "menu"}}}),
                         rowName<ReadRow>);

// Bytes 1 to 255 without CR and LF make one caption of 253 bytes; zero is left out because it
// would end the text. Byte 0x80 follows 0x7F with no lead before it, so the text fails the UTF-8
// check and every byte is converted.
TEST(StructureFileTest, EveryWindows1252ByteArrivesAsOneCharacter)
{
    std::string caption;
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != '\r' && byte != '\n')
            caption += static_cast<char>(byte);
    }
    const ItemList items = menu::readStructure(caption + "\r\n/\r\nmenu\r\n");
    ASSERT_EQ(items.size(), 1u);
    const std::u32string decoded = codePointsOf(items[0].caption);
    // One code point per input byte: a byte lost, split or merged would change the count of 253.
    ASSERT_EQ(decoded.size(), caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        const auto byte = static_cast<unsigned char>(caption[i]);
        // ASCII bytes and the bytes 0xA0 to 0xFF map to the code point of the same value; the
        // bytes 0x80 to 0x9F are only required to leave the ASCII range, since the Encoding rows
        // show some of them mapped elsewhere and some kept.
        if (byte < 0x80 || byte >= 0xA0)
            EXPECT_EQ(decoded[i], static_cast<char32_t>(byte)) << "byte " << int(byte);
        else
            EXPECT_GE(decoded[i], 0x80u) << "byte " << int(byte);
    }
}

// ---------------------------------------------------------------------------------------------------------

class StructureFileOnDisk : public testing::Test
{
protected:
    void SetUp() override
    {
        std::random_device seed;
        // A random number in the folder name keeps runs that share the temporary directory apart.
        m_folder = fs::temp_directory_path() / ("navwright-structure-" + std::to_string(seed()));
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        std::error_code ignored;
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        fs::remove_all(m_folder, ignored);
    }

    static std::string contentsOf(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        // Binary mode returns the bytes as stored, so CR LF pairs reach the comparisons unchanged.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path m_folder;
};

TEST_F(StructureFileOnDisk, SaveWritesTheBytesAndLoadReadsThemBack)
{
    // Blanks around a caption, an empty link and an empty caption check that the file keeps padded
    // and empty lines.
    const ItemList items = {{"Home", "/", "menu"},
                            {" \xC3\x9C"
                             "ber ",
                             "", "submenu"},
                            {"", "x.html", "menu"}};
    const fs::path file = m_folder / "menu.nvw";
    menu::saveStructureFile(file, items);
    // The file holds exactly the bytes writeStructure gives: no byte-order mark and no change to
    // the line breaks.
    EXPECT_EQ(contentsOf(file), "Home\r\n/\r\nmenu\r\n \xC3\x9C"
                                "ber \r\n\r\nsubmenu\r\n\r\nx.html\r\nmenu\r\n");
    EXPECT_EQ(menu::loadStructureFile(file), items);
}

TEST_F(StructureFileOnDisk, SavingAnEmptyListGivesAnEmptyFile)
{
    const fs::path file = m_folder / "empty.nvw";
    // Filling the file first shows that saving an empty list truncates it rather than leaving the
    // old bytes in place.
    std::ofstream(file, std::ios::binary) << "Home\r\n/\r\nmenu\r\n";
    menu::saveStructureFile(file, {});
    EXPECT_EQ(fs::file_size(file), 0u);
    EXPECT_TRUE(menu::loadStructureFile(file).empty());
}

TEST_F(StructureFileOnDisk, LoadingAMissingFileThrowsTheOpenMessage)
{
    const fs::path file = m_folder / "missing.nvw";
    try {
        menu::loadStructureFile(file);
        FAIL() << "no error";
    } catch (const files::FileError& error) {
        // The message is the quoted path, a full stop, and the system's text for a missing file.
        EXPECT_EQ(std::string(error.what()),
                  "Cannot open file \"" + file.string() + "\". " +
                      std::make_error_code(std::errc::no_such_file_or_directory).message());
    }
}

TEST_F(StructureFileOnDisk, FailedSaveKeepsTheOldFile)
{
    // A folder where the file should be makes the save fail for every user, root included.
    const fs::path target = m_folder / "menu.nvw";
    fs::create_directory(target);
    std::ofstream(target / "inside.txt", std::ios::binary) << "old";
    EXPECT_THROW(menu::saveStructureFile(target, menu::startStructure()), files::FileError);
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(contentsOf(target / "inside.txt"), "old");
    // The folder still holds only the target, so the failed save left no other file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1);
}

} // namespace

TEST_F(StructureFileOnDisk, AFileOfMoreItemsThanAMenuCanHaveIsRefused)
{
    // Nothing but line breaks: one line more than the largest structure that opens.
    const fs::path file = m_folder / "breaks.nvw";
    {
        std::ofstream out(file, std::ios::binary);
        // kMaxItems * 3 + 1 empty lines read as kMaxItems full items plus one caption-only item,
        // so kMaxItems + 1 items; with kMaxItems of 2 that would be seven lines and three items.
        const std::string lines(menu::kMaxItems * 3 + 1, '\n');
        out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
    }
    try {
        menu::loadStructureFile(file);
        FAIL() << "a file of " << menu::kMaxItems + 1 << " items opened";
    } catch (const files::FileError& error) {
        // The refusal uses the same "Cannot open file" prefix as a missing file, followed by the
        // limit.
        EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + file.string() + "\". It holds more than " +
                                                 std::to_string(menu::kMaxItems) +
                                                 " items, more than a menu structure can have");
    }
}
