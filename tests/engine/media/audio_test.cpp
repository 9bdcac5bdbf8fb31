// Sound: clips from recipes, one-shots and loops as the recording backend sees them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/media/audio.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/sound_recipe.h"
#include "tests/fixtures/engine_fixture.h"

using namespace eng;

namespace {

// Checks what the audio module starts, updates and ends as sources are driven and frames advance.
// The module records its work in a RecordingAudioBackend, so the tests read starts and updates
// from rec() and the number of live voices from audio(). tone() builds short clips in memory and
// source() makes a source that is started by hand. Later tests turn to clips rendered from text
// recipes and to the mixer backend.
class AudioTest : public fixtures::EngineTest {
 protected:
  AudioModule& audio() { return engine->module<AudioModule>(); }
  // Usable only while the module records: recorder() is null once openMixer() has succeeded.
  RecordingAudioBackend& rec() { return *audio().recorder(); }
  // A clip of exactly `seconds` of a quiet tone.
  std::shared_ptr<AudioClip> tone(const char* name, float seconds) {
    // At 1000 samples a second, the sample count is the length in milliseconds: 0.25 s gives 250
    // samples.
    return std::make_shared<AudioClip>(name, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.1f), 1000);
  }
  AudioSource* source(const char* name, Vector3 at = {}) {
    GameObject* g = make(name);
    g->transform().setPosition(at);
    auto* s = g->AddComponent<AudioSource>();
    // Off, so that the recorded starts are just those a test asks for.
    s->playOnAwake = false;
    return s;
  }
};

TEST_F(AudioTest, OneShotsOverlapAndAreRecordedWithVolumeTimeAndPlace) {
  AudioSource* s = source("Pawn", {1, 2, 3});
  s->volume = 0.5f;
  auto clip = tone("bump", 1.0f);
  // Moves the clock off zero, so the recorded time can be told from a default.
  engine->step(30);
  s->PlayOneShot(clip, 2.5f);  // above 1 is allowed; the mixer clamps its output
  s->PlayOneShot(clip, 1.0f);
  ASSERT_EQ(rec().plays().size(), 2u);
  const VoiceStart& first = rec().plays()[0];
  EXPECT_EQ(first.clip->name(), "bump");
  // The call's volume is multiplied by the source's: 2.5 * 0.5 = 1.25, and 1.0 * 0.5 = 0.5 for the
  // second.
  EXPECT_FLOAT_EQ(first.volume, 1.25f);
  EXPECT_FLOAT_EQ(rec().plays()[1].volume, 0.5f);
  EXPECT_TRUE(first.oneShot);
  EXPECT_EQ(first.object.get(), &s->gameObject());
  EXPECT_EQ(first.position, (Vector3{1, 2, 3}));
  EXPECT_NEAR(first.time, engine->time().time, 1e-9);
  EXPECT_GT(first.time, 0.0);
  EXPECT_EQ(audio().voiceCount(), 2);   // both sound at once
  EXPECT_FALSE(s->isPlaying());         // one-shots are not the source's clip
  engine->runFor(1.2);
  EXPECT_EQ(audio().voiceCount(), 0);   // each ends with its clip
}

TEST_F(AudioTest, ScaledTimeIsRecordedUnderSlowMotion) {
  AudioSource* s = source("Pawn");
  Time::setTimeScale(0.25f);
  // 60 frames are 1 s unscaled and 0.25 s scaled, which is below half of the unscaled time.
  engine->step(60);
  s->PlayOneShot(tone("t", 0.1f));
  EXPECT_NEAR(rec().plays().back().time, engine->time().time, 1e-9);
  EXPECT_NEAR(rec().plays().back().unscaledTime, engine->time().unscaledTime, 1e-9);
  EXPECT_LT(rec().plays().back().time, rec().plays().back().unscaledTime * 0.5);
}

TEST_F(AudioTest, LoopingSourceFollowsVolumeAndPitchSetEveryFrame) {
  AudioSource* s = source("Car");
  s->clip = tone("engine", 0.25f);
  s->loop = true;
  s->Play();
  ASSERT_EQ(rec().plays().size(), 1u);
  uint64_t voice = rec().plays()[0].voice;
  // Both values change in a frame but one update is sent for it, five in all. The last pass, i =
  // 5, gives pitch 0.5 + 0.5 = 1 and volume 1.
  for (int i = 1; i <= 5; ++i) {
    s->pitch = 0.5f + 0.1f * i;
    s->volume = 0.2f * i;
    engine->step();
  }
  ASSERT_EQ(rec().updates().size(), 5u);
  EXPECT_EQ(rec().updates().back().voice, voice);
  EXPECT_FLOAT_EQ(rec().updates().back().pitch, 1.0f);
  EXPECT_FLOAT_EQ(rec().updates().back().volume, 1.0f);
  engine->step();  // nothing changed: nothing sent
  EXPECT_EQ(rec().updates().size(), 5u);
  engine->runFor(2.0);  // far past the clip's length
  EXPECT_TRUE(s->isPlaying());
  // The position wraps at the clip's end instead of growing with the two seconds played.
  EXPECT_LT(s->time(), 0.25f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlainPlayEndsAfterTheClipScaledByPitch) {
  AudioSource* s = source("Horn");
  s->clip = tone("horn", 0.5f);
  s->pitch = 2.0f;
  s->Play();
  engine->runFor(0.2);
  EXPECT_TRUE(s->isPlaying());
  engine->runFor(0.1);
  EXPECT_FALSE(s->isPlaying());  // 0.5 s of clip at double speed
}

TEST_F(AudioTest, PlayOnAwakeAndDisablingStopsEverythingOnTheSource) {
  GameObject* g = make("Crowd");
  // Kept inactive while clip and loop are set, since play on awake starts the source when the
  // object becomes active.
  g->SetActive(false);
  auto* s = g->AddComponent<AudioSource>();
  s->clip = tone("crowd", 5.0f);
  s->loop = true;
  EXPECT_TRUE(rec().plays().empty());
  g->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  s->PlayOneShot(tone("cheer", 3.0f));
  EXPECT_EQ(audio().voiceCount(), 2);
  s->setEnabled(false);
  EXPECT_EQ(audio().voiceCount(), 0);
  s->PlayOneShot(tone("cheer", 3.0f));  // a disabled source plays nothing
  EXPECT_EQ(audio().voiceCount(), 0);
  // Only the looping clip comes back; the one-shot cut off by disabling is lost.
  s->setEnabled(true);
  EXPECT_EQ(audio().voiceCount(), 1);   // play on awake again
  Destroy(g);
  engine->step();
  EXPECT_EQ(audio().voiceCount(), 0);
}

TEST_F(AudioTest, PauseKeepsThePlaceAndUnPauseGoesOn) {
  AudioSource* s = source("Music");
  s->clip = tone("tune", 2.0f);
  s->Play();
  engine->runFor(0.5);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  float at = s->time();
  engine->runFor(1.0);
  EXPECT_FLOAT_EQ(s->time(), at);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  // Resuming is recorded as a new start whose offset is the paused position.
  EXPECT_NEAR(rec().plays().back().offset, at, 1e-6);
}

TEST_F(AudioTest, NamedClipsComeFromRecipesAndAMissingNameLogsOnce) {
  auto click = AudioClip::named("buttonClickSound");
  ASSERT_NE(click, nullptr);
  EXPECT_GT(click->length(), 0.01f);
  EXPECT_EQ(AudioClip::named("buttonClickSound"), click);  // shared per engine
  Log::Capture log;
  EXPECT_EQ(AudioClip::named("noSuchSound"), nullptr);
  EXPECT_EQ(AudioClip::named("noSuchSound"), nullptr);
  EXPECT_EQ(log.count(LogLevel::Warning), 1);
  AudioSource* s = source("Menu");
  // A null clip is accepted by both PlayOneShot and Play and starts nothing.
  s->PlayOneShot(AudioClip::named("noSuchSound"));
  s->clip = nullptr;
  s->Play();
  EXPECT_TRUE(rec().plays().empty());
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, EveryShippedRecipeRendersWithinFullScale) {
  Log::Capture log;
  auto names = audio().clipNames();
  EXPECT_GE(names.size(), 30u);
  for (const std::string& n : names) {
    auto c = audio().clip(n);
    ASSERT_NE(c, nullptr) << n;
    // The largest absolute sample, to catch both a silent recipe and one that goes beyond full
    // scale.
    float peak = 0;
    for (float v : c->data()) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.01f) << n;
    EXPECT_LE(peak, 1.0f) << n;
  }
  EXPECT_EQ(log.count(LogLevel::Warning), 0);  // the shipped files parse cleanly
}

TEST(SoundRecipeTest, BadLinesNameFileAndLineAndAreSkipped) {
  Log::Capture log;
  auto r = parseSoundRecipes(
      "# comment\n"
      "beep sine len=0.5 notes=440,660 repeat=2 gap=0.25\n"
      "bad1 kazoo len=0.1\n"
      "bad2 sine len=abc\n"
      "bad3 sine notes=440,,660\n"
      "lonely\n"
      "bad4 sine vol=7\n",
      "sounds.txt");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].name, "beep");
  // Two notes of 0.5 s played twice with one gap between: 0.5 * 2 * 2 + 0.25 = 2.25 s, or 2250
  // samples at 1000 a second.
  EXPECT_FLOAT_EQ(recipeLength(r[0]), 0.5f * 2 * 2 + 0.25f);
  EXPECT_EQ(renderSound(r[0], 1000).size(), 2250u);
  for (int line : {3, 4, 5, 6, 7}) EXPECT_TRUE(log.contains("sounds.txt:" + std::to_string(line) + ":")) << line;
}

// The desktop backend with the dummy driver (set for tests) or no device: nothing fails.
TEST_F(AudioTest, MixerBackendPlaysSilentlyWithoutADevice) {
  // The result depends on the machine, so both outcomes must pass; the recorder is gone exactly
  // when the mixer opened.
  bool opened = audio().openMixer();
  AudioSource* s = source("Pawn");
  s->clip = AudioClip::named("engineLoopSound");
  s->loop = true;
  s->Play();
  s->PlayOneShot(AudioClip::named("BallKickSound"), 3.0f);
  for (int i = 0; i < 10; ++i) {
    s->pitch = 0.5f + i * 0.1f;
    engine->step();
  }
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(audio().recorder() == nullptr, opened);
  s->Stop();
}

}  // namespace
