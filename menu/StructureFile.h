#pragma once
// The structure file: three lines per item (caption, link, kind), CR LF after every line, UTF-8 text.
#include "menu/ItemModel.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace menu {

// The file's bytes for the given items; an empty list gives an empty text.
std::string writeStructure(const ItemList& items);

// Items from a file's bytes. Lines end at CR LF, a lone CR or a lone LF; a NUL byte ends the text.
// Valid UTF-8 is taken as is; any other text is read as Windows-1252 and converted to UTF-8.
// A last item with fewer than three lines gets an empty link and, without a kind line, the kind "menu".
ItemList readStructure(std::string_view bytes);

// The most items a structure file may hold; a larger one is refused when opened.
inline constexpr std::size_t kMaxItems = 4'000'000;

// Reads a whole structure file; throws FileError on failure, also for a file of more than kMaxItems items.
ItemList loadStructureFile(const std::filesystem::path& path);

// Writes a structure file, replacing the target only once the whole text is written; throws FileError.
void saveStructureFile(const std::filesystem::path& path, const ItemList& items);

} // namespace menu
