// The page's worker: the game's pictures and musics made away from the page's thread, in a
// WebAssembly of its own (lanerun_worker.js) that the page runs as a Web Worker. It holds the
// art table and nothing else of the game; the page hands it the fonts the captions are drawn
// with before it asks for a picture. Calls come one at a time, in the order they were made.

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "art/art.hpp"
#include "platform/audio/pcm.hpp"
#include "platform/core/assets.hpp"

namespace {

const eng::Assets& table() {
  static const bool registered = (art::registerAll(), true);
  (void)registered;
  return eng::Assets::instance();
}

// The text before the first NUL of a call's data, and where what follows it starts.
std::string leadingText(const char* data, int size, int& rest) {
  const void* nul = data ? std::memchr(data, 0, static_cast<size_t>(size)) : nullptr;
  rest = nul ? static_cast<int>(static_cast<const char*>(nul) - data) + 1 : size;
  return std::string(data ? data : "", static_cast<size_t>(nul ? rest - 1 : size));
}

}  // namespace

extern "C" {

// "path\0bytes": a font file, written where the font finder looks for it.
EMSCRIPTEN_KEEPALIVE void lanerun_art_font(char* data, int size) {
  int at = 0;
  std::filesystem::path path = leadingText(data, size, at);
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data + at, 1, static_cast<size_t>(size - at), f);
    std::fclose(f);
  } else {
    std::fprintf(stderr, "lanerun: the page's worker cannot keep the font %s\n", path.c_str());
  }
}

// "name\0scale" (the scale a 32-bit float, of the picture's own size): answers width and
// height (two 32-bit integers) and the RGBA rows; nothing for a name the table does not know.
EMSCRIPTEN_KEEPALIVE void lanerun_art_picture(char* data, int size) {
  int at = 0;
  std::string name = leadingText(data, size, at);
  float scale = 1;
  if (size - at >= 4) std::memcpy(&scale, data + at, 4);
  eng::PictureImage img;
  if (!table().makePicture(name, img, scale) || img.width <= 0 || img.height <= 0) {
    emscripten_worker_respond(nullptr, 0);
    return;
  }
  std::vector<char> out(8 + img.rgba.size());
  int32_t wh[2] = {img.width, img.height};
  std::memcpy(out.data(), wh, 8);
  std::memcpy(out.data() + 8, img.rgba.data(), img.rgba.size());
  emscripten_worker_respond(out.data(), static_cast<int>(out.size()));
}

// "name\0rate" (the rate a 32-bit integer): answers the mono samples as 16-bit integers, as
// the mixer keeps them; nothing for a name the table does not know.
EMSCRIPTEN_KEEPALIVE void lanerun_art_music(char* data, int size) {
  int at = 0;
  std::string name = leadingText(data, size, at);
  int32_t rate = 0;
  if (size - at >= 4) std::memcpy(&rate, data + at, 4);
  std::vector<float> samples;
  if (rate <= 0 || !table().makeAudio(name, rate, samples) || samples.empty()) {
    emscripten_worker_respond(nullptr, 0);
    return;
  }
  audio::Pcm pcm = audio::toPcm(samples);
  emscripten_worker_respond(reinterpret_cast<char*>(pcm.data()), static_cast<int>(pcm.size() * sizeof(int16_t)));
}

}  // extern "C"
