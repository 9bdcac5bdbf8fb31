// The tween library: moves, rotations, scales, punches, shakes, paths, and values through
// a getter and a setter, eased over time; handles can be killed; tweens die with their
// target object. The runner advances every tween once a frame (frame step 5).
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/curve.h"
#include "engine/tween/ease.h"

namespace eng {

class TweenRunner;
namespace detail {
struct TweenSlot;

// ---- target checks (the UI tweeners use them too) ----
inline bool finiteValue(float v) { return std::isfinite(v); }
inline bool finiteValue(Vector3 v) { return v.isFinite(); }
inline bool finiteValue(Color c) {
  return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}
}  // namespace detail

// ---- options ----------------------------------------------------------------------------
enum class LoopType { Restart, Yoyo };

// 2D side view: the object stays in its x-y plane and turns about z so that its +x axis
// faces the way it travels. Full 3D: its forward (+z) faces the way it travels.
enum class PathMode { Full3D, SideScroll2D };

struct PathOptions {
  int resolution = 10;       // length-table samples per segment
  PathMode mode = PathMode::Full3D;
  float lookAhead = 0;       // > 0: face the point this fraction of the path ahead
  bool local = false;        // waypoints are local positions (in the parent's space)
};

// ---- handles ------------------------------------------------------------------------------
// Refers to one tween. Every call on a null, killed or finished handle does nothing, so a
// handle may be kept and killed at any time.
class TweenHandle {
 public:
  TweenHandle() = default;

  bool active() const { return slot() != nullptr; }
  explicit operator bool() const { return active(); }
  // Stops the tween where it is; its completion callback does not run.
  void kill();

  // ---- options (set them right after creating the tween) ----
  TweenHandle& setEase(Ease e);
  // Eased progress = curve(t) for t in [0, 1]; an empty curve gives 0 throughout.
  TweenHandle& setEase(const AnimationCurve& curve);
  TweenHandle& setDelay(float seconds);
  // Total number of plays; -1 plays forever. Yoyo plays every second one backwards.
  TweenHandle& setLoops(int loops, LoopType type = LoopType::Restart);
  // Runs once after the last loop; never for a killed tween.
  TweenHandle& onComplete(std::function<void()> f);
  // Unscaled time keeps running while the time scale is 0.
  TweenHandle& setUpdate(bool unscaled);
  // The tween dies, without completing, when this object is destroyed.
  TweenHandle& linkTo(const Object& owner);

 private:
  friend class TweenRunner;
  detail::TweenSlot* slot() const;
  TweenRunner* runner_ = nullptr;
  std::shared_ptr<detail::Life> runnerLife_;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

// ---- starting tweens ------------------------------------------------------------------------
// Start values are read when the tween starts (after its delay). A NaN or infinite target
// or duration, or a negative duration, is refused with a logged error and a null handle.
// A duration of 0 sets the end value at once.
class Tween {
 public:
  // ---- transforms ----
  static TweenHandle move(Transform& t, Vector3 to, float duration);
  static TweenHandle localMove(Transform& t, Vector3 to, float duration);
  static TweenHandle moveX(Transform& t, float to, float duration);
  static TweenHandle moveY(Transform& t, float to, float duration);
  static TweenHandle moveZ(Transform& t, float to, float duration);
  static TweenHandle localMoveX(Transform& t, float to, float duration);
  static TweenHandle localMoveY(Transform& t, float to, float duration);
  static TweenHandle localMoveZ(Transform& t, float to, float duration);
  // Euler degrees; turns the shortest way.
  static TweenHandle rotate(Transform& t, Vector3 euler, float duration);
  static TweenHandle localRotate(Transform& t, Vector3 euler, float duration);
  static TweenHandle scale(Transform& t, Vector3 to, float duration);
  static TweenHandle scale(Transform& t, float to, float duration);

  // ---- punches and shakes (local pose; each ends exactly where it started) ----
  // vibrato: oscillations; elasticity 0..1: how far the back swings pass the start.
  static TweenHandle punchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                                   float elasticity = 1);
  static TweenHandle punchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                                float elasticity = 1);
  static TweenHandle punchRotation(Transform& t, Vector3 punchDegrees, float duration, int vibrato = 10,
                                   float elasticity = 1);
  // vibrato: shakes per second; randomness 0..180: degrees a shake may turn away from
  // straight back; fadeOut: the shakes shrink towards the end.
  static TweenHandle shakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                                   float randomness = 90, bool snapping = false, bool fadeOut = true);
  static TweenHandle shakeRotation(Transform& t, float duration, Vector3 strengthDegrees, int vibrato = 10,
                                   float randomness = 90, bool fadeOut = true);
  static TweenHandle shakeScale(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                                float randomness = 90, bool fadeOut = true);

  // ---- paths ----
  // From where the object stands through every waypoint, at constant speed.
  static TweenHandle path(Transform& t, std::vector<Vector3> waypoints, float duration, PathOptions options = {});

  // ---- values through a getter and a setter ----
  static TweenHandle to(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
  static TweenHandle to(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration);

  // Alpha fades of anything with alpha()/setAlpha(float): widgets, panels, canvas groups.
  template <class T>
  static TweenHandle fade(T& target, float to, float duration) {
    T* p = &target;
    return Tween::to([p] { return p->alpha(); }, [p](float a) { p->setAlpha(a); }, to, duration).linkTo(target);
  }
  // Volume of an audio source (anything with a float `volume` field).
  template <class A>
  static TweenHandle volume(A& source, float to, float duration) {
    A* p = &source;
    return Tween::to([p] { return static_cast<float>(p->volume); }, [p](float v) { p->volume = v; }, to, duration)
        .linkTo(source);
  }
};

// ---- the runner (an engine module) ------------------------------------------------------------
// Tween storage is pooled: slots are reused, so steady frames allocate nothing.
class TweenRunner : public EngineModule {
 public:
  explicit TweenRunner(Engine& engine);
  ~TweenRunner() override;

  void onUpdate() override;
  // Advances every tween by the given scaled and unscaled seconds.
  void step(float scaledDelta, float unscaledDelta);

  int activeCount() const;
  Engine& engine() const { return engine_; }

  // ---- used by Tween and TweenHandle ----
  TweenHandle start(detail::TweenSlot*& slotOut);
  detail::TweenSlot* resolve(uint32_t index, uint32_t generation) const;
  void release(detail::TweenSlot& s);
  // Called once a tween's options are known: a zero-duration tween is applied here.
  void begin(detail::TweenSlot& s);

 private:
  void run(float scaledDelta, float unscaledDelta, uint64_t skipFrame);
  void advance(detail::TweenSlot& s, float dt);
  void finish(detail::TweenSlot& s);

  Engine& engine_;
  std::shared_ptr<detail::Life> life_;
  std::vector<std::unique_ptr<detail::TweenSlot>> slots_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;
  std::vector<uint32_t> releasedThisStep_;
  bool stepping_ = false;
};

}  // namespace eng
