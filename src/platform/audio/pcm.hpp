#pragma once
// The sample format the mixer keeps its clips in, and the page's worker hands its musics over
// in: mono 16-bit integers, half the memory of the floats they are synthesised in (a level's
// music is 15 s, 1.4 MB so). The clips peak under full scale, so nothing is clipped, and what
// is heard differs from the float by at most half a step.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace audio {

using Pcm = std::vector<int16_t>;
// One step of a sample, in full scale.
inline constexpr float kPcmStep = 1.0f / 32767.0f;

inline Pcm toPcm(const std::vector<float>& samples) {
  Pcm out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

}  // namespace audio
