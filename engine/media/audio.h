// Sound: clips generated from recipes in assets/sounds, sources that play them (looping or
// as overlapping one-shots), and the module that keeps the voices and feeds a backend:
// a recording null backend by default (tests read it), SDL2_mixer in the window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace eng {

class AudioSource;

// ---- clips ----
class AudioClip {
 public:
  // Mono samples in [-1, 1] at `frequency` samples per second.
  AudioClip(std::string name, std::vector<float> samples, int frequency);

  // The clip made from the recipe of that name, shared per engine; null (logged once per
  // name) when no recipe has it.
  static std::shared_ptr<AudioClip> named(std::string_view name);

  const std::string& name() const { return name_; }
  float length() const;                 // seconds
  int frequency() const { return frequency_; }
  int samples() const { return static_cast<int>(data_.size()); }
  const std::vector<float>& data() const { return data_; }

 private:
  std::string name_;
  std::vector<float> data_;
  int frequency_;
};

// ---- what the backend is told ----
struct VoiceStart {
  uint64_t voice = 0;
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;       // may exceed 1; the mixer clamps its output
  float pitch = 1;
  bool loop = false;
  bool oneShot = false;
  Vector3 position;
  double offset = 0;       // seconds into the clip (resuming after a pause)
  Ref<GameObject> object;  // the source's object (null for clips played at a point)
  double time = 0;         // scaled game time when it started
  double unscaledTime = 0;
  uint64_t frame = 0;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void start(const VoiceStart& v) = 0;
  virtual void update(uint64_t voice, float volume, float pitch) = 0;
  virtual void stop(uint64_t voice) = 0;
  virtual void setPaused(bool paused) = 0;
};

// The default backend: silent, keeps what was played for tests (the latest few thousand).
class RecordingAudioBackend final : public AudioBackend {
 public:
  struct Update {
    uint64_t voice;
    float volume, pitch;
    double time;
    uint64_t frame;
  };
  RecordingAudioBackend();
  void start(const VoiceStart& v) override;
  void update(uint64_t voice, float volume, float pitch) override;
  void stop(uint64_t voice) override;
  void setPaused(bool p) override { paused_ = p; }

  const std::vector<VoiceStart>& plays() const { return plays_; }
  const std::vector<Update>& updates() const { return updates_; }
  const std::vector<uint64_t>& stops() const { return stops_; }
  // Plays of the clip with that name.
  std::vector<VoiceStart> playsOf(std::string_view clipName) const;
  bool paused() const { return paused_; }
  void clear();

 private:
  std::vector<VoiceStart> plays_;
  std::vector<Update> updates_;
  std::vector<uint64_t> stops_;
  bool paused_ = false;
};

// ---- the module: voices, clip library, backend ----
class AudioModule final : public EngineModule {
 public:
  explicit AudioModule(Engine& engine);
  ~AudioModule() override;

  // ---- backend ----
  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }
  // The recording backend when it is in use, else null.
  RecordingAudioBackend* recorder();
  // Switches to the SDL2_mixer backend. False (logged) when no audio device opens; the
  // current backend stays and everything goes on silently.
  bool openMixer();

  // ---- clips by name ----
  std::shared_ptr<AudioClip> clip(std::string_view name);
  // Every recipe name known (for scene lints).
  std::vector<std::string> clipNames();

  // ---- global controls ----
  void setMasterVolume(float v) { masterVolume_ = v < 0 ? 0 : v; }
  float masterVolume() const { return masterVolume_; }
  void setPaused(bool p);
  bool paused() const { return paused_; }

  // ---- voices (sources call these) ----
  uint64_t play(AudioSource* source, std::shared_ptr<AudioClip> clip, float volume, float pitch,
                bool loop, bool oneShot, Vector3 position);
  void stop(uint64_t voice);
  void stopAll(const AudioSource& source);
  void pauseAll(const AudioSource& source, bool paused);
  bool isPlaying(uint64_t voice) const;
  float voiceTime(uint64_t voice) const;   // seconds into the clip
  int voiceCount() const { return static_cast<int>(voices_.size()); }

  void onLateUpdate() override;

 private:
  struct Voice {
    uint64_t id;
    std::shared_ptr<AudioClip> clip;
    AudioSource* source;                    // null for clips played at a point
    std::shared_ptr<detail::Life> sourceLife;
    double position;                        // seconds into the clip
    float sentVolume, sentPitch;
    float volumeScale;                      // one-shot scale
    bool loop, oneShot;
    bool paused = false;
  };
  static VoiceStart resumeOf(const Voice& v);
  VoiceStart startOf(const Voice& v, Vector3 position) const;
  void loadRecipes();

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  uint64_t nextVoice_ = 1;
  float masterVolume_ = 1;
  bool paused_ = false;
  bool recipesLoaded_ = false;
  struct Recipe;
  std::vector<std::unique_ptr<Recipe>> recipes_;
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
  std::unordered_set<std::string> missing_;
};

// ---- sources ----
class AudioSource : public Behaviour {
  ENG_COMPONENT(AudioSource)

  AudioSource() = default;
  AudioSource(const AudioSource& o);

  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;

  // Starts the clip from the beginning (restarting it if playing).
  void Play();
  void Stop();                 // also stops this source's one-shots
  void Pause();
  void UnPause();
  // Plays on top of whatever is playing; volume is this source's volume times the scale.
  void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1);
  bool isPlaying() const;      // the clip started by Play, not one-shots
  float time() const;

  // A one-shot at a point in the world, with no source.
  static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& c, Vector3 position, float volume = 1);

  bool wantsFrameCalls() const override { return false; }

 protected:
  void engineEnable() override;
  void engineDisable() override;

 private:
  friend class AudioModule;
  uint64_t mainVoice_ = 0;
  bool paused_ = false;
  bool live_ = false;  // enabled on an active object: only then does it play
};

}  // namespace eng
