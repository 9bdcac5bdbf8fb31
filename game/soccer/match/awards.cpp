// The gold and experience awards of a won match: the store is credited at the grant, then
// coin or star icons fly across the screen.
#include <array>

#include "engine/tween/tween.h"
#include "engine/ui/tweeners.h"
#include "game/progression/gold_animation.h"
#include "game/progression/gold_purse.h"
#include "game/progression/level.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/soccer_common.h"
#include "game/soccer/match/sound.h"

namespace game::soccer {

using eng::Vector3;

namespace {

// The eight flights an icon may take, in "UI Root" units; every one ends at (500, 290).
std::vector<Vector3> flightPath(int which) {
  auto r = [](float a, float b) { return eng::Random::Range(a, b); };
  switch (which) {
    case 0: return {{r(-10, 10), r(90, 110), 0}, {180, 290, 0}, {500, 290, 0}};
    case 1: return {{r(-80, -60), r(60, 80), 0}, {-60, 210, 0}, {175, 260, 0}, {500, 290, 0}};
    case 2: return {{r(-110, -90), r(-10, 10), 0}, {-150, 180, 0}, {110, 270, 0}, {500, 290, 0}};
    case 3: return {{r(-80, -60), r(-80, -60), 0}, {-60, -210, 0}, {175, -260, 0}, {500, 290, 0}};
    case 4: return {{r(-10, 10), r(-110, -90), 0}, {180, -290, 0}, {500, 290, 0}};
    case 5: return {{r(60, 80), r(60, 80), 0}, {500, 290, 0}};
    case 6: return {{r(90, 110), r(-10, 10), 0}, {500, 290, 0}};
    default: return {{r(60, 80), r(-80, -60), 0}, {320, 0, 0}, {500, 290, 0}};
  }
}

}  // namespace

void MainScript::launchIcon(const eng::GameObject& icon, float flightSeconds) {
  eng::GameObject* root = eng::GameObject::Find("UI Root");
  eng::GameObject* g = eng::Instantiate(icon, Vector3::zero(), eng::Quaternion::identity());
  if (!g) return;
  if (root) g->transform().SetParent(&root->transform(), false);
  g->SetActive(true);
  eng::TweenAlpha::Begin(*g, 0.25f, 1);
  g->transform().setLocalPosition(Vector3::zero());
  g->transform().setLocalScale(Vector3::one());
  eng::Destroy(g, flightSeconds);
  eng::PathOptions opts;
  opts.resolution = 10;
  opts.mode = eng::PathMode::SideScroll2D;
  opts.lookAhead = 0.01f;
  opts.local = true;
  eng::Tween::path(g->transform(), flightPath(eng::Random::Range(0, 8)), flightSeconds, opts)
      .setEase(eng::Ease::InOutSine);
}

void MainScript::GoldVer(int amount, Vector3 start, Vector3 end, int icons) {
  StartCoroutine(CoShowTweenMotion1(amount, start, end, icons), "CoShowTweenMotion1");
}

void MainScript::XpVer(float experience, Vector3 levelPosition, int icons) {
  StartCoroutine(XpNum(experience, levelPosition, icons), "XpNum");
}

eng::Routine MainScript::CoShowTweenMotion1(int amount, Vector3, Vector3, int icons) {
  // Credited before anything animates, so leaving the scene never loses it; the purse reads
  // a bad stored value sane and never overflows.
  game::progression::creditGold(amount);
  co_await eng::Wait(0.5);
  if (auto* fx = findOn<effectController>("effectSource")) fx->bigwingold();
  for (int i = 0; i < icons; ++i) {
    co_await eng::Wait(0.25);
    if (coinIcon) launchIcon(*coinIcon, 1.0f);
  }
  // The gold labels and counters show the new total once the last coin is on its way.
  showGoldOnLabels();
}

eng::Routine MainScript::XpNum(float experience, Vector3, int icons) {
  // Credited before anything animates, so leaving the scene never loses it.
  if (!l) l = findOn<game::progression::Level>(PluginName);
  if (l) l->xpHandler(experience);
  co_await eng::Wait(0.15);
  for (int i = 0; i < icons; ++i)
    if (starIcon) launchIcon(*starIcon, 1.5f);
}

}  // namespace game::soccer
