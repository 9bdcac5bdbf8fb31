/*
 * Sends copies of a template image one after another along randomly bent curves to a target. The
 * routine adds the landing offset, waits, runs the caller's step once and then launches one image
 * after each interval; each launch picks a path shape and draws fresh bends for it. It does not
 * wait for the flights, so it can end while images are still in the air.
 */
#include "game/progression/gold_flyin.h"

#include <array>
#include <utility>

#include "engine/tween/tween.h"
#include "engine/ui/tweeners.h"

namespace game::progression {

namespace {

// The order must match FlyIn, whose value is the index here. With 10 images, Coins1 runs its step
// at 0.25 s, launches from 0.30 s to 0.75 s, and its last image goes at about 1.75 s.
constexpr std::array<FlyInMember, 3> kMembers = {{
    {"CoShowTweenMotion1", {82, 0, 0}, 0.25f, 0.05f},
    {"CoShowTweenMotion2", {82, 0, 0}, 0.15f, 0.04f},
    {"CoShowTweenMotion3", {38, -26, 0}, 0.25f, 0.05f},
}};

constexpr float kFlightSeconds = 1.0f;
constexpr float kFadeInSeconds = 0.25f;

// A bend of a path: each coordinate drawn from its own range.
struct Bend {
  float x0, x1, y0, y1;
};
// Fixed points of a path are ranges of zero width.
constexpr Bend at(float x, float y) { return {x, x, y, y}; }

struct PathShape {
  // Bends past this count are zeros; used as waypoints, they would pull the path back to its
  // start.
  int count;
  std::array<Bend, 3> bends;  // between the start (0, 0) and the target
};
constexpr std::array<PathShape, kFlyInPathCount> kPaths = {{
    {2, {Bend{-10, 10, 90, 110}, at(180, 290), {}}},
    {3, {Bend{-80, -60, 60, 80}, at(-60, 210), at(175, 260)}},
    {3, {Bend{-110, -90, -10, 10}, at(-150, 180), at(110, 270)}},
    {3, {Bend{-80, -60, -80, -60}, at(-60, -210), at(175, -260)}},
    {2, {Bend{-10, 10, -110, -90}, at(180, -290), {}}},
    {1, {Bend{60, 80, 60, 80}, {}, {}}},
    {1, {Bend{90, 110, -10, 10}, {}, {}}},
    {2, {Bend{60, 80, -80, -60}, at(320, 0), {}}},
}};

}  // namespace

const FlyInMember& flyInMember(FlyIn m) { return kMembers[static_cast<size_t>(m)]; }

std::vector<eng::Vector3> flyInPath(int k, eng::Vector3 target) {
  // Path 0 to a target of (400, 300) gives four points: (0, 0), a random one with x from -10 to 10
  // and y from 90 to 110, the fixed (180, 290), and the target.
  const PathShape& p = kPaths[static_cast<size_t>(k) % kPaths.size()];
  std::vector<eng::Vector3> points{{0, 0, 0}};
  for (int i = 0; i < p.count; ++i) {
    const Bend& b = p.bends[static_cast<size_t>(i)];
    float x = eng::Random::Range(b.x0, b.x1);
    float y = eng::Random::Range(b.y0, b.y1);
    points.push_back({x, y, 0});
  }
  points.push_back({target.x, target.y, 0});
  return points;
}

eng::GameObject* launchFlyingImage(const eng::GameObject& image, eng::Transform& layer, eng::Vector3 target) {
  eng::GameObject* copy = eng::Instantiate(image, eng::Vector3::zero(), eng::Quaternion::identity());
  copy->transform().SetParent(&layer, false);
  copy->SetActive(true);
  if (auto* fade = eng::TweenAlpha::Begin(*copy, kFadeInSeconds, 1.0f)) fade->ignoreTimeScale = false;
  copy->transform().setLocalPosition(eng::Vector3::zero());
  copy->transform().setLocalScale(eng::Vector3::one());
  // The delay equals the path's duration, so the two must change together, or the image would
  // vanish early or linger at the target.
  eng::Destroy(copy, kFlightSeconds);
  int k = eng::Random::Range(0, kFlyInPathCount);
  eng::PathOptions options;
  options.resolution = 10;
  options.mode = eng::PathMode::SideScroll2D;
  options.lookAhead = 0.01f;
  options.local = true;
  eng::Tween::path(copy->transform(), flyInPath(k, target), kFlightSeconds, options).setEase(eng::Ease::InOutSine);
  return copy;
}

eng::Routine flyInRoutine(FlyIn member, FlyInRequest request) {
  return flyInRoutine(flyInMember(member), std::move(request));
}

// Both arguments are taken by value because the coroutine outlives the call; a reference to a
// caller's temporary would dangle after the first wait.
eng::Routine flyInRoutine(FlyInMember m, FlyInRequest request) {
  eng::Vector3 target = request.target + m.landingOffset;
  co_await eng::Wait(m.firstWait);
  if (request.step) request.step();
  for (int i = 0; i < request.images; ++i) {
    co_await eng::Wait(m.interval);
    // Tested after each wait, since the template or the layer may go while the routine sleeps.
    if (!request.image || !request.layer) continue;
    launchFlyingImage(*request.image, *request.layer, target);
  }
}

}  // namespace game::progression
