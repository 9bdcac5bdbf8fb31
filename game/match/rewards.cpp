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
#include "game/progression/gold_purse.h"

namespace game::match {

using eng::Prefs;
using eng::Vector3;

namespace {
// ---- the eight flight paths from the centre to the counter ----
struct Span {
  float lo, hi;  // equal: a fixed coordinate
  float draw() const { return lo == hi ? lo : eng::Random::Range(lo, hi); }
};
struct Waypoint {
  Span x, y;
};
struct FlightPath {
  int count;
  Waypoint points[3];  // between the start (0, 0) and the target
};
constexpr FlightPath kPaths[8] = {
    {2, {{{-10, 10}, {90, 110}}, {{180, 180}, {290, 290}}}},
    {3, {{{-80, -60}, {60, 80}}, {{-60, -60}, {210, 210}}, {{175, 175}, {260, 260}}}},
    {3, {{{-110, -90}, {-10, 10}}, {{-150, -150}, {180, 180}}, {{110, 110}, {270, 270}}}},
    {3, {{{-80, -60}, {-80, -60}}, {{-60, -60}, {-210, -210}}, {{175, 175}, {-260, -260}}}},
    {2, {{{-10, 10}, {-110, -90}}, {{180, 180}, {-290, -290}}}},
    {1, {{{60, 80}, {60, 80}}}},
    {1, {{{90, 110}, {-10, 10}}}},
    {2, {{{60, 80}, {-80, -60}}, {{320, 320}, {0, 0}}}},
};

// ---- the bursts ----
struct BurstKind {
  Vector3 offset;
  float firstWait, gap;
};
constexpr BurstKind kCoins{{82, 0, 0}, 0.25f, 0.15f};
constexpr BurstKind kFastCoins{{82, 0, 0}, 0.15f, 0.04f};
constexpr BurstKind kStars{{38, -26, 0}, 0.25f, 0.15f};

}  // namespace

// ---- grants ----------------------------------------------------------------------------------------------

Vector3 GameController::goldTarget() const {
  if (goldTextObjects.empty() || !goldTextObjects[0]) return Vector3::zero();
  const eng::Transform* parent = goldTextObjects[0]->transform().parent();
  return parent ? parent->localPosition() : Vector3::zero();
}

void GameController::GoldVer(int AltinMiktari, Vector3 ilkPozisyon, Vector3 sonPozisyon,
                             int animasyondakiAltinGorselSayisi, int effectType) {
  StartCoroutine(CoShowTweenMotion1(AltinMiktari, ilkPozisyon, sonPozisyon, animasyondakiAltinGorselSayisi, effectType),
                 "CoShowTweenMotion1");
}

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
  GoldVer(50, p, p, 18, 3);
}

// ---- bursts ---------------------------------------------------------------------------------------------------

// The gold is in the store at the grant, so a scene that ends during the flight loses nothing;
// the counters show it at the sound, as before, and the coins follow.
eng::Routine GameController::CoShowTweenMotion1(int coin, Vector3, Vector3 sonPozisyon, int count, int effectType) {
  const int before = progression::purseGold();
  progression::creditGold(coin);
  auto landing = std::make_shared<progression::GoldInFlight>(progression::purseGold() - before);
  return burst(coinPrefab1, sonPozisyon + kCoins.offset, kCoins.firstWait, kCoins.gap, count, effectType,
               std::move(landing));
}

eng::Routine GameController::CoShowTweenMotion2(int, Vector3, Vector3 sonPozisyon, int count, int effectType) {
  return burst(coinPrefab1, sonPozisyon + kFastCoins.offset, kFastCoins.firstWait, kFastCoins.gap, count, effectType);
}

eng::Routine GameController::CoShowTweenMotion3(float, Vector3, Vector3 sonPozisyon, int count, int effectType) {
  return burst(xpPrefab1, sonPozisyon + kStars.offset, kStars.firstWait, kStars.gap, count, effectType);
}

eng::Routine GameController::burst(eng::Ref<eng::GameObject> icon, Vector3 target, float firstWait, float gap,
                                   int count, int effectType, std::shared_ptr<progression::GoldInFlight> landing) {
  co_await eng::Wait(firstWait);
  if (landing) landing->land();
  if (effectType == 3) PlayGoldBigWin_3x();
  else if (effectType == 0) PlayGoldBigWin();
  for (int i = 0; i < count; ++i) {
    co_await eng::Wait(gap);
    if (icon) launchIcon(*icon, target);
  }
}

void GameController::launchIcon(const eng::GameObject& icon, Vector3 target) {
  eng::GameObject* root = eng::GameObject::Find("UI Root");
  eng::GameObject* copy = eng::Instantiate(icon, root ? &root->transform() : nullptr);
  copy->SetActive(true);
  eng::TweenAlpha::Begin(*copy, 0.25f, 1);
  copy->transform().setLocalPosition(Vector3::zero());
  copy->transform().setLocalScale(Vector3::one());
  eng::Destroy(copy, 1);
  const FlightPath& path = kPaths[eng::Random::Range(0, 8)];
  std::vector<Vector3> points{Vector3::zero()};
  for (int i = 0; i < path.count; ++i) {
    const float x = path.points[i].x.draw();
    const float y = path.points[i].y.draw();
    points.push_back({x, y, 0});
  }
  points.push_back({target.x, target.y, 0});
  eng::PathOptions options;
  options.resolution = 10;
  options.mode = eng::PathMode::SideScroll2D;
  options.lookAhead = 0.01f;
  options.local = true;
  eng::Tween::path(copy->transform(), std::move(points), 1, options).setEase(eng::Ease::InOutSine).linkTo(*copy);
}

// ---- sounds ------------------------------------------------------------------------------------------------------

void GameController::PlayGoldBigWin() { playOnce(bigWinGoldSound, 1); }
void GameController::PlayGoldBigWin_3x() { playOnce(bigWinGoldSound2, 1); }

void GameController::levelBonusSoundInstant() {
  if (!settingIsOn(Prefs::GetInt(key::effectToggleStatus))) return;
  if (auto* own = GetComponent<eng::AudioSource>(); own && levelBonusSound) own->PlayOneShot(levelBonusSound, 0.25f);
}

void GameController::levelUpSoundInstant() {
  if (!settingIsOn(Prefs::GetInt(key::effectToggleStatus))) return;
  if (auto* own = GetComponent<eng::AudioSource>(); own && levelUpSound) own->PlayOneShot(levelUpSound, 0.25f);
}

// ---- gold counters ------------------------------------------------------------------------------------------------

void GameController::goldBarLabelsRegularUpdate() {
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
