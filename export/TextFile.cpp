#include "export/TextFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace files {

namespace {

// Messages show paths as UTF-8 whatever the platform's native path encoding is.
std::string displayPath(const fs::path& path)
{
    std::error_code ec;
    fs::path shown = fs::absolute(path, ec);
    if (ec)
        shown = path;
    const std::u8string text = shown.u8string();
    return std::string(text.begin(), text.end());
}

std::string reasonFromErrno(int error)
{
    // A C library is allowed to fail without setting errno; the user still deserves a cause.
    if (error == 0)
        return std::make_error_code(std::errc::io_error).message();
    return std::generic_category().message(error);
}

[[noreturn]] void failOpen(const fs::path& path, const std::string& reason)
{
    throw cannotOpen(path, reason);
}

[[noreturn]] void failCreate(const fs::path& path, const std::string& reason)
{
    throw FileError("Cannot create file \"" + displayPath(path) + "\". " + reason);
}

// The narrow fopen cannot reach every name on Windows, where paths are UTF-16.
std::FILE* openFile(const fs::path& path, const char* mode)
{
#ifdef _WIN32
    const std::string narrow(mode);
    const std::wstring wideMode(narrow.begin(), narrow.end());
    return ::_wfopen(path.c_str(), wideMode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

class FileCloser
{
public:
    explicit FileCloser(std::FILE* file) : m_file(file) {}
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;
    ~FileCloser()
    {
        if (m_file)
            std::fclose(m_file);
    }

    std::FILE* get() const { return m_file; }

    // Closing can be the moment a delayed write error shows, so the caller must see its result.
    bool close()
    {
        std::FILE* file = m_file;
        m_file = nullptr;
        return std::fclose(file) == 0;
    }

private:
    std::FILE* m_file;
};

// Removes the temporary file on every way out except a successful rename.
class TemporaryFile
{
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (!m_path.empty()) {
            std::error_code ignored;
            fs::remove(m_path, ignored);
        }
    }

    void set(fs::path path) { m_path = std::move(path); }
    const fs::path& path() const { return m_path; }
    void release() { m_path.clear(); }

private:
    fs::path m_path;
};

std::string randomSuffix()
{
    thread_local std::mt19937_64 generator{std::random_device{}()};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::uint64_t value = generator();
    std::string text(12, '0');
    for (char& digit : text) {
        digit = kDigits[value & 0xF];
        value >>= 4;
    }
    return text;
}

// Opens a new, exclusively created file beside the target; errno explains a failure.
std::FILE* createTemporaryBeside(const fs::path& target, TemporaryFile& temporary)
{
    const fs::path folder = target.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Not derived from the target's name: a target name near the file system's limit must still save.
        fs::path candidate = folder / (".navwright-" + randomSuffix() + ".tmp");
        errno = 0;
        if (std::FILE* file = openFile(candidate, "wbx")) {
            temporary.set(std::move(candidate));
            return file;
        }
        if (errno != EEXIST)
            return nullptr;
    }
    errno = EEXIST;
    return nullptr;
}

} // namespace

FileError cannotOpen(const std::filesystem::path& path, const std::string& reason)
{
    return FileError("Cannot open file \"" + displayPath(path) + "\". " + reason);
}

std::string readFile(const fs::path& path)
{
    std::error_code ec;
    // fopen happily opens a folder on some systems and only the first read fails.
    if (fs::is_directory(path, ec))
        failOpen(path, std::make_error_code(std::errc::is_a_directory).message());

    errno = 0;
    FileCloser file(openFile(path, "rb"));
    if (!file.get())
        failOpen(path, reasonFromErrno(errno));

    // One byte more than the expected size lets the read that meets the end come back short,
    // so a file of known size is read without growing the buffer.
    std::string bytes;
    const std::uintmax_t expected = fs::file_size(path, ec);
    bytes.resize(ec ? std::size_t{64 * 1024} : static_cast<std::size_t>(expected) + 1);

    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
        errno = 0;
        const std::size_t got = std::fread(bytes.data() + used, 1, bytes.size() - used, file.get());
        used += got;
        if (got == 0 || used < bytes.size()) {
            if (std::ferror(file.get()))
                failOpen(path, reasonFromErrno(errno));
            if (std::feof(file.get()))
                break;
        }
    }
    bytes.resize(used);
    return bytes;
}

void writeFileReplacing(const fs::path& path, std::string_view bytes)
{
    writeFileReplacing(path, [bytes](const ByteSink& sink) { sink(bytes); });
}

void writeFileReplacing(const fs::path& path, const std::function<void(const ByteSink&)>& produce)
{
    std::error_code ec;
    fs::path target = fs::absolute(path, ec);
    if (ec)
        failCreate(path, ec.message());

    // Saving through a link replaces the file it points to and keeps the link.
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            target = resolved;
    }

    const fs::file_status existing = fs::status(target, ec);
    if (fs::is_directory(existing))
        failCreate(path, std::make_error_code(std::errc::is_a_directory).message());
    const bool replacing = fs::is_regular_file(existing);

    if (replacing) {
        // A rename would replace a write-protected file or one another program holds locked; ask the
        // system whether the file itself may be written, as a direct overwrite would.
        errno = 0;
        FileCloser probe(openFile(target, "r+b"));
        if (!probe.get())
            failCreate(path, reasonFromErrno(errno));
    }

    TemporaryFile temporary;
    errno = 0;
    FileCloser file(createTemporaryBeside(target, temporary));
    if (!file.get())
        failCreate(path, reasonFromErrno(errno));

    produce([&](std::string_view bytes) {
        errno = 0;
        if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
            failCreate(path, reasonFromErrno(errno));
    });
    errno = 0;
    if (std::fflush(file.get()) != 0)
        failCreate(path, reasonFromErrno(errno));
    errno = 0;
    if (!file.close())
        failCreate(path, reasonFromErrno(errno));

    if (replacing) {
        // Best effort: a file the user made read-only for others should stay so after a save.
        fs::permissions(temporary.path(), existing.permissions(), fs::perm_options::replace, ec);
    }

    fs::rename(temporary.path(), target, ec);
    if (ec)
        failCreate(path, ec.message());
    temporary.release();
}

} // namespace files
