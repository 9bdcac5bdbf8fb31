// What the one-button match scenes share around their own world: "_Scene" counting down to
// the match and the screens over it, plain shapes, static blocks and walls, a floor that only
// holds bodies up, each seat's start burst on its pawn, and the body and wiring of a
// spin-and-charge pawn.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "assets/scenes/parts/match.h"
#include "engine/core/eng.h"
#include "engine/media/renderers.h"

namespace game::minigames {
class PawnFrame;
}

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
// A shape with no collider under parent (null: the scene root).
eng::GameObject* shape(const std::string& name, eng::Transform* parent, eng::PrimitiveType type, eng::Vector3 size,
                       eng::Vector3 at, eng::Color color, int sortingOrder = 0);
// A static box with a collider, tagged as the game's shells or pawns need.
eng::GameObject* block(const std::string& name, eng::Transform* parent, eng::Vector3 size, eng::Vector3 at,
                       eng::Color color, std::string_view tag = "Untagged");
// Four walls around a w × d floor centred on `at` (local to parent), each a tagged block.
eng::GameObject* border(const std::string& name, eng::Transform* parent, eng::Vector3 at, float w, float d,
                        float height, float thickness, eng::Color color, std::string_view tag);
// A floor that holds bodies up with its top at `top`, with no look of its own.
eng::GameObject* floorCollider(eng::Vector3 top, eng::Vector3 size);

// ---- the start ----
// The seat's start burst (match::buildStartIndicator) under the pawn, so that it follows the
// pawn to the map the set-up moves it to.
eng::GameObject* startIndicator(int seat, eng::Transform& pawn);

// ---- the spin-and-charge pawn ----
struct ChargerBody {
  float mass, drag;
  eng::Vector3 size;  // its box, standing on the object's origin
};
// The seat's object at `at` facing `yaw`, with its body (turned only by the pawn) and its box.
eng::GameObject* chargerObject(const std::string& name, eng::Vector3 at, float yaw, const ChargerBody& body);
// The pawn on that object as match::fillPawn gives it, with the character template copied at
// each round (at `characterScale`), the name tag over the head and the seat's start burst.
void wireCharger(game::minigames::PawnFrame& p, int seat, GameController& gc, float characterScale);

}  // namespace assets::arena
