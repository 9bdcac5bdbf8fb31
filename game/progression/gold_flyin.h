// The coins and stars that fly from the centre of the interface layer into the gold and
// experience bars after a grant: three members of one algorithm, eight curved paths.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/eng.h"

namespace game::progression {

// ---- the members ----
enum class FlyIn { Coins1, Coins2, Stars };

struct FlyInMember {
  const char* routineName;      // what the grant starts it as
  eng::Vector3 landingOffset;   // added to the target
  float firstWait;              // before the member's step
  float interval;               // before each image
};
const FlyInMember& flyInMember(FlyIn m);

// ---- one run of a member ----
struct FlyInRequest {
  eng::Ref<eng::GameObject> image;  // template of one flying image
  eng::Ref<eng::Transform> layer;   // the interface layer the images move in ("2D UI")
  eng::Vector3 target;              // in the layer's coordinates, before the landing offset
  int images = 0;
  std::function<void()> step;       // after the first wait (sounds; the coins landing)
};
// Start it on the granting behaviour: host.StartCoroutine(flyInRoutine(...), name).
eng::Routine flyInRoutine(FlyIn member, FlyInRequest request);
// The same with a member of the caller's own timing (the match's bursts are slower).
eng::Routine flyInRoutine(FlyInMember member, FlyInRequest request);

// ---- the pieces ----
inline constexpr int kFlyInPathCount = 8;
// Waypoints of path k (0-7) to the target, with fresh random bends.
std::vector<eng::Vector3> flyInPath(int k, eng::Vector3 target);
// Copies the template into the layer at its origin and flies it along a random path; the
// copy fades in and is destroyed 1 s later, when its path ends.
eng::GameObject* launchFlyingImage(const eng::GameObject& image, eng::Transform& layer, eng::Vector3 target);

}  // namespace game::progression
