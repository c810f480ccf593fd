#pragma once
// Whole-file reads and safe whole-file writes, shared by every place that touches the disk.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace files {

// A file that could not be read or written; what() is the message the user sees, e.g.
// Cannot create file "/home/ann/menu.nvw". Permission denied
class FileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The error for a file that cannot be opened or read: "Cannot open file \"PATH\". REASON".
FileError cannotOpen(const std::filesystem::path& path, const std::string& reason);

// Reads the whole file as bytes. Throws FileError "Cannot open file \"PATH\". REASON".
std::string readFile(const std::filesystem::path& path);

// Writes the bytes to a temporary file beside the target and then renames it over the target, so a
// failed or interrupted write leaves any old file untouched. Throws FileError
// "Cannot create file \"PATH\". REASON" (PATH as given, made absolute).
void writeFileReplacing(const std::filesystem::path& path, std::string_view bytes);

// The same, for text made in pieces: `produce` hands each piece to the sink in order, so a large text
// never has to be held whole. An exception from `produce` leaves the target untouched.
using ByteSink = std::function<void(std::string_view)>;
void writeFileReplacing(const std::filesystem::path& path, const std::function<void(const ByteSink&)>& produce);

} // namespace files
