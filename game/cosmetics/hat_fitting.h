// Fitting one hat: the pose table every hat set shares, and the step that puts a copy of a
// hat template on a character's neck joint and a twin on the podium figure's neck joint.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/eng.h"

namespace game::cosmetics {

// ---- hat numbers ----
// Entries 0 to 19 of the hat templates; entry 0 holds its place and is never worn.
inline constexpr int kHatTemplateCount = 20;
inline constexpr int kFirstHat = 1;
inline constexpr int kLastHat = 19;
// Every other number, 0 included, means no hat and is no error.
constexpr bool wearsHat(int hat) { return hat >= kFirstHat && hat <= kLastHat; }

// ---- the pose table (in the neck joint's frame) ----
struct HatPose {
  eng::Vector3 localPosition;
  std::optional<eng::Vector3> localScale;  // set only where a hat overrides the attachment's
};
inline constexpr eng::Vector3 kHatEuler{0, 0, 90};
extern const std::array<HatPose, kHatTemplateCount> kHatPoses;  // row 0 is never used

// ---- fitting ----
using HatTemplates = std::vector<eng::Ref<eng::GameObject>>;

// Copies template `hat` onto the neck joint in its pose, then a twin onto the podium neck
// joint with the same local position, scale and rotation. With no template for `hat` it makes
// nothing, logs under `who` and returns false. `hat` must be a hat number (wearsHat).
bool fitHat(int hat, const HatTemplates& templates, eng::Transform& neck, eng::Transform& podiumNeck,
            std::string_view who);

}  // namespace game::cosmetics
