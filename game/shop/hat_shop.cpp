/*
 * Shows hats by toggling scene objects: a slot's hats are separate objects, and the one at the
 * picked index is made active. Browsing touches the preview set alone, while a commit switches
 * both sets, so they agree until the next browse. The three page classes share this drawing and
 * differ in the rules record they pass to the base.
 */
#include "game/shop/hat_shop.h"

#include "game/menu/menu_ui.h"

namespace game::shop {

namespace {

struct SlotMembers {
  std::vector<ObjRef> HatShopPage::*preview;
  std::vector<ObjRef> HatShopPage::*committed;
  std::vector<bool> HatShopPage::*locks;
};
constexpr std::array<SlotMembers, kSlotCount> kSlots = {{
    {&HatShopPage::Blue_formalar, &HatShopPage::Blue_formalar_1, &HatShopPage::sapkalarLockStatusBluePivot},
    {&HatShopPage::Red_formalar, &HatShopPage::Red_formalar_1, &HatShopPage::sapkalarLockStatusBlueGuard},
    {&HatShopPage::Green_formalar, &HatShopPage::Green_formalar_1, &HatShopPage::sapkalarLockStatusRedPivot},
    {&HatShopPage::Yellow_formalar, &HatShopPage::Yellow_formalar_1, &HatShopPage::sapkalarLockStatusRedGuard},
}};
// The slot indexes the table unchecked and has to be 0 to 3.
const SlotMembers& members(int slot) { return kSlots[static_cast<size_t>(slot)]; }

// Exactly the entry `item` of the set shows; an item outside the set shows none.
void showOnly(const std::vector<ObjRef>& set, int item) {
  for (size_t i = 0; i < set.size(); ++i) menu::setActive(set[i], static_cast<int>(i) == item);
}

}  // namespace

const std::vector<bool>& HatShopPage::lockTableOf(int slot) const { return this->*members(slot).locks; }
const std::vector<ObjRef>& HatShopPage::previewSet(int slot) const { return this->*members(slot).preview; }
const std::vector<ObjRef>& HatShopPage::committedSet(int slot) const { return this->*members(slot).committed; }

void HatShopPage::showBrowsing(int slot, int item) { showOnly(previewSet(slot), item); }

void HatShopPage::showCommitted(int slot, int item) {
  // The preview is switched too, so a browsed hat that was thrown back does not stay on show.
  showOnly(previewSet(slot), item);
  showOnly(committedSet(slot), item);
}

Customization_2::Customization_2() : HatShopPage(pageRules(1)) {}
Customization_3::Customization_3() : HatShopPage(pageRules(2)) {}
Customization_4::Customization_4() : HatShopPage(pageRules(3)) {}

// externalLockerControl is added here because the base's registration leaves it out.
void Customization_2::registerMethods(eng::MethodTable& t) {
  ShopPage::registerMethods(t);
  t.method("externalLockerControl", &Customization_2::externalLockerControl);
}

}  // namespace game::shop
