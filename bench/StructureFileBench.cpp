// Reading and writing a structure file of a million items, against scanning its bytes for line ends
// and writing its bytes with one fwrite. Processor time, medians of repeated runs.
#include "Measure.h"

#include "export/TextFile.h"
#include "menu/StructureFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

// The file is built from bench::realisticItems(kItems) and checked to read back before any timing,
// so every measured call works on the same million items.
constexpr std::size_t kItems = 1000000;
constexpr int kRuns = 11;
constexpr double kTarget = 3.0;

// Counts '\n' bytes by jumping from one memchr hit to the next, so a last line with no '\n' is not
// counted: "a\nb" gives 1. It stands in for the least work any reader must do.
std::size_t countLineEnds(std::string_view bytes)
{
    std::size_t lines = 0;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    // The remaining length end - p is worked out again on each pass, so the search never reaches
    // past the view; after a '\n' in the last byte it is 0, and memchr then finds nothing.
    while (const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
        ++lines;
        p = static_cast<const char*>(found) + 1;
    }
    return lines;
}

// Any failure to open or write ends the process with status 1, so no timing is reported for a file
// that was not fully written.
void writeBytes(const fs::path& path, std::string_view bytes)
{
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        std::perror("fwrite");
        std::exit(1);
    }
    std::fclose(file);
}

std::string readBytes(const fs::path& path)
{
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    // The buffer is sized from the file's size before reading, so one fread must fill it exactly;
    // a short read is treated as a failure.
    std::string bytes(static_cast<std::size_t>(fs::file_size(path)), '\0');
    if (!file || std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        std::perror("fread");
        std::exit(1);
    }
    std::fclose(file);
    return bytes;
}

} // namespace

int main()
{
    // A random number in the folder name keeps two runs at the same time from sharing a folder.
    const fs::path folder =
        fs::temp_directory_path() / ("navwright-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    const fs::path programFile = folder / "menu.nvw";
    const fs::path baselineFile = folder / "plain.nvw";

    const menu::ItemList items = bench::realisticItems(kItems);
    const std::string bytes = menu::writeStructure(items);
    // Comparing the round trip first means a writer and reader that disagree end the run with
    // status 1 instead of producing timings.
    if (menu::readStructure(bytes) != items) {
        std::fputs("structure file benchmark: the file does not read back as written\n", stderr);
        return 1;
    }
    // Integer division: 23,456,789 bytes shows as "23 MB".
    const std::string size =
        std::to_string(bytes.size() / 1000000) + " MB, " + std::to_string(kItems) + " items";

    const auto compare = [&](const char* name, const std::string& what, const std::string& baselineWhat,
                             auto&& program, auto&& baseline) {
        const bench::Timing timing = bench::timeBoth(kRuns, program, baseline);
        bench::report(name, what + ", " + size, timing.program * 1e3, baselineWhat, timing.baseline * 1e3,
                      "ms", kTarget);
        bench::reportFreshPages(name, timing);
    };
    compare(
        "structure_read", "readStructure", "memchr for line ends", [&] { return menu::readStructure(bytes); },
        [&] { return countLineEnds(bytes); });
    compare(
        "structure_write", "writeStructure", "fwrite of the bytes to a file",
        [&] { return menu::writeStructure(items); }, [&] { writeBytes(baselineFile, bytes); });
    compare(
        "structure_save", "saveStructureFile", "fwrite of the bytes to a file",
        [&] { menu::saveStructureFile(programFile, items); }, [&] { writeBytes(baselineFile, bytes); });
    // This reads the file that structure_save wrote, so the save comparison must run before this
    // one; the baseline reads the plain file the write baselines produced.
    compare(
        "structure_load", "loadStructureFile", "fread + memchr for line ends",
        [&] { return menu::loadStructureFile(programFile); },
        [&] { return countLineEnds(readBytes(baselineFile)); });

    // Taking an error_code makes removal failures silent, so the run still exits 0 once all four
    // reports are printed.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
