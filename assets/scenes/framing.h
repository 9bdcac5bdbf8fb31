// What each match scene's camera has to keep in view: the places play depends on, named by
// the scene's own objects, and the HUD pieces that must not cover them. Read by the framing
// test, which projects them through the match camera after the countdown.
#pragma once

#include <span>
#include <string_view>

namespace eng {
class GameObject;
}

namespace assets::framing {

// ---- names ----
// A name stands for every active object so named; with a trailing '*' for every one whose name
// starts with what comes before it ("Pad_*": each seat's pad). Parents may lead, split by '/'
// ("Course/Road"), and a leading '/' wants the first of them at the top of the scene ("/Ring":
// the ring, not the hat of that name).
bool matches(std::string_view pattern, const eng::GameObject& object);

// ---- the scenes ----
struct SceneFrame {
  std::string_view scene;                      // the scene's registered name
  std::span<const std::string_view> places;    // the play area's bounds first, then goals, pads, ...
  // Not framed yet: the test reports the row as skipped instead of failing it.
  bool pending = false;
};
std::span<const SceneFrame> sceneFrames();

// ---- the HUD ----
// HUD objects (their visible widgets, children included) that no key place may lie under.
std::span<const std::string_view> hudElements();

}  // namespace assets::framing
