// Sound recipes: a clip described by a line of text (wave, pitch sweep, envelope, notes),
// rendered to samples when the game first asks for it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct SoundRecipe {
  std::string name;
  Wave wave = Wave::Sine;
  float length = 0.2f;              // seconds of one note
  std::vector<float> notes{440};    // start frequencies in Hz, played one after another
  float sweep = 1;                  // frequency factor reached at the end of a note
  float attack = 0.005f, decay = 0.05f, sustain = 0.6f, release = 0.05f;
  float volume = 0.8f;
  float vibrato = 0, vibratoRate = 6;  // depth as a frequency fraction, rate in Hz
  float lowpass = 0;                // cut-off in Hz for noise and harsh waves; 0 = off
  int repeat = 1;                   // the note sequence played this many times
  float gap = 0;                    // silence between repeats, seconds
};

// One recipe a line: `name wave key=value ...`; '#' starts a comment. A bad line is
// logged with the file name and line number and skipped.
std::vector<SoundRecipe> parseSoundRecipes(std::string_view text, std::string_view fileName);
// Mono samples in [-1, 1].
std::vector<float> renderSound(const SoundRecipe& recipe, int sampleRate);
// Seconds the rendered clip lasts.
float recipeLength(const SoundRecipe& recipe);

}  // namespace eng
