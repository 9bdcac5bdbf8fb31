// World pieces the one-button arenas share: the main camera and the sun, plain shapes,
// static blocks and walls, a floor that only holds bodies up, and each seat's start burst.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/eng.h"
#include "engine/media/renderers.h"

namespace assets::arena {

// ---- camera and light ----
// "Main Camera" (tagged "MainCamera") at `at` looking at `target`.
eng::GameObject* mainCamera(eng::Vector3 at, eng::Vector3 target, float fieldOfView, eng::Color background);
void sun(eng::Vector3 eulerAngles);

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
// The one-shot burst in the seat's colour that the controller copies where the template
// stands at "GO"; under the pawn, so it follows the pawn to its map.
eng::GameObject* startIndicator(int seat, eng::Transform& pawn);

}  // namespace assets::arena
