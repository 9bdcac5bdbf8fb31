/*
 * Turns lines of text into recipes and recipes into mono sample buffers. Parsing starts from the
 * default recipe, overrides it with the settings on the line and drops the line at its first
 * error. Rendering sizes the buffer from the recipe's length, then writes note after note, passing
 * the raw wave through a low-pass step, the envelope and the volume. No state outlives a call, so
 * noise comes out the same on each render of a recipe.
 */
#include "engine/media/sound_recipe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/media/assets.h"

namespace eng {

namespace {
struct WaveName {
  const char* name;
  Wave wave;
};
constexpr WaveName kWaves[] = {{"sine", Wave::Sine},     {"square", Wave::Square}, {"triangle", Wave::Triangle},
                               {"saw", Wave::Saw},       {"noise", Wave::Noise}};

// The numeric settings a recipe line may carry, each bound to its field.
struct FloatKey {
  const char* key;
  // A pointer to member lets one table serve every recipe object; fill() writes through it after
  // checking lo and hi, both inclusive.
  float SoundRecipe::*field;
  float lo, hi;
};
// The minimum for len stays above zero because renderSound divides by the note length.
constexpr FloatKey kFloatKeys[] = {
    {"len", &SoundRecipe::length, 0.001f, 10},       {"sweep", &SoundRecipe::sweep, 0.01f, 100},
    {"attack", &SoundRecipe::attack, 0, 10},         {"decay", &SoundRecipe::decay, 0, 10},
    {"sustain", &SoundRecipe::sustain, 0, 1},        {"release", &SoundRecipe::release, 0, 10},
    {"vol", &SoundRecipe::volume, 0, 1},             {"vibrato", &SoundRecipe::vibrato, 0, 1},
    {"vibratoRate", &SoundRecipe::vibratoRate, 0, 100}, {"lowpass", &SoundRecipe::lowpass, 0, 20000},
    {"gap", &SoundRecipe::gap, 0, 10},
};

std::string where(std::string_view file, int line) { return std::string(file) + ":" + std::to_string(line) + ": "; }

// Parses the settings of one line; an error text when something does not fit.
std::string fill(SoundRecipe& s, const RecipeLine& r) {
  auto w = std::find_if(std::begin(kWaves), std::end(kWaves), [&](const WaveName& n) { return r.kind == n.name; });
  if (w == std::end(kWaves)) return "unknown wave '" + r.kind + "'";
  s.wave = w->wave;
  for (const auto& [key, value] : r.params) {
    if (key == "notes" || key == "freq") {
      // A list replaces the default 440 Hz note, and also an earlier list on the same line.
      s.notes.clear();
      size_t pos = 0;
      while (pos <= value.size()) {
        size_t comma = value.find(',', pos);
        // The last piece ends at the end of the text; pos then becomes size + 1 and stops the
        // loop. For "440,880" the pieces end at 3 and 7.
        if (comma == std::string::npos) comma = value.size();
        auto f = parseFloat(std::string_view(value).substr(pos, comma - pos));
        if (!f || *f < 1 || *f > 20000) return "bad frequency in '" + value + "'";
        s.notes.push_back(*f);
        pos = comma + 1;
      }
      continue;
    }
    if (key == "repeat") {
      auto f = parseFloat(value);
      if (!f || *f < 1 || *f > 100) return "bad repeat '" + value + "'";
      // A fraction is cut off, so 2.9 plays twice; the range check above keeps the result at 1 or
      // more.
      s.repeat = static_cast<int>(*f);
      continue;
    }
    auto k = std::find_if(std::begin(kFloatKeys), std::end(kFloatKeys), [&](const FloatKey& fk) { return key == fk.key; });
    if (k == std::end(kFloatKeys)) return "unknown setting '" + key + "'";
    auto f = parseFloat(value);
    if (!f || *f < k->lo || *f > k->hi) return "bad value for " + key + " '" + value + "'";
    s.*(k->field) = *f;
  }
  return {};
}
}  // namespace

std::vector<SoundRecipe> parseSoundRecipes(std::string_view text, std::string_view fileName) {
  std::vector<SoundRecipe> out;
  for (const RecipeLine& r : parseRecipeLines(text, fileName)) {
    SoundRecipe s;
    s.name = r.name;
    std::string err = fill(s, r);
    if (!err.empty()) {
      Log::warning(where(fileName, r.line) + err + ", line skipped");
      continue;
    }
    out.push_back(std::move(s));
  }
  return out;
}

float recipeLength(const SoundRecipe& r) {
  float cycle = r.length * static_cast<float>(r.notes.size());
  // Gaps lie between repeats only: two notes of 0.2 s, repeat 3 and gap 0.1 give 1.2 + 0.2 = 1.4
  // s.
  return cycle * r.repeat + r.gap * (r.repeat - 1);
}

std::vector<float> renderSound(const SoundRecipe& r, int sampleRate) {
  const int total = std::max(1, static_cast<int>(std::ceil(recipeLength(r) * sampleRate)));
  std::vector<float> out(static_cast<size_t>(total), 0.0f);
  const int noteSamples = std::max(1, static_cast<int>(r.length * sampleRate));
  const int gapSamples = static_cast<int>(r.gap * sampleRate);
  // Envelope phases shrink together when they do not fit in the note.
  float a = r.attack, d = r.decay, rel = r.release;
  // With attack 0.1, decay 0.1, release 0.2 and length 0.2, the sum 0.4 halves all three. The sum
  // is taken once, before a changes, so they share one factor.
  if (float sum = a + d + rel; sum > r.length) a *= r.length / sum, d *= r.length / sum, rel *= r.length / sum;
  uint32_t noise = 0x12345678u;
  // Mixing the name into the seed gives differently named noise sounds their own sequence,
  // repeatable from run to run.
  for (char c : r.name) noise = noise * 31u + static_cast<uint8_t>(c);
  // Coefficient of a one-pole low-pass; at 1 the filter output equals its input, which turns it
  // off.
  const float lpA = r.lowpass > 0 ? 1.0f - std::exp(-2.0f * Mathf::PI * r.lowpass / sampleRate) : 1.0f;
  float lp = 0;
  size_t at = 0;
  for (int rep = 0; rep < r.repeat; ++rep) {
    for (float f0 : r.notes) {
      double phase = 0;
      // The buffer check is needed because note and total lengths are rounded separately.
      for (int i = 0; i < noteSamples && at < out.size(); ++i, ++at) {
        float t = static_cast<float>(i) / sampleRate;
        float env = t < a ? t / std::max(a, 1e-6f)
                  : t < a + d ? 1.0f - (1.0f - r.sustain) * (t - a) / std::max(d, 1e-6f)
                  : r.sustain;
        // Release is measured back from the note's end and multiplies whatever level the envelope
        // has there.
        if (float left = r.length - t; left < rel) env *= std::max(0.0f, left / std::max(rel, 1e-6f));
        float f = f0 * std::pow(r.sweep, t / r.length) * (1.0f + r.vibrato * std::sin(2 * Mathf::PI * r.vibratoRate * t));
        // Adding up the phase sample by sample keeps the wave continuous while sweep and vibrato
        // change the frequency.
        phase += f / sampleRate;
        float p = static_cast<float>(phase - std::floor(phase));
        float s = 0;
        switch (r.wave) {
          case Wave::Sine: s = std::sin(2 * Mathf::PI * p); break;
          case Wave::Square: s = p < 0.5f ? 1.0f : -1.0f; break;
          case Wave::Triangle: s = 4.0f * std::fabs(p - 0.5f) - 1.0f; break;
          case Wave::Saw: s = 2.0f * p - 1.0f; break;
          case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;
            // The upper 24 bits divided by 2^23 lie from 0 to just under 2, so the sample falls in
            // [-1, 1).
            s = static_cast<float>(noise >> 8) / static_cast<float>(1 << 23) - 1.0f;
            break;
        }
        lp += lpA * (s - lp);
        out[at] = Mathf::Clamp(lp * env * r.volume, -1.0f, 1.0f);
      }
    }
    // The buffer is already zero, so skipping ahead leaves silence.
    if (rep + 1 < r.repeat) at += static_cast<size_t>(gapSamples);
  }
  return out;
}

}  // namespace eng
