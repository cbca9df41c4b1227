#pragma once
// The page's side of its worker (art_worker.cpp): pictures and musics asked for by name and
// handed back later, on the page's thread, when the worker has made them. The worker is its
// own download (lanerun_worker.js and .wasm beside the page); until it has started, what is
// asked for waits in its queue. A worker that fails (its files missing, out of memory) leaves
// the page making everything itself, as it did before there was one: slower, never stuck.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/pcm.hpp"
#include "platform/core/assets.hpp"

namespace web {

class ArtWorker {
 public:
  // Starts the worker and hands it the fonts the game's own text is drawn with.
  ArtWorker();
  ~ArtWorker();
  ArtWorker(const ArtWorker&) = delete;
  ArtWorker& operator=(const ArtWorker&) = delete;

  // done gets the picture painted at scale, or an empty one for a name the table does not know.
  void paint(const std::string& name, float scale, std::function<void(eng::PictureImage)> done);
  // done gets the samples at rate (16-bit, pcm.hpp), or none for a name the table does not know.
  void makeMusic(const std::string& name, int rate, std::function<void(audio::Pcm)> done);

  // What the worker made, by name, in the order it came back, and what the page had to make
  // itself because the worker had failed (for the page's tests).
  const std::vector<std::string>& made() const { return made_; }
  const std::vector<std::string>& madeHere() const { return madeHere_; }
  bool failed() const { return failed_; }

  // The worker's answer to call id (data is malloc's, freed here), or its failure.
  void answered(int id, char* data, int size);
  void fail();

 private:
  struct Call {
    bool music = false;
    std::string name;
    int rate = 0;
    float scale = 1;
    std::function<void(eng::PictureImage)> picture;
    std::function<void(audio::Pcm)> samples;
  };
  void send(const char* function, const std::vector<char>& data, int id);
  // Makes the call's picture or music on the page's thread.
  void makeHere(Call& call);

  int worker_ = -1;
  int nextId_ = 1;
  bool failed_ = false;
  std::map<int, Call> waiting_;
  std::vector<std::string> made_, madeHere_;
};

}  // namespace web
