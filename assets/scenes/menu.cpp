// The menu scene (build index 0): the object "Scene" with the menu controller, the tile
// screen with its 3D stage, the game page with the previews, and every panel the menu opens.
#include <string>

#include "assets/scenes/kit/competition_screens.h"
#include "assets/scenes/kit/menu_scene.h"
#include "assets/scenes/kit/menu_widgets.h"
#include "assets/scenes/kit/shop_panel.h"
#include "assets/scenes/kit/progression_rewards.h"
#include "assets/scenes/scenes.h"
#include "engine/core/eng.h"
#include "engine/media/audio.h"
#include "engine/media/camera.h"
#include "engine/media/light.h"
#include "engine/ui/root.h"
#include "game/progression/ads.h"
#include "game/core/prefs_keys.h"
#include "game/menu/menu_controller.h"

namespace assets {

namespace {

using namespace eng;
using game::menu::MenuController;

// The addresses the menu opens in the browser or the store.
constexpr const char* kPrivacyPolicyUrl = "https://partygame.example.org/privacy";
constexpr const char* kStorePageUrl = "https://partygame.example.org/store";
// Map prices: map m costs element m - 1 (map 1 is free).
const std::vector<int> kMapPrices = {0, 300, 600, 900, 1200, 1500};

// The first start walks the player through language, birth date and privacy; the scene,
// not the controller, opens the first panel, after the controller has started.
class FirstStartOnboarding : public Behaviour {
  ENG_COMPONENT(FirstStartOnboarding)
  static constexpr int executionOrder = 100;
  Ref<MenuController> menu;
  void Start() override {
    if (menu && Prefs::GetInt(key::inFirstLanguageSelected) == 0) menu->inFirstLanguageOpen();
  }
};

void setSounds(MenuController& mc) {
  mc.buttonClickSound = AudioClip::named("buttonClickSound");
  mc.swooshSound = AudioClip::named("swooshSound");
  mc.bigWinGoldSound = AudioClip::named("bigWinGoldSound");
  mc.buttonBuySound = AudioClip::named("buttonBuySound");
  mc.Coin_spending = AudioClip::named("Coin_spending");
  mc.newCupOpens = AudioClip::named("newCupOpens");
  mc.levelBonusSound = AudioClip::named("levelBonusSound");
  mc.levelUpSound = AudioClip::named("levelUpSound");
  mc.popBurstSound = AudioClip::named("popBurstSound");
}

// Where the runner's track sits on the stage, and its size (the runner is a unit tall at 1).
constexpr Vector3 kRunnerTrackAt{2.05f, 2.79f, -2.74f};
constexpr float kRunnerTrackScale = 0.0027f;

// The tile screen looks at a small stage where the decorative runner walks.
void buildStage(menu::MenuScene& m) {
  GameObject* cam = GameObject::Create("camSelect");
  cam->tag = "MainCamera";
  auto* c = cam->AddComponent<Camera>();
  c->clearFlags = CameraClearFlags::SolidColor;
  c->backgroundColor = Color::FromBytes(58, 96, 168);
  cam->transform().setPosition({0, 201.6f, -7});
  cam->transform().LookAt(Vector3{0, 200.4f, 0});
  m.mc->camSelect = cam;

  m.stage = GameObject::Create("MenuStage");
  m.stage->transform().setPosition({0, 200, 0});
  menu::shape("StageFloor", m.stage, PrimitiveType::Plane, {0, 0, 0}, {3, 1, 1.2f}, Color::FromBytes(70, 140, 90));
  // The runner walks in hundredths of its track, which stands in the gap of the top bar
  // between the purse and the buttons, where the tiles cover nothing of it.
  GameObject* runs = GameObject::Create("RunnerTrack", &m.stage->transform());
  runs->transform().setLocalPosition(kRunnerTrackAt);
  runs->transform().setLocalScale(Vector3::one() * kRunnerTrackScale);
  menu::shape("RunnerPath", runs, PrimitiveType::Cube, {-482.7f, -5, 0}, {190, 10, 60}, Color::FromBytes(70, 140, 90));
  GameObject* runner = GameObject::Create("menuRunRunnerObj", &runs->transform());
  runner->transform().setLocalPosition({-430.4f, 0, 0});
  runner->transform().setLocalEulerAngles({0, -90, 0});
  menu::figure("SumoGuy", runner, {0, 0, 0}, Color::FromBytes(40, 110, 230), 100);
  m.mc->menuRunRunnerObj = runner;
}

}  // namespace

void buildMenu(Scene&) {
  GameObject* scene = GameObject::Create("Scene");
  auto* mc = scene->AddComponent<MenuController>();
  scene->AddComponent<game::progression::AdManager_RewardedVideo>();
  scene->AddComponent<AudioSource>()->playOnAwake = false;
  GameObject* sounds = GameObject::Create("MenuSounds", &scene->transform());
  auto* s = sounds->AddComponent<AudioSource>();
  s->playOnAwake = false;
  mc->s = s;
  setSounds(*mc);
  mc->testMarketMode = false;
  mc->privacyPolicyUrl = kPrivacyPolicyUrl;
  mc->storePageUrl = kStorePageUrl;
  mc->tankMapGoldList = kMapPrices;
  mc->easeCam = AnimationCurve::Linear(0, 0, 1, 1);
  mc->easeCurveIn = AnimationCurve::EaseInOut(0, 0, 1, 1);
  mc->easeCurveOut = AnimationCurve::EaseInOut(0, 0, 1, 1);

  GameObject* light = GameObject::Create("directionalSceneLight");
  light->AddComponent<Light>();
  light->transform().setEulerAngles({50, -30, 0});
  mc->directionalSceneLight = light;

  GameObject* ui = GameObject::Create("2D UI");
  ui->layer = eng::UILayer;
  ui->AddComponent<UIRoot>();

  menu::MenuScene m{mc, scene, ui, nullptr};
  mc->botStatusTicks.resize(11);  // three sets of three markers, then the two solo hints
  buildStage(m);
  menu::buildMenuTiles(m);
  menu::buildMenuGamePage(m);
  menu::buildMenuTopBar(m);
  menu::buildMenuMatchPanels(m);
  menu::buildMenuSettingsPanels(m);
  menu::buildMenuProgressionPanels(m);
  competition::buildChampionshipPanels(m);
  competition::buildTournamentScreens(m);
  competition::buildCupsScreen(m);
  buildShopPanel(*scene, *ui);
  progression::buildMenuRewards(m);

  scene->AddComponent<FirstStartOnboarding>()->menu = mc;
}

}  // namespace assets
