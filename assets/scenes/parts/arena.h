// What the one-button match scenes share around their own world: "_Scene" counting down to
// the match and the screens over it, static blocks and walls and a floor that only holds
// bodies up. Shapes, start bursts and the pawns' bodies and wiring are the match scenes' own
// (match.h).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "assets/scenes/parts/match.h"
#include "engine/core/eng.h"
#include "engine/media/renderers.h"

namespace assets::arena {

using game::match::GameController;

// ---- the match ----
// "_Scene" with its controller counting down "3", "2", "1", "GO" to a match on the clock.
match::SceneObject matchScene(int clockSeconds);
// The UI Root with the HUD, the players' one-button controls (into `controls`), the end
// panel and the pause panels.
void matchScreens(const match::SceneObject& scene, const match::HudOptions& hud,
                  const std::array<eng::Behaviour*, 4>& pawns, std::vector<eng::Ref<eng::GameObject>>& controls);

// ---- shapes and blocks ----
using match::shape;
// A static box with a collider, tagged as the game's shells or pawns need.
eng::GameObject* block(const std::string& name, eng::Transform* parent, eng::Vector3 size, eng::Vector3 at,
                       eng::Color color, std::string_view tag = "Untagged");
// Four walls around a w × d floor centred on `at` (local to parent), each a tagged block.
eng::GameObject* border(const std::string& name, eng::Transform* parent, eng::Vector3 at, float w, float d,
                        float height, float thickness, eng::Color color, std::string_view tag);
// A floor that holds bodies up with its top at `top`, with no look of its own.
eng::GameObject* floorCollider(eng::Vector3 top, eng::Vector3 size);

// ---- the start ----
using match::startIndicator;

}  // namespace assets::arena
