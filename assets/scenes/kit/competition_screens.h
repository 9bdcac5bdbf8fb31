// The competition screens of the menu scene: the championship's mode and reveal panels, the
// tournament's tier panel, country pick and bracket, and the cups screen with its podium.
#pragma once

#include <array>
#include <string_view>

#include "assets/scenes/kit/menu_scene.h"

namespace game::progression {
class Achievements;
}

namespace assets::competition {

// The country codes of the bracket, in their fixed order: each names its button in the
// country pick and its flag sprite in the "flags" atlas.
inline constexpr std::array<std::string_view, 16> kCountryCodes = {
    "ARG", "AUT", "BEL", "BUL", "COL", "EST", "FRA", "GER", "HUN", "IRL", "ITA", "LTU", "NED", "NGR", "POL", "ROU"};
inline constexpr const char* kFlagAtlas = "flags";

// Each needs the tiles, the top bar and the bottom bar (it binds their mode buttons).
void buildChampionshipPanels(menu::MenuScene& m);
void buildTournamentScreens(menu::MenuScene& m);
void buildCupsScreen(menu::MenuScene& m);

// ---- the cups screen's pieces, shared with the soccer menu's cups screens ----
// `page` takes the arrows, the page counter and the slot markers; `stage` the podium with the
// thirty trophies and their camera (shown while it is active); `detail` the detail view's
// texts, badges and claim, inside `detailPanel`, the object the pick opens. Also every cup's
// title, text, reward and looks.
struct CupsScreenHolders {
  eng::GameObject* page;
  eng::GameObject* stage;
  eng::GameObject* detail;
  eng::GameObject* detailPanel;
};
void buildCupsPieces(game::progression::Achievements& a, const CupsScreenHolders& at);

}  // namespace assets::competition
