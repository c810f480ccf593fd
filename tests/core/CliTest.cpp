/*
 * Runs the built navwright-gen program through the shell, with each test in a fresh temporary
 * folder. The folder holds a hand-typed structure file, an empty file for standard input and a
 * subfolder. CliFixture builds the command, redirects the three standard streams to files in that
 * folder and reads them back into a RunResult. Success rows compare the captured bytes with what
 * the generate library returns for the same items and settings, called directly in the test
 * process. Error rows check the exit code, a single message line on standard error, and that OUT
 * and the folder listing are left untouched.
 */
#include "generate/PageAssembly.h"
#include "generate/Settings.h"
#include "generate/Templates.h"
#include "menu/ItemModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace fs = std::filesystem;

namespace {

struct RunResult
{
    // Stays -1 when the program did not exit normally, for example when it was ended by a signal.
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string readBytes(const fs::path& path)
{
    // Binary mode keeps CR LF pairs, so comparisons are byte for byte.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, std::string_view bytes)
{
    // trunc drops any older content. The function returns void because the ASSERT macro needs
    // that, and a failed ASSERT ends only this helper, not the calling test.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

std::string shellQuoted(std::string_view text)
{
#ifdef _WIN32
    // On Windows the text is just wrapped in double quotes.
    return "\"" + std::string(text) + "\"";
#else
    // In POSIX shells nothing is special inside single quotes. Each embedded quote closes the
    // quoting, adds an escaped quote and reopens it, so it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
#endif
}

int exitCodeOf(int status)
{
#ifdef _WIN32
    return status;
#else
    // std::system returns a wait status here, and only a normal exit yields the program's own exit
    // code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

// A structure file typed by hand, and the items it holds: mixed kinds, markup, an empty link, UTF-8.
constexpr std::string_view kStructureBytes = "Home\r\n/\r\nmenu\r\n"
                                             "Products & more\r\n/p.php?a=1&b=2\r\nmenu\r\n"
                                             "<b>Tools</b>\r\n/t\"x\".html\r\nsubmenu\r\n"
                                             "\xC3\x9C"
                                             "ber\r\nabout.html\r\nMenu\r\n"
                                             "Contact\r\n\r\nsubmenu\r\n"
                                             "Shop\r\nshop.html\r\nmenu\r\n";

menu::ItemList structureItems()
{
    // These must match kStructureBytes, where three CRLF-ended lines make one item: caption, link
    // and kind. The kind keeps its letter case ("Menu"), and the empty fifth link line gives "".
    return {{"Home", "/", "menu"},
            {"Products & more", "/p.php?a=1&b=2", "menu"},
            {"<b>Tools</b>", "/t\"x\".html", "submenu"},
            {"\xC3\x9C"
             "ber",
             "about.html", "Menu"},
            {"Contact", "", "submenu"},
            {"Shop", "shop.html", "menu"}};
}

// Kept apart from the gtest base classes so that the TEST_F and both TEST_P fixtures can share it.
class CliFixture
{
protected:
    void makeFolder()
    {
        std::random_device random;
        // Two random_device draws go into the name so parallel runs do not share a folder.
        // create_directories returns false for an existing folder, so a clash fails the setup.
        m_dir = fs::temp_directory_path() /
                ("navwright-cli-test-" + std::to_string(random()) + std::to_string(random()));
        ASSERT_TRUE(fs::create_directories(m_dir));
        writeBytes(file(), kStructureBytes);
        writeBytes(m_dir / "empty.in", "");
        fs::create_directory(m_dir / "folder");
    }

    void removeFolder()
    {
        std::error_code ignored;
        // The error_code overload keeps cleanup from throwing in TearDown even when the folder is
        // partly gone.
        fs::remove_all(m_dir, ignored);
    }

    fs::path file() const { return m_dir / "menu.nvw"; }
    fs::path out() const { return m_dir / "out.html"; }

    // Replaces the placeholders {FILE}, {OUT}, {DIR} and {MISSING} by paths in the test's folder.
    std::string expand(std::string argument) const
    {
        const std::pair<std::string_view, std::string> places[] = {
            {"{FILE}", file().string()},
            {"{OUT}", out().string()},
            {"{DIR}", (m_dir / "folder").string()},
            {"{MISSING}", (m_dir / "missing.nvw").string()},
        };
        // Each placeholder is searched for again from the start after every replacement, so all
        // its occurrences are replaced. For example, "{DIR}/none/out.html" becomes the folder path
        // followed by "/none/out.html".
        for (const auto& [place, path] : places)
            for (auto at = argument.find(place); at != std::string::npos; at = argument.find(place))
                argument.replace(at, place.size(), path);
        return argument;
    }

    RunResult run(const std::vector<std::string>& arguments, const fs::path& input = {}) const
    {
        // NAVWRIGHT_GEN_PATH is the program path given to the test build, and it is quoted like
        // every argument so blanks in paths survive.
        std::string command = shellQuoted(NAVWRIGHT_GEN_PATH);
        for (const auto& argument : arguments)
            command += " " + shellQuoted(expand(argument));
        // Standard input is always redirected, to empty.in by default, so the program never waits
        // on the terminal.
        command += " < " + shellQuoted((input.empty() ? m_dir / "empty.in" : input).string());
        command += " > " + shellQuoted((m_dir / "stdout.txt").string());
        command += " 2> " + shellQuoted((m_dir / "stderr.txt").string());
        RunResult result;
        result.exitCode = exitCodeOf(std::system(command.c_str()));
        // Both capture files are rewritten by each run, so the result holds only this run's
        // output.
        result.out = readBytes(m_dir / "stdout.txt");
        result.err = readBytes(m_dir / "stderr.txt");
        return result;
    }

    fs::path m_dir;
};

class CliTest : public ::testing::Test, protected CliFixture
{
protected:
    void SetUp() override { makeFolder(); }
    void TearDown() override { removeFolder(); }
};

// ---------------------------------------------------------------------------------------------------------
// Output: the same bytes the generators and the page assembly give for the same items and settings.

struct OutputRow
{
    // The expected bytes come from a function, so the library is only called when the test runs.
    std::string name;
    std::vector<std::string> arguments;
    std::function<std::string()> expected;
};

// gtest prints the row by its name instead of dumping the argument list and a function object.
void PrintTo(const OutputRow& row, std::ostream* os)
{
    *os << row.name;
}

class CliOutputTest : public ::testing::TestWithParam<OutputRow>, protected CliFixture
{
protected:
    void SetUp() override { makeFolder(); }
    void TearDown() override { removeFolder(); }
};

TEST_P(CliOutputTest, WritesTheGeneratedBytes)
{
    const RunResult result = run(GetParam().arguments);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // A successful run must print nothing at all on standard error, not even warnings.
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, GetParam().expected());
}

std::string page(const generate::Code& code)
{
    // Joins head and body into a whole page. The rows use this for runs with no --part and for
    // --part page.
    return generate::assemblePage(code.head, code.body);
}

// Rows without {FILE} expect menu::startStructure(). --part and --selected accept the value either
// as the next argument or after '='. A --selected value past the end of the list, 7 for six items,
// or a number too large for any integer, gives the same output as 0.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliOutputTest,
    ::testing::Values(
        OutputRow{"horizontal_start_structure_page",
                  {"horizontal"},
                  [] { return page(generate::horizontal(menu::startStructure(), {}, 0)); }},
        OutputRow{"vertical_start_structure_page",
                  {"vertical"},
                  [] { return page(generate::vertical(menu::startStructure(), {})); }},
        OutputRow{"combobox_start_structure_page",
                  {"combobox"},
                  [] { return page(generate::comboBox(menu::startStructure(), {}, 0)); }},
        OutputRow{"pulldown_start_structure_page",
                  {"pulldown"},
                  [] { return page(generate::pullDown(menu::startStructure(), {})); }},
        OutputRow{"horizontal_file_page",
                  {"horizontal", "{FILE}"},
                  [] { return page(generate::horizontal(structureItems(), {}, 0)); }},
        OutputRow{"vertical_file_head",
                  {"vertical", "{FILE}", "--part", "head"},
                  [] { return generate::vertical(structureItems(), {}).head; }},
        OutputRow{"combobox_file_body",
                  {"combobox", "{FILE}", "--part=body"},
                  [] { return generate::comboBox(structureItems(), {}, 0).body; }},
        OutputRow{"pulldown_file_page_named",
                  {"pulldown", "{FILE}", "--part", "page"},
                  [] { return page(generate::pullDown(structureItems(), {})); }},
        OutputRow{"options_before_the_template",
                  {"--part", "body", "pulldown", "{FILE}"},
                  [] { return generate::pullDown(structureItems(), {}).body; }},
        OutputRow{"file_after_double_dash",
                  {"vertical", "--part", "body", "--", "{FILE}"},
                  [] { return generate::vertical(structureItems(), {}).body; }},
        OutputRow{"horizontal_selected",
                  {"horizontal", "{FILE}", "--selected", "3"},
                  [] { return page(generate::horizontal(structureItems(), {}, 3)); }},
        OutputRow{"combobox_selected_sub_item",
                  {"combobox", "{FILE}", "--selected=3", "--part", "body"},
                  [] { return generate::comboBox(structureItems(), {}, 3).body; }},
        OutputRow{"combobox_selected_beyond_the_list",
                  {"combobox", "{FILE}", "--selected", "7", "--part", "body"},
                  [] { return generate::comboBox(structureItems(), {}, 0).body; }},
        OutputRow{"horizontal_selected_too_large_for_any_list",
                  {"horizontal", "{FILE}", "--selected", "184467440737095516160000", "--part", "body"},
                  [] { return generate::horizontal(structureItems(), {}, 0).body; }},
        OutputRow{"horizontal_settings",
                  {"horizontal", "{FILE}", "--set", "border-left=2px", "--set", "class=top nav",
                   "--set=text-color=#123456"},
                  [] {
                      // The name "class" fills cssClass for horizontal. Values with blanks or a
                      // '#' pass through unchanged.
                      generate::HorizontalSettings settings;
                      settings.borderLeft = "2px";
                      settings.cssClass = "top nav";
                      settings.textColor = "#123456";
                      return page(generate::horizontal(structureItems(), settings, 0));
                  }},
        OutputRow{"vertical_settings_verbatim",
                  {"vertical", "{FILE}", "--set", "padding=", "--set", "width=a=b", "--set",
                   "font-family=Georgia, Times New Roman, serif", "--set", "class=v1", "--set", "class=v2"},
                  [] {
                      // A --set value is split at the first '=' only, so width=a=b gives "a=b" and
                      // padding= gives "". When a name is repeated the last value wins, and for
                      // vertical "class" lands in the id field.
                      generate::VerticalSettings settings;
                      settings.padding = "";
                      settings.width = "a=b";
                      settings.fontFamily = "Georgia, Times New Roman, serif";
                      settings.id = "v2";
                      return page(generate::vertical(structureItems(), settings));
                  }},
        OutputRow{"combobox_settings",
                  {"combobox", "--set", "background=-", "--set", "font-style=italic"},
                  [] {
                      generate::ComboBoxSettings settings;
                      // A lone "-" is taken as a literal setting value, not as standard input.
                      settings.background = "-";
                      settings.fontStyle = "italic";
                      return page(generate::comboBox(menu::startStructure(), settings, 0));
                  }},
        OutputRow{"pulldown_settings",
                  {"pulldown", "{FILE}", "--set", "submenu-width=auto", "--set",
                   "active-submenu-color=<b>&\"'", "--part", "head"},
                  [] {
                      generate::PullDownSettings settings;
                      settings.submenuWidth = "auto";
                      // The value reaches the settings raw, with markup and quotes, so any
                      // escaping is left to pullDown.
                      settings.activeSubmenuColor = "<b>&\"'";
                      return generate::pullDown(structureItems(), settings).head;
                  }},
        OutputRow{"output_dash_is_standard_output",
                  {"vertical", "-o", "-", "{FILE}"},
                  [] { return page(generate::vertical(structureItems(), {})); }}),
    [](const auto& row) { return row.param.name; });

TEST_F(CliTest, DashReadsTheStructureFromStandardInput)
{
    // "-" as FILE means standard input, and here the structure file is fed in through the input
    // redirect.
    const RunResult result = run({"pulldown", "-", "--part", "body"}, file());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, generate::pullDown(structureItems(), {}).body);
}

TEST_F(CliTest, EmptyStructureGivesAnEmptyMenu)
{
    // An empty structure file must give the output for an empty item list, not an error.
    writeBytes(file(), "");
    const RunResult result = run({"vertical", "{FILE}", "--part", "body"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, generate::vertical({}, {}).body);
}

TEST_F(CliTest, OutputFileReceivesTheBytesAndNothingGoesToStandardOutput)
{
    // The old content must be replaced entirely, and when -o names a file nothing goes to standard
    // output.
    writeBytes(out(), "old content");
    const RunResult result = run({"combobox", "{FILE}", "--selected", "2", "-o", "{OUT}"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(readBytes(out()), page(generate::comboBox(structureItems(), {}, 2)));
}

TEST_F(CliTest, VersionNamesTheProgramVersion)
{
    const RunResult result = run({"--version"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "navwright-gen " NAVWRIGHT_VERSION "\n");
    EXPECT_EQ(std::string_view(NAVWRIGHT_VERSION), "3.5");
}

TEST_F(CliTest, HelpShowsTheUsage)
{
    const RunResult result = run({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    // rfind with position 0 only matches at the start, so this checks that the help text begins
    // with the usage line.
    EXPECT_EQ(result.out.rfind("Usage: navwright-gen TEMPLATE [FILE]", 0), 0U) << result.out;
    EXPECT_NE(result.out.find("--list-settings"), std::string::npos);
    EXPECT_EQ(result.err, "");
}

template <typename S> std::string expectedList(std::span<const generate::SettingField<S>> fields)
{
    // Defaults come from a value-initialized settings struct, read through each field's member
    // pointer.
    const S defaults;
    std::string list;
    for (const auto& field : fields)
        list +=
            std::string(field.name) + "\t" + std::string(field.label) + "\t" + defaults.*(field.value) + "\n";
    return list;
}

TEST_F(CliTest, ListSettingsGivesNameLabelAndDefaultOfEachSetting)
{
    const RunResult horizontal = run({"horizontal", "--list-settings"});
    EXPECT_EQ(horizontal.exitCode, 0);
    EXPECT_EQ(horizontal.out, expectedList(generate::horizontalFields()));

    // --list-settings is accepted before or after the template name.
    const RunResult vertical = run({"--list-settings", "vertical"});
    EXPECT_EQ(vertical.exitCode, 0);
    EXPECT_EQ(vertical.out, expectedList(generate::verticalFields()));
    EXPECT_NE(vertical.out.find("\nclass\tclass: \tv_mnu_01\n"), std::string::npos);

    const RunResult comboBox = run({"combobox", "--list-settings"});
    EXPECT_EQ(comboBox.exitCode, 0);
    // Spelled out in full, so this row pins the exact text even if the field table itself changes.
    EXPECT_EQ(comboBox.out, "background\tBackground:\t#000000\n"
                            "text-color\tText Color:\t#FFFFFF\n"
                            "width\tWidth: \t200px\n"
                            "font-family\tFont-family:\tArial, Helvetica, sans-serif\n"
                            "font-size\tfont-size:\t12px\n"
                            "font-weight\tfont-weight:\tbold\n"
                            "font-style\tfont-style:\tnormal\n"
                            "class\tclass: \tcb_mnu_01\n");

    const RunResult pullDown = run({"pulldown", "--list-settings"});
    EXPECT_EQ(pullDown.exitCode, 0);
    EXPECT_EQ(pullDown.out, expectedList(generate::pullDownFields()));
    EXPECT_NE(pullDown.out.find("\nsubmenu-width\tSub-Menu Width:\t12em\n"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------------------
// Errors: the exit code, one line on standard error, nothing on standard output, OUT left as it was.

struct ErrorRow
{
    std::string name;
    std::vector<std::string> arguments;
    // Every row uses 2 when the arguments themselves are wrong and 1 when a file cannot be read or
    // written.
    int exitCode;
    // The text is passed through expand before searching, so paths can be written as placeholders.
    std::string mentions; // a text the message must hold, placeholders allowed
};

void PrintTo(const ErrorRow& row, std::ostream* os)
{
    *os << row.name;
}

class CliErrorTest : public ::testing::TestWithParam<ErrorRow>, protected CliFixture
{
protected:
    void SetUp() override { makeFolder(); }
    void TearDown() override { removeFolder(); }
};

TEST_P(CliErrorTest, FailsWithoutTouchingTheOutput)
{
    const auto& row = GetParam();
    // The CR LF in the old bytes makes any rewrite of OUT, even one with the same text, show up as
    // a mismatch.
    const std::string old = "old bytes\r\n";
    writeBytes(out(), old);

    const RunResult result = run(row.arguments);
    EXPECT_EQ(result.exitCode, row.exitCode);
    EXPECT_EQ(result.out, "");
    // The message must start with the program name and colon.
    EXPECT_EQ(result.err.rfind("navwright-gen: ", 0), 0U) << result.err;
    ASSERT_FALSE(result.err.empty());
    EXPECT_EQ(result.err.back(), '\n');
    // The first newline being the last character proves the message is exactly one line.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    EXPECT_NE(result.err.find(expand(row.mentions)), std::string::npos) << result.err;

    EXPECT_EQ(readBytes(out()), old);
    EXPECT_TRUE(fs::is_directory(m_dir / "folder"));
    // No temporary file of a failed write may be left behind either.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // The listing must be exactly the fixture's files plus the two capture files, so any extra
    // name, such as a temporary output, fails.
    EXPECT_EQ(names, (std::vector<std::string>{"empty.in", "folder", "menu.nvw", "out.html", "stderr.txt",
                                               "stdout.txt"}));
}

// The usage_checked_before_the_file row gives a missing FILE together with a bad setting and
// expects code 2 naming the setting, so arguments are checked before the file is opened. Only
// horizontal and combobox take --selected. Both a minus sign and a plus sign are rejected.
// output_is_a_folder has no FILE, so it fails only at the write.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliErrorTest,
    ::testing::Values(
        ErrorRow{"unknown_template", {"diagonal", "{FILE}", "-o", "{OUT}"}, 2, "diagonal"},
        ErrorRow{"template_names_are_lower_case", {"Horizontal", "-o", "{OUT}"}, 2, "Horizontal"},
        ErrorRow{"no_template", {"-o", "{OUT}", "--part", "body"}, 2, "template"},
        ErrorRow{"unknown_option", {"vertical", "--colour", "red", "-o", "{OUT}"}, 2, "--colour"},
        ErrorRow{"unknown_short_option", {"vertical", "-x", "-o", "{OUT}"}, 2, "-x"},
        ErrorRow{
            "setting_of_another_template", {"horizontal", "--set", "width=10px", "-o", "{OUT}"}, 2, "width"},
        ErrorRow{
            "unknown_setting", {"pulldown", "--set", "submenu_width=9em", "-o", "{OUT}"}, 2, "submenu_width"},
        ErrorRow{"setting_without_value", {"pulldown", "--set", "class", "-o", "{OUT}"}, 2, "class"},
        ErrorRow{"setting_without_name", {"pulldown", "--set", "=x", "-o", "{OUT}"}, 2, "=x"},
        ErrorRow{"unknown_part", {"vertical", "--part", "style", "-o", "{OUT}"}, 2, "style"},
        ErrorRow{"negative_position", {"horizontal", "--selected", "-1", "-o", "{OUT}"}, 2, "-1"},
        ErrorRow{"signed_position", {"horizontal", "--selected", "+1", "-o", "{OUT}"}, 2, "+1"},
        ErrorRow{"position_not_a_number", {"combobox", "--selected", "two", "-o", "{OUT}"}, 2, "two"},
        ErrorRow{"empty_position", {"combobox", "--selected=", "-o", "{OUT}"}, 2, "--selected"},
        ErrorRow{"position_for_vertical", {"vertical", "--selected", "0", "-o", "{OUT}"}, 2, "--selected"},
        ErrorRow{"position_for_pulldown", {"pulldown", "--selected", "1", "-o", "{OUT}"}, 2, "--selected"},
        ErrorRow{"option_without_value", {"-o", "{OUT}", "horizontal", "--part"}, 2, "--part"},
        ErrorRow{"output_without_value", {"horizontal", "-o"}, 2, "-o"},
        ErrorRow{"too_many_arguments", {"horizontal", "{FILE}", "{FILE}", "-o", "{OUT}"}, 2, "{FILE}"},
        ErrorRow{"list_settings_of_unknown_template", {"vertikal", "--list-settings"}, 2, "vertikal"},
        ErrorRow{"usage_checked_before_the_file",
                 {"horizontal", "{MISSING}", "--set", "nope=1", "-o", "{OUT}"},
                 2,
                 "nope"},
        ErrorRow{"missing_structure_file", {"horizontal", "{MISSING}", "-o", "{OUT}"}, 1, "{MISSING}"},
        ErrorRow{"structure_file_is_a_folder", {"vertical", "{DIR}", "-o", "{OUT}"}, 1, "{DIR}"},
        ErrorRow{"output_in_a_missing_folder",
                 {"combobox", "{FILE}", "-o", "{DIR}/none/out.html"},
                 1,
                 "{DIR}/none/out.html"},
        ErrorRow{"output_is_a_folder", {"pulldown", "-o", "{DIR}"}, 1, "{DIR}"}),
    [](const auto& row) { return row.param.name; });

} // namespace
