#include "platform/web/art_client.hpp"

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/font.hpp"

namespace {

web::ArtWorker* gWorker = nullptr;  // the page's one worker, which the answers are for

// The worker speaks Emscripten's worker protocol ({funcName, callbackId, data} in, {callbackId,
// data} out); the bridge is ours so that a failure is heard and each answer freed at once.
// The bodies are JavaScript, which the formatter would break.
// clang-format off
// A worker can be made and never run its script (seen in Chromium when the page has just
// started again on a new version of the site): until the first answer, what was posted is
// kept (a copy is handed over), and a worker silent for 15 s is replaced once and asked
// everything again; a second silent one leaves the page making everything itself. The body is
// one line once built: no line comments inside it.
EM_JS(int, lanerun_worker_start, (const char* url), {
  var src = UTF8ToString(url);
  var kSilentMs = 15000;
  var sent = [];
  var tries = 0;
  var worker = null, watch = 0;
  var failed = function(why) {
    clearTimeout(watch);
    sent = null;
    if (worker) worker.terminate();
    worker = null;
    console.warn("lanerun: the page's worker failed (" + why + "); the page makes its pictures and music itself");
    _lanerun_worker_failed();
  };
  var begin = function() {
    ++tries;
    worker = new Worker(src);
    worker.onmessage = function(m) {
      if (sent) {
        clearTimeout(watch);
        watch = 0;
        sent = null;
      }
      var d = m.data['data'];
      var n = d ? d.length : 0;
      var p = n ? _malloc(n) : 0;
      if (n) HEAPU8.set(d, p);
      _lanerun_worker_answered(m.data['callbackId'], p, n);
    };
    worker.onerror = function(e) {
      e.preventDefault();
      failed(e.message || "it did not start");
    };
    if (sent) for (var i = 0; i < sent.length; ++i) post(sent[i]);
  };
  var post = function(m) {
    var bytes = sent ? m.data.slice() : m.data;
    worker.postMessage({'funcName': m.funcName, 'callbackId': m.callbackId, 'data': bytes}, [bytes.buffer]);
    if (!sent || m.callbackId < 0 || watch) return;
    watch = setTimeout(function() {
      watch = 0;
      if (!sent) return;
      if (tries >= 2) return failed("it did not answer in " + kSilentMs / 1000 + " s, twice");
      console.warn("lanerun: the page's worker did not answer in " + kSilentMs / 1000 + " s; starting it again");
      worker.terminate();
      begin();
    }, kSilentMs);
  };
  Module.lanerunWorkerPost = function(funcName, data, id) {
    if (!worker) return;
    var m = {'funcName': funcName, 'callbackId': id, 'data': data};
    if (sent) sent.push(m);
    post(m);
  };
  Module.lanerunWorkerStop = function() {
    clearTimeout(watch);
    sent = null;
    if (worker) worker.terminate();
    worker = null;
  };
  begin();
  return 0;
});
EM_JS(void, lanerun_worker_post, (const char* entry, const char* data, int size, int id), {
  Module.lanerunWorkerPost(UTF8ToString(entry), new Uint8Array(HEAPU8.subarray(data, data + size)), id);
});
EM_JS(void, lanerun_worker_stop, (), {
  if (Module.lanerunWorkerStop) Module.lanerunWorkerStop();
});
// clang-format on

std::vector<char> named(const std::string& name) {
  std::vector<char> data(name.begin(), name.end());
  data.push_back('\0');
  return data;
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void lanerun_worker_answered(int id, char* data, int size) {
  if (gWorker)
    gWorker->answered(id, data, size);
  else
    std::free(data);
}
EMSCRIPTEN_KEEPALIVE void lanerun_worker_failed() {
  if (gWorker) gWorker->fail();
}
}

namespace web {

ArtWorker::ArtWorker() {
  gWorker = this;
  worker_ = lanerun_worker_start("lanerun_worker.js");
  // The captions need the fonts before the first picture; calls keep their order.
  for (bool bold : {false, true}) {
    std::string path = eng::findSystemFont(bold);
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) continue;
    std::vector<char> data = named(path);
    data.insert(data.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    send("lanerun_art_font", data, -1);
  }
}

ArtWorker::~ArtWorker() {
  lanerun_worker_stop();
  if (gWorker == this) gWorker = nullptr;
}

void ArtWorker::send(const char* function, const std::vector<char>& data, int id) {
  lanerun_worker_post(function, data.data(), static_cast<int>(data.size()), id);
}

void ArtWorker::paint(const std::string& name, float scale, std::function<void(eng::PictureImage)> done) {
  Call call{false, name, 0, scale, std::move(done), nullptr};
  if (failed_) return makeHere(call);
  int id = nextId_++;
  waiting_.emplace(id, std::move(call));
  std::vector<char> data = named(name);
  data.insert(data.end(), reinterpret_cast<const char*>(&scale), reinterpret_cast<const char*>(&scale) + 4);
  send("lanerun_art_picture", data, id);
}

void ArtWorker::makeMusic(const std::string& name, int rate, std::function<void(audio::Pcm)> done) {
  Call call{true, name, rate, 1, nullptr, std::move(done)};
  if (failed_) return makeHere(call);
  int id = nextId_++;
  waiting_.emplace(id, std::move(call));
  std::vector<char> data = named(name);
  int32_t r = rate;
  data.insert(data.end(), reinterpret_cast<const char*>(&r), reinterpret_cast<const char*>(&r) + 4);
  send("lanerun_art_music", data, id);
}

void ArtWorker::answered(int id, char* data, int size) {
  auto it = waiting_.find(id);
  if (it == waiting_.end()) {
    std::free(data);
    return;
  }
  Call call = std::move(it->second);
  waiting_.erase(it);
  made_.push_back(call.name);
  if (call.music) {
    audio::Pcm samples(static_cast<size_t>(size) / sizeof(int16_t));
    if (!samples.empty()) std::memcpy(samples.data(), data, samples.size() * sizeof(int16_t));
    std::free(data);
    call.samples(std::move(samples));
    return;
  }
  eng::PictureImage img;
  int32_t wh[2] = {0, 0};
  if (size >= 8) std::memcpy(wh, data, 8);
  if (wh[0] > 0 && wh[1] > 0 && static_cast<size_t>(size - 8) == 4u * static_cast<size_t>(wh[0]) * wh[1]) {
    img.width = wh[0];
    img.height = wh[1];
    img.rgba.assign(data + 8, data + size);
  }
  std::free(data);
  call.picture(std::move(img));
}

void ArtWorker::fail() {
  if (failed_) return;
  failed_ = true;
  // What was asked for and never answered is made here, in the order it was asked for.
  std::map<int, Call> waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& [id, call] : waiting) makeHere(call);
}

void ArtWorker::makeHere(Call& call) {
  madeHere_.push_back(call.name);
  if (call.music) {
    std::vector<float> samples;
    eng::Assets::instance().makeAudio(call.name, call.rate, samples);
    call.samples(audio::toPcm(samples));
  } else {
    eng::PictureImage img;
    eng::Assets::instance().makePicture(call.name, img, call.scale);
    call.picture(std::move(img));
  }
}

}  // namespace web
