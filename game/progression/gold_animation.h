// A gold counter: a spinning coin sprite whose sibling label "goldLabel" shows the purse,
// popping when the amount changes. Every menu and match scene has some.
#pragma once

#include "engine/core/eng.h"

namespace eng {
class UILabel;
}

namespace game::progression {

class GoldAnimation : public eng::Behaviour {
  ENG_COMPONENT(GoldAnimation)

  static void registerMethods(eng::MethodTable& m);

  // ---- editor values ----
  bool onlyAnim = false;   // only the coin turns; there is no label to refresh
  float animTime = 0.1f;   // seconds a coin frame stays

  // ---- found at run time: the sibling "goldLabel" ----
  eng::Ref<eng::UILabel> goldLabel;

  // ---- operations ----
  // Shows the purse without the pop (nothing with onlyAnim).
  void GoldTextUpdate();
  // Shows the purse; when the text changes the label pops to 4 and shrinks back in 0.15 s.
  void GoldTextRegularUpdate();
  eng::Routine animThisGoldSprite();

  void Start() override;
  void OnEnable() override;

 private:
  eng::UILabel* findLabel();
};

}  // namespace game::progression
