// The three variants of the Steal pawn that bring props of their own: Camping (the wood
// spawner, wood pick-up, the campfires), Seed (the seed sources and the plants) and
// WreckedShip (the rescue figures, the helicopter crash and the engine sound).
#include <algorithm>

#include "engine/media/audio.h"
#include "engine/media/renderers.h"
#include "engine/physics/physics.h"
#include "engine/ui/tweeners.h"
#include "game/core/players.h"
#include "game/cosmetics/character_rig.h"
#include "game/cosmetics/in_game_customization.h"
#include "game/match/game_controller.h"
#include "game/minigames/joystick/joystick_keys.h"
#include "game/minigames/joystick/steal_controller.h"
#include "game/minigames/joystick/steal_props.h"

namespace game::joystick {

using eng::Prefs;
using eng::Vector3;
using S = StealController;

namespace {
// ---- Camping: where woods appear ----
constexpr float kWoodXMin = -111, kWoodXMax = 5;
constexpr float kWoodZMin = -137, kWoodZMax = -86;
constexpr float kWoodHeight = 0.1f;
constexpr size_t kWoodsExpected = 128;  // a long match's worth, so spawning rarely grows the list
// ---- the campfire flare ----
constexpr float kFlare = 6;
constexpr float kFlareSeconds = 0.75f;
constexpr float kSettleSeconds = 0.75f * 3.25f;
constexpr float kGrowthPerDelivery = 0.15f;
// ---- Seed: the plant rises from below the ground ----
constexpr float kPlantDepth = 15;
constexpr float kPlantHeight = -3;
constexpr float kPlantRise = 0.5f;
// ---- WreckedShip ----
constexpr Vector3 kModelOutOfSight{0, 5000, 0};
constexpr float kWreckSeconds = 3;
constexpr float kEngineRate = 0.5f;  // engine level per second of driving or idling
constexpr float kEngineMax = 0.5f;

void remove(std::vector<eng::Ref<eng::GameObject>>& list, const eng::GameObject& g) {
  std::erase_if(list, [&](const eng::Ref<eng::GameObject>& r) { return r.get() == &g; });
}
}  // namespace

// ---- Camping ------------------------------------------------------------------------------------------------------

void S::campingStart() {
  Woods.reserve(kWoodsExpected);
  Prefs::SetInt(key::woodSpawnerStartInit, 0);
  StartCoroutine("spawnWoods");
}

eng::Routine S::spawnWoods() {
  if (Prefs::GetInt(key::woodSpawnerStartInit) == 0) {
    co_await eng::Wait(eng::Random::Range(2.5f, 3.5f));
    Prefs::SetInt(key::woodSpawnerStartInit, 1);
  }
  if (FireWood_Prefab) {
    const float x = eng::Random::Range(kWoodXMin, kWoodXMax);
    const float z = eng::Random::Range(kWoodZMin, kWoodZMax);
    eng::GameObject* wood = eng::Instantiate(*FireWood_Prefab, {x, kWoodHeight, z}, eng::Quaternion::identity());
    Woods.emplace_back(wood);
    wood->name = "FireWood_";
    wood->SetActive(true);
    playIfOn(popSound, 1);
  } else {
    eng::Log::error(eng::describe(*this) + " has no wood template to spawn");
  }
  co_await eng::Wait(eng::Random::Range(1.0f, 3.75f));
  if (GM && !GM->stealGameOver) StartCoroutine("spawnWoods");
}

void S::pickUpWood(eng::GameObject& wood) {
  // A wood two pawns touch in one step goes to the first: it stays in the scene until the
  // frame ends, so its mark is what tells the second it is taken.
  auto* mark = wood.GetComponent<woodenController>();
  if (mark && mark->isThisWoodenGrabbed) return;
  if (mark) mark->isThisWoodenGrabbed = true;
  takeLoad();
  playIfOn(takeWoodSound, 2.5f);
  if (StealController* keeper = first()) remove(keeper->Woods, wood);
  eng::Destroy(&wood);
}

eng::Routine S::woodFireParticleGain(std::string Winner) {
  t1.kill();
  t2.kill();
  eng::Ref<eng::GameObject> fire = campfire(Winner);
  if (!fire) co_return;
  const Vector3 base = Vector3::one() * kCampfireBase;
  fire->transform().setLocalScale(base);
  woodIncreaseCount += kGrowthPerDelivery;
  t1 = eng::Tween::scale(fire->transform(), base * kFlare, kFlareSeconds);
  playIfOn(fireIncreaseSound, 1);
  co_await eng::Wait(kFlareSeconds);
  if (!fire) co_return;
  t2 = eng::Tween::scale(fire->transform(), base * woodIncreaseCount, kSettleSeconds);
}

bool S::Find_UngrabbedWood() { return findFirstFree(&S::Woods, &woodenController::isThisWoodenGrabbed); }

// ---- Seed
// ---------------------------------------------------------------------------------------------------------------

void S::seedStart() {
  SeedSources_.clear();
  Seeds.clear();
  for (eng::GameObject* g : eng::GameObject::FindGameObjectsWithTag("seedSources_")) {
    SeedSources_.emplace_back(g);
    Seeds.emplace_back(g);
  }
  if (GM) GM->seedCount = static_cast<int>(SeedSources_.size());
}

void S::plantSeed(eng::GameObject& source) {
  auto* mark = source.GetComponent<seedSourceController>();
  // Marked before it scores, so a second pawn in the same step finds it planted.
  if (!mark || mark->isThisSeedAlive) return;
  mark->isThisSeedAlive = true;
  GM->stealGameRound(thisPlayerColor);
  if (StealController* keeper = first()) remove(keeper->Seeds, source);
  seedSource_Gain(&source);
  eng::Destroy(&source);
  playIfOn(takeWoodSound, 0.35f);
}

void S::seedSource_Gain(eng::GameObject* seedPosition) {
  if (!seedPosition || !thisSeedSource) return;
  const Vector3 at = seedPosition->transform().position();
  eng::GameObject* plant =
      eng::Instantiate(*thisSeedSource, {at.x, at.y - kPlantDepth, at.z}, seedPosition->transform().rotation());
  plant->SetActive(true);
  eng::Tween::moveY(plant->transform(), kPlantHeight, kPlantRise).setEase(eng::Ease::Linear);
}

bool S::Find_UnreachedSeed() { return findFirstFree(&S::Seeds, &seedSourceController::isThisSeedAlive); }

// ---- WreckedShip
// -------------------------------------------------------------------------------------------------------------

void S::wreckedShipStart() {
  if (tankName == "Steal_1") {
    RescueGuys_.clear();
    for (eng::GameObject* g : eng::GameObject::FindGameObjectsWithTag("RescueGuys_")) RescueGuys_.emplace_back(g);
    totalRescueGuyCount = static_cast<int>(RescueGuys_.size());
  }
  cosmetics::inGameCustomization* outfits = GM ? GM->IGCustomization.get() : nullptr;
  if (!outfits) return;
  for (const eng::Ref<eng::GameObject>& figure : RescueGuys_)
    if (figure) outfits->rescueFormChanger(figure.get());
}

void S::pickUpRescue() {
  StealController* keeper = first();
  // The count is taken and lowered in one go, so the last figure goes aboard one helicopter.
  if (!keeper || keeper->totalRescueGuyCount <= 0 || isStealGotMoney) return;
  takeLoad();
  keeper->totalRescueGuyCount -= 1;
  keeper->disappearRandomResueGuy(thisPlayerColor);
  playIfOn(cashSound, 2);
}

void S::disappearRandomResueGuy(std::string ThisColor) {
  if (nextRescuedGuyCount < 0 || nextRescuedGuyCount >= static_cast<int>(RescueGuys_.size())) {
    eng::Log::error(eng::describe(*this) + ": no rescue figure " + std::to_string(nextRescuedGuyCount) +
                    " to hand out");
    return;
  }
  eng::GameObject* figure = RescueGuys_[static_cast<size_t>(nextRescuedGuyCount)].get();
  if (figure)
    if (auto* guy = figure->GetComponent<rescueGuyController>()) guy->rescueThis();
  auto colour = colorFromName(ThisColor);
  auto* carrier = colour && GM
                      ? static_cast<StealController*>(GM->pawns(match::PawnFamily::Steal)[static_cast<size_t>(*colour)])
                      : nullptr;
  if (carrier && figure) {
    carrier->currentCarryingRescue = figure;
    // The figure under the helicopter wears the jersey of the one taken aboard.
    eng::Transform* body = figure->transform().Find(cosmetics::kBody);
    auto* from = body ? body->GetComponent<eng::SkinnedMeshRenderer>() : nullptr;
    auto* to =
        carrier->thisMoneyBagRescue ? carrier->thisMoneyBagRescue->GetComponent<eng::SkinnedMeshRenderer>() : nullptr;
    if (from && to) to->material().mainTexture = from->material().mainTexture;
  }
  nextRescuedGuyCount += 1;
}

void S::deadSteal2() {
  if (isStealDead) return;
  StartCoroutine("deadStealNum");
  isStealDead = true;
  if (eng::Transform* model = transform().Find("small_heli_Model")) {
    // A copy of the helicopter falls apart where it flew; the pawn's own model waits out of
    // sight. While it flew the model was part of its pawn with its boxes switched off.
    eng::GameObject* wreck = eng::Instantiate(model->gameObject(), model->position(), transform().rotation());
    wreck->transform().setLocalScale(Vector3::one() * kHeliCopyScale);
    breakAway(*wreck, kWreckSeconds);
    for (const char* rotor : {"rotor_main", "rotor_tail"}) {
      eng::Transform* r = wreck->transform().Find(rotor);
      if (!r) continue;
      if (auto* spin = r->GetComponent<eng::TweenRotation>()) spin->setEnabled(false);
      r->SetParent(nullptr, true);
      breakAway(r->gameObject(), kWreckSeconds);
    }
    model->setLocalPosition(model->localPosition() + kModelOutOfSight);
  }
  isStealGotMoney = false;
}

void S::deliverRescue() {
  if (!dropLoad()) return;
  GM->stealGameRound(thisPlayerColor);
  if (currentCarryingRescue)
    if (auto* guy = currentCarryingRescue->GetComponent<rescueGuyController>())
      guy->rescuedThis(transform().position().z);
}

bool S::seatDrives() const {
  const int s = seat().value_or(0);
  if (s == 1) return Prefs::GetInt(key::joysticks[0].isPressed) == 1;
  if (isBotSeat()) {
    const eng::Vector2* dir = botDirection(s);
    return dir && (dir->x > 0.01f || dir->y > 0.01f);
  }
  const key::JoystickKeys* keys = joystickKeysOfSeat(s);
  return keys && Prefs::GetInt(keys->isPressed) == 1;
}

void S::engineSound() {
  if (!st || !GM) return;
  if (!GM->GAMESTARTED_ || GM->stealGameOver) {
    st->volume = 0;
    st->pitch = std::clamp(engineLevel, 0.0f, 1.0f) + 0.5f;
    return;
  }
  const float step = kEngineRate * eng::Time::deltaTime();
  engineLevel = std::clamp(engineLevel + (seatDrives() ? step : -step), 0.0f, kEngineMax);
  st->volume = standardEngineSoundLevel + engineLevel / 10;
  st->pitch = engineLevel + 0.5f;
}

}  // namespace game::joystick
