/*
 * Keeps the list of current voices and tells the backend when they start, change or stop.
 * AudioSource calls go to AudioModule, which gives each voice an id, works out its volume and
 * passes on a VoiceStart; onLateUpdate then follows the source's settings, advances the voices
 * that aren't paused and drops the finished ones. The position is counted here, not asked of the
 * backend, which lets a voice resume after a pause or a change of backend. Clips are rendered from
 * recipes when first asked for and then shared by name.
 */
#include "engine/media/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/media/assets.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/sound_recipe.h"

namespace eng {

namespace {
constexpr int kClipRate = 22050;
constexpr size_t kRecordCap = 4096;

// With create false the module is only looked up, so stopping or querying sound doesn't bring one
// into being. Null when there is no current engine.
AudioModule* audio(bool create) {
  Engine* e = Engine::currentOrNull();
  if (!e) return nullptr;
  return create ? &e->module<AudioModule>() : e->findModule<AudioModule>();
}

// Keeps the newest entries once a log reaches its cap (long headless runs).
template <class T>
void capped(std::vector<T>& v) {
  // Drops the oldest 2048 of 4096 in one go, so the shift happens once per 2048 entries. Called
  // before each push, it keeps the size within the reserved 4096.
  if (v.size() >= kRecordCap) v.erase(v.begin(), v.begin() + kRecordCap / 2);
}
}  // namespace

// ---- clips ----
AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), frequency_(frequency > 0 ? frequency : kClipRate) {}

float AudioClip::length() const { return static_cast<float>(data_.size()) / static_cast<float>(frequency_); }

std::shared_ptr<AudioClip> AudioClip::named(std::string_view name) {
  AudioModule* m = audio(true);
  return m ? m->clip(name) : nullptr;
}

// ---- recording backend ----
RecordingAudioBackend::RecordingAudioBackend() {
  plays_.reserve(kRecordCap);
  updates_.reserve(kRecordCap);
  stops_.reserve(kRecordCap);
}

void RecordingAudioBackend::start(const VoiceStart& v) {
  capped(plays_);
  plays_.push_back(v);
}

void RecordingAudioBackend::update(uint64_t voice, float volume, float pitch) {
  Engine* e = Engine::currentOrNull();
  capped(updates_);
  updates_.push_back({voice, volume, pitch, e ? e->time().time : 0.0, e ? e->time().frameCount : 0});
}

void RecordingAudioBackend::stop(uint64_t voice) {
  capped(stops_);
  stops_.push_back(voice);
}

std::vector<VoiceStart> RecordingAudioBackend::playsOf(std::string_view clipName) const {
  std::vector<VoiceStart> out;
  for (const VoiceStart& v : plays_)
    if (v.clip && v.clip->name() == clipName) out.push_back(v);
  return out;
}

void RecordingAudioBackend::clear() {
  plays_.clear();
  updates_.clear();
  stops_.clear();
}

// ---- module ----
struct AudioModule::Recipe {
  SoundRecipe sound;
};

AudioModule::AudioModule(Engine& engine) : engine_(engine), backend_(std::make_unique<RecordingAudioBackend>()) {
  voices_.reserve(64);
}

// Defined here because destroying recipes_ needs the full Recipe type, which the header only
// declares.
AudioModule::~AudioModule() = default;

// What a backend needs to take a voice up again where it was.
VoiceStart AudioModule::resumeOf(const Voice& v) {
  VoiceStart s;
  s.voice = v.id;
  s.clip = v.clip;
  s.volume = v.sentVolume;
  s.pitch = v.sentPitch;
  s.loop = v.loop;
  s.oneShot = v.oneShot;
  s.offset = v.position;
  return s;
}

// The same, starting now at a point in the world (on the source's object, if any).
VoiceStart AudioModule::startOf(const Voice& v, Vector3 position) const {
  VoiceStart s = resumeOf(v);
  s.position = position;
  if (v.source) s.object = Ref<GameObject>(&v.source->gameObject());
  s.time = engine_.time().time;
  s.unscaledTime = engine_.time().unscaledTime;
  s.frame = engine_.time().frameCount;
  return s;
}

void AudioModule::setBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) backend = std::make_unique<RecordingAudioBackend>();
  // The old backend is silenced while it is still held; the new one then gets the pause state
  // before any voice starts.
  for (const Voice& v : voices_) backend_->stop(v.id);
  backend_ = std::move(backend);
  backend_->setPaused(paused_);
  // Whatever plays goes on in the new backend where it was.
  for (const Voice& v : voices_) {
    if (v.paused) continue;
    VoiceStart s = resumeOf(v);
    backend_->start(s);
  }
}

RecordingAudioBackend* AudioModule::recorder() { return dynamic_cast<RecordingAudioBackend*>(backend_.get()); }

bool AudioModule::openMixer() {
  std::string error;
  auto mixer = openMixerBackend(&error);
  if (!mixer) {
    Log::warning("no audio device (" + error + "); sound is off");
    return false;
  }
  setBackend(std::move(mixer));
  return true;
}

void AudioModule::loadRecipes() {
  // Set before reading, so a missing folder or unreadable file isn't tried again at each lookup.
  recipesLoaded_ = true;
  for (const std::string& file : listFiles(assetPath("sounds"), ".txt")) {
    std::string text;
    if (!readTextFile(file, text)) {
      Log::warning("cannot read sound recipes " + file);
      continue;
    }
    for (SoundRecipe& s : parseSoundRecipes(text, file)) recipes_.push_back(std::make_unique<Recipe>(Recipe{std::move(s)}));
  }
}

std::shared_ptr<AudioClip> AudioModule::clip(std::string_view name) {
  if (auto it = clips_.find(std::string(name)); it != clips_.end()) return it->second;
  if (!recipesLoaded_) loadRecipes();
  // The first match wins and files load in name order, so a name used in two files takes the
  // recipe from the earlier one. Later calls are served from clips_.
  for (auto& r : recipes_)
    if (r->sound.name == name) {
      auto c = std::make_shared<AudioClip>(r->sound.name, renderSound(r->sound, kClipRate), kClipRate);
      clips_.emplace(r->sound.name, c);
      return c;
    }
  if (missing_.insert(std::string(name)).second) Log::warning("no sound named '" + std::string(name) + "'");
  return nullptr;
}

std::vector<std::string> AudioModule::clipNames() {
  if (!recipesLoaded_) loadRecipes();
  std::vector<std::string> out;
  for (auto& r : recipes_) out.push_back(r->sound.name);
  return out;
}

void AudioModule::setPaused(bool p) {
  paused_ = p;
  backend_->setPaused(p);
}

uint64_t AudioModule::play(AudioSource* source, std::shared_ptr<AudioClip> clip, float volumeScale, float pitch,
                           bool loop, bool oneShot, Vector3 position) {
  // 0 means no voice: ids start at 1, so isPlaying and stop can be given it without matching any.
  if (!clip || clip->samples() == 0) return 0;
  // Sharing the source's life record lets onLateUpdate tell that the source is gone without
  // touching the raw pointer.
  Voice v{nextVoice_++, std::move(clip), source, source ? source->life() : nullptr, 0.0, 0, pitch, volumeScale, loop, oneShot};
  float base = source ? (source->mute ? 0.0f : source->volume) : 1.0f;
  // Source volume 0.8, scale 0.5 and master 0.5 send 0.2; with no source the base is 1.
  v.sentVolume = base * volumeScale * masterVolume_;
  // Taken before v is moved into the list, which would leave its clip empty.
  VoiceStart s = startOf(v, position);
  voices_.push_back(std::move(v));
  backend_->start(s);
  return s.voice;
}

void AudioModule::stop(uint64_t voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
  if (it == voices_.end()) return;
  backend_->stop(voice);
  voices_.erase(it);
}

void AudioModule::stopAll(const AudioSource& source) {
  for (const Voice& v : voices_)
    if (v.source == &source) backend_->stop(v.id);
  std::erase_if(voices_, [&](const Voice& v) { return v.source == &source; });
}

void AudioModule::pauseAll(const AudioSource& source, bool paused) {
  for (Voice& v : voices_) {
    // Voices already in the wanted state are skipped, so none is stopped or started twice. A
    // paused voice is stopped in the backend but stays in voices_ with its position, and restarts
    // from there under the same id.
    if (v.source != &source || v.paused == paused) continue;
    v.paused = paused;
    if (paused) {
      backend_->stop(v.id);
      continue;
    }
    backend_->start(startOf(v, source.transform().position()));
  }
}

bool AudioModule::isPlaying(uint64_t voice) const {
  if (voice == 0) return false;
  for (const Voice& v : voices_)
    if (v.id == voice) return !v.paused;
  return false;
}

float AudioModule::voiceTime(uint64_t voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return static_cast<float>(v.position);
  return 0;
}

// Voices follow their source's volume and pitch, and end with their clip.
void AudioModule::onLateUpdate() {
  // Unscaled time, so slow motion or a stopped game clock doesn't hold voices back; while the
  // module is paused they stand still.
  const double dt = paused_ ? 0.0 : engine_.time().unscaledDeltaTime;
  for (Voice& v : voices_) {
    // Checked before anything reads v.source, which may dangle by then, and before the paused
    // test, so paused voices of a lost source end too.
    if (v.sourceLife && !v.sourceLife->alive) {
      v.clip = nullptr;  // the source went without stopping: end the voice
      continue;
    }
    if (v.paused) continue;
    if (v.source) {
      float vol = (v.source->mute ? 0.0f : v.source->volume) * v.volumeScale * masterVolume_;
      float pitch = v.source->pitch;
      if (vol != v.sentVolume || pitch != v.sentPitch) {
        v.sentVolume = vol;
        v.sentPitch = pitch;
        backend_->update(v.id, vol, pitch);
      }
    }
    // Pitch acts as playback rate: at 2, a frame of 0.1 s moves 0.2 s through the clip. The
    // absolute value makes a negative pitch advance as well.
    v.position += dt * std::fabs(v.sentPitch);
    const double len = v.clip->length();
    if (v.position >= len) {
      if (v.loop && len > 0) {
        // A 2 s loop that reaches 2.5 goes on from 0.5, keeping the overshoot.
        v.position = std::fmod(v.position, len);
      } else {
        v.clip = nullptr;
      }
    }
  }
  for (const Voice& v : voices_)
    if (!v.clip) backend_->stop(v.id);
  std::erase_if(voices_, [](const Voice& v) { return !v.clip; });
}

// ---- sources ----
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o), clip(o.clip), volume(o.volume), pitch(o.pitch), loop(o.loop), playOnAwake(o.playOnAwake), mute(o.mute) {}

void AudioSource::Play() {
  AudioModule* m = audio(true);
  if (!m || !live_) return;
  if (mainVoice_) m->stop(mainVoice_);
  paused_ = false;
  mainVoice_ = m->play(this, clip, 1.0f, pitch, loop, false, transform().position());
}

void AudioSource::Stop() {
  if (AudioModule* m = audio(false)) m->stopAll(*this);
  mainVoice_ = 0;
  paused_ = false;
}

void AudioSource::Pause() {
  if (AudioModule* m = audio(false)) m->pauseAll(*this, true);
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!paused_) return;
  if (AudioModule* m = audio(false)) m->pauseAll(*this, false);
  paused_ = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
  AudioModule* m = audio(true);
  if (!m || !c || !live_) return;
  // The id isn't kept, so isPlaying and time ignore one-shots; they end with their clip or through
  // Stop.
  m->play(this, c, volumeScale < 0 ? 0.0f : volumeScale, pitch, false, true, transform().position());
}

bool AudioSource::isPlaying() const {
  AudioModule* m = audio(false);
  // False during a pause too, as the module counts a paused voice as not playing.
  return m && m->isPlaying(mainVoice_);
}

float AudioSource::time() const {
  AudioModule* m = audio(false);
  return m ? m->voiceTime(mainVoice_) : 0.0f;
}

void AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& c, Vector3 position, float volume) {
  if (AudioModule* m = audio(true)) m->play(nullptr, c, volume < 0 ? 0.0f : volume, 1.0f, false, true, position);
}

void AudioSource::engineEnable() {
  Behaviour::engineEnable();
  // Must come before Play, which does nothing while live_ is false.
  live_ = true;
  if (playOnAwake && clip) Play();
}

void AudioSource::engineDisable() {
  Stop();
  live_ = false;
  Behaviour::engineDisable();
}

}  // namespace eng
