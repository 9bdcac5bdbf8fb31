// The panels of progression and rewards the menu opens (their screens fill them in; the
// competition screens are assets/scenes/kit/competition_*), the templates of the flying coins and stars, the confetti, the hats tutorial,
// the dimmer and the black fade layers.
#include <array>
#include <string>

#include "assets/scenes/kit/menu_scene.h"
#include "assets/scenes/kit/menu_widgets.h"
#include "engine/media/particles.h"
#include "engine/ui/controls.h"
#include "engine/ui/root.h"
#include "engine/ui/widgets.h"
#include "game/menu/menu_controller.h"
#include "game/progression/ads.h"
#include "game/progression/level.h"

namespace assets::menu {

using namespace eng;

namespace {

const Vector2 kBox{900, 560};

// A level display set (1-4) inside a panel.
void levelSet(MenuScene& m, GameObject* parent, int set, Vector2 at) {
  GameObject* holder = uiNode("LevelDisplay" + std::to_string(set), parent, at);
  m.mc->levelSystem->displays[static_cast<size_t>(set)] = levelDisplay(holder, std::to_string(set));
}

}  // namespace

namespace {
// A head wearing a hat, drawn from plain sprites, for the hats tutorial's pictures.
void hatHead(GameObject* parent, Vector2 at, Color hat, float scale) {
  GameObject* g = uiNode("HatHead", parent, at);
  g->transform().setLocalScale(Vector3::one() * scale);
  sprite("Head", g, {0, -20}, {64, 64}, Color::FromBytes(240, 200, 160), "circle", 4);
  sprite("Brim", g, {0, 14}, {86, 16}, hat, "button", 5);
  sprite("Crown", g, {0, 34}, {52, 40}, hat, "button", 5);
}

// What each picture shows: the four players' hats; a hat and its price; a hat and the level
// that opens it; a hat on a tile of every game.
void drawHatTip(GameObject* pic, size_t tip) {
  switch (tip) {
    case 0:
      for (size_t p = 0; p < kPlayerColors.size(); ++p)
        hatHead(pic, {-105.0f + 70.0f * static_cast<float>(p), 10}, kPlayerColors[p], 0.7f);
      break;
    case 1:
      hatHead(pic, {-50, 10}, kPlayerColors[0], 1.1f);
      sprite("Coin", pic, {60, 10}, {70, 70}, Color::white(), "gold1", 5);
      break;
    case 2:
      hatHead(pic, {-50, 10}, kPlayerColors[1], 1.1f);
      sprite("LevelBadge", pic, {60, 10}, {74, 74}, kGold, "circle", 5);
      label("Level", pic, {60, 10}, "5", 34, 70, kDarkInk, 6);
      break;
    default:
      for (int t = 0; t < 3; ++t) {
        GameObject* card = sprite("Tile", pic, {-80.0f + 80.0f * static_cast<float>(t), 0}, {70, 90},
                                  kPlayerColors[static_cast<size_t>(t + 1)], "button", 4);
        hatHead(card, {0, 0}, kPlayerColors[static_cast<size_t>(t)], 0.55f);
      }
      break;
  }
}
}  // namespace

void buildMenuProgressionPanels(MenuScene& m) {
  MenuController* mc = m.mc;

  // ---- gold, experience and level ----
  Panel gold = panel("clickGoldPanel", m.ui, kPanelDepth, {760, 420}, "GOLD");
  mc->clickGoldPanel = gold.root;
  label("Text", gold.box, {0, 40}, "Win matches, cups and daily rewards to earn gold.", 22, 680);
  label("Text2", gold.box, {0, 0}, "Spend it on maps, settings, outfits and hats.", 22, 680);
  closeButton("CloseButton", gold, {760, 420}, mc, "inGoldPanelClose");

  Panel xp = panel("clickXpPanel", m.ui, kPanelDepth, {760, 420}, "EXPERIENCE");
  mc->clickXpPanel = xp.root;
  label("Text", xp.box, {0, 60}, "Every match brings experience; a full bar is a new level.", 22, 680);
  levelSet(m, xp.box, 2, {0, -40});
  closeButton("CloseButton", xp, {760, 420}, mc, "inXpPanelClose");

  Panel level = panel("levelExpandedPanel", m.ui, kTopPanelDepth, {760, 460}, "");
  mc->levelExpandedPanel = level.root;
  mc->levelExpandedObjs = {
      label("LevelTitle", level.box, {0, 160}, "LEVEL: 1", 40, 500, kGold, 4),
      label("LevelTitleShad", level.box, {3, 157}, "LEVEL: 1", 40, 500, Color{0, 0, 0, 0.6f}, 3),
      label("NextRiseText", level.box, {0, 70}, "The next level pays", 24, 500, kInk, 3),
      label("GoldText", level.box, {60, 20}, "gold", 24, 200, kGold, 3),
      label("NextRiseGold", level.box, {-40, 20}, "100", 30, 200, kGold, 3),
  };
  levelSet(m, level.box, 1, {0, -80});
  closeButton("CloseButton", level, {760, 460}, mc, "levelExpandedPanelClose");
  // The video offer of the level panel: a quarter level of experience.
  if (auto* ads = m.scene->GetComponent<game::progression::AdManager_RewardedVideo>()) {
    GameObject* video =
        button("WatchVideoXpButton", level.box, {0, -175}, {320, 70}, "VIDEO: +25 XP", kButtonOrange, nullptr, {});
    video->GetComponent<UIButton>()->onClick.add(ads, "WatchVideoXpReward_2Plus50", std::string());
  }

  // ---- daily reward (its window binds its controls) ----
  GameObject* dim = sprite("fakeShadDailyNMulti", m.ui, {0, 0}, {UIRoot::width, UIRoot::height}, kDim, "white", 0);
  dim->AddComponent<UIPanel>()->depth = kPanelDepth - 1;
  addTouchArea(dim, {UIRoot::width, UIRoot::height});
  dim->SetActive(false);
  mc->fakeShadDailyNMulti = dim;
  Panel daily = panel("dailyRewPanel", m.ui, kPanelDepth, kBox, "DAILY REWARD");
  mc->dailyRewPanel = daily.root;
  GameObject* canvas = uiNode("dailyRewPanelCanvas", m.ui);
  canvas->AddComponent<UIPanel>()->depth = kPanelDepth + 1;
  canvas->AddComponent<CanvasGroup>()->setAlpha(0);
  canvas->SetActive(false);
  mc->dailyRewPanelCanvas = canvas;

  // ---- the hats tutorial ----
  Panel hats = panel("tutorialHatsPanel", m.ui, kTopPanelDepth, kBox, "NEW: HATS!");
  mc->tutorialHatsPanel = hats.root;
  static constexpr std::array<const char*, 4> kHats = {"A HAT FOR EVERY PLAYER", "BUY THEM WITH GOLD",
                                                      "NEW HATS AT HIGHER LEVELS", "WEAR THEM IN EVERY GAME"};
  for (size_t i = 0; i < kHats.size(); ++i) {
    GameObject* pic = sprite("tutorialHat" + std::to_string(i + 1), hats.box, {0, 20}, {300, 220},
                             Color::FromBytes(80 + 40 * static_cast<int>(i), 120, 200), "panel", 3);
    label("Text", pic, {0, -140}, kHats[i], 26, 600, kInk, 4);
    drawHatTip(pic, i);
    pic->SetActive(false);
    mc->tutorialHatsPanelHats.push_back(pic);
  }
  closeButton("CloseButton", hats, kBox, mc, "tutorialHatsCustPanelOut");

  // ---- grants: the flying coin and star, the confetti burst ----
  // The copies fade in through their panel's alpha.
  GameObject* coin = sprite("FlyingCoin", m.ui, {0, 0}, {44, 44}, Color::white(), "gold1", 0);
  coin->AddComponent<UIPanel>()->depth = kFlyingDepth;
  coin->GetComponent<UIPanel>()->setAlpha(0);
  coin->SetActive(false);
  mc->coinPrefab1 = coin;
  GameObject* star = sprite("FlyingStar", m.ui, {0, 0}, {40, 40}, Color{0.4f, 0.8f, 1, 1}, "circle", 0);
  star->AddComponent<UIPanel>()->depth = kFlyingDepth;
  star->GetComponent<UIPanel>()->setAlpha(0);
  star->SetActive(false);
  mc->xpPrefab1 = star;
  GameObject* confetti = GameObject::Create("Particle_Confetti_DailyRewClaimed", &m.stage->transform());
  confetti->transform().setLocalPosition({0, 1.2f, -3});
  auto* burst = confetti->AddComponent<ParticleSystem>();
  burst->looping = false;
  burst->duration = 1.0f;
  burst->emissionRate = 0;
  burst->burstCount = 60;
  burst->startLifetime = 1.2f;
  burst->startSpeed = 3;
  burst->startSize = 0.08f;
  burst->gravityModifier = 0.5f;
  burst->startColor = kGold;
  burst->stopAction = ParticleStopAction::Destroy;
  confetti->SetActive(false);
  mc->Particle_Confetti_DailyRewClaimed = confetti;

  // ---- the black fade and the layer that fades the other way ----
  // Both fade through their panel's alpha.
  GameObject* black = sprite("blackFadeEffect", m.ui, {0, 0}, {UIRoot::width, UIRoot::height}, Color::black(), "white", 0);
  black->AddComponent<UIPanel>()->depth = kFadeDepth;
  black->GetComponent<UIPanel>()->setAlpha(0);
  GameObject* glow = sprite("blackFadeEffect2", m.ui, {0, 330}, {UIRoot::width, 80}, Color{1, 1, 1, 0.08f}, "white", 0);
  glow->AddComponent<UIPanel>()->depth = kBarDepth - 1;
  mc->blackFadeEffect2 = glow;
}

}  // namespace assets::menu
