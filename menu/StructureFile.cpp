#include "menu/StructureFile.h"

#include "export/TextFile.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace menu {

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Windows-1252 for 0x80 to 0x9F. The five bytes the code page leaves undefined keep the C1 control of
// the same number, so every byte of an old file arrives as some character.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

struct Encoded
{
    std::array<char, 3> bytes;
    std::uint8_t size;
};

constexpr Encoded encodeUtf8(char32_t codePoint)
{
    if (codePoint < 0x80)
        return {{static_cast<char>(codePoint), 0, 0}, 1};
    if (codePoint < 0x800)
        return {{static_cast<char>(0xC0 | (codePoint >> 6)), static_cast<char>(0x80 | (codePoint & 0x3F)), 0},
                2};
    return {{static_cast<char>(0xE0 | (codePoint >> 12)), static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)),
             static_cast<char>(0x80 | (codePoint & 0x3F))},
            3};
}

constexpr std::array<Encoded, 256> makeWindows1252Table()
{
    std::array<Encoded, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        const char32_t codePoint = (byte >= 0x80 && byte < 0xA0) ? kWindows1252High[byte - 0x80] : byte;
        table[byte] = encodeUtf8(codePoint);
    }
    return table;
}

constexpr std::array<Encoded, 256> kWindows1252 = makeWindows1252Table();

std::string windows1252ToUtf8(std::string_view text)
{
    std::size_t size = 0;
    for (const char c : text)
        size += kWindows1252[static_cast<unsigned char>(c)].size;

    std::string result(size, '\0');
    char* out = result.data();
    for (const char c : text) {
        const Encoded& encoded = kWindows1252[static_cast<unsigned char>(c)];
        std::memcpy(out, encoded.bytes.data(), encoded.size);
        out += encoded.size;
    }
    return result;
}

bool isAsciiBlock(const unsigned char* p)
{
    std::uint64_t block;
    std::memcpy(&block, p, sizeof block);
    return (block & 0x8080808080808080ULL) == 0;
}

// Line breaks are looked for eight bytes at a time: byte by byte, finding them took about half the time
// of reading a large file. Only on little-endian machines are a block's bytes in text order.
constexpr bool kBlockScan = std::endian::native == std::endian::little;
constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7FULL;
constexpr std::uint64_t kLineFeeds = 0x0A0A0A0A0A0A0A0AULL;
constexpr std::uint64_t kCarriageReturns = 0x0D0D0D0D0D0D0D0DULL;

std::uint64_t loadBlock(const char* p)
{
    std::uint64_t block;
    std::memcpy(&block, p, sizeof block);
    return block;
}

// The top bit of each byte of the result is set exactly where the byte of `block` is zero.
constexpr std::uint64_t zeroBytes(std::uint64_t block)
{
    return ~(((block & kLowBits) + kLowBits) | block | kLowBits);
}

constexpr std::uint64_t lineFeeds(std::uint64_t block)
{
    return zeroBytes(block ^ kLineFeeds);
}

constexpr std::uint64_t carriageReturns(std::uint64_t block)
{
    return zeroBytes(block ^ kCarriageReturns);
}

// How many bytes of a zeroBytes() result are marked. Multiplying sums the bytes into the top one; unlike
// std::popcount this needs no instruction that a baseline x86-64 build may not use.
constexpr std::size_t markedBytes(std::uint64_t marks)
{
    return static_cast<std::size_t>(((marks >> 7) * 0x0101010101010101ULL) >> 56);
}

// The first CR or LF in [p, end), or end.
const char* findLineBreak(const char* p, const char* const end)
{
    if constexpr (kBlockScan) {
        while (end - p >= 8) {
            const std::uint64_t block = loadBlock(p);
            if (const std::uint64_t breaks = lineFeeds(block) | carriageReturns(block))
                return p + std::countr_zero(breaks) / 8;
            p += 8;
        }
    }
    while (p != end && *p != '\n' && *p != '\r')
        ++p;
    return p;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool isValidUtf8(std::string_view text)
{
    auto p = reinterpret_cast<const unsigned char*>(text.data());
    const auto end = p + text.size();
    while (p != end) {
        // Almost every structure file is plain ASCII; step over it eight bytes at a time.
        while (end - p >= 8 && isAsciiBlock(p))
            p += 8;
        if (p == end)
            break;

        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        std::size_t length;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (static_cast<std::size_t>(end - p) < length)
            return false;
        if (p[1] < low || p[1] > high)
            return false;
        for (std::size_t i = 2; i < length; ++i) {
            if (p[i] < 0x80 || p[i] > 0xBF)
                return false;
        }
        p += length;
    }
    return true;
}

std::size_t countLines(std::string_view text)
{
    const std::size_t size = text.size();
    std::size_t breaks = 0;
    std::size_t i = 0;
    if constexpr (kBlockScan) {
        // A CR directly followed by LF is one break, counted at the LF; the LF that follows a block's
        // last byte is the first byte of the next block.
        for (; size - i >= 8; i += 8) {
            const std::uint64_t block = loadBlock(text.data() + i);
            const std::uint64_t feeds = lineFeeds(block);
            const bool feedAfter = size - i > 8 && text[i + 8] == '\n';
            const std::uint64_t feedFollows = (feeds >> 8) | (feedAfter ? std::uint64_t{0x80} << 56 : 0);
            breaks += markedBytes(feeds) + markedBytes(carriageReturns(block) & ~feedFollows);
        }
    }
    for (; i < size; ++i) {
        const char c = text[i];
        breaks += (c == '\n') | (c == '\r' && (i + 1 == size || text[i + 1] != '\n'));
    }
    const bool unterminatedLast = size != 0 && text.back() != '\n' && text.back() != '\r';
    return breaks + (unterminatedLast ? 1 : 0);
}

ItemList itemsFromLines(std::string_view text)
{
    ItemList items;
    items.reserve((countLines(text) + 2) / 3);

    const char* p = text.data();
    const char* const end = p + text.size();
    int field = 0;
    while (p != end) {
        const char* const lineEnd = findLineBreak(p, end);
        // Each line goes straight into its place in the list: no item is built aside and moved in.
        if (field == 0)
            items.emplace_back();
        Item& item = items.back();
        std::string& line = field == 0 ? item.caption : field == 1 ? item.link : item.kind;
        line.assign(p, lineEnd);
        p = lineEnd;
        if (p != end) {
            if (*p == '\r' && p + 1 != end && p[1] == '\n')
                ++p;
            ++p;
        }
        field = field == 2 ? 0 : field + 1;
    }
    // A file cut short still loads whole: its last item keeps what it has and gets a plain kind.
    if (field != 0)
        items.back().kind = std::string(kTopLevelKind);
    return items;
}

// Hands the file's text to `put` piece by piece, in order.
template <typename Put>
void emitStructure(const ItemList& items, Put&& put)
{
    // The reader drops a byte-order mark at the very start, so a first caption that itself starts with
    // U+FEFF gets one more in front of it and reads back whole.
    if (!items.empty() && items.front().caption.starts_with(kByteOrderMark))
        put(kByteOrderMark);
    for (const Item& item : items) {
        put(item.caption);
        put(kLineBreak);
        put(item.link);
        put(kLineBreak);
        put(item.kind);
        put(kLineBreak);
    }
}

} // namespace

std::string writeStructure(const ItemList& items)
{
    std::size_t size = kByteOrderMark.size();
    for (const Item& item : items)
        size += item.caption.size() + item.link.size() + item.kind.size() + 3 * kLineBreak.size();
    std::string bytes;
    bytes.reserve(size);
    emitStructure(items, [&bytes](std::string_view text) { bytes.append(text); });
    return bytes;
}

ItemList readStructure(std::string_view bytes)
{
    if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos)
        bytes = bytes.substr(0, nul);

    if (isValidUtf8(bytes)) {
        // Files are written without a byte-order mark, but one left by another editor is not part of
        // the first caption.
        if (bytes.starts_with(kByteOrderMark))
            bytes.remove_prefix(kByteOrderMark.size());
        return itemsFromLines(bytes);
    }
    return itemsFromLines(windows1252ToUtf8(bytes));
}

ItemList loadStructureFile(const std::filesystem::path& path)
{
    const std::string bytes = files::readFile(path);
    // Every item costs memory however short its lines, so a file of nothing but line breaks could take
    // gigabytes; no menu comes near this many items.
    std::string_view text = bytes;
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        text = text.substr(0, nul);
    if ((countLines(text) + 2) / 3 > kMaxItems)
        throw files::cannotOpen(path, "It holds more than " + std::to_string(kMaxItems) +
                                          " items, more than a menu structure can have");
    return readStructure(bytes);
}

void saveStructureFile(const std::filesystem::path& path, const ItemList& items)
{
    // Written through a small buffer: a list of a million items needs no second copy of itself as text.
    files::writeFileReplacing(path, [&items](const files::ByteSink& sink) {
        constexpr std::size_t kChunk = 64 * 1024;
        std::string buffer;
        buffer.reserve(kChunk);
        emitStructure(items, [&](std::string_view text) {
            if (buffer.size() + text.size() > kChunk) {
                sink(buffer);
                buffer.clear();
            }
            if (text.size() > kChunk)
                sink(text);
            else
                buffer.append(text);
        });
        sink(buffer);
    });
}

} // namespace menu
