// The soccer menu's world-cup league and cross-promotion: their menu buttons, the league's
// panels, and the promotion's picture panel.
#pragma once

#include <string_view>

#include "engine/core/eng.h"

namespace game::soccer {
class MainScript;
}

namespace assets::soccer {

// ---- the world-cup league ----
// "worldCupPanel" under `root` ("UI Root") with the league component and its main and
// country-choice panels (active, faded out, the current-match widget on the main one), and
// the "WORLD CUP" button on the menu. Needs the menu and the settings' endless toggle.
void buildWorldCupPanel(eng::GameObject& root, game::soccer::MainScript& main);

// ---- the cross-promotion ----
// "promotion" on the menu with its component and the inactive picture panel, and the
// "MORE GAMES" button that asks for a promotion.
void buildPromotionPanel(game::soccer::MainScript& main);

// ---- their menu buttons ----
// A button in the menu's middle column at height `y`, calling `method` on `target`.
void middleColumnButton(const char* name, eng::GameObject& menu, float y, std::string_view caption, eng::Color color,
                        eng::Behaviour& target, const char* method);

}  // namespace assets::soccer
