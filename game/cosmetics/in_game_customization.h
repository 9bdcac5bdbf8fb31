// The jersey component on "_Scene": paints each player's chosen jersey onto the body of the
// player's character (random ones for bots), and random jerseys onto rescue figures.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/eng.h"
#include "engine/media/texture.h"
#include "game/shop/shop_data.h"

namespace game::cosmetics {

using Jersey = std::shared_ptr<eng::Texture2D>;
using Jerseys = std::vector<Jersey>;
// Jersey indices 0 to 39: 0 is the colour's team jersey, 1 to 39 designs every colour shares.
inline constexpr int kJerseyCount = shop::kJerseyCount;

class inGameCustomization : public eng::Behaviour {
  ENG_COMPONENT(inGameCustomization)

  // ---- editor values: jerseys by index per colour; Red, Green and Yellow are rebuilt ----
  Jerseys Blue_formalar;
  Jerseys Red_formalar;
  Jerseys Green_formalar;
  Jerseys Yellow_formalar;
  Jersey Red_forma1;
  Jersey Green_forma1;
  Jersey Yellow_forma1;

  // ---- operations ----
  // Dresses the bodies of players 1 to 4: the committed choices, or random ones for the bots
  // of a one-player match; nothing while "isMultiplayer_" is set. A pawn that has already
  // copied its character template holds the copy beside it under the same name, and the copy
  // is dressed too, so the visible character wears the jersey whichever started first.
  void checkForms(eng::GameObject* g1, eng::GameObject* g2, eng::GameObject* g3, eng::GameObject* g4);
  // The same with every player, bots included, in the committed choice of its slot.
  void checkFormsMulti(eng::GameObject* g1, eng::GameObject* g2, eng::GameObject* g3, eng::GameObject* g4);
  // A random jersey of Blue's on the rescue figure's body.
  void rescueFormChanger(eng::GameObject* rescue);

  bool wantsFrameCalls() const override { return false; }

 private:
  void rebuild();
  void dress(const std::array<eng::GameObject*, 4>& bodies, bool botsDraw);
  // The stored choice of seat 1-4; an index outside 0-39 is logged and reads 0.
  int committedJersey(int seat) const;
  Jersey jerseyOf(int seat, int index) const;
  void paint(eng::GameObject* body, const Jersey& jersey, std::string_view whose) const;
};

}  // namespace game::cosmetics
