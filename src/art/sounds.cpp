/*
 * Builds the game's sounds and tunes as arrays of samples by adding notes and noise together.
 * registerSounds files a closure under each clip name, as an effect or as music; run with a sample
 * rate, it calls synthesise, which picks the recipe by name. Effects write straight onto a Tape,
 * while music goes through tune, which lays out drums, bass, chords and lead from tables of notes.
 * Both end with Tape::take, which limits the level and gives the samples away, so it has to be the
 * last call on a tape.
 */
#include "art/sounds.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace art {

namespace {

constexpr float kTau = 6.2831853f;

// Note 69 is 440 Hz and 12 steps double the frequency, so 57 gives 220. Fractions are allowed.
float midi(float n) { return 440.0f * std::pow(2.0f, (n - 69) / 12.0f); }

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// A buffer that notes are added into.
class Tape {
 public:
  // The length is fixed here and notes do not extend it: 0.25 s at a rate of 44100 is 11025
  // samples.
  Tape(float seconds, int rate) : rate_(rate), buf_(static_cast<size_t>(seconds * rate), 0.0f) {}
  // A note from t0 for dur seconds, gliding from f0 to f1, with a short attack and an
  // exponential fall (decay seconds to -60 dB; 0 holds the level until the release).
  void note(float t0, float dur, float f0, float f1, Wave w, float vol, float attack = 0.005f, float decay = 0,
            float release = 0.03f) {
    // The release comes on top of dur, so a tape needs room for both; what runs past its end is
    // dropped. A negative t0 has no valid conversion to an index.
    size_t a = static_cast<size_t>(t0 * rate_), n = static_cast<size_t>((dur + release) * rate_);
    float phase = 0;
    for (size_t i = 0; i < n && a + i < buf_.size(); ++i) {
      float t = static_cast<float>(i) / rate_;
      float u = std::min(t / dur, 1.0f);
      // The glide covers equal ratios in equal times, as pitch is heard: from 280 to 900 Hz it is
      // at about 502 halfway, not 590. Both frequencies must be above zero. After dur, u stays at
      // 1 and the release holds f1.
      float f = f0 * std::pow(f1 / f0, u);
      // The phase is summed in turns, sample by sample, so a changing frequency makes no jump in
      // the wave. Wrapping it to 0..1 keeps its precision and gives the triangle and saw the range
      // they rely on.
      phase += f / rate_;
      phase -= std::floor(phase);
      float s = 0;
      switch (w) {
        case Wave::Sine:
          s = std::sin(kTau * phase);
          break;
        case Wave::Triangle:
          s = 4 * std::abs(phase - 0.5f) - 1;
          break;
        case Wave::Square:
          // tanh flattens the sine's tops but leaves its flanks sloped, which sounds softer than a
          // hard-edged square.
          s = std::tanh(4 * std::sin(kTau * phase)) * 0.8f;
          break;
        case Wave::Saw:
          s = (2 * phase - 1) * 0.7f;
          break;
        case Wave::Noise:
          s = noise();
          break;
      }
      // The attack must be above zero, or the first sample would be 0 / 0.
      float env = std::min(t / attack, 1.0f);
      // e^-6.9 is about 0.001, which is the -60 dB reached at t = decay. A decay longer than dur
      // is fine: the release then ends the note while it is still audible.
      if (decay > 0) env *= std::exp(-6.9f * t / decay);
      if (t > dur) env *= std::max(0.0f, 1 - (t - dur) / release);
      buf_[a + i] += s * env * vol;
    }
  }
  // Noise through a one-pole low-pass (cut 0..1), for hits and scrapes.
  void noiseBurst(float t0, float dur, float vol, float cut, float decay) {
    size_t a = static_cast<size_t>(t0 * rate_), n = static_cast<size_t>(dur * rate_);
    float y = 0;
    for (size_t i = 0; i < n && a + i < buf_.size(); ++i) {
      float t = static_cast<float>(i) / rate_;
      // y moves the fraction cut of the way to each new noise value: 1 passes the noise unchanged,
      // and smaller values give a duller sound.
      y += cut * (noise() - y);
      // The last factor reaches zero at dur, so a burst needs no release and ends without a click
      // even when its decay is longer.
      float env = std::min(t / 0.002f, 1.0f) * std::exp(-6.9f * t / decay) * std::max(0.0f, 1 - t / dur);
      buf_[a + i] += y * env * vol;
    }
  }
  std::vector<float> take() {
    // Keeps the loudest peak under full scale.
    float peak = 0;
    for (float s : buf_) peak = std::max(peak, std::abs(s));
    // Quieter clips keep their level, and a silent one never gets to the division. A peak of 1.9
    // halves the whole clip, so the balance between its notes is kept.
    if (peak > 0.95f)
      for (float& s : buf_) s *= 0.95f / peak;
    return std::move(buf_);
  }
  int rate() const { return rate_; }

 private:
  float noise() {
    // The top 24 bits are used, as the low bits of such a generator repeat soonest; they fit a
    // float exactly and map to -1 up to just under 1. Notes on one tape share the sequence, so
    // reordering noisy ones changes their samples.
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / 8388608.0f - 1.0f;
  }
  int rate_;
  std::vector<float> buf_;
  uint32_t seed_ = 99;
};

// A looping tune: drums, bass, chords and a lead over chord roots, bars of 4 beats.
std::vector<float> tune(int rate, float bpm, const std::vector<int>& roots, const std::vector<bool>& minor,
                        const std::vector<int>& melody, bool drums, float leadVol) {
  float beat = 60.0f / bpm;
  int bars = static_cast<int>(roots.size());
  // Whole bars exactly, so that a repeat stays on the beat: 8 bars at 128 bpm are 32 beats of
  // 0.46875 s, or 15 s. Tails past the end are cut, not carried to the start.
  Tape t(bars * 4 * beat, rate);
  for (int b = 0; b < bars; ++b) {
    float t0 = b * 4 * beat;
    int root = roots[b];
    // minor is read by bar without a check, so it needs at least as many entries as roots.
    int third = minor[b] ? 3 : 4;
    for (int k = 0; k < 8; ++k) {
      float at = t0 + k * beat / 2;
      // Bass: root and fifth, a bounce on the off-beats.
      int n = root - 24 + (k % 4 == 3 ? 7 : 0) + (k % 2 ? 12 : 0);
      // For a root of 57, four half beats in a row play 33, 45, 33 and 52.
      t.note(at, beat * 0.4f, midi(n), midi(n), Wave::Triangle, 0.32f, 0.004f, beat * 0.9f);
      if (drums) {
        if (k % 2 == 0) t.note(at, 0.12f, 150, 45, Wave::Sine, 0.55f, 0.001f, 0.18f);  // kick
        if (k % 4 == 2) t.noiseBurst(at, 0.16f, 0.28f, 0.5f, 0.12f);                   // snare
        t.noiseBurst(at + beat / 4, 0.04f, 0.07f, 0.95f, 0.03f);                       // hat
      }
    }
    // Chord stabs (or a held pad without drums).
    for (int iv : {0, third, 7}) {
      if (drums) {
        for (int k = 0; k < 4; ++k)
          t.note(t0 + k * beat + beat / 2, beat * 0.25f, midi(root + iv), midi(root + iv), Wave::Square, 0.05f, 0.004f,
                 beat * 0.6f);
      } else {
        // The pad's release overlaps the next bar, so the chords melt together: at 96 bpm a bar
        // lasts 2.5 s and the pad 2.375 + 0.4 = 2.775 s.
        t.note(t0, 4 * beat * 0.95f, midi(root + iv), midi(root + iv), Wave::Triangle, 0.07f, 0.3f, 0, 0.4f);
      }
    }
  }
  // Lead: one note per half beat from the melody (-1 rests), scale steps above the roots.
  float step = beat / 2;
  // The values go to midi as they are, so 69 is 440 Hz whatever the bar's root. A rest still uses
  // up its half beat.
  for (size_t i = 0; i < melody.size(); ++i) {
    if (melody[i] < 0) continue;
    float at = i * step;
    // Eight bars have room for 64 entries. Extra ones are ignored, and a shorter melody leaves the
    // end to the other parts.
    if (at >= bars * 4 * beat) break;
    t.note(at, step * 0.8f, midi(melody[i]), midi(melody[i]), drums ? Wave::Square : Wave::Sine, leadVol, 0.01f,
           step * 3);
  }
  return t.take();
}

// Synthesises the named clip; empty for a name it does not know.
std::vector<float> synthesise(const std::string& clip, int rate) {
  if (clip == "pulo") {
    Tape t(0.25f, rate);
    // With the release the note ends at 0.21 s, inside the 0.25 s tape; a longer note here needs a
    // longer tape.
    t.note(0, 0.18f, 280, 900, Wave::Square, 0.35f, 0.004f, 0.3f);
    return t.take();
  }
  if (clip == "derrapada") {
    Tape t(0.45f, rate);
    t.noiseBurst(0, 0.42f, 0.6f, 0.25f, 0.5f);
    t.note(0, 0.35f, 220, 140, Wave::Saw, 0.08f, 0.01f, 0.4f);
    return t.take();
  }
  if (clip == "dano_alto") {
    Tape t(0.35f, rate);
    t.note(0, 0.08f, 160, 60, Wave::Sine, 0.8f, 0.001f, 0.15f);
    t.note(0.02f, 0.25f, 520, 180, Wave::Square, 0.28f, 0.003f, 0.3f);
    return t.take();
  }
  if (clip == "dano_baixo") {
    Tape t(0.3f, rate);
    t.note(0, 0.07f, 300, 200, Wave::Square, 0.3f, 0.002f, 0.1f);
    t.note(0.1f, 0.12f, 220, 120, Wave::Square, 0.3f, 0.002f, 0.15f);
    t.noiseBurst(0, 0.1f, 0.3f, 0.4f, 0.08f);
    return t.take();
  }
  if (clip == "batida") {
    Tape t(0.7f, rate);
    t.noiseBurst(0, 0.6f, 0.9f, 0.6f, 0.45f);
    t.note(0, 0.3f, 120, 35, Wave::Sine, 0.9f, 0.001f, 0.5f);
    return t.take();
  }
  if (clip == "derrota") {
    Tape t(1.5f, rate);
    // A falling line whose last note is held and slides down a semitone, from 55 to 54.
    float notes[] = {67, 63, 60, 55};
    for (int i = 0; i < 4; ++i)
      t.note(i * 0.25f, i == 3 ? 0.6f : 0.22f, midi(notes[i]), midi(notes[i] - (i == 3 ? 1.0f : 0.0f)), Wave::Triangle,
             0.45f, 0.01f, i == 3 ? 1.0f : 0.5f);
    return t.take();
  }
  if (clip == "vitoria") {
    Tape t(1.6f, rate);
    float notes[] = {60, 64, 67, 72};
    for (int i = 0; i < 4; ++i)
      t.note(i * 0.13f, i == 3 ? 0.7f : 0.12f, midi(notes[i]), midi(notes[i]), Wave::Square, 0.25f, 0.005f,
             i == 3 ? 1.2f : 0.4f);
    // 0.39 is 3 * 0.13, the start of the run's last note, so the chord lands together with it.
    for (float n : {72.0f, 76.0f, 79.0f}) t.note(0.39f, 0.7f, midi(n), midi(n), Wave::Triangle, 0.18f, 0.01f, 1.2f);
    return t.take();
  }
  if (clip == "estouro") {
    // A burst out of the water: a deep boom under a wash of spray.
    Tape t(1.4f, rate);
    // At full volume under two bursts the sum can pass full scale; take then scales the mix down.
    t.note(0, 0.5f, 90, 30, Wave::Sine, 1.0f, 0.002f, 0.9f);
    t.noiseBurst(0, 1.3f, 0.8f, 0.35f, 0.8f);
    t.noiseBurst(0.05f, 0.4f, 0.4f, 0.8f, 0.25f);
    return t.take();
  }
  if (clip == "mergulho") {
    // A dive: a slap on the water, then bubbles falling away.
    Tape t(1.0f, rate);
    t.noiseBurst(0, 0.35f, 0.7f, 0.5f, 0.25f);
    t.note(0.02f, 0.25f, 600, 150, Wave::Sine, 0.35f, 0.002f, 0.3f);
    // Each bubble glides upwards but starts lower than the one before: the first goes from 900 to
    // 1300 Hz, the sixth from 600 to 900.
    for (int i = 0; i < 6; ++i)
      t.note(0.3f + i * 0.09f, 0.05f, 900.0f - i * 60, 1300.0f - i * 80, Wave::Sine, 0.12f, 0.002f, 0.08f);
    return t.take();
  }
  if (clip == "sibilo") {
    // The striking snake's hiss.
    Tape t(0.8f, rate);
    t.noiseBurst(0, 0.75f, 0.5f, 0.9f, 0.7f);
    return t.take();
  }
  if (clip == "click") {
    Tape t(0.06f, rate);
    t.note(0, 0.02f, 1400, 900, Wave::Sine, 0.5f, 0.001f, 0.04f);
    return t.take();
  }
  if (clip == "pegar") {
    Tape t(0.3f, rate);
    t.note(0, 0.06f, midi(83), midi(83), Wave::Square, 0.22f, 0.002f, 0.15f);
    t.note(0.06f, 0.18f, midi(88), midi(88), Wave::Square, 0.22f, 0.002f, 0.3f);
    return t.take();
  }
  if (clip == "acai") {
    Tape t(0.5f, rate);
    float notes[] = {72, 76, 79, 84, 88};
    // Notes start 0.05 s apart but last 0.1 s plus the release, so neighbours overlap into a
    // shimmer.
    for (int i = 0; i < 5; ++i)
      t.note(i * 0.05f, 0.1f, midi(notes[i]), midi(notes[i]), Wave::Sine, 0.35f, 0.002f, 0.3f);
    return t.take();
  }
  if (clip == "musica_fase") {
    // A minor, F, C, G twice over: a brisk beat for running.
    std::vector<int> roots = {57, 53, 60, 55, 57, 53, 60, 55};
    // The flags pair with the roots by position: 57 with true gives the chord 57, 60, 64, and 53
    // with false gives 53, 57, 60.
    std::vector<bool> minor = {true, false, false, false, true, false, false, false};
    std::vector<int> mel = {69, -1, 72, 69, 76, -1, 74, 72, 72, -1, 69, 65, 69, -1, -1, -1, 72, -1, 76, 72,
                            79, -1, 76, 74, 74, 72, 71, 67, 71, -1, -1, -1, 69, -1, 72, 69, 76, -1, 74, 72,
                            77, -1, 76, 74, 72, -1, 69, -1, 72, 74, 76, 79, 76, 74, 72, 71, 69, -1, -1, -1};
    return tune(rate, 128, roots, minor, mel, true, 0.07f);
  }
  if (clip == "musica_menu") {
    std::vector<int> roots = {60, 57, 53, 55, 60, 57, 53, 55};
    std::vector<bool> minor = {false, true, false, false, false, true, false, false};
    std::vector<int> mel = {76, -1, -1, 79, 76, -1, 72, -1, 76, -1, -1, 72, 69, -1, -1, -1, 77, -1, 76, -1,
                            74, -1, 72, -1, 74, -1, -1, 71, 67, -1, -1, -1, 76, -1, -1, 79, 84, -1, 79, -1,
                            81, -1, 79, 76, 72, -1, -1, -1, 77, 76, 74, 72, 74, -1, 76, -1, 72, -1, -1, -1};
    return tune(rate, 92, roots, minor, mel, false, 0.16f);
  }
  if (clip == "musica_perseguicao") {
    // The chase: A minor driven hard, the snake's rising figure in the lead.
    std::vector<int> roots = {57, 57, 53, 52, 57, 57, 50, 52};
    // The fourth bar's 52 is major, giving 52, 56, 59, and the lead plays 64, 68, 71 there, the
    // same notes an octave up. Changing the flag would make them clash.
    std::vector<bool> minor = {true, true, false, false, true, true, true, false};
    std::vector<int> mel = {69, 72, 69, 71, 72, -1, 69, -1, 69, 72, 74, 76, 77, -1, 76, -1, 69, 72, 69, 71,
                            72, -1, 69, -1, 64, -1, 68, -1, 71, -1, 68, -1, 69, 72, 69, 71, 72, -1, 69, -1,
                            69, 72, 74, 76, 77, -1, 76, -1, 74, -1, 72, -1, 71, -1, 69, -1, 68, -1, 64, -1};
    return tune(rate, 150, roots, minor, mel, true, 0.06f);
  }
  if (clip == "musica_suspense") {
    // Something in the water: slow pads in D minor, a sparse lead low down.
    std::vector<int> roots = {50, 50, 46, 45, 50, 50, 46, 45};
    std::vector<bool> minor = {true, true, false, false, true, true, false, false};
    std::vector<int> mel = {62, -1, -1, -1, 65, -1, -1, -1, 64, -1, -1, -1, 61, -1, -1, -1, 62, -1, -1, -1,
                            69, -1, -1, -1, 70, -1, 69, -1, 67, -1, -1, -1, 62, -1, -1, -1, 65, -1, -1, -1,
                            64, -1, 62, -1, 61, -1, -1, -1, 62, -1, -1, -1, -1, -1, -1, -1, 57, -1, -1, -1};
    return tune(rate, 76, roots, minor, mel, false, 0.14f);
  }
  if (clip == "musica_final") {
    // After the snake: a bright march in G.
    std::vector<int> roots = {55, 60, 62, 55, 52, 60, 62, 55};
    std::vector<bool> minor = {false, false, false, false, true, false, false, false};
    std::vector<int> mel = {67, -1, 71, -1, 74, -1, 79, -1, 76, -1, 72, -1, 74, 76, 74, -1, 71, -1, 74, -1,
                            79, -1, 74, -1, 76, -1, 79, -1, 83, -1, 79, -1, 76, -1, 72, -1, 74, -1, 71, -1,
                            72, 71, 72, 74, 76, -1, 72, -1, 74, -1, 78, -1, 79, -1, -1, -1, 79, -1, -1, -1};
    return tune(rate, 112, roots, minor, mel, true, 0.07f);
  }
  if (clip == "musica_vitrine") {
    // The city's showcase: an easy swing in F, no drums, for three and a half minutes of views.
    std::vector<int> roots = {53, 50, 55, 48, 53, 50, 55, 48};
    std::vector<bool> minor = {false, true, true, false, false, true, true, false};
    std::vector<int> mel = {69, -1, 72, -1, 77, -1, 76, 74, 74, -1, -1, -1, 72, -1, 69, -1, 70, -1, 74, -1,
                            79, -1, 77, 76, 76, -1, -1, -1, 72, -1, -1, -1, 69, -1, 72, -1, 77, -1, 79, 81,
                            81, -1, 79, -1, 77, -1, 74, -1, 74, 76, 77, -1, 79, -1, 76, -1, 77, -1, -1, -1};
    // Passing false for the drums also selects held chords and a sine lead.
    return tune(rate, 96, roots, minor, mel, false, 0.15f);
  }
  if (clip == "musica_zeramento") {
    // The game is won: a party in C with the drums up.
    std::vector<int> roots = {60, 65, 67, 60, 57, 65, 67, 60};
    std::vector<bool> minor = {false, false, false, false, true, false, false, false};
    std::vector<int> mel = {72, 76, 79, 76, 84, -1, 79, -1, 77, 81, 84, 81, 77, -1, 72, -1, 79, 83, 86, 83,
                            79, -1, 74, -1, 76, 79, 84, -1, 84, -1, -1, -1, 72, 76, 79, 76, 81, -1, 76, -1,
                            77, 81, 84, 81, 89, -1, 84, -1, 83, -1, 79, -1, 86, -1, 83, -1, 84, -1, -1, -1};
    return tune(rate, 132, roots, minor, mel, true, 0.07f);
  }
  // A name registered below without a recipe above would end here and give an empty clip, with no
  // error.
  return {};
}

}  // namespace

// The closures own a copy of their name and build the samples when called, at the rate they are
// given. The list a name is in decides whether it is added as a sound or as music.
void registerSounds(eng::Assets& a) {
  for (const char* name : {"dano_alto", "dano_baixo", "batida", "pulo", "derrapada", "derrota", "vitoria", "click",
                           "pegar", "acai", "estouro", "mergulho", "sibilo"})
    a.addSound(name, [n = std::string(name)](int rate) { return synthesise(n, rate); });
  for (const char* name : {"musica_fase", "musica_menu", "musica_perseguicao", "musica_suspense", "musica_final",
                           "musica_vitrine", "musica_zeramento"})
    a.addMusic(name, [n = std::string(name)](int rate) { return synthesise(n, rate); });
}

}  // namespace art
