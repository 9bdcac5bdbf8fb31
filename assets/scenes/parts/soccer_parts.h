// Pieces of the soccer scene: the ragdoll players, the pitch with its goals and stands, the
// sound objects and the screens over the match.
#pragma once

#include <memory>

#include "engine/core/eng.h"
#include "engine/physics/colliders.h"

namespace game::soccer {
class MainScript;
class PlayerButtonControls;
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
// Every panel of the match and the menu under "UI Root", wired to the main script and the
// kick buttons.
void buildScreens(game::soccer::MainScript& main, game::soccer::PlayerButtonControls& controls);

}  // namespace assets::soccer
