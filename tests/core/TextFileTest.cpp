/*
 * Tests files::readFile and files::writeFileReplacing against real files in a fresh temporary
 * folder made for each test. SetUp creates the folder. TearDown gives the owner full rights again
 * before removing it, so tests that strip permissions still clean up. Helpers write and read raw
 * bytes, list names in a folder and capture the FileError message that an action throws. Failure
 * messages are expected to read "Cannot open file" or "Cannot create file", then the quoted path,
 * then the system's text for the cause. Tests that need the user to lack access skip when the
 * system grants access anyway.
 */
#include "export/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Builds the generic-category text for an errc, which is the cause part that every expected
// FileError message ends with.
std::string reason(std::errc error)
{
    return std::make_error_code(error).message();
}

class TextFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::random_device seed;
        // A random number from random_device gives each test its own folder name, so repeated or
        // parallel runs do not reuse one folder.
        m_folder = fs::temp_directory_path() / ("navwright-textfile-" + std::to_string(seed()));
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        std::error_code ignored;
        // Owner rights are restored before removal because some tests leave a folder without write
        // permission, and remove_all could not delete entries inside it. Errors are collected and
        // ignored so teardown never throws.
        for (const auto& entry : fs::recursive_directory_iterator(m_folder, ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(m_folder, ignored);
    }

    static void put(const fs::path& path, std::string_view bytes)
    {
        // Binary mode keeps CR and LF bytes exactly as given on platforms that translate line
        // endings in text mode.
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    static std::string contentsOf(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        // Reads up to end of file. A file that cannot be opened yields an empty string rather than
        // an error.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static std::set<std::string> namesIn(const fs::path& folder)
    {
        std::set<std::string> names;
        // Lists only the top level. Any temporary file left next to a target shows up here as an
        // extra name.
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Whether this user can create files in the folder despite its permissions (root can).
    static bool canStillCreateIn(const fs::path& folder)
    {
        const fs::path probe = folder / "probe";
        // The probe is created and then removed, so the check leaves the folder as it was.
        const bool created = static_cast<bool>(std::ofstream(probe));
        std::error_code ignored;
        fs::remove(probe, ignored);
        return created;
    }

    // Returns what() of the first FileError thrown. Other exception types propagate. If nothing is
    // thrown, it records a non-fatal failure and returns an empty string, so the caller's
    // comparison fails too.
    static std::string messageOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const files::FileError& error) {
            return error.what();
        }
        ADD_FAILURE() << "no FileError";
        return {};
    }

    fs::path m_folder;
};

// ---------------------------------------------------------------------------------------------------------

TEST_F(TextFileTest, ReadGivesEveryByteUnchanged)
{
    // Three rounds of all 256 byte values, including zero, followed by mixed CR/LF sequences. The
    // result is 774 bytes, so any newline translation or stop at a zero byte would change it.
    std::string bytes;
    for (int round = 0; round < 3; ++round) {
        for (int byte = 0; byte < 256; ++byte)
            bytes += static_cast<char>(byte);
    }
    bytes += "\r\n\r\r\n\n";
    put(m_folder / "all.bin", bytes);
    EXPECT_EQ(files::readFile(m_folder / "all.bin"), bytes);
}

TEST_F(TextFileTest, ReadOfAnEmptyFileGivesNothing)
{
    put(m_folder / "empty", "");
    EXPECT_EQ(files::readFile(m_folder / "empty"), "");
}

TEST_F(TextFileTest, ReadOfALargeFileGivesAllOfIt)
{
    // 3 MiB plus 17 bytes, so the size is not a multiple of a typical buffer. Every 4093rd byte is
    // set to i % 251, for example byte 4093 becomes 77, so a chunk read twice or in the wrong
    // place would differ.
    std::string bytes(3 * 1024 * 1024 + 17, 'x');
    for (std::size_t i = 0; i < bytes.size(); i += 4093)
        bytes[i] = static_cast<char>(i % 251);
    put(m_folder / "large", bytes);
    EXPECT_EQ(files::readFile(m_folder / "large"), bytes);
}

TEST_F(TextFileTest, ReadOfAMissingFileNamesTheFileAndTheCause)
{
    const fs::path file = m_folder / "missing.nvw";
    EXPECT_EQ(messageOf([&] { files::readFile(file); }),
              "Cannot open file \"" + file.string() + "\". " + reason(std::errc::no_such_file_or_directory));
}

TEST_F(TextFileTest, ReadOfAFolderIsRefused)
{
    // Opening a folder for reading must fail with is_a_directory rather than yield empty content.
    EXPECT_EQ(messageOf([&] { files::readFile(m_folder); }),
              "Cannot open file \"" + m_folder.string() + "\". " + reason(std::errc::is_a_directory));
}

TEST_F(TextFileTest, ReadOfAnUnreadableFileGivesPermissionDenied)
{
    const fs::path file = m_folder / "secret.nvw";
    put(file, "x");
    fs::permissions(file, fs::perms::none);
    // Root can open a file even with no permissions, and then the expected denial cannot happen.
    if (static_cast<bool>(std::ifstream(file)))
        GTEST_SKIP() << "this user reads files regardless of their permissions";
    EXPECT_EQ(messageOf([&] { files::readFile(file); }),
              "Cannot open file \"" + file.string() + "\". " + reason(std::errc::permission_denied));
}

// ---------------------------------------------------------------------------------------------------------

TEST_F(TextFileTest, WriteCreatesTheFileWithExactlyTheBytes)
{
    // CRLF endings and non-ASCII bytes must land unchanged, and no helper file may remain beside
    // the target.
    const std::string bytes = "Home\r\n/\r\nmenu\r\n\xC3\xA9\r\n";
    files::writeFileReplacing(m_folder / "new.html", bytes);
    EXPECT_EQ(contentsOf(m_folder / "new.html"), bytes);
    EXPECT_EQ(namesIn(m_folder), std::set<std::string>{"new.html"});
}

TEST_F(TextFileTest, WriteOfANameAtTheFileSystemsLimitWorks)
{
    // 250 characters plus ".html" makes a 255-character name. Afterwards the folder must hold only
    // that name.
    const std::string name = std::string(250, 'n') + ".html";
    files::writeFileReplacing(m_folder / name, "text");
    EXPECT_EQ(contentsOf(m_folder / name), "text");
    EXPECT_EQ(namesIn(m_folder), std::set<std::string>{name});
}

TEST_F(TextFileTest, WriteOfNothingGivesAnEmptyFile)
{
    put(m_folder / "page.html", "old text");
    // An empty write must truncate the existing file to zero bytes, not leave it alone or delete
    // it.
    files::writeFileReplacing(m_folder / "page.html", "");
    EXPECT_TRUE(fs::exists(m_folder / "page.html"));
    EXPECT_EQ(fs::file_size(m_folder / "page.html"), 0u);
}

TEST_F(TextFileTest, WriteOverALongerFileLeavesNoOldBytes)
{
    const fs::path file = m_folder / "page.html";
    // The old file holds 10004 bytes and the new one holds 7. A writer that overwrote without
    // truncating would leave "TAIL" behind.
    put(file, std::string(10000, 'o') + "TAIL");
    files::writeFileReplacing(file, "short\r\n");
    EXPECT_EQ(contentsOf(file), "short\r\n");
    EXPECT_EQ(namesIn(m_folder), std::set<std::string>{"page.html"});
}

TEST_F(TextFileTest, WriteKeepsTheTargetsPermissions)
{
    const fs::path file = m_folder / "page.html";
    put(file, "old");
    // Owner read/write plus group read (0640). The replaced file must end with exactly this mode,
    // not the default for new files.
    const fs::perms chosen = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(file, chosen);
    files::writeFileReplacing(file, "new");
    EXPECT_EQ(fs::status(file).permissions(), chosen);
    EXPECT_EQ(contentsOf(file), "new");
}

TEST_F(TextFileTest, WriteThroughALinkReplacesTheLinkedFile)
{
    const fs::path real = m_folder / "real.nvw";
    const fs::path link = m_folder / "link.nvw";
    put(real, "old old old");
    std::error_code ec;
    // Creating a link can fail without privileges, for example on Windows. The test then skips
    // instead of failing.
    fs::create_symlink(real, link, ec);
    if (ec)
        GTEST_SKIP() << "links cannot be made here: " << ec.message();
    files::writeFileReplacing(link, "new");
    // The link must stay a link and the file it points to must receive the bytes, with no extra
    // file created.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contentsOf(real), "new");
    EXPECT_EQ(namesIn(m_folder), (std::set<std::string>{"link.nvw", "real.nvw"}));
}

TEST_F(TextFileTest, RepeatedWritesLeaveOnlyTheTarget)
{
    const fs::path file = m_folder / "temp.html";
    // Twenty replacements in a row must leave the last content, "round 19", and no leftover files
    // from earlier rounds.
    for (int i = 0; i < 20; ++i)
        files::writeFileReplacing(file, "round " + std::to_string(i));
    EXPECT_EQ(contentsOf(file), "round 19");
    EXPECT_EQ(namesIn(m_folder), std::set<std::string>{"temp.html"});
}

TEST_F(TextFileTest, RelativePathIsShownAbsolute)
{
    // Restores the previous working folder at scope end, so later tests and TearDown do not run
    // from inside the removed folder.
    struct CurrentFolder
    {
        fs::path previous = fs::current_path();
        ~CurrentFolder() { fs::current_path(previous); }
    } restore;
    fs::current_path(m_folder);
    // "nowhere" does not exist, so creation fails. The message must show the absolute path, built
    // from the current folder, rather than the relative one passed in.
    EXPECT_EQ(messageOf([] { files::writeFileReplacing("nowhere/menu.nvw", "x"); }),
              "Cannot create file \"" + (fs::current_path() / "nowhere/menu.nvw").string() + "\". " +
                  reason(std::errc::no_such_file_or_directory));
}

// ---------------------------------------------------------------------------------------------------------

// Each row sets up a target that cannot be written even by root and names what must survive the attempt.
struct FailedWriteRow
{
    // Also the suffix of the generated test name, so it may hold only letters, digits and
    // underscores.
    std::string name;
    std::function<fs::path(const fs::path& folder)> prepare; // returns the target
    // The error whose generic text must end the failure message.
    std::errc cause;
};

// Test names and failure output show the row by its name.
void PrintTo(const FailedWriteRow& row, std::ostream* out)
{
    *out << row.name;
}

// Name generator for the parameterised suite, giving names such as
// Rows/TextFileFailedWrite.KeepsEverythingAsItWasAndReportsTheCause/FolderMissing.
std::string failedWriteRowName(const testing::TestParamInfo<FailedWriteRow>& row)
{
    return row.param.name;
}

class TextFileFailedWrite : public TextFileTest, public testing::WithParamInterface<FailedWriteRow>
{
};

TEST_P(TextFileFailedWrite, KeepsEverythingAsItWasAndReportsTheCause)
{
    // Created before prepare runs, because the ParentIsAFile row uses this file as the parent of
    // its target.
    put(m_folder / "existing.nvw", "old contents\r\n");
    const fs::path target = GetParam().prepare(m_folder);
    // Taken after prepare, so each row's own setup counts as the state that must survive.
    const std::set<std::string> namesBefore = namesIn(m_folder);

    EXPECT_EQ(messageOf([&] { files::writeFileReplacing(target, "new contents that must not land\r\n"); }),
              "Cannot create file \"" + target.string() + "\". " + reason(GetParam().cause));

    EXPECT_EQ(namesIn(m_folder), namesBefore);
    EXPECT_EQ(contentsOf(m_folder / "existing.nvw"), "old contents\r\n");
    // Only the TargetIsAFolder row creates "taken". Its contents must be exactly as that row left
    // them.
    if (fs::is_directory(m_folder / "taken")) {
        EXPECT_EQ(namesIn(m_folder / "taken"), std::set<std::string>{"inside.txt"});
        EXPECT_EQ(contentsOf(m_folder / "taken" / "inside.txt"), "keep");
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TextFileFailedWrite,
                         testing::Values(FailedWriteRow{"FolderMissing",
                                                        [](const fs::path& folder) {
                                                            return folder / "missing" / "menu.nvw";
                                                        },
                                                        std::errc::no_such_file_or_directory},
                                         FailedWriteRow{"ParentIsAFile",
                                                        [](const fs::path& folder) {
                                                            // existing.nvw is a regular file, so a path through
                                                            // it fails with not_a_directory.
                                                            return folder / "existing.nvw" / "menu.nvw";
                                                        },
                                                        std::errc::not_a_directory},
                                         FailedWriteRow{"TargetIsAFolder",
                                                        [](const fs::path& folder) {
                                                            fs::create_directory(folder / "taken");
                                                            std::ofstream(folder / "taken" / "inside.txt")
                                                                << "keep";
                                                            return folder / "taken";
                                                        },
                                                        std::errc::is_a_directory}),
                         failedWriteRowName);

TEST_F(TextFileTest, WriteIntoAProtectedFolderKeepsTheOldFile)
{
    const fs::path folder = m_folder / "protected";
    fs::create_directory(folder);
    put(folder / "menu.nvw", "old contents\r\n");
    // Read and execute only: names can be listed and files reached, but nothing can be created or
    // renamed in the folder.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    if (canStillCreateIn(folder))
        GTEST_SKIP() << "this user writes into folders regardless of their permissions";

    EXPECT_EQ(messageOf([&] { files::writeFileReplacing(folder / "menu.nvw", "new"); }),
              "Cannot create file \"" + (folder / "menu.nvw").string() + "\". " +
                  reason(std::errc::permission_denied));
    // The old file must keep its bytes and no partial or temporary file may appear.
    EXPECT_EQ(contentsOf(folder / "menu.nvw"), "old contents\r\n");
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"menu.nvw"});
}

TEST_F(TextFileTest, WriteOverAReadOnlyFileIsRefused)
{
    const fs::path file = m_folder / "menu.nvw";
    put(file, "old contents\r\n");
    fs::permissions(file, fs::perms::owner_read);
    // Opening for append checks write access without truncating the old contents, which the
    // assertions below still need.
    if (static_cast<bool>(std::ofstream(file, std::ios::app)))
        GTEST_SKIP() << "this user writes files regardless of their permissions";

    // The folder itself is writable here, yet the write must still be refused and leave the
    // read-only file and folder unchanged.
    EXPECT_EQ(messageOf([&] { files::writeFileReplacing(file, "new"); }),
              "Cannot create file \"" + file.string() + "\". " + reason(std::errc::permission_denied));
    EXPECT_EQ(contentsOf(file), "old contents\r\n");
    EXPECT_EQ(namesIn(m_folder), std::set<std::string>{"menu.nvw"});
}

} // namespace
