// The game page: its camera over the twenty-one 3D previews (each a small scene of its game
// in the players' colours), the title, the back and start controls, and the information
// label of every game with the match-settings and map buttons of Tanks, Sumos and Combat.
#include <array>
#include <string>

#include "assets/scenes/kit/menu_scene.h"
#include "assets/scenes/kit/menu_widgets.h"
#include "engine/media/camera.h"
#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/menu/game_table.h"
#include "game/menu/menu_controller.h"

namespace assets::menu {

using namespace eng;

namespace {

constexpr float kTitleScale = 2.25f;

// What a preview shows: its ground, the shape of the players' pawns and one prop.
struct PreviewLook {
  PrimitiveType ground;
  Color groundColor;
  PrimitiveType pawn;
  PrimitiveType prop;
  Color propColor;
};
Color rgb(int r, int g, int b) { return Color::FromBytes(r, g, b); }
using P = PrimitiveType;
// In game-id order.
const std::array<PreviewLook, 21> kLooks = {{
    {P::Cylinder, rgb(230, 220, 200), P::Capsule, P::Cylinder, rgb(200, 60, 60)},    // Sumos: a ring
    {P::Cube, rgb(120, 120, 130), P::Capsule, P::Cube, rgb(250, 250, 250)},          // Run: a track
    {P::Plane, rgb(150, 130, 90), P::Cube, P::Cylinder, rgb(60, 60, 60)},            // Tanks
    {P::Cylinder, rgb(90, 90, 100), P::Cube, P::Sphere, rgb(250, 140, 40)},          // PushCars
    {P::Plane, rgb(110, 130, 90), P::Capsule, P::Cube, rgb(120, 90, 60)},            // Combat
    {P::Plane, rgb(60, 130, 200), P::Capsule, P::Sphere, rgb(250, 160, 60)},         // Reflex: fish
    {P::Plane, rgb(70, 70, 80), P::Cube, P::Cube, rgb(250, 250, 250)},               // Racing
    {P::Plane, rgb(60, 160, 70), P::Capsule, P::Sphere, rgb(250, 250, 250)},         // Soccer
    {P::Plane, rgb(200, 190, 160), P::Capsule, P::Cube, rgb(90, 200, 90)},           // Steal: money
    {P::Plane, rgb(140, 190, 90), P::Capsule, P::Sphere, rgb(250, 250, 240)},        // Chicken
    {P::Cylinder, rgb(180, 180, 200), P::Capsule, P::Capsule, rgb(250, 200, 60)},    // KnockOut
    {P::Plane, rgb(120, 170, 100), P::Capsule, P::Sphere, rgb(120, 70, 40)},         // RunAway
    {P::Plane, rgb(200, 140, 80), P::Capsule, P::Sphere, rgb(250, 130, 30)},         // Basketball
    {P::Plane, rgb(160, 120, 80), P::Cube, P::Cube, rgb(90, 90, 90)},                // MotoCross
    {P::Plane, rgb(40, 90, 170), P::Cube, P::Cylinder, rgb(140, 140, 150)},          // WarShips
    {P::Plane, rgb(150, 110, 70), P::Cube, P::Cylinder, rgb(30, 30, 30)},            // MonsterTrucks
    {P::Plane, rgb(80, 80, 90), P::Capsule, P::Cube, rgb(240, 200, 40)},             // Street
    {P::Plane, rgb(90, 150, 70), P::Capsule, P::Cylinder, rgb(200, 120, 60)},        // Camping
    {P::Plane, rgb(220, 200, 140), P::Capsule, P::Cube, rgb(140, 100, 60)},          // WreckedShip
    {P::Plane, rgb(90, 90, 100), P::Cube, P::Cube, rgb(250, 250, 250)},              // Parking
    {P::Plane, rgb(130, 100, 60), P::Capsule, P::Sphere, rgb(90, 200, 60)},          // Seed
}};

// Keyed by game type, as the page reads its label; each text goes to its type's label.
struct InfoText {
  GameType type;
  const char* text;
};
using G = GameType;
constexpr std::array<InfoText, 21> kInfoTexts = {{
    {G::Sumos, "Stay in the ring: hold to charge, let go to turn."},
    {G::Run, "Tap to jump: the last runner standing wins."},
    {G::Tanks, "Hold to drive, let go to turn and fire."},
    {G::PushCars, "Push the others off the platform."},
    {G::Combat, "Hold to walk, let go to turn and aim; every press fires."},
    {G::Reflex, "Tap when the fish bites: be the quickest."},
    {G::Racing, "Steer round the track: first over the line."},
    {G::Soccer, "Score goals with your joystick."},
    {G::Steal, "Grab the money and keep it."},
    {G::Chicken, "Catch the most chickens."},
    {G::KnockOut, "Knock everyone out of the arena."},
    {G::RunAway, "Run away and stay alive."},
    {G::Basketball, "Shoot the most baskets."},
    {G::MotoCross, "Race the dirt track on two wheels."},
    {G::WarShips, "Sink the other ships."},
    {G::MonsterTrucks, "Crush the course in a monster truck."},
    {G::Street, "Cross the street without being hit."},
    {G::Camping, "Gather the most at the camp."},
    {G::WreckedShip, "Rescue the most from the wreck."},
    {G::Parking, "Park first in the free space."},
    {G::Seed, "Plant and harvest the most."},
}};

size_t infoLabelOf(GameType t) { return static_cast<size_t>(*game::menu::infoLabelIndex(t)); }

void preview(GameObject* root, const game::menu::GameRow& row, MenuScene& m) {
  const PreviewLook& look = kLooks[static_cast<size_t>(row.id - 1)];
  GameObject* p = GameObject::Create(std::string(row.preview), &root->transform());
  bool near = row.id <= game::menu::kNearParkedPreviews;
  p->transform().setLocalPosition({near ? 100.0f : 5000.0f, 0, 0});
  // A plane is ten units a side at size one.
  Vector3 groundSize = look.ground == P::Plane ? Vector3{0.6f, 1, 0.42f} : Vector3{4.6f, 0.3f, 4.6f};
  shape("Ground", p, look.ground, {0, look.ground == P::Plane ? 0.0f : -0.15f, 0}, groundSize, look.groundColor);
  shape("Prop", p, look.prop, {0, 0.4f, 0.8f}, {0.8f, 0.8f, 0.8f}, look.propColor);
  const std::array<Vector3, 4> spots = {Vector3{-1.6f, 0, -0.8f}, Vector3{1.6f, 0, -0.8f}, Vector3{-1.6f, 0, 1.2f},
                                        Vector3{1.6f, 0, 1.2f}};
  for (size_t i = 0; i < spots.size(); ++i) {
    if (look.pawn == P::Capsule) {
      GameObject* f = figure("Pawn" + std::to_string(i + 1), p, spots[i], kPlayerColors[i], 0.9f);
      if (row.type == GameType::Reflex) m.mc->menuReflexPlayers.push_back(f);
    } else {
      shape("Pawn" + std::to_string(i + 1), p, look.pawn, spots[i] + Vector3{0, 0.35f, 0}, {0.9f, 0.6f, 1.2f},
            kPlayerColors[i]);
    }
  }
  if (row.type == GameType::Reflex)  // the fifth reflex figure keeps the fish
    m.mc->menuReflexPlayers.push_back(figure("Angler", p, {0, 0, 2.0f}, rgb(200, 200, 200), 0.8f));
  if (row.type == GameType::Combat)  // the armed crowd of the Combat page
    for (int i = 0; i < 26; ++i) {
      Vector3 at{-3.0f + 0.24f * static_cast<float>(i), 0, 2.4f + 0.25f * static_cast<float>(i % 2)};
      m.mc->menuCombatPlayers.push_back(figure("CombatGuy" + std::to_string(i), p, at, kPlayerColors[i % 4], 0.35f));
    }
}

}  // namespace

void buildMenuGamePage(MenuScene& m) {
  MenuController* mc = m.mc;
  // The page is the camera's object: switching it on shows the previews and the page.
  GameObject* page = uiNode("camGameUI", m.ui);
  page->AddComponent<UIPanel>()->depth = kPageDepth;
  auto* cam = page->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = rgb(30, 40, 70);
  cam->depth = 1;
  mc->camGameUI = page;
  GameObject* previews = GameObject::Create("GamePreviews");
  // Framed between the title and the page's bottom row of controls.
  previews->transform().setPosition({0, -0.3f, 7.6f});
  previews->transform().setEulerAngles({-25, 0, 0});
  for (const game::menu::GameRow& row : game::menu::gameRows()) preview(previews, row, m);

  GameObject* title = label("currentMiniGameName", page, {0, 210}, "", 20, 400, kGold, 4);
  GameObject* shad = label("currentMiniGameNameShad", page, {3, 206}, "", 20, 400, Color{0, 0, 0, 0.6f}, 3);
  for (GameObject* g : {title, shad}) g->transform().setLocalScale(Vector3::one() * kTitleScale);

  mc->inUIGameBackButton = button("inUIGameBackButton", page, {-560, 230}, {130, 60}, "BACK", kButtonGrey, mc,
                                  "resetSelectGame");
  mc->STARTMATCH_MiniGamesSingle = button("STARTMATCH_MiniGamesSingle", page, {470, -270}, {260, 90}, "PLAY",
                                          kButtonGreen, mc, "startGameFULL");
  // The multiplayer entry leads nowhere yet, so its button only shows that it is coming.
  mc->STARTMATCH_MiniGamesMulti =
      button("STARTMATCH_MiniGamesMulti", page, {200, -270}, {240, 80}, "ONLINE", Color{1, 1, 0, 1}, nullptr, {});
  mc->STARTMATCH_MiniGamesMultiSoon =
      label("STARTMATCH_MiniGamesMultiSoon", page, {200, -222}, "SOON", 22, 200, kGold, 6);
  selfButton("infoAboutGameButton", page, {560, 230}, {60, 60}, "?", kButtonBlue, mc, "infoAboutGamePanelOpen");

  // The information label of each game, with the settings and map buttons of three of them.
  GameObject* info = uiNode("GameInfo", page, {-250, -265});
  mc->gameInfoLabels.resize(kInfoTexts.size());
  for (const InfoText& t : kInfoTexts) {
    size_t i = infoLabelOf(t.type);
    GameObject* l = label("gameInfoLabel" + std::to_string(i + 1), info, {0, 0}, t.text, 22, 640, kInk, 4);
    l->SetActive(false);
    mc->gameInfoLabels[i] = l;
  }
  struct PageButtons {
    GameType type;
    const char* settingsOpen;
    const char* mapsOpen;
  };
  for (PageButtons b : {PageButtons{G::Sumos, "SumoMatchSettingsPanelOpen", nullptr},
                        PageButtons{G::Combat, "CombatMatchSettingsPanelOpen", "combatMapPanelOpen"},
                        PageButtons{G::Tanks, "TankMatchSettingsPanelOpen", "tankMapPanelOpen"}}) {
    GameObject* l = mc->gameInfoLabels[infoLabelOf(b.type)].get();
    button("MatchSettingsButton", l, {-200, 60}, {220, 54}, "SETTINGS", kButtonOrange, mc, b.settingsOpen);
    if (b.mapsOpen) button("MapsButton", l, {40, 60}, {180, 54}, "MAPS", kButtonBlue, mc, b.mapsOpen);
  }
  // The third set of bot markers, beside the start.
  static constexpr std::array<const char*, 3> kLevels = {"BOTS: EASY", "BOTS: NORMAL", "BOTS: HARD"};
  for (size_t i = 0; i < kLevels.size(); ++i)
    mc->botStatusTicks[6 + i] = label("pageBotTick", page, {470, -200}, kLevels[i], 20, 260, kGold, 4);
  for (ObjRef* g : {&mc->inUIGameBackButton, &mc->STARTMATCH_MiniGamesSingle}) (*g)->SetActive(false);
  page->SetActive(false);
}

}  // namespace assets::menu
