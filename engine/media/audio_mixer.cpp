/*
 * Opens an SDL audio device and sums the playing voices into one mono signal, written alike to
 * each output channel. The control calls only edit the voice list, and SDL's audio callback
 * reaches fill() through the static hook and does the mixing. Both sides hold the same mutex,
 * since the callback runs on its own thread. A voice stays listed until it is stopped or its
 * position reaches the end of its clip.
 */
#include "engine/media/audio_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace eng {

namespace {

// Mixes every voice in software into the music hook of SDL2_mixer, so that pitch and
// volumes above 1 work; the sum is clamped to full scale.
class MixerBackend final : public AudioBackend {
 public:
  MixerBackend(int rate, int channels) : rate_(rate), channels_(channels) {
    voices_.reserve(128);
    mix_.resize(8192);
  }
  ~MixerBackend() override {
    // Unhook first: the callback holds a raw pointer to this object and must not run once its
    // members are being destroyed.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void start(const VoiceStart& v) override {
    if (!v.clip || v.clip->samples() == 0) return;
    std::lock_guard<std::mutex> lock(mu_);
    // The offset is turned from seconds into clip samples: 0.5 s into a 22050 Hz clip starts at
    // 11025.
    voices_.push_back({v.voice, v.clip, v.offset * v.clip->frequency(), v.volume, v.pitch, v.loop});
  }
  void update(uint64_t voice, float volume, float pitch) override {
    std::lock_guard<std::mutex> lock(mu_);
    for (Voice& v : voices_)
      if (v.id == voice) v.volume = volume, v.pitch = pitch;
  }
  void stop(uint64_t voice) override {
    std::lock_guard<std::mutex> lock(mu_);
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
  }
  void setPaused(bool p) override {
    std::lock_guard<std::mutex> lock(mu_);
    paused_ = p;
  }

  static void hook(void* self, Uint8* stream, int len) { static_cast<MixerBackend*>(self)->fill(stream, len); }

 private:
  struct Voice {
    uint64_t id;
    std::shared_ptr<const AudioClip> clip;
    double pos;  // in clip samples
    float volume, pitch;
    bool loop;
  };

  void fill(Uint8* stream, int len) {
    auto* out = reinterpret_cast<Sint16*>(stream);
    const int frames = len / static_cast<int>(sizeof(Sint16)) / channels_;
    std::lock_guard<std::mutex> lock(mu_);
    if (paused_ || frames <= 0 || static_cast<size_t>(frames) > mix_.size()) {
      std::fill(out, out + static_cast<size_t>(frames) * channels_, Sint16{0});
      return;
    }
    // Only the frames asked for are zeroed, because the voices add to whatever the buffer holds.
    std::fill(mix_.begin(), mix_.begin() + frames, 0.0f);
    for (Voice& v : voices_) {
      const std::vector<float>& d = v.clip->data();
      const double n = static_cast<double>(d.size());
      // Clip samples to advance per output frame: a 22050 Hz clip on a 44100 Hz device at pitch 1
      // steps 0.5. The sign of the pitch is dropped, so playback runs forward either way.
      const double step = static_cast<double>(v.clip->frequency()) / rate_ * std::fabs(v.pitch);
      for (int i = 0; i < frames && v.pos < n; ++i) {
        size_t k = static_cast<size_t>(v.pos);
        float frac = static_cast<float>(v.pos - static_cast<double>(k));
        // The sample after the last one is the first again for a loop, which joins the ends
        // smoothly, or silence for a one-shot.
        float next = k + 1 < d.size() ? d[k + 1] : (v.loop ? d[0] : 0.0f);
        mix_[i] += (d[k] + (next - d[k]) * frac) * v.volume;
        v.pos += step;
        // fmod keeps the fraction past the end, so loops don't drift.
        if (v.pos >= n && v.loop) v.pos = std::fmod(v.pos, n);
      }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.pos >= static_cast<double>(v.clip->data().size()); });
    for (int i = 0; i < frames; ++i) {
      auto s = static_cast<Sint16>(std::lround(std::clamp(mix_[i], -1.0f, 1.0f) * 32767.0f));
      for (int c = 0; c < channels_; ++c) out[i * channels_ + c] = s;
    }
  }

  std::mutex mu_;
  std::vector<Voice> voices_;
  std::vector<float> mix_;
  int rate_, channels_;
  bool paused_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> openMixerBackend(std::string* error) {
  auto fail = [&](const char* what) -> std::unique_ptr<AudioBackend> {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("audio init failed");
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail("mixer open failed");
  }
  // Read back what the device really runs at; mixing uses these values, not the ones requested.
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS || channels < 1) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail("unexpected mixer format");
  }
  auto backend = std::make_unique<MixerBackend>(rate, channels);
  Mix_HookMusic(&MixerBackend::hook, backend.get());
  return backend;
}

}  // namespace eng
