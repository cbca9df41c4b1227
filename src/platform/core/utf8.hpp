#pragma once
// UTF-8, read one way everywhere: what the data files, the options and the store accept, how
// a message escapes what is not text, and what the font draws.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

// The length (1 to 4) of the well-formed UTF-8 sequence that starts at s[i], or 0 where none
// does: a continuation byte or a byte that never leads, a lead byte without its continuation
// bytes, an overlong form, a surrogate (U+D800..U+DFFF) or a code point past U+10FFFF.
size_t utf8Length(std::string_view s, size_t i);

// Whether text is well-formed UTF-8 throughout.
bool isUtf8(std::string_view text);

// The code points of s; every byte that starts no well-formed sequence becomes U+FFFD, so a
// bad text still shows something and the rest of it reads as written.
std::vector<uint32_t> decodeUtf8(std::string_view s);

}  // namespace eng
