// What the one-button match scenes share around their own world: "_Scene" counting down to
// the match, the four seats' pawns in the controller's fields, the hats, podium and screens
// that finish the scene, static blocks and walls and a floor that only holds bodies up.
// Shapes, start bursts and the pawns' bodies and wiring are the match scenes' own (match.h).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "assets/scenes/kit/match.h"
#include "engine/core/eng.h"
#include "engine/media/renderers.h"
#include "game/match/pawn_ref.h"

namespace assets::arena {

using game::match::GameController;

// ---- the match ----
// "_Scene" with its controller counting down "3", "2", "1", "GO" to a match on the clock.
match::SceneObject matchScene(int clockSeconds);

// ---- the seats ----
// The four seats' pawns, seat 1 first: each made by `build(seat)` and kept in its field of
// the controller.
template <class P, class Build>
std::array<P*, 4> buildSeats(const std::array<game::match::PawnRef<P>*, 4>& fields, Build&& build);

// ---- the finish ----
struct Finish {
  float hatScale;         // the hat templates fit characters of this scale
  eng::Vector3 podium;    // where the podium comes down
  float podiumScale;
  match::HudOptions hud = {};
};
// The hat templates, the podium, and the UI Root with the HUD, the players' one-button
// controls (into `controls`, each pawn given its button), the end panel and the pause panels.
void finishScene(const match::SceneObject& scene, const Finish& finish,
                 const std::array<game::minigames::Pawn*, 4>& pawns, std::vector<eng::Ref<eng::GameObject>>& controls);
template <class P>
void finishScene(const match::SceneObject& scene, const Finish& finish, const std::array<P*, 4>& pawns,
                 std::vector<eng::Ref<eng::GameObject>>& controls) {
  finishScene(scene, finish, std::array<game::minigames::Pawn*, 4>{pawns[0], pawns[1], pawns[2], pawns[3]}, controls);
}
// Each seat's pawn goes with its control pair (match::pairControlsWithPawns): a seat the
// player count leaves empty takes its pawn out of the match too. After anything that still
// needs the frames at the odd entries.
template <class P>
void pairWithPawns(std::vector<eng::Ref<eng::GameObject>>& controls, const std::array<P*, 4>& pawns) {
  match::pairControlsWithPawns(controls, {&pawns[0]->gameObject(), &pawns[1]->gameObject(), &pawns[2]->gameObject(),
                                          &pawns[3]->gameObject()});
}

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
// Ground that only shows: `size` (x by z) centred on `at` with its top at `at`, in `stripes`
// bands across x alternating between `base` and `stripe`, drawn in `order`, so that motion
// over it reads and it reaches the edges of the view.
struct Stripes {
  eng::Vector2 size;
  int stripes;
  eng::Color base, stripe;
  int order = -4;
};
eng::GameObject* stripedGround(const std::string& name, eng::Vector3 at, const Stripes& look);

// ---- the start ----
using match::startIndicator;

// ---- template bodies ----
template <class P, class Build>
std::array<P*, 4> buildSeats(const std::array<game::match::PawnRef<P>*, 4>& fields, Build&& build) {
  std::array<P*, 4> pawns{};
  for (int seat = 1; seat <= 4; ++seat) {
    P* p = build(seat);
    pawns[static_cast<size_t>(seat - 1)] = p;
    *fields[static_cast<size_t>(seat - 1)] = p;
  }
  return pawns;
}

}  // namespace assets::arena
