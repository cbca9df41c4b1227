#pragma once
// Reading the game's data files (scenes, the level table, clip libraries, the configuration)
// and the command line's input files: a regular file of bounded size, JSON of bounded nesting
// with every key given once per object, and every error one line naming the file (and the
// line where the text is known).

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace eng {

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Arrays and objects nest at most this deep in a data file. The game's own files nest about a
// dozen deep; the bound keeps every walk over a document (substitution, copies, messages) far
// from the stack's end.
inline constexpr int kMaxJsonDepth = 256;
// The largest data file read: the game's biggest (a district) is about 125 KB.
inline constexpr size_t kMaxDataFileBytes = size_t{8} << 20;

// The whole text of a regular file of at most maxBytes; what names the file's role in
// messages ("the replay script"). Throws DataError "PATH: ..." for a missing file, a directory,
// a device or a file too large.
std::string readFileText(const std::string& path, size_t maxBytes, const char* what);

// Parses data-file JSON. Throws DataError naming fileName, with the line and column, for bad
// JSON, a number out of range, nesting deeper than kMaxJsonDepth or a key given twice in one
// object.
nlohmann::json parseJson(std::string_view text, const std::string& fileName);

// Whether text is well-formed UTF-8 (what JSON, the font and the store's texts require).
bool isUtf8(std::string_view text);

// The text with control characters and bytes that are not UTF-8 written as escapes ("\n",
// "\xff"), so that a message is one line of text whatever the data in it.
std::string oneLine(std::string_view text);

}  // namespace eng
