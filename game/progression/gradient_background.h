// A backdrop: a vertical two-colour gradient painted into a 1 x 9 texture shown stretched
// over a raw-image widget, with colour presets, stepwise colour transitions and a rocking
// tutorial hand.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/eng.h"

namespace eng {
class Texture2D;
class UITexture;
}  // namespace eng

namespace game::progression {

// ---- one transition step ----
// Two colours are equal when their four channels' squared differences sum below this.
inline constexpr float kColorEqualEpsilon = 1e-10f;
inline constexpr float kColorStep = 0.01f;
bool sameColor(const eng::Color& a, const eng::Color& b);
// Each channel moves kColorStep towards `to`, or lands on it when within a step; true when
// `result` equals `to`.
bool TransitionFromTo(const eng::Color& from, const eng::Color& to, eng::Color& result);

class GradientBackground : public eng::Behaviour {
  ENG_COMPONENT(GradientBackground)

 public:
  static constexpr int kTextureHeight = 9;  // row 0 is the bottom

  // ---- scene ----
  eng::Ref<eng::UITexture> backgroundImage;
  eng::Color startColor = eng::Color::white(), endColor = eng::Color::white();  // bottom, top
  eng::Color winColor1 = eng::Color::white(), winColor2 = eng::Color::white();
  eng::Color failColor1 = eng::Color::white(), failColor2 = eng::Color::white();
  std::vector<eng::Color> startColors, endColors;  // entry i of both is pair i
  bool initOnAwake = true;
  eng::Ref<eng::GameObject> HandComponentHor;
  float tutTime = 3;

  // Made when the component is created (a copy makes its own).
  std::shared_ptr<eng::Texture2D> backgroundTexture;

  static void registerMethods(eng::MethodTable& m);

  // ---- painting ----
  void SetColor(eng::Color color1, eng::Color color2);
  void setColorRand();
  void setColorPos();
  void setColorNeg();
  // One step of the current pair towards (color1, color2); true once it equals them.
  bool OverrideColor(eng::Color color1, eng::Color color2);

  // ---- tutorial hand ----
  eng::Routine tutNum();

  void Awake() override;
  void Update() override;

 private:
  void paint();
};

}  // namespace game::progression
