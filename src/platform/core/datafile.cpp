#include "datafile.hpp"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace eng {

using nlohmann::json;

namespace {

// "line 3, column 18" of a byte offset.
std::string lineOf(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  size_t line = 1, lineStart = 0;
  for (size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') ++line, lineStart = i + 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// A key as the parser will store it, so that "a" and "\u0061" are the same key. A malformed
// escape is left as written: the parser refuses the file for it anyway.
std::string unescape(std::string_view raw) {
  if (raw.find('\\') == std::string_view::npos) return std::string(raw);
  std::string out;
  auto hex4 = [&](size_t at, uint32_t& v) {
    if (at + 4 > raw.size()) return false;
    v = 0;
    for (size_t k = at; k < at + 4; ++k) {
      char c = raw[k];
      int d = c >= '0' && c <= '9'   ? c - '0'
              : c >= 'a' && c <= 'f' ? c - 'a' + 10
              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                     : -1;
      if (d < 0) return false;
      v = v * 16 + static_cast<uint32_t>(d);
    }
    return true;
  };
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\' || i + 1 >= raw.size()) {
      out += raw[i];
      continue;
    }
    char e = raw[++i];
    switch (e) {
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'u': {
        uint32_t cp;
        if (!hex4(i + 1, cp)) return std::string(raw);
        i += 4;
        uint32_t low;
        if (cp >= 0xD800 && cp < 0xDC00 && i + 2 < raw.size() && raw[i + 1] == '\\' && raw[i + 2] == 'u' &&
            hex4(i + 3, low) && low >= 0xDC00 && low < 0xE000) {
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          i += 6;
        }
        appendUtf8(out, cp);
        break;
      }
      default:
        out += e;  // \" \\ \/
    }
  }
  return out;
}

// One pass over the text, without building anything: nesting past kMaxJsonDepth is refused
// here, before any value exists; the first key given twice in one object is returned (with
// its offset) to be reported once the text is known to be JSON.
struct Scan {
  size_t duplicateAt = std::string_view::npos;
  std::string duplicate;
};

Scan scan(std::string_view t, const std::string& fileName) {
  struct Open {
    bool object;
    bool keyNext;
    std::set<std::string> keys;
  };
  std::vector<Open> open;
  Scan result;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '"') {
      size_t end = i + 1;
      while (end < t.size() && t[end] != '"') end += t[end] == '\\' ? 2 : 1;
      if (!open.empty() && open.back().object && open.back().keyNext) {
        std::string key = unescape(t.substr(i + 1, std::min(end, t.size()) - i - 1));
        if (!open.back().keys.insert(key).second && result.duplicateAt == std::string_view::npos) {
          result.duplicateAt = i;
          result.duplicate = std::move(key);
        }
        open.back().keyNext = false;
      }
      i = end;
    } else if (c == '{' || c == '[') {
      if (open.size() >= static_cast<size_t>(kMaxJsonDepth))
        throw DataError(fileName + ": bad JSON: arrays and objects nested deeper than " +
                        std::to_string(kMaxJsonDepth) + " at " + lineOf(t, i));
      open.push_back({c == '{', c == '{', {}});
    } else if (c == '}' || c == ']') {
      if (!open.empty()) open.pop_back();
    } else if (c == ',') {
      if (!open.empty() && open.back().object) open.back().keyNext = true;
    }
  }
  return result;
}

// The parser's own document builder, with its error kept instead of thrown, so that the
// error's position can be given as a line (a number too large for a double reports none).
class Sax {
 public:
  explicit Sax(json& out) : dom_(out, false) {}
  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) { return dom_.number_float(v, s); }
  bool string(json::string_t& v) { return dom_.string(v); }
  bool binary(json::binary_t& v) { return dom_.binary(v); }
  bool start_object(std::size_t n) { return dom_.start_object(n); }
  bool key(json::string_t& v) { return dom_.key(v); }
  bool end_object() { return dom_.end_object(); }
  bool start_array(std::size_t n) { return dom_.start_array(n); }
  bool end_array() { return dom_.end_array(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
    if (failed_) return false;
    failed_ = true;
    position_ = position;
    message_ = ex.what();
    parseError_ = dynamic_cast<const json::parse_error*>(&ex) != nullptr;
    // "[json.exception.parse_error.101] parse error at line 3, ..." without the bracket.
    if (message_.rfind('[', 0) == 0)
      if (auto close = message_.find("] "); close != std::string::npos) message_ = message_.substr(close + 2);
    return false;
  }

  bool failed_ = false, parseError_ = false;
  size_t position_ = 0;
  std::string message_;

 private:
  nlohmann::detail::json_sax_dom_parser<json> dom_;
};

}  // namespace

std::string readFileText(const std::string& path, size_t maxBytes, const char* what) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  if (ec) throw DataError(path + ": cannot read " + what + " (" + ec.message() + ")");
  if (!fs::is_regular_file(st)) throw DataError(path + ": cannot read " + what + " (not a regular file)");
  const auto tooLarge = [&] {
    return DataError(path + ": " + what + " is larger than " + std::to_string(maxBytes) + " bytes");
  };
  if (fs::file_size(path, ec) > maxBytes && !ec) throw tooLarge();
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(path + ": cannot read " + what);
  // Read by pieces up to the bound, so that a file that grew after the check is refused too.
  std::string text;
  char piece[1 << 16];
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    text.append(piece, static_cast<size_t>(in.gcount()));
    if (text.size() > maxBytes) throw tooLarge();
  }
  if (in.bad()) throw DataError(path + ": cannot read " + what + " (read error)");
  return text;
}

json parseJson(std::string_view text, const std::string& fileName) {
  Scan s = scan(text, fileName);
  json out;
  Sax sax(out);
  json::sax_parse(text.begin(), text.end(), &sax);
  if (sax.failed_) {
    if (sax.parseError_) throw DataError(fileName + ": bad JSON: " + oneLine(sax.message_));
    throw DataError(fileName + ": bad JSON: " + oneLine(sax.message_) + " at " + lineOf(text, sax.position_));
  }
  if (s.duplicateAt != std::string_view::npos)
    throw DataError(fileName + ": key \"" + oneLine(s.duplicate) + "\" given twice in one object at " +
                    lineOf(text, s.duplicateAt));
  return out;
}

namespace {
// The length of the well-formed UTF-8 sequence at s[i], or 0 when there is none.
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
  if (s.size() - i <= n) return 0;
  for (size_t k = 1; k <= n; ++k) {
    const auto d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3F);
  }
  // Overlong forms, surrogates and code points past Unicode's last are not UTF-8.
  static const uint32_t least[] = {0, 0x80, 0x800, 0x10000};
  if (cp < least[n] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
  return n + 1;
}
}  // namespace

bool isUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    size_t n = utf8Length(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string oneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    const auto u = static_cast<unsigned char>(c);
    const size_t n = utf8Length(text, i);
    if (n > 1 || (n == 1 && u >= 0x20 && u != 0x7F)) {
      out.append(text.substr(i, n));
      i += n;
      continue;
    }
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      static const char* digits = "0123456789abcdef";
      out += "\\x";
      out += digits[u >> 4];
      out += digits[u & 15];
    }
    ++i;
  }
  return out;
}

}  // namespace eng
