/*
 * Runs tweens from pooled slots. A Tween function checks its arguments, takes a slot from the
 * current engine's runner, fills it and calls begin; the caller gets a handle holding the slot's
 * index and generation. Each run then walks the active slots: advance counts down the delay,
 * captures the start value, works out loop and eased progress and applies it, and finish applies
 * the end and calls back. Ending a tween only marks its slot dead; run resets and frees dead slots
 * after its walk, because user callbacks may end or start tweens in the middle of it.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/path.h"

namespace eng {
namespace detail {

// The order matters: isPunchOrShake and the seeding in captureStart compare ranges, so the punches
// and shakes must stay together, with the shakes last among them.
enum class TweenKind : uint8_t {
  Move, LocalMove, MoveAxis, LocalMoveAxis, Rotate, LocalRotate, Scale,
  PunchPosition, PunchScale, PunchRotation, ShakePosition, ShakeRotation, ShakeScale,
  Path, Float, Color,
};

// All the state of one tween, whatever its kind; a kind uses only the fields it needs. The runner
// holds each slot through its own heap allocation, so a reference to one stays valid while
// callbacks start more tweens and the slot list grows.
struct TweenSlot {
  uint32_t index = 0;
  // Raised at each release, so a handle to an earlier tween in this slot no longer matches.
  uint32_t generation = 1;
  bool live = false;
  bool started = false;
  bool done = false;  // applied in full; completes on the next step
  bool unscaled = false;
  bool useCurve = false;
  bool failed = false;  // its setter threw: the tween ends there
  TweenKind kind = TweenKind::Move;
  // Lets onUpdate skip the tween during the frame that made it.
  uint64_t createdFrame = 0;

  // A plain pointer, to be used only while targetLife says the transform is alive.
  Transform* transform = nullptr;
  std::shared_ptr<Life> targetLife;  // the transform's (empty for value tweens)
  std::shared_ptr<Life> linkLife;    // linkTo's
  const Component* owner = nullptr;  // named in error lines

  // The delay counts down to 0; elapsed is the time within the current loop, not since the start.
  float duration = 0, delay = 0, elapsed = 0;
  // A loops value of -1 repeats without end.
  int loops = 1, loopIndex = 0;
  LoopType loopType = LoopType::Restart;
  Ease ease = DefaultEase;
  AnimationCurve curve;

  // Which of these start and end values is in use depends on kind; amount is the punch or shake
  // strength for each axis.
  Vector3 from, to, amount;
  Quaternion qFrom, qTo;
  eng::Color cFrom, cTo;
  float fFrom = 0, fTo = 0;
  int axis = 0;
  int vibrato = 10;
  float elasticity = 1, randomness = 90;
  bool snapping = false, fadeOut = true;

  // Shakes: offsets are drawn one segment at a time from the tween's own seed.
  uint64_t seed = 0;
  RandomSource rng;
  // How many stretches the shake is cut into, and the last one drawn; -1 means none yet.
  int segments = 2, segment = -1;
  // The last direction drawn, then the offsets at the start and end of the current stretch.
  Vector3 shakeDir, shakePrev, shakeCur;

  std::vector<Vector3> waypoints;
  CatmullRomPath path;
  PathOptions pathOptions;

  std::function<float()> getFloat;
  std::function<void(float)> setFloat;
  std::function<eng::Color()> getColor;
  std::function<void(eng::Color)> setColor;
  std::function<void()> onComplete;

  // Back to a fresh slot, keeping its place, its generation and the path storage's
  // capacity for the next path.
  void reset() {
    // Moved out first, because the assignment below replaces every member. That assignment also
    // destroys the stored getters, setters and callback, along with whatever they captured.
    std::vector<Vector3> points = std::move(waypoints);
    CatmullRomPath built = std::move(path);
    uint32_t keepIndex = index, keepGeneration = generation;
    *this = TweenSlot();
    index = keepIndex;
    generation = keepGeneration;
    points.clear();
    waypoints = std::move(points);
    path = std::move(built);
  }

  // A missing life counts as alive, so a value tween without a link runs until it ends or is
  // killed.
  bool alive() const { return (!targetLife || targetLife->alive) && (!linkLife || linkLife->alive); }
  // Yoyo plays loops 1, 3, 5 and so on in reverse, counting from 0.
  bool backwards() const { return loopType == LoopType::Yoyo && (loopIndex % 2) == 1; }
};

}  // namespace detail

using detail::TweenKind;
using detail::TweenSlot;

namespace {

// Sums of frame times drift by a few ulps; this much short of the end counts as the end.
constexpr float kTimeSlack = 1e-5f;

// ---- small helpers ----
bool checkDuration(const char* op, float duration) {
  if (!std::isfinite(duration) || duration < 0) {
    Log::error(std::string("Tween.") + op + ": refused duration " + std::to_string(duration) +
               " (it must be a finite number of seconds, 0 or more)");
    return false;
  }
  return true;
}
// Refuses NaN and infinity before a slot is taken, so a refused call leaves the runner untouched
// and returns an empty handle.
template <class V>
bool checkTarget(const char* op, const V& v) {
  if (!detail::finiteValue(v)) {
    Log::error(std::string("Tween.") + op + ": refused a target that is not a finite number");
    return false;
  }
  return true;
}

// Choosing the height z evenly and deriving the ring's radius from it spreads directions evenly
// over the sphere; choosing two angles evenly would crowd them at the poles. The max keeps
// rounding from giving a negative root.
Vector3 randomDirection(RandomSource& s) {
  float z = s.value() * 2.0f - 1.0f;
  float phi = s.value() * 2.0f * Mathf::PI;
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

// Out and back, decaying to exactly zero at u = 1.
float punchWave(float u, int vibrato, float elasticity) {
  // The sine makes 2 * vibrato + 1 half swings, an odd number, so the first and last both go
  // outwards: vibrato 1 gives out, back, out. The factor 1 - u shrinks them as the punch runs.
  float w = std::sin(Mathf::PI * u * float(2 * std::max(0, vibrato) + 1)) * (1.0f - u);
  // Elasticity scales only the swings past the start; at 0 the value never goes behind it.
  return w < 0 ? w * Mathf::Clamp01(elasticity) : w;
}

// Draws the offset at the end of stretch k. After the first, a direction is the reverse of the
// last one, turned by a random angle of up to randomness degrees, which keeps the motion going
// back and forth. It consumes random numbers, so stretches must be drawn in order for a replay to
// match.
Vector3 shakeOffsetFor(TweenSlot& s, int k) {
  if (k >= s.segments - 1) return {};  // the last shake lands on the start
  Vector3 dir;
  if (k == 0 || s.shakeDir.sqrMagnitude() < 1e-12f) {
    dir = randomDirection(s.rng);
  } else {
    Vector3 back = -s.shakeDir;
    // The cross product gives an axis at right angles to back. If the random direction happens to
    // be parallel there is no axis, and the plain reverse is used.
    Vector3 axis = Vector3::Cross(back, randomDirection(s.rng)).normalized();
    float angle = s.rng.value() * Mathf::Clamp(s.randomness, 0.0f, 180.0f);
    dir = axis.sqrMagnitude() > 0 ? Quaternion::AngleAxis(angle, axis) * back : back;
  }
  s.shakeDir = dir;
  // With 5 segments the strengths are 1, 0.75, 0.5 and 0.25, and the fifth offset is zero. There
  // are at least 2 segments, so the divisor is not zero.
  float decay = s.fadeOut ? 1.0f - float(k) / float(s.segments - 1) : 1.0f;
  return Vector3::Scale(dir, s.amount) * decay;
}

// Finds the stretch that progress u falls in and blends between its two end offsets. With 10
// segments, u = 0.34 gives x = 3.4: stretch 3, four tenths of the way. Progress is clamped, so an
// overshooting ease does not run beyond the shake.
Vector3 shakeOffset(TweenSlot& s, float u) {
  float x = Mathf::Clamp01(u) * float(s.segments);
  // At u = 1, x equals the segment count; the min keeps the last stretch and leaves local at 1,
  // which lands on its zero offset.
  int k = std::min(static_cast<int>(x), s.segments - 1);
  float local = x - float(k);
  if (k < s.segment) {  // went backwards (yoyo, a bouncing ease): replay from the seed
    s.rng.reseed(s.seed);
    s.segment = -1;
    s.shakeCur = s.shakeDir = Vector3();
  }
  // Stretches skipped by a long frame are still drawn, so the offset depends on the seed and
  // progress, not on the frame rate.
  while (s.segment < k) {
    ++s.segment;
    s.shakePrev = s.shakeCur;
    s.shakeCur = shakeOffsetFor(s, s.segment);
  }
  return Vector3::LerpUnclamped(s.shakePrev, s.shakeCur, local);
}

// The result is not clamped: a curve may leave [0, 1] or end somewhere other than 1.
float easeOf(const TweenSlot& s, float t) { return s.useCurve ? s.curve.Evaluate(t) : evaluateEase(s.ease, t); }

bool isPunchOrShake(TweenKind k) { return k >= TweenKind::PunchPosition && k <= TweenKind::ShakeScale; }

}  // namespace

// ---- handles -------------------------------------------------------------------------------------

TweenSlot* TweenHandle::slot() const {
  if (!runner_ || !runnerLife_ || !runnerLife_->alive) return nullptr;
  return runner_->resolve(index_, generation_);
}

void TweenHandle::kill() {
  // The target stays as the last step left it, and the completion callback is not called.
  if (TweenSlot* s = slot()) runner_->release(*s);
}

TweenHandle& TweenHandle::setEase(Ease e) {
  if (TweenSlot* s = slot()) {
    s->ease = e;
    s->useCurve = false;
  }
  return *this;
}

TweenHandle& TweenHandle::setEase(const AnimationCurve& curve) {
  if (TweenSlot* s = slot()) {
    s->curve = curve;
    s->useCurve = true;
  }
  return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
  if (TweenSlot* s = slot()) {
    if (!std::isfinite(seconds) || seconds < 0) {
      Log::error("Tween.setDelay: refused delay " + std::to_string(seconds));
    } else if (!s->done) {
      // A delay set on a running tween holds it where it is until the delay has passed. A tween
      // already applied in full ignores it.
      s->delay = seconds;
    }
  }
  return *this;
}

TweenHandle& TweenHandle::setLoops(int loops, LoopType type) {
  if (TweenSlot* s = slot()) {
    // Any negative count becomes -1, endless; 0 becomes 1.
    s->loops = loops < 0 ? -1 : std::max(1, loops);
    s->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> f) {
  if (TweenSlot* s = slot()) s->onComplete = std::move(f);
  return *this;
}

TweenHandle& TweenHandle::setUpdate(bool unscaled) {
  if (TweenSlot* s = slot()) s->unscaled = unscaled;
  return *this;
}

// Ties the tween to another object's life: once that object dies, the next step drops the tween
// without completing it. A second call replaces the first link.
TweenHandle& TweenHandle::linkTo(const Object& owner) {
  if (TweenSlot* s = slot()) {
    s->linkLife = owner.life();
    if (auto* c = dynamic_cast<const Component*>(&owner)) s->owner = c;
  }
  return *this;
}

// ---- the runner ------------------------------------------------------------------------------------

TweenRunner::TweenRunner(Engine& engine) : engine_(engine), life_(std::make_shared<detail::Life>()) {}

// Handles share this life, so those that outlast the runner stop resolving instead of following a
// dangling pointer.
TweenRunner::~TweenRunner() { life_->alive = false; }

// Takes a freed slot or adds one, and lists it as active. The caller must still fill in the kind
// and its values and then call begin.
TweenHandle TweenRunner::start(TweenSlot*& out) {
  uint32_t index;
  // Freed slots were reset with their generation already raised, so old handles cannot reach the
  // new tween.
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back(std::make_unique<TweenSlot>());
    slots_.back()->index = index;
  }
  TweenSlot& s = *slots_[index];
  s.live = true;
  s.createdFrame = engine_.time().frameCount;
  active_.push_back(index);
  out = &s;
  TweenHandle h;
  h.runner_ = this;
  h.runnerLife_ = life_;
  h.index_ = index;
  h.generation_ = s.generation;
  return h;
}

TweenSlot* TweenRunner::resolve(uint32_t index, uint32_t generation) const {
  if (index >= slots_.size()) return nullptr;
  TweenSlot* s = slots_[index].get();
  return (s->live && s->generation == generation) ? s : nullptr;
}

void TweenRunner::release(TweenSlot& s) {
  // A second release would put the index on the free list twice, and two tweens would then share
  // the slot.
  if (!s.live) return;
  // Cleared only when the step recycles it: a getter, setter or callback may be killing
  // its own tween while it runs, and must not be destroyed under its own feet.
  s.live = false;
  ++s.generation;
  releasedThisStep_.push_back(s.index);
}

// Released slots stay in active_ until the next sweep, so the live flag is counted rather than the
// list's size.
int TweenRunner::activeCount() const {
  int n = 0;
  for (uint32_t i : active_) n += slots_[i]->live ? 1 : 0;
  return n;
}

namespace {

// Reads the value the tween starts from. It runs when the tween first moves, after its delay, so
// the start is where the target is then and not where it was at creation. A getter is user code
// and may kill the tween, so callers check live afterwards.
void captureStart(TweenSlot& s, Engine& engine) {
  Transform* t = s.transform;
  switch (s.kind) {
    case TweenKind::Move: s.from = t->position(); break;
    case TweenKind::LocalMove: s.from = t->localPosition(); break;
    case TweenKind::MoveAxis: s.fFrom = t->position()[s.axis]; break;
    case TweenKind::LocalMoveAxis: s.fFrom = t->localPosition()[s.axis]; break;
    case TweenKind::Rotate: s.qFrom = t->rotation(); break;
    case TweenKind::LocalRotate: s.qFrom = t->localRotation(); break;
    case TweenKind::Scale: s.from = t->localScale(); break;
    case TweenKind::PunchPosition:
    case TweenKind::ShakePosition: s.from = t->localPosition(); break;
    case TweenKind::PunchScale:
    case TweenKind::ShakeScale: s.from = t->localScale(); break;
    case TweenKind::PunchRotation:
    case TweenKind::ShakeRotation: s.qFrom = t->localRotation(); break;
    case TweenKind::Path: {
      Vector3 start = s.pathOptions.local ? t->localPosition() : t->position();
      // Flattens the waypoints onto the target's own depth, so a side-scrolling path moves only in
      // x and y.
      if (s.pathOptions.mode == PathMode::SideScroll2D)
        for (Vector3& w : s.waypoints) w.z = start.z;
      // The current position becomes waypoint 0. With no waypoints given, the path is this single
      // point and the target stays put.
      s.waypoints.insert(s.waypoints.begin(), start);
      s.path.build(s.waypoints, s.pathOptions.resolution);
      break;
    }
    case TweenKind::Float: {
      bool ok = false;
      engine.guarded(s.owner, "tween getter", [&] {
        s.fFrom = s.getFloat();
        ok = true;
      });
      // Without a start value the tween begins at its target value, so it holds steady instead of
      // sweeping up from zero.
      if (!ok) s.fFrom = s.fTo;
      break;
    }
    case TweenKind::Color: {
      bool ok = false;
      engine.guarded(s.owner, "tween getter", [&] {
        s.cFrom = s.getColor();
        ok = true;
      });
      if (!ok) s.cFrom = s.cTo;
      break;
    }
  }
  if (s.kind >= TweenKind::ShakePosition && s.kind <= TweenKind::ShakeScale) {
    s.seed = engine.random().next();
    s.rng.reseed(s.seed);
    // Vibrato counts stretches per second: 10 over 0.5 seconds gives 5. Two is the least, one out
    // and one back.
    s.segments = std::max(2, static_cast<int>(float(std::max(0, s.vibrato)) * s.duration));
    s.segment = -1;
  }
}

// Turns the target towards the point lookAhead further along the path, a fraction of its length.
// If the two points almost coincide there is no direction, and the rotation is left alone.
void orientOnPath(TweenSlot& s, float u) {
  const PathOptions& o = s.pathOptions;
  float a = Mathf::Clamp01(u);
  float b = std::min(1.0f, a + o.lookAhead);
  Vector3 p0 = s.path.pointAt(a), p1 = s.path.pointAt(b);
  if (b - a < 1e-6f) {  // at the end: look along the last stretch
    p1 = p0;
    p0 = s.path.pointAt(std::max(0.0f, a - o.lookAhead));
  }
  Vector3 d = p1 - p0;
  Quaternion q;
  if (o.mode == PathMode::SideScroll2D) {
    if (d.x * d.x + d.y * d.y < 1e-12f) return;
    // In 2D the x axis is what points along the path: moving straight up gives 90 degrees about z.
    q = Quaternion::Euler(0, 0, std::atan2(d.y, d.x) * Mathf::Rad2Deg);
  } else {
    if (d.sqrMagnitude() < 1e-12f) return;
    q = Quaternion::LookRotation(d);
  }
  if (o.local)
    s.transform->setLocalRotation(q);
  else
    s.transform->setRotation(q);
}

// u is the eased progress; it may leave [0, 1] for back and elastic eases.
void apply(TweenSlot& s, float u, Engine& engine) {
  Transform* t = s.transform;
  switch (s.kind) {
    case TweenKind::Move: t->setPosition(Vector3::LerpUnclamped(s.from, s.to, u)); break;
    case TweenKind::LocalMove: t->setLocalPosition(Vector3::LerpUnclamped(s.from, s.to, u)); break;
    case TweenKind::MoveAxis: {
      // The position is read afresh and only one axis is changed, so moveX and moveY tweens can
      // run together on one transform.
      Vector3 p = t->position();
      p[s.axis] = Mathf::LerpUnclamped(s.fFrom, s.fTo, u);
      t->setPosition(p);
      break;
    }
    case TweenKind::LocalMoveAxis: {
      Vector3 p = t->localPosition();
      p[s.axis] = Mathf::LerpUnclamped(s.fFrom, s.fTo, u);
      t->setLocalPosition(p);
      break;
    }
    case TweenKind::Rotate: t->setRotation(Quaternion::SlerpUnclamped(s.qFrom, s.qTo, u)); break;
    case TweenKind::LocalRotate: t->setLocalRotation(Quaternion::SlerpUnclamped(s.qFrom, s.qTo, u)); break;
    case TweenKind::Scale: t->setLocalScale(Vector3::LerpUnclamped(s.from, s.to, u)); break;
    case TweenKind::PunchPosition:
      // A punch is a shape over time, so progress beyond the ends is clamped rather than extended.
      t->setLocalPosition(s.from + s.amount * punchWave(Mathf::Clamp01(u), s.vibrato, s.elasticity));
      break;
    case TweenKind::PunchScale:
      t->setLocalScale(s.from + s.amount * punchWave(Mathf::Clamp01(u), s.vibrato, s.elasticity));
      break;
    case TweenKind::PunchRotation:
      // Multiplying on the right turns about the target's own axes as they stood at the start.
      t->setLocalRotation(s.qFrom * Quaternion::Euler(s.amount * punchWave(Mathf::Clamp01(u), s.vibrato, s.elasticity)));
      break;
    case TweenKind::ShakePosition: {
      Vector3 p = s.from + shakeOffset(s, u);
      // Snapping rounds the final position, not the offset, to whole units.
      if (s.snapping) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
      t->setLocalPosition(p);
      break;
    }
    case TweenKind::ShakeRotation: t->setLocalRotation(s.qFrom * Quaternion::Euler(shakeOffset(s, u))); break;
    case TweenKind::ShakeScale: t->setLocalScale(s.from + shakeOffset(s, u)); break;
    case TweenKind::Path: {
      // pointAt clamps, so a back or elastic ease waits at an end of the path instead of leaving
      // it.
      Vector3 p = s.path.pointAt(u);
      if (s.pathOptions.local)
        t->setLocalPosition(p);
      else
        t->setPosition(p);
      if (s.pathOptions.lookAhead > 0) orientOnPath(s, u);
      break;
    }
    case TweenKind::Float: {
      float v = Mathf::LerpUnclamped(s.fFrom, s.fTo, u);
      // Assumed failed until the setter returns; an exception skips the line that clears the flag,
      // and the caller then ends the tween.
      s.failed = true;
      engine.guarded(s.owner, "tween setter", [&] {
        s.setFloat(v);
        s.failed = false;
      });
      break;
    }
    case TweenKind::Color: {
      Color c = s.cFrom + (s.cTo - s.cFrom) * u;
      s.failed = true;
      engine.guarded(s.owner, "tween setter", [&] {
        s.setColor(c);
        s.failed = false;
      });
      break;
    }
  }
}

// The pose a tween leaves behind: punches and shakes end on their start exactly.
void applyEnd(TweenSlot& s, Engine& engine) {
  if (isPunchOrShake(s.kind)) {
    switch (s.kind) {
      case TweenKind::PunchPosition:
      case TweenKind::ShakePosition: s.transform->setLocalPosition(s.from); break;
      case TweenKind::PunchScale:
      case TweenKind::ShakeScale: s.transform->setLocalScale(s.from); break;
      default: s.transform->setLocalRotation(s.qFrom); break;
    }
    return;
  }
  // A yoyo of 2 loops ends on loop 1, which runs backwards, so it finishes at the eased value of
  // 0: back at the start.
  apply(s, easeOf(s, s.backwards() ? 0.0f : 1.0f), engine);
}

}  // namespace

// Handles duration 0, which advance could not divide by: the end value is applied before the
// starting call returns. Completion waits for a later step, which gives the caller time to attach
// onComplete to the handle. Longer tweens are left for run.
void TweenRunner::begin(TweenSlot& s) {
  if (s.duration > 0) return;
  captureStart(s, engine_);
  s.started = true;
  // The getter may have killed the tween or destroyed its target.
  if (!s.alive() || !s.live) return;
  applyEnd(s, engine_);
  if (s.failed && s.live) {
    release(s);
    return;
  }
  s.done = true;
}

// Applies the end value unless begin already did, then releases the slot and calls back. A tween
// whose setter failed ends without the callback.
void TweenRunner::finish(TweenSlot& s) {
  if (!s.done) applyEnd(s, engine_);
  if (!s.live) return;  // a setter killed it
  if (s.failed) {
    release(s);
    return;
  }
  std::function<void()> done = std::move(s.onComplete);
  const Component* owner = s.owner;
  // Released before the callback runs, so inside it the tween's own handle already reads as ended.
  // The slot is not reused until the sweep, even if the callback starts a new tween.
  release(s);
  if (done) engine_.guarded(owner, "tween completion", [&] { done(); });
}

// Moves one tween on by dt seconds, through its delay, its start and any loops that ended, and
// applies a value at most once.
void TweenRunner::advance(TweenSlot& s, float dt) {
  if (s.delay > 0) {
    s.delay -= dt;
    if (s.delay > kTimeSlack) return;
    // Time left over from the delay goes to the tween: a delay of 0.05 and a step of 0.08 leave
    // 0.03. The max covers a delay that is still positive but within the slack.
    dt = std::max(0.0f, -s.delay);
    s.delay = 0;
  }
  if (!s.started) {
    captureStart(s, engine_);
    s.started = true;
    if (!s.live) return;
  }
  s.elapsed += dt;
  // A long step can end several loops at once: with duration 1, an elapsed time of 2.3 becomes 0.3
  // and loopIndex rises by 2.
  while (s.elapsed >= s.duration - kTimeSlack) {
    bool more = s.loops < 0 || s.loopIndex + 1 < s.loops;
    if (!more) {
      finish(s);
      return;
    }
    // The slack can end a loop slightly early, which would make the remainder negative.
    s.elapsed = std::max(0.0f, s.elapsed - s.duration);
    ++s.loopIndex;
  }
  float t = s.elapsed / s.duration;
  // The ease is reversed along with the motion: a quarter of the way into a backward loop reads
  // the ease at 0.75.
  if (s.backwards()) t = 1.0f - t;
  apply(s, easeOf(s, t), engine_);
  // The setter may have killed the tween itself, in which case it is already released.
  if (s.failed && s.live) release(s);
}

void TweenRunner::onUpdate() {
  const TimeState& time = engine_.time();
  // A tween counts its time from the frame after the one that made it.
  run(static_cast<float>(time.deltaTime), static_cast<float>(time.unscaledDeltaTime), time.frameCount);
}

void TweenRunner::step(float scaledDelta, float unscaledDelta) {
  // No tween has this frame number, so a manual step also moves tweens made in the current frame.
  run(scaledDelta, unscaledDelta, std::numeric_limits<uint64_t>::max());
}

void TweenRunner::run(float scaled, float unscaled, uint64_t skipFrame) {
  if (stepping_) return;  // a callback asked for a step inside a step
  stepping_ = true;
  size_t n = active_.size();  // tweens started by callbacks wait for the next step
  // Walked by index, since callbacks can add to active_ and so invalidate iterators.
  for (size_t i = 0; i < n; ++i) {
    TweenSlot& s = *slots_[active_[i]];
    if (!s.live) continue;
    // A dead target or link ends the tween without touching the transform or calling onComplete.
    if (!s.alive()) {
      release(s);
      continue;
    }
    // Tested before the frame check, so a tween of duration 0 can complete in the very frame that
    // made it.
    if (s.done) {
      finish(s);
      continue;
    }
    if (s.createdFrame == skipFrame) continue;
    advance(s, s.unscaled ? unscaled : scaled);
  }
  stepping_ = false;
  if (releasedThisStep_.empty()) return;
  // Dead slots must leave active_ before they become free; otherwise a reused slot would be listed
  // twice and advance twice in each step. Slots killed between steps are swept here too.
  std::erase_if(active_, [&](uint32_t i) { return !slots_[i]->live; });
  for (uint32_t i : releasedThisStep_) slots_[i]->reset();
  free_.insert(free_.end(), releasedThisStep_.begin(), releasedThisStep_.end());
  releasedThisStep_.clear();
}

// ---- starting tweens -------------------------------------------------------------------------------

namespace {

TweenRunner* runnerFor(const char* op) {
  Engine* e = Engine::currentOrNull();
  if (!e) {
    Log::error(std::string("Tween.") + op + ": no engine is running");
    return nullptr;
  }
  return &e->module<TweenRunner>();
}

// Creates the slot for a transform tween; the caller fills in the kind's values.
template <class Fill>
TweenHandle transformTween(const char* op, Transform& t, TweenKind kind, float duration, Fill&& fill) {
  if (!checkDuration(op, duration)) return {};
  TweenRunner* r = runnerFor(op);
  if (!r) return {};
  TweenSlot* s = nullptr;
  TweenHandle h = r->start(s);
  s->kind = kind;
  s->transform = &t;
  // Taken along with the pointer, so each step can tell whether the transform still exists.
  s->targetLife = t.life();
  s->owner = &t;
  s->duration = duration;
  // The values must be in place before begin, which applies a tween of duration 0 immediately.
  fill(*s);
  r->begin(*s);
  return h;
}

TweenHandle moveAxis(const char* op, Transform& t, int axis, float to, float duration, bool local) {
  if (!checkTarget(op, to)) return {};
  return transformTween(op, t, local ? TweenKind::LocalMoveAxis : TweenKind::MoveAxis, duration,
                        [&](TweenSlot& s) {
                          s.axis = axis;
                          s.fTo = to;
                        });
}

TweenHandle punch(const char* op, Transform& t, TweenKind kind, Vector3 amount, float duration, int vibrato,
                  float elasticity) {
  if (!checkTarget(op, amount) || !checkTarget(op, elasticity)) return {};
  return transformTween(op, t, kind, duration, [&](TweenSlot& s) {
    s.amount = amount;
    s.vibrato = vibrato;
    s.elasticity = elasticity;
  });
}

TweenHandle shake(const char* op, Transform& t, TweenKind kind, float duration, Vector3 strength, int vibrato,
                  float randomness, bool snapping, bool fadeOut) {
  if (!checkTarget(op, strength) || !checkTarget(op, randomness)) return {};
  return transformTween(op, t, kind, duration, [&](TweenSlot& s) {
    s.amount = strength;
    s.vibrato = vibrato;
    s.randomness = randomness;
    s.snapping = snapping;
    s.fadeOut = fadeOut;
  });
}

}  // namespace

TweenHandle Tween::move(Transform& t, Vector3 to, float duration) {
  if (!checkTarget("move", to)) return {};
  return transformTween("move", t, TweenKind::Move, duration, [&](TweenSlot& s) { s.to = to; });
}
TweenHandle Tween::localMove(Transform& t, Vector3 to, float duration) {
  if (!checkTarget("localMove", to)) return {};
  return transformTween("localMove", t, TweenKind::LocalMove, duration, [&](TweenSlot& s) { s.to = to; });
}
TweenHandle Tween::moveX(Transform& t, float to, float d) { return moveAxis("moveX", t, 0, to, d, false); }
TweenHandle Tween::moveY(Transform& t, float to, float d) { return moveAxis("moveY", t, 1, to, d, false); }
TweenHandle Tween::moveZ(Transform& t, float to, float d) { return moveAxis("moveZ", t, 2, to, d, false); }
TweenHandle Tween::localMoveX(Transform& t, float to, float d) { return moveAxis("localMoveX", t, 0, to, d, true); }
TweenHandle Tween::localMoveY(Transform& t, float to, float d) { return moveAxis("localMoveY", t, 1, to, d, true); }
TweenHandle Tween::localMoveZ(Transform& t, float to, float d) { return moveAxis("localMoveZ", t, 2, to, d, true); }

TweenHandle Tween::rotate(Transform& t, Vector3 euler, float duration) {
  if (!checkTarget("rotate", euler)) return {};
  // The target is an orientation, so whole turns are lost: 370 degrees ends at the same pose as
  // 10.
  return transformTween("rotate", t, TweenKind::Rotate, duration,
                        [&](TweenSlot& s) { s.qTo = Quaternion::Euler(euler); });
}
TweenHandle Tween::localRotate(Transform& t, Vector3 euler, float duration) {
  if (!checkTarget("localRotate", euler)) return {};
  return transformTween("localRotate", t, TweenKind::LocalRotate, duration,
                        [&](TweenSlot& s) { s.qTo = Quaternion::Euler(euler); });
}
TweenHandle Tween::scale(Transform& t, Vector3 to, float duration) {
  if (!checkTarget("scale", to)) return {};
  return transformTween("scale", t, TweenKind::Scale, duration, [&](TweenSlot& s) { s.to = to; });
}
TweenHandle Tween::scale(Transform& t, float to, float duration) { return scale(t, Vector3{to, to, to}, duration); }

TweenHandle Tween::punchPosition(Transform& t, Vector3 p, float d, int vibrato, float elasticity) {
  return punch("punchPosition", t, TweenKind::PunchPosition, p, d, vibrato, elasticity);
}
TweenHandle Tween::punchScale(Transform& t, Vector3 p, float d, int vibrato, float elasticity) {
  return punch("punchScale", t, TweenKind::PunchScale, p, d, vibrato, elasticity);
}
TweenHandle Tween::punchRotation(Transform& t, Vector3 p, float d, int vibrato, float elasticity) {
  return punch("punchRotation", t, TweenKind::PunchRotation, p, d, vibrato, elasticity);
}
TweenHandle Tween::shakePosition(Transform& t, float d, Vector3 strength, int vibrato, float randomness, bool snapping,
                                 bool fadeOut) {
  return shake("shakePosition", t, TweenKind::ShakePosition, d, strength, vibrato, randomness, snapping, fadeOut);
}
TweenHandle Tween::shakeRotation(Transform& t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  // Rounding to whole units applies only to positions, so snapping is passed as false.
  return shake("shakeRotation", t, TweenKind::ShakeRotation, d, strength, vibrato, randomness, false, fadeOut);
}
TweenHandle Tween::shakeScale(Transform& t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  return shake("shakeScale", t, TweenKind::ShakeScale, d, strength, vibrato, randomness, false, fadeOut);
}

TweenHandle Tween::path(Transform& t, std::vector<Vector3> waypoints, float duration, PathOptions options) {
  for (const Vector3& w : waypoints)
    if (!checkTarget("path", w)) return {};
  if (!checkTarget("path", options.lookAhead)) return {};
  return transformTween("path", t, TweenKind::Path, duration, [&](TweenSlot& s) {
    // Copied rather than moved, so the slot's storage from an earlier path is used again.
    s.waypoints.assign(waypoints.begin(), waypoints.end());
    s.pathOptions = options;
    s.pathOptions.lookAhead = Mathf::Clamp01(options.lookAhead);
  });
}

namespace {

// Like transformTween, but with no transform: there is no target life to watch, so only linkTo can
// tie the tween to an object. The getter and setter belong to the slot until it is reset.
template <class V, class Fill>
TweenHandle valueTween(const V& to, float duration, bool haveBoth, TweenKind kind, Fill&& fill) {
  if (!checkTarget("to", to) || !checkDuration("to", duration)) return {};
  // Tested before a slot is taken, since captureStart and apply call both without checking them.
  if (!haveBoth) {
    Log::error("Tween.to: a getter and a setter are both needed");
    return {};
  }
  TweenRunner* r = runnerFor("to");
  if (!r) return {};
  TweenSlot* s = nullptr;
  TweenHandle h = r->start(s);
  s->kind = kind;
  s->duration = duration;
  fill(*s);
  r->begin(*s);
  return h;
}

}  // namespace

TweenHandle Tween::to(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
  bool both = getter && setter;
  return valueTween(to, duration, both, TweenKind::Float, [&](TweenSlot& s) {
    s.getFloat = std::move(getter);
    s.setFloat = std::move(setter);
    s.fTo = to;
  });
}

TweenHandle Tween::to(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration) {
  bool both = getter && setter;
  return valueTween(to, duration, both, TweenKind::Color, [&](TweenSlot& s) {
    s.getColor = std::move(getter);
    s.setColor = std::move(setter);
    s.cTo = to;
  });
}

}  // namespace eng
