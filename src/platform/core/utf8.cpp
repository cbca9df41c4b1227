/*
 * Both the whole-text test and the decoder step through a text by the same strict sequence check,
 * so they agree on what is well-formed.
 */
#include "utf8.hpp"

namespace eng {

size_t utf8Length(std::string_view s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  size_t n;
  uint32_t cp;
  if ((c & 0xE0) == 0xC0)
    n = 1, cp = c & 0x1F;
  else if ((c & 0xF0) == 0xE0)
    n = 2, cp = c & 0x0F;
  else if ((c & 0xF8) == 0xF0)
    n = 3, cp = c & 0x07;
  else
    return 0;
  // Here n counts only the bytes after the lead: E2 needs 2, so with 2 bytes left in all the
  // sequence is cut short.
  if (s.size() - i <= n) return 0;
  for (size_t k = 1; k <= n; ++k) {
    const auto d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3F);
  }
  // Overlong forms, surrogates and code points past Unicode's last are not UTF-8.
  static const uint32_t least[] = {0, 0x80, 0x800, 0x10000};
  // C0 80 gives 0, below least[1] = 0x80, so it is refused as overlong.
  if (cp < least[n] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
  return n + 1;
}

bool isUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    size_t n = utf8Length(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::vector<uint32_t> decodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const size_t n = utf8Length(s, i);
    if (n == 0) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    uint32_t cp = static_cast<unsigned char>(s[i]);
    if (n > 1) {
      // For n = 3 the mask is 0x0F, so E2 82 AC gives 2, then 0x82, then 0x20AC.
      cp &= 0x7Fu >> n;  // the lead byte's own bits
      for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    out.push_back(cp);
    i += n;
  }
  return out;
}

}  // namespace eng
