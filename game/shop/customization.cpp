/*
 * Paints jersey kits by swapping the main texture on the materials of the shop's figures. Each
 * slot is resolved twice: kSlots gives the members it owns, and slotKitSet gives the colour set
 * its kit is taken from, so a slot can wear another colour than its position suggests. While
 * browsing, the first model and the menu characters change; a commit also repaints the second
 * model. The base page's Awake runs prepareItems, which fills the other colours' shared designs
 * from the blue set and so has to come before any painting.
 */
#include "game/shop/customization.h"

#include <algorithm>

#include "engine/media/renderers.h"
#include "engine/media/texture.h"
#include "game/shop/jersey_sets.h"

namespace game::shop {

namespace {

constexpr std::array<std::vector<TexRef> Customization::*, 4> kColourSets = {
    &Customization::Blue_formalar, &Customization::Red_formalar, &Customization::Green_formalar,
    &Customization::Yellow_formalar};

// Slot by slot: lock table, committed copy, models and menu characters.
struct SlotMembers {
  std::vector<bool> Customization::*locks;
  int Customization::*committed;
  ObjRef Customization::*shopModel;
  ObjRef Customization::*secondModel;
  std::vector<ObjRef> Customization::*menuPlayers;
};
// The menu character lists go by colour and the other members by player, so slot 1 pairs
// blueguard's models with redMenuPlayers.
constexpr std::array<SlotMembers, kSlotCount> kSlots = {{
    {&Customization::formalarLockStatusBluePivot, &Customization::sira_bluepivot,
     &Customization::dummybluepivot_, &Customization::dummybluepivot_2, &Customization::blueMenuPlayers},
    {&Customization::formalarLockStatusBlueGuard, &Customization::sira_blueguard,
     &Customization::dummyblueguard_, &Customization::dummyblueguard_2, &Customization::redMenuPlayers},
    {&Customization::formalarLockStatusRedPivot, &Customization::sira_redpivot,
     &Customization::dummyredpivot_, &Customization::dummyredpivot_2, &Customization::greenMenuPlayers},
    {&Customization::formalarLockStatusRedGuard, &Customization::sira_redguard,
     &Customization::dummyredguard_, &Customization::dummyredguard_2, &Customization::yellowMenuPlayers},
}};
const SlotMembers& members(int slot) { return kSlots[static_cast<size_t>(slot)]; }

// Null means there is no such kit, and the callers then leave the figures dressed as they were.
const TexRef* kitAt(const std::vector<TexRef>& kits, int item) {
  return item >= 0 && static_cast<size_t>(item) < kits.size() ? &kits[static_cast<size_t>(item)] : nullptr;
}

void paint(eng::GameObject* g, const TexRef& kit) {
  if (auto* r = g ? g->GetComponent<eng::SkinnedMeshRenderer>() : nullptr) r->material().mainTexture = kit;
}

}  // namespace

void paintModel(const ObjRef& model, const TexRef& kit) {
  eng::Transform* mesh = model ? model->transform().Find("Base_mesh") : nullptr;
  if (mesh) paint(&mesh->gameObject(), kit);
}

Customization::Customization() : ShopPage(pageRules(0)) {}

void Customization::registerMethods(eng::MethodTable& t) {
  ShopPage::registerMethods(t);
  t.method("externalLockerControl", &Customization::externalLockerControl);
}

void Customization::prepareItems() { rebuildJerseySets(*this); }

void Customization::Start() {
  ShopPage::Start();
  // Fills the first four places only; a slot without a preview keeps its initial value.
  for (int s = 0; s < kSlotCount; ++s)
    if (const ObjRef& preview = slotControls(s).preview)
      startDummyPositions[static_cast<size_t>(s)] = preview->transform().position();
}

const std::vector<bool>& Customization::lockTableOf(int slot) const { return this->*members(slot).locks; }

const std::vector<TexRef>& Customization::kitsOf(int slot) const {
  // A scene value outside 0 to 3 is pulled to the nearest set: 7 paints from yellow, -1 from blue.
  int set = std::clamp(slotKitSet[static_cast<size_t>(slot)], 0, static_cast<int>(kColourSets.size()) - 1);
  return this->*kColourSets[static_cast<size_t>(set)];
}

void Customization::paintMenuPlayers(int slot, const TexRef& kit) const {
  for (const ObjRef& player : this->*members(slot).menuPlayers) paint(player.get(), kit);
}

void Customization::showBrowsing(int slot, int item) {
  const TexRef* kit = kitAt(kitsOf(slot), item);
  if (!kit) return;
  paintModel(this->*members(slot).shopModel, *kit);
  paintMenuPlayers(slot, *kit);
}

void Customization::showCommitted(int slot, int item) {
  const TexRef* kit = kitAt(kitsOf(slot), item);
  if (!kit) return;
  paintModel(this->*members(slot).shopModel, *kit);
  paintModel(this->*members(slot).secondModel, *kit);
  paintMenuPlayers(slot, *kit);
}

// Refreshes the plain int copies from the stored picks, where an out-of-range value already reads
// as 0.
void Customization::committedPicksChanged() {
  for (int s = 0; s < kSlotCount; ++s) this->*members(s).committed = readCommitted(PickFamily::Jersey, s);
}

void Customization::foundOppForms(int oppCount) {
  // The blue set's size is the range for both lists. When it is empty there is nothing to draw
  // from, and an oppCount beyond a list's length writes nothing past its end.
  int kits = static_cast<int>(Blue_formalar.size());
  if (kits == 0) return;
  for (int k = 0; k < oppCount; ++k) {
    if (static_cast<size_t>(k) < oppFoundedForms1.size()) oppFoundedForms1[static_cast<size_t>(k)] = eng::Random::Range(0, kits);
    if (static_cast<size_t>(k) < oppFoundedForms2.size()) oppFoundedForms2[static_cast<size_t>(k)] = eng::Random::Range(0, kits);
  }
}

}  // namespace game::shop
