// The soccer menu's reward bags on "PluginDeposu": the stored count with its free first bag,
// the counter and buttons that follow it, and the opening that reveals a prize text drawn at
// random with a short animation. An opening shows its text only: it pays nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/eng.h"

namespace game::soccer {

class openBox : public eng::Behaviour {
  ENG_COMPONENT(openBox)

  // ---- set by the scene ----
  std::vector<std::string> bags;  // the prize texts, 0 to 29
  eng::Ref<eng::GameObject> bagsayac, bagbutton, Bag, bagOpenButton, buyButton;
  eng::Ref<eng::GameObject> backpicturelabel, backpicturelabel1;
  eng::Ref<eng::GameObject> outofbagpicture;  // its child "outOfTheBag" and grandchild "outOfTheBag1"
  eng::Ref<eng::GameObject> duman, animLabel, odul, bagEffect;

  static void registerMethods(eng::MethodTable& t);
  void Start() override;
  // The developer key K adds a bag.
  void Update() override;

  void BagScreenUpdate();
  void kutuVer(int k);
  void buyKutu();
  void bagOpeningFonk();
  eng::Routine bagNum(int prize);
  eng::Routine bagEffectAnimationNum();

 private:
  void showCounter();
};

}  // namespace game::soccer
