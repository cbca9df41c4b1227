/*
 * Turns the scene's audio sources into sound. Each frame the game's thread runs update, which
 * collects finished musics, starts making those the scene names, then lets the follower start,
 * stop and adjust voices; mix sums the voices into the device's buffer. The lock covers the voices
 * alone, since the clip maps belong to the game's thread. mix reads samples through pointers into
 * the clip map, so a stored clip must not be changed or removed while a voice may hold it.
 */
#include "platform/audio/mixer.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "platform/core/assets.hpp"

namespace audio {

// Filled by a thread or a maker's callback and emptied by collect. done is set after samples are
// in place, so samples may be read only once it is true.
struct Mixer::Making {
  Pcm samples;
  std::atomic<bool> done{false};
  std::thread thread;
};

Mixer::Mixer() = default;

Mixer::~Mixer() {
  // A thread writes through a bare pointer into its entry, so it must end before the map goes. A
  // maker's entry has no thread to join.
  for (auto& [name, m] : making_)
    if (m->thread.joinable()) m->thread.join();
}

void Mixer::mix(float* out, int frames) {
  std::fill(out, out + frames * 2, 0.0f);
  std::lock_guard<std::mutex> lock(m_);
  for (auto& v : voices_) {
    if (!v.clip) continue;
    const auto& c = *v.clip;
    for (int i = 0; i < frames; ++i) {
      // The rewind waits until another sample is needed: a looping clip of 3 samples plays 0, 1,
      // 2, 0. This relies on no voice holding an empty clip, which start and collect see to.
      if (v.pos >= c.size()) {
        if (!v.loop) break;
        v.pos = 0;
      }
      float s = static_cast<float>(c[v.pos++]) * kPcmStep * v.volume;
      out[2 * i] += s;
      out[2 * i + 1] += s;
    }
  }
  // A one-shot that ended exactly on the buffer's last frame goes now too; a voice still waiting
  // for its music stays.
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return v.clip && !v.loop && v.pos >= v.clip->size(); }),
                voices_.end());
  // A soft ceiling: many effects at once bend instead of clipping.
  for (int i = 0; i < frames * 2; ++i) out[i] = std::tanh(out[i]);
}

const Pcm* Mixer::clip(const std::string& name, bool& making) {
  making = false;
  auto it = clips_.find(name);
  if (it == clips_.end()) {
    if (making_.count(name)) {
      making = true;
      return nullptr;
    }
    const eng::Assets& a = eng::Assets::instance();
    if ((maker_ || kMakeMusicOnThread) && a.has(eng::AssetKind::Music, name)) {
      auto m = std::make_shared<Making>();
      making_.emplace(name, m);
      if (maker_) {
        // The answer may come after the mixer has gone: it then finds nothing to fill.
        maker_(name, rate_, [w = std::weak_ptr<Making>(m)](Pcm samples) {
          if (auto made = w.lock()) {
            made->samples = std::move(samples);
            made->done = true;
          }
        });
      } else {
        // The bare pointer is enough because making_ keeps the entry until the thread is joined.
        // name and rate are copies, so a later setRate does not reach a music already being made.
        m->thread = std::thread([m = m.get(), name, rate = rate_] {
          std::vector<float> made;
          eng::Assets::instance().makeAudio(name, rate, made);
          m->samples = toPcm(made);
          m->done = true;
        });
      }
      making = true;
      return nullptr;
    }
    std::vector<float> samples;
    a.makeAudio(name, rate_, samples);
    // An unknown name is stored as an empty clip, so it is looked up in the table once and gives
    // null from then on.
    it = clips_.emplace(name, toPcm(samples)).first;
  }
  // Adding to a std::map moves none of its elements, so the pointer stays good as more clips are
  // made.
  return it->second.empty() ? nullptr : &it->second;
}

uint64_t Mixer::start(const std::string& name, bool loop, float volume) {
  if (rate_ <= 0) return 0;
  bool making = false;
  const auto* c = clip(name, making);
  if (!c && !making) return 0;
  std::lock_guard<std::mutex> lock(m_);
  // A voice still waiting for its music gets an id too, so it can be stopped or its volume changed
  // before it sounds.
  uint64_t id = nextId_++;
  voices_.push_back({c, 0, loop, volume, id, c ? std::string() : name});
  return id;
}

void Mixer::collect(bool wait) {
  for (auto it = making_.begin(); it != making_.end();) {
    Making& m = *it->second;
    // With wait, a thread still running falls through to the join below; a maker's entry is passed
    // over until its callback has run.
    if (!m.done && (!wait || !m.thread.joinable())) {
      ++it;
      continue;
    }
    // Even with done set the thread must be joined: destroying a joinable std::thread ends the
    // program.
    if (m.thread.joinable()) m.thread.join();
    const Pcm& c = clips_.emplace(it->first, std::move(m.samples)).first->second;
    {
      std::lock_guard<std::mutex> lock(m_);
      for (auto& v : voices_)
        if (!v.clip && v.waiting == it->first) v.clip = &c, v.waiting.clear();
      // An empty music plays nothing: its voices go.
      voices_.erase(
          std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip && v.clip->empty(); }),
          voices_.end());
    }
    it = making_.erase(it);
  }
}

void Mixer::prepare(const std::string& name) {
  if (rate_ <= 0 || clips_.count(name) || making_.count(name)) return;
  bool making = false;
  clip(name, making);
}

// Ids are handed out once each, so one whose voice has already played out matches nothing here.
void Mixer::stop(uint64_t id) {
  if (!id) return;
  std::lock_guard<std::mutex> lock(m_);
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; }),
                voices_.end());
}

void Mixer::setVolume(uint64_t id, float v, bool loop) {
  if (!id) return;
  std::lock_guard<std::mutex> lock(m_);
  for (auto& voice : voices_)
    if (voice.id == id) voice.volume = v, voice.loop = loop;
}

size_t Mixer::playing() {
  std::lock_guard<std::mutex> lock(m_);
  return voices_.size();
}

void Mixer::update(eng::Engine& e) {
  if (rate_ <= 0) return;
  collect();
  // The scene's musics are made from now on, before any of them is played.
  if (kMakeMusicOnThread || maker_)
    e.scene().forAll<eng::AudioSource>([&](eng::AudioSource& s) {
      bool making = false;
      if (!s.clip.empty() && !clips_.count(s.clip) && eng::Assets::instance().has(eng::AssetKind::Music, s.clip))
        clip(s.clip, making);
    });
  follower_.update(e, *this);
}

void SourceFollower::update(eng::Engine& e, Voices& v) {
  for (auto& [k, f] : followed_) f.seen = false;
  e.scene().forAll<eng::AudioSource>([&](eng::AudioSource& s) {
    if (!s.enabled) return;
    // A new entry has play count 0, so a source that was never played starts nothing, while one at
    // count 1 starts a voice below.
    auto& f = followed_[{s.slot(), s.generation()}];
    f.seen = true;
    if (s.playCount() != f.playCount) {
      f.playCount = s.playCount();
      if (f.voice) v.stop(f.voice);  // a restart starts the sound over
      f.voice = s.isPlaying() ? v.start(s.clip, s.loop, s.volume()) : 0;
      f.loop = s.loop;
    } else if (!s.isPlaying() && f.voice) {
      v.stop(f.voice);
      f.voice = 0;
    } else if (f.voice) {
      v.setVolume(f.voice, s.volume(), s.loop);
      f.loop = s.loop;
    }
  });
  for (auto it = followed_.begin(); it != followed_.end();) {
    if (it->second.seen) {
      ++it;
      continue;
    }
    // The source can no longer be asked, so loop is the value it had when last followed.
    if (it->second.loop && it->second.voice) v.stop(it->second.voice);
    it = followed_.erase(it);
  }
}

}  // namespace audio
