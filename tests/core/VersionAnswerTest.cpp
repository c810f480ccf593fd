/*
 * Tests for the helpers that read a version answer: cutting off the first line, reading a decimal
 * number strictly, and comparing the answer's first line with the built program version. Each
 * table suite takes rows holding a name, the inputs and the expected result. The name becomes the
 * case's suffix and is what a failure prints. Answers that must be refused have their own suite,
 * which expects VersionAnswerError. Single tests pin the program version to the build macro, check
 * that a global comma locale changes nothing, and use a fixture's temporary files to read answers
 * from disk.
 */
#include "tools/VersionAnswer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <locale>
#include <optional>
#include <ostream>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

// gtest needs parameter names made of letters, digits and underscores, unique within a suite, so
// every row name below keeps to that.
template <typename Row> std::string rowName(const testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}

struct FirstLineRow
{
    std::string name;
    // gtest prints a failing parameter through PrintTo, so a failure shows the row name and not
    // the raw bytes, which may hold control characters.
    friend void PrintTo(const FirstLineRow& row, std::ostream* out) { *out << row.name; }
    std::string text;
    std::string expected;
};

class VersionFirstLineTest : public testing::TestWithParam<FirstLineRow>
{
};

TEST_P(VersionFirstLineTest, EndsAtTheFirstLineEnd)
{
    EXPECT_EQ(tools::firstLine(GetParam().text), GetParam().expected);
}

// A CR LF pair, a lone CR and a lone LF each end the first line. "LfBeforeCr" shows that "\n\r"
// ends at the LF, giving "3.6". An answer that starts with a line break has an empty first line.
INSTANTIATE_TEST_SUITE_P(
    Rows, VersionFirstLineTest,
    testing::Values(FirstLineRow{"CrLf", "3.6\r\n4.0\r\n", "3.6"}, FirstLineRow{"LoneCr", "3.6\r4.0", "3.6"},
                    FirstLineRow{"LoneLf", "3.6\n4.0", "3.6"}, FirstLineRow{"NoLineEnd", "3.6", "3.6"},
                    FirstLineRow{"Empty", "", ""}, FirstLineRow{"EmptyFirstLine", "\r\n3.6", ""},
                    FirstLineRow{"LfBeforeCr", "3.6\n\r4.0", "3.6"}),
    rowName<FirstLineRow>);

struct NumberRow
{
    std::string name;
    friend void PrintTo(const NumberRow& row, std::ostream* out) { *out << row.name; }
    std::string line;
    std::optional<double> expected;
};

class ReadVersionNumberTest : public testing::TestWithParam<NumberRow>
{
};

TEST_P(ReadVersionNumberTest, ReadsADecimalNumberOrNothing)
{
    const std::optional<double> value = tools::readVersionNumber(GetParam().line);
    // Presence is compared first, as a fatal assertion, so the dereferences below run only when
    // both sides hold a value.
    ASSERT_EQ(value.has_value(), GetParam().expected.has_value()) << "line \"" << GetParam().line << "\"";
    if (value) {
        // A near match within a few units in the last place is accepted, because forms such as
        // "0.036e+2" need not round to the same double as the literal 3.6.
        EXPECT_DOUBLE_EQ(*value, *GetParam().expected);
    }
}

// The rows require blanks, tabs and control characters below space to be trimmed at both ends,
// while DEL and the UTF-8 no-break space are not trimmed. A sign, a missing integer or fraction
// part and an exponent are accepted. Commas, extra words, inner blanks, inf, nan, hexadecimal
// floats and values that overflow a double give nothing. "\x01\x1f" is split from "3.6" because a
// hex escape would otherwise swallow the following 3.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReadVersionNumberTest,
    testing::Values(
        NumberRow{"Plain", "3.5", 3.5}, NumberRow{"Integer", "4", 4.0},
        NumberRow{"BlanksAndTabsAround", " \t 3.6\t  ", 3.6},
        NumberRow{"ControlCharactersAround",
                  std::string("\x01\x1f"
                              "3.6\0",
                              5),
                  3.6},
        NumberRow{"PlusSign", "+3.6", 3.6}, NumberRow{"MinusSign", "-3.6", -3.6},
        NumberRow{"NoIntegerDigits", ".5", 0.5}, NumberRow{"NoFractionDigits", "3.", 3.0},
        NumberRow{"Exponent", "35E-1", 3.5}, NumberRow{"ExponentWithPlus", "0.036e+2", 3.6},
        NumberRow{"Empty", "", std::nullopt}, NumberRow{"OnlyBlanks", " \t ", std::nullopt},
        NumberRow{"CommaSeparator", "3,6", std::nullopt}, NumberRow{"TwoPoints", "3.6.1", std::nullopt},
        NumberRow{"LetterBefore", "v3.6", std::nullopt}, NumberRow{"WordAfter", "3.6 beta", std::nullopt},
        NumberRow{"BlankInside", "3 .6", std::nullopt}, NumberRow{"LonePoint", ".", std::nullopt},
        NumberRow{"LoneSign", "-", std::nullopt}, NumberRow{"ExponentWithoutDigits", "3e", std::nullopt},
        NumberRow{"ExponentWithoutMantissa", "e5", std::nullopt}, NumberRow{"Infinity", "inf", std::nullopt},
        NumberRow{"NotANumber", "nan", std::nullopt}, NumberRow{"Hexadecimal", "0x1p2", std::nullopt},
        NumberRow{"OutOfRange", "1e999", std::nullopt},
        NumberRow{"NonBreakingSpaceIsNotTrimmed",
                  "\xC2\xA0"
                  "3.6",
                  std::nullopt},
        NumberRow{"DeleteIsNotTrimmed", "3.6\x7f", std::nullopt},
        NumberRow{"HtmlTag", "<html>", std::nullopt}),
    rowName<NumberRow>);

struct AnswerRow
{
    std::string name;
    friend void PrintTo(const AnswerRow& row, std::ostream* out) { *out << row.name; }
    std::string answer;
    bool newer;
};

class IsNewerVersionTest : public testing::TestWithParam<AnswerRow>
{
};

TEST_P(IsNewerVersionTest, ComparesTheFirstLineWithTheProgramVersion)
{
    EXPECT_EQ(tools::isNewerVersion(GetParam().answer), GetParam().newer);
}

// Every row is compared against the pinned version 3.5. "3.5000001" counts as newer, and "3.50"
// and "35e-1" count as equal. Only the first line is read, so the "9.9" on the second line never
// counts.
INSTANTIATE_TEST_SUITE_P(Rows, IsNewerVersionTest,
                         testing::Values(AnswerRow{"Newer", "3.6\r\n", true},
                                         AnswerRow{"NewerMajor", "10", true},
                                         AnswerRow{"NewerByAHair", "3.5000001", true},
                                         AnswerRow{"Equal", "3.5", false},
                                         AnswerRow{"EqualWithTrailingZero", "3.50\r\n", false},
                                         AnswerRow{"EqualWithExponent", "35e-1", false},
                                         AnswerRow{"Older", "3.4", false}, AnswerRow{"Negative", "-4", false},
                                         AnswerRow{"BlanksAndTabsAroundNewer", "  \t3.6 \t\r\nignored", true},
                                         AnswerRow{"LaterLinesAreNotRead", "3.4\n9.9\n", false}),
                         rowName<AnswerRow>);

struct BadAnswerRow
{
    std::string name;
    friend void PrintTo(const BadAnswerRow& row, std::ostream* out) { *out << row.name; }
    std::string answer;
};

class BadVersionAnswerTest : public testing::TestWithParam<BadAnswerRow>
{
};

TEST_P(BadVersionAnswerTest, Throws)
{
    // An empty answer, an empty or blank first line, an HTML page or a comma decimal must throw
    // rather than return false.
    EXPECT_THROW(tools::isNewerVersion(GetParam().answer), tools::VersionAnswerError);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadVersionAnswerTest,
    testing::Values(BadAnswerRow{"EmptyAnswer", ""}, BadAnswerRow{"EmptyFirstLine", "\r\n3.6\r\n"},
                    BadAnswerRow{"BlankFirstLine", " \t\n3.6"},
                    BadAnswerRow{
                        "HtmlErrorPage",
                        "<html><head><title>404 Not Found</title></head>\r\n<body>3.6</body></html>"},
                    BadAnswerRow{"CommaDecimal", "3,6"}),
    rowName<BadAnswerRow>);

TEST(VersionAnswerTest, ProgramVersionIsTheBuiltVersion)
{
    // The version macro given to the build must read as a number and agree with the program
    // constant.
    const std::optional<double> built = tools::readVersionNumber(NAVWRIGHT_VERSION);
    ASSERT_TRUE(built.has_value());
    // The constant is a float, so the double read from the macro is narrowed before the exact
    // comparison.
    EXPECT_EQ(static_cast<float>(*built), tools::ProgramVersion);
    // The rows above depend on the version being 3.5.
    EXPECT_EQ(tools::ProgramVersion, 3.5f);
}

// A locale whose decimal separator is a comma, whatever locales the machine has installed.
struct CommaDecimal : std::numpunct<char>
{
    // Decimal comma, point for thousands and groups of three, so that "3,6" would read as 3.6 if
    // the locale were honoured.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(VersionAnswerTest, PointIsTheSeparatorUnderACommaLocale)
{
    // The locale takes ownership of the facet. std::locale::global returns the locale it replaces,
    // so it can be put back afterwards.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    bool newer = false;
    // Both checks are non-fatal, so the global locale is always restored on the next line, even
    // when they fail.
    EXPECT_NO_THROW(newer = tools::isNewerVersion("3.6\r\n"));
    EXPECT_THROW(tools::isNewerVersion("3,6\r\n"), tools::VersionAnswerError);
    std::locale::global(previous);
    // Checked only after the restore, so a failure cannot leave the comma locale in place for
    // later tests.
    EXPECT_TRUE(newer);
}

class VersionAnswerFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A random suffix keeps test runs that happen at the same time out of each other's
        // folders.
        m_folder = fs::temp_directory_path() / ("navwright-answer-" + std::to_string(std::random_device{}()));
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path write(const std::string& bytes)
    {
        // Each call writes over the same file, so a test can use write more than once.
        const fs::path file = m_folder / "temp.tmp";
        // The stream is a temporary, so it is closed and flushed before the path is returned.
        // Binary mode keeps CR LF bytes as written.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    fs::path m_folder;
};

TEST_F(VersionAnswerFileTest, ReadsTheFirstLineOfTheFile)
{
    EXPECT_TRUE(tools::answerFileIsNewer(write("3.6\r\n")));
    // The second line, "4.0", is not read, so an answer of 3.5 is not newer.
    EXPECT_FALSE(tools::answerFileIsNewer(write("3.5\r\n4.0\r\n")));
}

TEST_F(VersionAnswerFileTest, EmptyFileThrows)
{
    EXPECT_THROW(tools::answerFileIsNewer(write("")), tools::VersionAnswerError);
}

TEST_F(VersionAnswerFileTest, MissingFileThrows)
{
    // A file that cannot be opened throws the same error as a bad answer.
    EXPECT_THROW(tools::answerFileIsNewer(m_folder / "missing.tmp"), tools::VersionAnswerError);
}

} // namespace
