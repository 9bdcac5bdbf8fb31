// The hat shops: twenty hats per colour shown by activating one object of a preview set (it
// follows browsing) and of a committed set. `Customization_2` is the hat page; the 13-hat
// pages `Customization_3` (type 2) and `Customization_4` (type 3) close and commit the hat
// page for those types, without level gates, on the first thirteen hat keys.
#pragma once

#include <vector>

#include "game/shop/shop_page.h"

namespace game::shop {

class HatShopPage : public ShopPage {
 public:
  // ---- hats, set in the scene: the preview set, then the committed set of each colour ----
  std::vector<ObjRef> Blue_formalar, Red_formalar, Green_formalar, Yellow_formalar;
  std::vector<ObjRef> Blue_formalar_1, Red_formalar_1, Green_formalar_1, Yellow_formalar_1;
  std::vector<bool> sapkalarLockStatusBluePivot, sapkalarLockStatusBlueGuard, sapkalarLockStatusRedPivot,
      sapkalarLockStatusRedGuard;

 protected:
  using ShopPage::ShopPage;
  int itemSetLength() const override { return static_cast<int>(Blue_formalar.size()); }
  const std::vector<bool>& lockTableOf(int slot) const override;
  void showBrowsing(int slot, int item) override;
  void showCommitted(int slot, int item) override;

 private:
  const std::vector<ObjRef>& previewSet(int slot) const;
  const std::vector<ObjRef>& committedSet(int slot) const;
};

// ---- the four shop components' hat pages ----
class Customization_2 : public HatShopPage {
  ENG_COMPONENT(Customization_2)
  Customization_2();
  static void registerMethods(eng::MethodTable& t);
};

class Customization_3 : public HatShopPage {
  ENG_COMPONENT(Customization_3)
  Customization_3();
};

class Customization_4 : public HatShopPage {
  ENG_COMPONENT(Customization_4)
  Customization_4();
};

}  // namespace game::shop
