// Pieces of the soccer scene: the ragdoll players, the pitch with its goals and stands, the
// sound objects and the screens over the match.
#pragma once

#include <memory>
#include <string>

#include "engine/core/eng.h"
#include "engine/physics/colliders.h"

namespace game::soccer {
class MainScript;
class MainMenuScript;
class Missions;
class openBox;
class PlayerButtonControls;
}

namespace game::progression {
class Achievements;
}

namespace assets::soccer {

// ---- tuning shared by the pieces ----
inline constexpr float PlayerSpotY = 0.36f;

// ---- the ragdoll players ----
// Builds one player ("BluePlayer1", ...) on its kick-off spot, every part tagged and named as
// the soccer code expects. `ball` is the ball object the controller watches.
eng::GameObject* buildRagdollPlayer(const char* name, eng::GameObject* ball);

// ---- the pitch ----
// Ground, lines, both goals with their triggers, the out zones, walls and the stands with
// the four crowds. Returns the ground's physics material owner (the "Ground" object).
void buildPitch();
// The 14 inactive pickup templates of the power-ups, named by their kinds.
void buildPowerUpTemplates(eng::GameObject& ball);

// ---- screens ----
// The panels of the match under "UI Root" (returned), wired to the main script and the kick
// buttons: the HUD, the control widgets, the banners, the end and pause panels, the level
// bars, settings and the quit countdown.
eng::GameObject* buildScreens(game::soccer::MainScript& main, game::soccer::PlayerButtonControls& controls);

// What the menu and career screens are wired to.
struct CareerScene {
  game::soccer::MainScript& main;
  game::soccer::Missions& missions;
  game::soccer::openBox& bags;
  game::progression::Achievements& cups;
  eng::GameObject& root;  // "UI Root"
};
// The menu on "MainMenuButtonsPanel" with its buttons, the jersey shop (on "MainObj") with
// the ball and match-settings screens, the daily-reward overlay, the tournament tiers, the
// country pick and the bracket.
game::soccer::MainMenuScript& buildSoccerMenu(const CareerScene& s);
// The career's modal panels, the missions screen with its skip panel and end panels, the
// pause's mission card, the reward bags and the cups screens.
void buildCareerScreens(const CareerScene& s);
// The menu's and career's screens: full-screen, on an opaque backdrop, dark buttons.
inline constexpr eng::Vector2 kScreenSize{1280, 720};
inline constexpr eng::Color kBackdrop = eng::Color::FromBytes(16, 22, 40), kDark = eng::Color::FromBytes(34, 44, 74);
// A full-screen page: `outer` is what the code switches on and off, `page` (the same object
// when the names match) what fades; it starts inactive at alpha 0, and its backdrop takes the
// touches meant for what lies below.
struct ScreenPage {
  eng::GameObject* outer;
  eng::GameObject* page;
};
ScreenPage screenPage(const std::string& outer, const std::string& page, eng::GameObject* parent, int depth,
                      const char* title);
// Depths of the menu's and career's screens, between the menu (20) and the pause (50), and
// of the modal panels above the settings (60).
inline constexpr int ShopDepth = 22, ShopBarDepth = 23, MatchSettingsDepth = 24, ScreenDepth = 26,
                     ScreenOverDepth = 28, BracketDepth = 29, MissionEndDepth = 42, DailyDepth = 62,
                     ModalDepth = 65;

}  // namespace assets::soccer
