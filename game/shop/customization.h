// The jersey shop: forty kits per colour painted on the slot's shop model, second model and
// menu characters. Item 0 is each colour's own kit; items 1 to 39 are shared designs.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/shop/shop_page.h"

namespace eng {
class Texture2D;
}

namespace game::shop {

using TexRef = std::shared_ptr<eng::Texture2D>;

// A model's kit is on its child "Base_mesh"; the online matchmaking dresses its figures so too.
void paintModel(const ObjRef& model, const TexRef& kit);

class Customization : public ShopPage {
  ENG_COMPONENT(Customization)

  Customization();
  static void registerMethods(eng::MethodTable& t);

  // ---- kits, set in the scene (the other colours' sets are rebuilt from the blue one) ----
  std::vector<TexRef> Blue_formalar, Red_formalar, Green_formalar, Yellow_formalar;
  TexRef Red_forma1, Green_forma1, Yellow_forma1;
  // The colour set each slot paints from (0 blue, 1 red, 2 green, 3 yellow): the hub's four
  // colours, or the soccer game's two blue and two red players.
  std::array<int, kSlotCount> slotKitSet{0, 1, 2, 3};
  std::vector<bool> formalarLockStatusBluePivot, formalarLockStatusBlueGuard, formalarLockStatusRedPivot,
      formalarLockStatusRedGuard;

  // ---- models: "Base_mesh" of the shop model follows browsing, the second model the commit ----
  ObjRef dummybluepivot_, dummyblueguard_, dummyredpivot_, dummyredguard_;
  ObjRef dummybluepivot_2, dummyblueguard_2, dummyredpivot_2, dummyredguard_2;
  std::vector<ObjRef> blueMenuPlayers, redMenuPlayers, greenMenuPlayers, yellowMenuPlayers;

  // ---- state other parts read ----
  int sira_bluepivot = 0, sira_blueguard = 0, sira_redpivot = 0, sira_redguard = 0;
  // The four shop dummies' places, then the online end panel's four figures' (set by the scene).
  std::array<eng::Vector3, kSlotCount + 4> startDummyPositions{};
  std::vector<int> oppFoundedForms1, oppFoundedForms2;  // online opponents' kits
  std::vector<ObjRef> goldBarLabels;                    // set by the spenders of gold

  void Start() override;
  // Random kits for the first `oppCount` online opponents.
  void foundOppForms(int oppCount) override;

 protected:
  int itemSetLength() const override { return static_cast<int>(Blue_formalar.size()); }
  const std::vector<bool>& lockTableOf(int slot) const override;
  void showBrowsing(int slot, int item) override;
  void showCommitted(int slot, int item) override;
  void committedPicksChanged() override;
  void prepareItems() override;

 private:
  const std::vector<TexRef>& kitsOf(int slot) const;
  void paintMenuPlayers(int slot, const TexRef& kit) const;
};

}  // namespace game::shop
