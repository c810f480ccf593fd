# Writes the bytes of INPUT into OUTPUT as a C++ string constant, unchanged.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR byte_count "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(WRITE "${OUTPUT}"
"// Made at build time from the shipped hover behaviour script; do not edit.
#include <cstddef>
namespace generate::detail {
extern const char hoverScriptBytes[] = {${bytes} 0};
extern const std::size_t hoverScriptSize = ${byte_count};
}
")
