#include "game/trace.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "state/state.hpp"

namespace game {

// Writes what nlohmann's dump of the same document would: its own number formatting and its
// own escaping of texts (each run once per new value of its field), keys in the field table's
// order.
struct LineVisitor : state::FieldVisitor {
  std::string& out;
  std::vector<TraceFormatter::Text>& texts;
  std::vector<TraceFormatter::Number>& numbers;
  size_t nextText = 0, nextNumber = 0;
  LineVisitor(std::string& o, std::vector<TraceFormatter::Text>& t, std::vector<TraceFormatter::Number>& n)
      : out(o), texts(t), numbers(n) {}

  void key(const char* n) {
    out += ",\"";
    out += n;
    out += "\":";
  }
  void number(double x) {
    if (nextNumber == numbers.size()) numbers.emplace_back();
    TraceFormatter::Number& n = numbers[nextNumber++];
    // Compared as bits: 0 and -0 are written differently, and a NaN equals no value.
    uint64_t bits;  // std::bit_cast is missing from the browser build's library
    std::memcpy(&bits, &x, sizeof bits);
    if (n.written.empty() || n.bits != bits) {
      n.bits = bits;
      n.written = nlohmann::json(x).dump();
    }
    out += n.written;
  }
  template <class I>
  void integer(I v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, static_cast<size_t>(r.ptr - buf));
  }
  void text(const std::string& s) {
    if (nextText == texts.size()) texts.emplace_back();
    TraceFormatter::Text& t = texts[nextText++];
    if (t.escaped.empty() || t.value != s) {
      t.value = s;
      t.escaped = nlohmann::json(s).dump();
    }
    out += t.escaped;
  }

  void visit(const char* n, bool v) override {
    key(n);
    out += v ? "true" : "false";
  }
  void visit(const char* n, int v) override {
    key(n);
    integer(v);
  }
  void visit(const char* n, float v) override {
    key(n);
    number(v);
  }
  void visit(const char* n, const glm::vec3& v) override {
    key(n);
    out += '[';
    number(v.x);
    out += ',';
    number(v.y);
    out += ',';
    number(v.z);
    out += ']';
  }
  void visit(const char* n, const std::string& v) override {
    key(n);
    text(v);
  }
};

const std::string& TraceFormatter::line(eng::Engine& e) {
  line_.clear();
  LineVisitor v(line_, texts_, numbers_);
  line_ += "{\"frame\":";
  v.integer(e.frameCount());
  v.key("scene");
  v.text(e.scene().name());
  v.key("dt");
  v.number(e.deltaTime());
  v.key("timeScale");
  v.number(e.timeScale());
  v.key("load");
  if (e.loadRequestedThisFrame().empty()) {
    line_ += "null";
    // Its text slot stays its own, so the fields after it keep theirs.
    if (v.nextText == texts_.size()) texts_.emplace_back();
    ++v.nextText;
  } else
    v.text(e.loadRequestedThisFrame());
  state::visitAll(v);
  line_ += '}';
  return line_;
}

std::string traceLine(eng::Engine& e) {
  TraceFormatter f;
  return f.line(e);
}

TraceWriter::TraceWriter(const std::string& path) {
  out_ = std::fopen(path.c_str(), "w");
  if (!out_) {
    error_ = std::strerror(errno);
    return;
  }
  // A line a frame: write to the file in large pieces, not one call every few lines.
  std::setvbuf(out_, nullptr, _IOFBF, 1 << 20);
}

TraceWriter::~TraceWriter() { close(); }

void TraceWriter::write(eng::Engine& e) {
  if (!out_ || !ok()) return;
  const std::string& line = format_.line(e);
  if (std::fwrite(line.data(), 1, line.size(), out_) != line.size() || std::fputc('\n', out_) == EOF)
    error_ = std::strerror(errno);
}

bool TraceWriter::close() {
  if (!out_) return error_.empty();
  if (std::fclose(out_) != 0 && error_.empty()) error_ = std::strerror(errno);
  out_ = nullptr;
  return error_.empty();
}

}  // namespace game
