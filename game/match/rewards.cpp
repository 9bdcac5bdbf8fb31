// Gold and experience inside a match: the grants, the bursts of icons that fly into the
// counters, the reward and level sounds, and the gold counters' refresh.
#include <memory>

#include "engine/media/audio.h"
#include "engine/tween/tween.h"
#include "engine/ui/tweeners.h"
#include "game/core/prefs_keys.h"
#include "game/core/settings.h"
#include "game/match/game_controller.h"
#include "game/match/ui_steps.h"
#include "game/progression/gold_animation.h"
#include "game/progression/gold_flyin.h"
#include "game/progression/gold_purse.h"

namespace game::match {

using eng::Prefs;
using eng::Vector3;

namespace {
// The match's own timing of the three bursts; the paths are the menu's.
const progression::FlyInMember kCoins{"CoShowTweenMotion1", {82, 0, 0}, 0.25f, 0.15f};
const progression::FlyInMember kFastCoins{"CoShowTweenMotion2", {82, 0, 0}, 0.15f, 0.04f};
const progression::FlyInMember kStars{"CoShowTweenMotion3", {38, -26, 0}, 0.25f, 0.15f};
}  // namespace

// ---- grants ----------------------------------------------------------------------------------------------

Vector3 GameController::goldTarget() const {
  // The spot is the local position of the first counter's parent. An empty list, a null first
  // entry or a counter without a parent gives zero, so a grant still runs and its icons head for
  // the origin.
  if (goldTextObjects.empty() || !goldTextObjects[0]) return Vector3::zero();
  const eng::Transform* parent = goldTextObjects[0]->transform().parent();
  return parent ? parent->localPosition() : Vector3::zero();
}

void GameController::GoldVer(int AltinMiktari, Vector3 ilkPozisyon, Vector3 sonPozisyon,
                             int animasyondakiAltinGorselSayisi, int effectType) {
  // CoShowTweenMotion1 has no co_await of its own: it is a plain function that returns a routine,
  // so its body runs while this argument is evaluated and the gold is credited before
  // StartCoroutine is entered. The start position is handed on but not used there.
  StartCoroutine(CoShowTweenMotion1(AltinMiktari, ilkPozisyon, sonPozisyon, animasyondakiAltinGorselSayisi, effectType),
                 "CoShowTweenMotion1");
}

// The amount and the start position go to unnamed parameters of CoShowTweenMotion3, so this call
// only starts the burst of stars and stores no experience.
void GameController::XpVer(float XpMiktari, Vector3 ilkPozisyon, Vector3 sonPozisyon, int animasyondakiXpGorselSayisi,
                           int effectType) {
  StartCoroutine(CoShowTweenMotion3(XpMiktari, ilkPozisyon, sonPozisyon, animasyondakiXpGorselSayisi, effectType),
                 "CoShowTweenMotion3");
}

void GameController::GoldVerExternal(int AltinMiktari) {
  const Vector3 p = goldTarget();
  GoldVer(AltinMiktari, p, p, 8, 0);
}

void GameController::watchVideo3xGainGold() {
  const Vector3 p = goldTarget();
  // A fixed 50 gold, whatever was won before; effect 3 selects the second win sound in burst.
  GoldVer(50, p, p, 18, 3);
}

// ---- bursts ---------------------------------------------------------------------------------------------------

// The gold is in the store at the grant, so a scene that ends during the flight loses nothing;
// the counters show it at the sound, as before, and the coins follow.
eng::Routine GameController::CoShowTweenMotion1(int coin, Vector3, Vector3 sonPozisyon, int count, int effectType) {
  // The flight carries the purse's measured change rather than the requested amount, so it agrees
  // with the store even if creditGold adds something other than coin. With 100 in the purse and 50
  // credited in full, that is 150 - 100 = 50. The purse must be read before the credit.
  const int before = progression::purseGold();
  progression::creditGold(coin);
  auto landing = std::make_shared<progression::GoldInFlight>(progression::purseGold() - before);
  return burst(coinPrefab1, kCoins, sonPozisyon, count, effectType, std::move(landing));
}

// No gold is granted here: the amount is unused and burst gets no GoldInFlight, so its step has
// nothing to land.
eng::Routine GameController::CoShowTweenMotion2(int, Vector3, Vector3 sonPozisyon, int count, int effectType) {
  return burst(coinPrefab1, kFastCoins, sonPozisyon, count, effectType);
}

eng::Routine GameController::CoShowTweenMotion3(float, Vector3, Vector3 sonPozisyon, int count, int effectType) {
  return burst(xpPrefab1, kStars, sonPozisyon, count, effectType);
}

eng::Routine GameController::burst(eng::Ref<eng::GameObject> icon, const progression::FlyInMember& member,
                                   Vector3 target, int count, int effectType,
                                   std::shared_ptr<progression::GoldInFlight> landing) {
  progression::FlyInRequest r;
  r.image = std::move(icon);
  if (eng::GameObject* root = eng::GameObject::Find("UI Root")) r.layer = &root->transform();
  r.target = target;
  r.images = count;
  // The closure shares ownership of landing and keeps it alive as long as the step exists, while
  // this is a bare pointer, so the controller must still exist when the step runs. The gold lands
  // before the sound; effect types other than 0 and 3 are silent.
  r.step = [this, effectType, landing = std::move(landing)] {
    if (landing) landing->land();
    if (effectType == 3) PlayGoldBigWin_3x();
    else if (effectType == 0) PlayGoldBigWin();
  };
  return progression::flyInRoutine(member, std::move(r));
}

// ---- sounds ------------------------------------------------------------------------------------------------------

void GameController::PlayGoldBigWin() { playOnce(bigWinGoldSound, 1); }
void GameController::PlayGoldBigWin_3x() { playOnce(bigWinGoldSound2, 1); }

void GameController::levelBonusSoundInstant() {
  // Silent when the effect setting is off, the controller has no AudioSource or the clip is unset.
  if (!settingIsOn(Prefs::GetInt(key::effectToggleStatus))) return;
  if (auto* own = GetComponent<eng::AudioSource>(); own && levelBonusSound) own->PlayOneShot(levelBonusSound, 0.25f);
}

void GameController::levelUpSoundInstant() {
  if (!settingIsOn(Prefs::GetInt(key::effectToggleStatus))) return;
  if (auto* own = GetComponent<eng::AudioSource>(); own && levelUpSound) own->PlayOneShot(levelUpSound, 0.25f);
}

// ---- gold counters ------------------------------------------------------------------------------------------------

void GameController::goldBarLabelsRegularUpdate() {
  // Null entries and counters without a GoldAnimation are passed over, so a scene may fill the
  // list only in part.
  for (auto& counter : goldTextObjects)
    if (counter)
      if (auto* gold = counter->GetComponent<progression::GoldAnimation>()) gold->GoldTextRegularUpdate();
}

void GameController::goldBarLabelsUpdate() {
  for (auto& counter : goldTextObjects)
    if (counter)
      if (auto* gold = counter->GetComponent<progression::GoldAnimation>()) gold->GoldTextUpdate();
}

}  // namespace game::match
