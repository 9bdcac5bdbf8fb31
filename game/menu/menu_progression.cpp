// The menu's grants of gold and experience with their coins, stars and confetti, the gold
// counters, and the gold, experience and level panels.
#include <memory>
#include <string>

#include "engine/media/particles.h"
#include "game/core/prefs_keys.h"
#include "game/menu/menu_controller.h"
#include "game/menu/menu_ui.h"
#include "game/progression/gold_animation.h"
#include "game/progression/gold_flyin.h"
#include "game/progression/gold_purse.h"
#include "game/progression/level.h"

namespace game::menu {

namespace {

using progression::FlyIn;

// Gold is paid through GoldVer, which credits the purse first and then launches two coin flights
// whose callbacks play the sounds and release the held amount to the counters. Experience goes
// straight to the level system, and its stars are only for show. All these flights start in
// startFlyIn, which builds the request and runs it as a coroutine. The panels share openPanel and
// closePanel, each with its own flag.
constexpr int kDevGold = 1000;
constexpr int kDevGoldImages = 2;
constexpr float kDevXp = 0.25f;
constexpr float kPanelFade = 0.3f;
constexpr float kLevelPanelFade = 0.1f;

// Gives the local position of the object's parent, not of the object itself. An index past the
// end, an empty entry or an object without a parent gives zero, so callers need no checks of their
// own.
eng::Vector3 parentPosition(const ObjList& list, size_t i) {
  if (i >= list.size() || !list[i]) return eng::Vector3::zero();
  eng::Transform* p = list[i]->transform().parent();
  return p ? p->localPosition() : eng::Vector3::zero();
}

}  // namespace

// ---- grants ------------------------------------------------------------------------------------

eng::Vector3 MenuController::coinTarget() const { return parentPosition(goldTextObjects, 1); }

void MenuController::goldVerExternal(int Gold) {
  // The last 0 selects the variant with sounds. GoldVer ignores its first vector, so the zero
  // there is only a filler.
  GoldVer(Gold, eng::Vector3::zero(), coinTarget(), kGrantImages, 0);
  Particle_Confetti_DailyRewClaimedInstantiate();
}

void MenuController::xpVerExternal(float Xp) {
  // Without a level system no experience is added, but the stars still fly.
  if (levelSystem) levelSystem->xpHandler(Xp);
  startFlyIn(FlyIn::Stars, parentPosition(xpTextObjects, 0), kGrantImages, nullptr);
}

// The gold is in the store at once, so nothing is lost when the scene ends during the
// flight; the counters hold it back until the first member's step, as if it landed then.
void MenuController::GoldVer(int AltinMiktari, eng::Vector3, eng::Vector3 target,
                             int animasyondakiAltinGorselSayisi, int effectType) {
  // The purse must be read before the credit, so that the amount held back is the change that
  // really took place. With 900 in the purse and a grant of 100, landing holds 1000 - 900 = 100.
  int before = progression::purseGold();
  progression::creditGold(AltinMiktari);
  auto landing = std::make_shared<progression::GoldInFlight>(progression::purseGold() - before);
  bool sounds = effectType == 0;
  startFlyIn(FlyIn::Coins1, target, animasyondakiAltinGorselSayisi, [this, sounds, landing] {
    if (sounds) {
      PlayGoldBigWin();
      newCupOpenPlayDelayed();
    }
    // Stands outside the sound check, because a silent grant must release the counters too.
    landing->land();
  });
  // The second flight has no share in landing; it only adds another big win sound.
  startFlyIn(FlyIn::Coins2, target, animasyondakiAltinGorselSayisi, [this, sounds] {
    if (sounds) PlayGoldBigWin();
  });
}

void MenuController::startFlyIn(progression::FlyIn member, eng::Vector3 target, int images,
                                std::function<void()> step) {
  progression::FlyInRequest r;
  r.image = member == FlyIn::Stars ? xpPrefab1 : coinPrefab1;
  if (eng::GameObject* layer = eng::GameObject::Find("2D UI")) r.layer = &layer->transform();
  r.target = target;
  r.images = images;
  r.step = std::move(step);
  StartCoroutine(progression::flyInRoutine(member, std::move(r)), progression::flyInMember(member).routineName);
}

void MenuController::Particle_Confetti_DailyRewClaimedInstantiate() {
  eng::GameObject* confetti = Particle_Confetti_DailyRewClaimed.get();
  if (!confetti) return;
  eng::GameObject* copy =
      eng::Instantiate(*confetti, confetti->transform().position(), confetti->transform().rotation());
  copy->SetActive(true);
  if (auto* p = copy->GetComponent<eng::ParticleSystem>()) p->Play();
}

void MenuController::testModeXpGoldHandler() {
  // Takes the same path as a real grant, with 1000 gold on 2 images and 0.25 experience, but
  // without the confetti.
  GoldVer(kDevGold, eng::Vector3::zero(), coinTarget(), kDevGoldImages, 0);
  xpVerExternal(kDevXp);
}

// ---- gold counters -------------------------------------------------------------------------------

void MenuController::goldBarLabelsRegularUpdate() {
  for (const ObjRef& g : goldTextObjects)
    if (auto* counter = g ? g->GetComponent<progression::GoldAnimation>() : nullptr) counter->GoldTextRegularUpdate();
}

void MenuController::goldBarLabelsUpdate() {
  for (const ObjRef& g : goldTextObjects)
    if (auto* counter = g ? g->GetComponent<progression::GoldAnimation>() : nullptr) counter->GoldTextUpdate();
}

// ---- gold, experience and level panels ------------------------------------------------------------

void MenuController::inGoldPanelOpen() {
  // dailyRewPanelOpen sets this flag and dailyRewPanelClose clears it, so the gold panel does not
  // open over the daily reward.
  if (!dailyRewardOpenFlag) openPanel(clickGoldPanel, inClickGoldOpenFlag, kPanelFade);
}
void MenuController::inGoldPanelClose() { closePanel(clickGoldPanel, inClickGoldOpenFlag, kPanelFade); }

void MenuController::inXpPanelOpen() {
  if (!dailyRewardOpenFlag) openPanel(clickXpPanel, inClickXpOpenFlag, kPanelFade);
}
void MenuController::inXpPanelClose() { closePanel(clickXpPanel, inClickXpOpenFlag, kPanelFade); }

void MenuController::levelExpandedPanelOpen() {
  openPanel(levelExpandedPanel, levelExpandedOpenFlag, kLevelPanelFade, "levelExpandedPanel");
  levelExpandedPanelUpdateScreen();
}

void MenuController::levelExpandedPanelClose() {
  closePanel(levelExpandedPanel, levelExpandedOpenFlag, kLevelPanelFade, "levelExpandedPanel");
}

void MenuController::levelExpandedPanelUpdateScreen() {
  int level = progression::storedLevel();
  // Each index is checked against the list, so a shorter list gets just the labels it has room
  // for.
  for (size_t i : {size_t{0}, size_t{1}})
    if (i < levelExpandedObjs.size()) setLabel(levelExpandedObjs[i], "LEVEL: " + std::to_string(level));
  if (levelExpandedObjs.size() > 4) setLabel(levelExpandedObjs[4], progression::levelUpGold(level));
}

}  // namespace game::menu
