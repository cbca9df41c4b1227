#include "datafile.hpp"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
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

// A pointer into the text that tells the reader how far the parser has read: the parser takes
// the text through it, so at each event the reader knows where the parser stands. At the start
// of an array or an object the bracket was the last byte read, at a key its closing quote.
class Tracked {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  Tracked(const char* at, const char** read) : at_(at), read_(read) {}
  reference operator*() const { return *at_; }
  Tracked& operator++() {
    *read_ = ++at_;
    return *this;
  }
  Tracked operator++(int) {
    Tracked before = *this;
    ++*this;
    return before;
  }
  bool operator==(const Tracked& o) const { return at_ == o.at_; }
  bool operator!=(const Tracked& o) const { return at_ != o.at_; }

 private:
  const char* at_;
  const char** read_;
};

// Builds the document from the parser's events, refusing nesting past kMaxJsonDepth before a
// deeper value exists and noting the first key given twice in one object (reported once the
// text is known to be JSON). A parse error is kept instead of thrown, so that its position
// can be given as a line (a number too large for a double reports none).
class Reader {
 public:
  Reader(std::string_view text, json& out) : text_(text), read_(text.data()), root_(out) {}

  // The parse, with the outcome in the members below.
  void parse() { json::sax_parse(Tracked(text_.data(), &read_), Tracked(text_.data() + text_.size(), &read_), this); }

  bool null() { return value(nullptr); }
  bool boolean(bool v) { return value(v); }
  bool number_integer(json::number_integer_t v) { return value(v); }
  bool number_unsigned(json::number_unsigned_t v) { return value(v); }
  bool number_float(json::number_float_t v, const json::string_t&) { return value(v); }
  bool string(json::string_t& v) { return value(std::move(v)); }
  bool binary(json::binary_t& v) { return value(std::move(v)); }
  bool start_object(std::size_t) { return open(json::object()); }
  bool start_array(std::size_t) { return open(json::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(json::string_t& k) {
    json& object = *open_.back();
    if (duplicateAt == std::string_view::npos && object.contains(k)) {
      duplicateAt = openingQuote();
      duplicate = k;
    }
    slot_ = &object[k];
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const json::exception& ex) {
    failed = true;
    errorAt = position;
    message = ex.what();
    lexical = dynamic_cast<const json::parse_error*>(&ex) != nullptr;
    // "[json.exception.parse_error.101] parse error at line 3, ..." without the bracket.
    if (message.rfind('[', 0) == 0)
      if (auto close = message.find("] "); close != std::string::npos) message = message.substr(close + 2);
    return false;
  }

  bool failed = false, lexical = false;
  size_t errorAt = 0;
  std::string message;
  size_t tooDeepAt = std::string_view::npos;
  size_t duplicateAt = std::string_view::npos;
  std::string duplicate;

 private:
  size_t readSoFar() const { return static_cast<size_t>(read_ - text_.data()); }

  // The key just read ends at the last byte read, its closing quote; it starts at the nearest
  // quote before that which no backslash escapes.
  size_t openingQuote() const {
    size_t at = readSoFar() - 1;
    while (at > 0) {
      --at;
      if (text_[at] != '"') continue;
      size_t slashes = 0;
      while (at > slashes && text_[at - 1 - slashes] == '\\') ++slashes;
      if (slashes % 2 == 0) return at;
    }
    return at;
  }

  // Places v where the document stands: the root, the end of the open array, or under the
  // key just read.
  template <class V>
  json* place(V&& v) {
    if (open_.empty()) {
      root_ = json(std::forward<V>(v));
      return &root_;
    }
    json& top = *open_.back();
    if (top.is_array()) {
      top.push_back(json(std::forward<V>(v)));
      return &top.back();
    }
    *slot_ = json(std::forward<V>(v));
    return slot_;
  }
  template <class V>
  bool value(V&& v) {
    place(std::forward<V>(v));
    return true;
  }
  bool open(json empty) {
    if (open_.size() >= static_cast<size_t>(kMaxJsonDepth)) {
      tooDeepAt = readSoFar() - 1;  // the bracket that goes one too deep
      return false;
    }
    open_.push_back(place(std::move(empty)));
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  std::string_view text_;
  const char* read_;
  json& root_;
  // The arrays and objects open, outermost first; each lives in the one before it, which
  // gains nothing while it is open, so the pointers hold.
  std::vector<json*> open_;
  json* slot_ = nullptr;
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
  json out;
  Reader r(text, out);
  r.parse();
  if (r.tooDeepAt != std::string_view::npos)
    throw DataError(fileName + ": bad JSON: arrays and objects nested deeper than " + std::to_string(kMaxJsonDepth) +
                    " at " + lineOf(text, r.tooDeepAt));
  if (r.failed) {
    if (r.lexical) throw DataError(fileName + ": bad JSON: " + oneLine(r.message));
    throw DataError(fileName + ": bad JSON: " + oneLine(r.message) + " at " + lineOf(text, r.errorAt));
  }
  if (r.duplicateAt != std::string_view::npos)
    throw DataError(fileName + ": key \"" + oneLine(r.duplicate) + "\" given twice in one object at " +
                    lineOf(text, r.duplicateAt));
  return out;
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
