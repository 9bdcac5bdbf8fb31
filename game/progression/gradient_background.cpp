/*
 * Paints a vertical gradient between two colours into a texture one pixel wide and shows it on an
 * image widget. The presets, the transition and the developer key all change the same current
 * pair, which Update repaints each frame. OverrideColor moves that pair one step per call, so a
 * caller repeats it until it returns true. A separate routine rocks a hand object.
 */
#include "game/progression/gradient_background.h"

#include <algorithm>

#include "engine/media/texture.h"
#include "engine/ui/widgets.h"

namespace game::progression {

namespace {

float stepChannel(float from, float to) {
  // From 0.5 towards 0.8 this gives 0.51; from 0.795 it gives exactly 0.8. Landing on the target
  // keeps a channel from swinging around it.
  if (from > to + kColorStep) return from - kColorStep;
  if (from < to - kColorStep) return from + kColorStep;
  return to;
}

constexpr float kHandTurnDegrees = 90;

}  // namespace

// ---- transition steps ------------------------------------------------------------------------

bool sameColor(const eng::Color& a, const eng::Color& b) {
  const eng::Color d = a - b;
  return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < kColorEqualEpsilon;
}

// Alpha steps like the other channels: left alone, a target of another alpha would never
// be reached and the transition would never report that it is done.
bool TransitionFromTo(const eng::Color& from, const eng::Color& to, eng::Color& result) {
  // All four channels are computed before the assignment, so `result` may be the same object as
  // `from`, as it is in OverrideColor.
  result = {stepChannel(from.r, to.r), stepChannel(from.g, to.g), stepChannel(from.b, to.b),
            stepChannel(from.a, to.a)};
  return sameColor(result, to);
}

// ---- the component ---------------------------------------------------------------------------

void GradientBackground::registerMethods(eng::MethodTable& m) {
  using G = GradientBackground;
  m.method("setColorRand", &G::setColorRand)
      .method("setColorPos", &G::setColorPos)
      .method("setColorNeg", &G::setColorNeg)
      .routine("tutNum", &G::tutNum);
}

void GradientBackground::Awake() {
  if (backgroundImage) backgroundImage->color = eng::Color::white();
  else eng::Log::error(eng::describe(*this) + ": no raw image to show the gradient on");
  backgroundTexture = std::make_shared<eng::Texture2D>(1, kTextureHeight);
  backgroundTexture->wrapMode = eng::TextureWrapMode::Clamp;
  backgroundTexture->filterMode = eng::FilterMode::Bilinear;
  if (initOnAwake) SetColor(startColor, endColor);
}

// Repainted every frame from the current pair, so it shows even without initOnAwake.
void GradientBackground::Update() {
  if (eng::Input::GetDevKeyDown(eng::KeyCode::U)) {
    // Drawn into a variable first because C++ does not fix the order in which two arguments are
    // evaluated; this way the bottom colour takes the first draw.
    eng::Color bottom = eng::Random::ColorHSV();
    SetColor(bottom, eng::Random::ColorHSV());
  }
  SetColor(startColor, endColor);
}

void GradientBackground::SetColor(eng::Color color1, eng::Color color2) {
  startColor = color1;
  endColor = color2;
  paint();
}

void GradientBackground::paint() {
  if (!backgroundTexture) return;
  // Dividing by 8, not by the 9 rows, makes row 0 exactly the start colour, row 4 the middle and
  // row 8 exactly the end colour.
  constexpr int last = kTextureHeight - 1;
  for (int row = 0; row <= last; ++row)
    backgroundTexture->SetPixel(0, row, eng::Color::Lerp(startColor, endColor, static_cast<float>(row) / last));
  backgroundTexture->Apply();
  if (backgroundImage) backgroundImage->mainTexture = backgroundTexture;
}

// ---- presets ---------------------------------------------------------------------------------

void GradientBackground::setColorRand() {
  // Lists of unequal length are used up to the shorter one: 4 start and 3 end colours give pairs 0
  // to 2.
  const int pairs = static_cast<int>(std::min(startColors.size(), endColors.size()));
  if (pairs == 0) {
    eng::Log::error(eng::describe(*this) + ": no colour pairs to pick from");
    return;
  }
  const int i = eng::Random::Range(0, pairs);
  SetColor(startColors[i], endColors[i]);
}

void GradientBackground::setColorPos() { SetColor(winColor1, winColor2); }
void GradientBackground::setColorNeg() { SetColor(failColor1, failColor2); }

bool GradientBackground::OverrideColor(eng::Color color1, eng::Color color2) {
  // The test precedes the step, so the call that reaches the target still returns false. A channel
  // going from 0 to 0.025 becomes 0.01, 0.02 and 0.025, and the fourth call returns true.
  if (sameColor(startColor, color1) && sameColor(endColor, color2)) return true;
  TransitionFromTo(startColor, color1, startColor);
  TransitionFromTo(endColor, color2, endColor);
  paint();
  return false;
}

// ---- tutorial hand ---------------------------------------------------------------------------

eng::Routine GradientBackground::tutNum() {
  co_await eng::Wait(tutTime);
  if (HandComponentHor) HandComponentHor->transform().Rotate({0, 0, -kHandTurnDegrees});
  co_await eng::Wait(tutTime);
  if (HandComponentHor) HandComponentHor->transform().Rotate({0, 0, kHandTurnDegrees});
  // The two turns cancel out, so each new run begins from the same angle and the hand rocks with a
  // period of twice tutTime.
  StartCoroutine("tutNum");
}

}  // namespace game::progression
